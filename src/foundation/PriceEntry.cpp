/*
 * Repairs the text of a price field step by step: decimal comma, leading zeros, stray characters,
 * digits before the point, decimals after it. The order matters, because the digits can be counted
 * by position only in cleaned text. The first step that finds a problem ends the call.
 */
#include "foundation/PriceEntry.h"

#include "foundation/InputCheck.h"

#include <algorithm>

namespace {

constexpr std::size_t kMaxIntegerDigits = 4;
constexpr double kHighestPrice = 10000.0;

}  // namespace

std::string WithDecimalPoint(std::string_view typed)
{
    std::string text(typed);
    std::replace(text.begin(), text.end(), ',', '.');
    return text;
}

PriceEntry FilterPriceEntry(std::string_view typed, std::string_view previous, int decimals)
{
    const std::string text = TrimLeadingZeros(WithDecimalPoint(typed));
    std::string cleaned = CleanDecimalEntry(text);
    if (cleaned != text)
        return {std::move(cleaned), PriceEntry::Problem::BadCharacter};
    // After the cleaning the text is digits with at most one point, never
    // the first character, so byte positions are character positions.
    const std::size_t point = text.find('.');
    const std::size_t integerDigits = point == std::string::npos ? text.size() : point;
    if (integerDigits > kMaxIntegerDigits)
        return {std::string(previous), PriceEntry::Problem::TooBig};
    if (point == std::string::npos)
        return {text, PriceEntry::Problem::None};
    // Trailing zeros do not count as typed decimals: with two decimals allowed, "2.500" has one
    // and is no problem, while "2.505" has three and is reported. A negative limit never reports a
    // cut.
    const std::string significant = TrimTrailingZeros(text);
    const std::size_t significantPoint = significant.find('.');
    const std::size_t typedDecimals =
        significantPoint == std::string::npos ? 0 : significant.size() - significantPoint - 1;
    const bool cut = decimals >= 0 && typedDecimals > static_cast<std::size_t>(decimals);
    return {TruncateDecimals(text, decimals), cut ? PriceEntry::Problem::TooManyDecimals : PriceEntry::Problem::None};
}

bool IsInvalidEnteredPrice(double price)
{
    return price == 0.0 || price > kHighestPrice;
}
