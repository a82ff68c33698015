/*
 * Turns coordinate texts into a readable form and checks them against a limit.
 */
#include "navigation/NavCoordinates.h"

#include "foundation/TextConvert.h"

#include <cmath>
#include <cstdint>

std::string FormatCoordinate(std::string_view coordinate)
{
    const double x = StringToDouble(coordinate);
    const auto degrees = static_cast<std::int64_t>(std::trunc(x)) / 1000000;
    // For 50111855 the rest is 0.111855 degrees: times 60 is 6.7113, so 6 minutes, and 0.7113
    // times 60 is 42.678, so 42 seconds.
    const double fraction = x / 1000000.0 - static_cast<double>(degrees);
    const auto minutes = static_cast<std::int64_t>(std::trunc(fraction * 60));
    const auto seconds = static_cast<std::int64_t>(std::trunc((fraction * 60 - static_cast<double>(minutes)) * 60));
    return FormatDecimal(static_cast<double>(degrees), 0) + "\u00BA " + FormatDecimal(static_cast<double>(minutes), 0) +
           "' " + FormatDecimal(static_cast<double>(seconds), 0) + "''";
}

bool IsValidCoordinate(std::string_view coordinate, long limit)
{
    std::string_view digits = coordinate;
    if (!digits.empty() && (digits.front() == '-' || digits.front() == '+'))
        digits.remove_prefix(1);
    // Twelve digits at most keep the sum below from overflowing a 64-bit long.
    if (digits.empty() || digits.size() > 12)
        return false;
    long value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    // The sign was dropped above, so the limit holds on both sides and is itself allowed.
    return value <= limit;
}
