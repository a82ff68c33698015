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
// The time of a scan, "HHmmss" on the 24-hour clock, from the program's
// clock (14:05:09 gives "140509").
std::string ScanTimeText();
