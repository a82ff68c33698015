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

double StringToDouble(std::string_view text);
int StringToInt(std::string_view text);
std::string FormatDecimal(double value, int decimals);
double RoundDecimal(double value, int decimals);
double RoundAmount(double value);
int RoundAwayFromZero(double value);

std::string PadLeftZeros(std::string_view text, int minimumLength);
std::string PadRightBlanks(std::string_view text, int minimumLength);
std::string DoubleAmpersands(std::string_view text);
std::string CollapseSpaces(std::string_view text);
std::string RemoveBlanksAndControls(std::string_view text);
std::string CapitalizeFirst(std::string_view text);
std::string BlankIfSet(bool flag, std::string_view text);
int GetUnmaskedLength(std::string_view text);
