#pragma once
// Checks and corrections of typed input (quantities, prices, mileages,
// counts). The entry screens run them on every change of a field and put the
// corrected text back; the corrections repair one problem per call, so the
// next keystroke repairs the next one. Texts are UTF-8; positions and counts
// are characters. Only '.' is a decimal point and only '-' a sign (and '+'
// for FilterIntegerText).
#include <string>
#include <string_view>

class CLanguageMgr;

// Codes of the checks.
constexpr int kEntryValid = 0;            // valid, or the empty text
constexpr int kEntryBadCharacter = -1;    // a character the field does not take
constexpr int kEntryIntegerOutOfRange = 1;
constexpr int kEntryDecimalOutOfRange = -2;

// '-' is accepted anywhere; the number is read from the first 30 characters.
int CheckIntegerEntry(std::string_view text, int max, int min);
int CheckUnsignedEntry(std::string_view text, int max, int min);
int CheckDecimalEntry(std::string_view text, double max, double min);
int CheckUnsignedDecimalEntry(std::string_view text, double max, double min);

// True for a count 0..9999 in digits only (or the empty text); otherwise
// shows the translated box "msgEnterNr" (not a number: "-", "0-5", "1a")
// or "msgEnterValidNr9999" (above 9999, or negative) titled "msgInvData"
// through the MessageBoxHook and returns false.
bool CheckNumberUpTo9999(std::string_view text, const CLanguageMgr& table);

std::string FilterNumberText(std::string_view text);
std::string FilterUnsignedNumberText(std::string_view text);
std::string FilterIntegerText(std::string_view text);

std::string CleanDecimalEntry(std::string_view text);
std::string CleanIntegerEntry(std::string_view text, bool allowNegative);
std::string LimitDigitCounts(std::string_view text, int maxIntegerDigits, int maxDecimals);

std::string TrimLeadingZeros(std::string_view text);
std::string TrimTrailingZeros(std::string_view text);
std::string TruncateDecimals(std::string_view text, int decimals);
std::string LimitDecimalDigits(std::string_view text, int decimals);
std::string MaxValueText(int decimals);
