#pragma once
// Coordinates as the program keeps them: texts of whole millionths of a
// degree ("50111855" is 50.111855 degrees).
#include <string>
#include <string_view>

inline constexpr long kMaxLatitudeMillionths = 90000000;
inline constexpr long kMaxLongitudeMillionths = 180000000;

// Degrees, minutes and seconds: "50º 6' 42''". Each part is cut toward zero,
// so a negative coordinate gives three negative parts.
std::string FormatCoordinate(std::string_view coordinate);
// True for an optional sign and digits only, within +-limit.
bool IsValidCoordinate(std::string_view coordinate, long limit);
