#pragma once
// Text and number conversion. Texts are UTF-8; lengths and indexes count
// characters. Number conversion never depends on the process locale.
#include <string>
#include <string_view>

// Narrowing keeps the low 8 bits of each character; the buffer is always
// zero-terminated and holds at most size - 1 - start characters.
void WideToNarrow(std::u32string_view source, char* buffer, int start, int size);
void CopyToNarrow(std::string_view text, char* buffer, int start, int size);
std::string NarrowAndUnescape(std::string_view text);
double UnescapedToDouble(std::string_view text);

// The leading decimal number of the first 31 characters: blanks skipped, an
// optional sign, '.' as the decimal point (and an exponent for the double);
// the first other character ends it, and a text without a number gives 0.
// Integers beyond the int range saturate.
double StringToDouble(std::string_view text);
int StringToInt(std::string_view text);
// Fixed-point text of RoundDecimal(value, decimals), so that the text shows
// what is stored; never "-0". Decimals are taken in 0-15.
std::string FormatDecimal(double value, int decimals);
// Half away from zero after a clean-up at six decimals (2.675 -> 2.68,
// 1.0049999 -> 1.01); never -0.
double RoundDecimal(double value, int decimals);
double RoundAmount(double value);
// Truncates, then one step away from zero when there was a fraction;
// saturates at the int range.
int RoundAwayFromZero(double value);

std::string PadLeftZeros(std::string_view text, int minimumLength);
std::string PadRightBlanks(std::string_view text, int minimumLength);
std::string DoubleAmpersands(std::string_view text);
std::string CollapseSpaces(std::string_view text);
// Every line break as CR LF, whichever form the text held (LF or CR LF); a
// lone CR stays as it is.
std::string CrLfLines(std::string_view text);
// Keeps only the characters whose low 8 bits are 33 to 127.
std::string RemoveBlanksAndControls(std::string_view text);
// Qt's case mapping of the first character, not the process locale's.
std::string CapitalizeFirst(std::string_view text);
std::string BlankIfSet(bool flag, std::string_view text);
int GetUnmaskedLength(std::string_view text);
