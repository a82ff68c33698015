#pragma once
// The checks of a garment ID code as a scanner or the driver types it, shared
// by the soil scan and the garment scan: at most the largest ID length of
// Config.xml, and only the hexadecimal digits 0-9 and A-F (capitals; the
// edits turn typed letters into capitals). The empty text passes both.
#include <string>
#include <string_view>

enum class IdCodeCheck {
    Valid,
    TooLong,   // "msgInvalidIDLength": the last character goes
    BadChars,  // "msgInvalidID": the text stays as typed
};

// The length comes first: a too long text is cut before its characters are
// judged. Lengths count characters.
IdCodeCheck CheckIdCode(std::string_view text, int maxLength);
// True when every character is 0-9 or A-F; true for "".
bool HasValidIdChars(std::string_view text);
// Whether a garment ID has one of the lengths of Config.xml, given as its
// text " 8, 10, 12,": each length counts as a whole number, so 1 is not
// taken for the 1 of " 11,". A laundry with the wearer-number rule (code
// "ZUK") also takes every 7-character ID, listed or not.
bool IsValidIdLength(std::string_view id, std::string_view lengths, std::string_view laundryCode);
// The time of a scan, "HHmmss" on the 24-hour clock, from the program's
// clock (14:05:09 gives "140509").
std::string ScanTimeText();
