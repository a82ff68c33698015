#include "foundation/TextConvert.h"

#include "platform/Utf8.h"

#include <QChar>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <locale.h>

namespace {

// The runtime conversion looks at no more than this many characters.
constexpr std::size_t kNumberChars = 31;
// A double carries no more decimals than this for the amounts we handle;
// larger counts are treated as this many (and keep 10^n exact).
constexpr int kMaxDecimals = 15;

bool IsSpace(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The first 31 characters, each narrowed to its byte. A character above
// U+00FF becomes '?', so that it ends a number instead of turning into a
// digit or a terminator by losing its high bits.
std::string NumberBytes(std::string_view text)
{
    std::string bytes;
    for (char32_t c : utf8::Decode(utf8::Substr(text, 0, kNumberChars)))
        bytes.push_back(c > 0xFF ? '?' : static_cast<char>(c));
    return bytes;
}

std::size_t SkipSpaces(const std::string& s, std::size_t i)
{
    while (i < s.size() && IsSpace(s[i]))
        ++i;
    return i;
}

std::size_t SkipSign(const std::string& s, std::size_t i)
{
    return i < s.size() && (s[i] == '+' || s[i] == '-') ? i + 1 : i;
}

std::size_t SkipDigits(const std::string& s, std::size_t i)
{
    while (i < s.size() && IsDigit(s[i]))
        ++i;
    return i;
}

// End of the optional exponent that starts at i ("e", sign, digits).
std::size_t SkipExponent(const std::string& s, std::size_t i)
{
    if (i >= s.size() || (s[i] != 'e' && s[i] != 'E'))
        return i;
    const std::size_t digits = SkipSign(s, i + 1);
    const std::size_t end = SkipDigits(s, digits);
    return end > digits ? end : i;
}

// The leading decimal number of s (sign, digits, point, exponent), without
// the blanks before it; empty when s does not start with one.
std::string DecimalPrefix(const std::string& s)
{
    const std::size_t begin = SkipSpaces(s, 0);
    const std::size_t intStart = SkipSign(s, begin);
    std::size_t i = SkipDigits(s, intStart);
    std::size_t digits = i - intStart;
    if (i < s.size() && s[i] == '.') {
        const std::size_t fracEnd = SkipDigits(s, i + 1);
        digits += fracEnd - (i + 1);
        i = fracEnd;
    }
    if (digits == 0)
        return {};
    return s.substr(begin, SkipExponent(s, i) - begin);
}

locale_t CLocale()
{
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

double PowerOfTen(int n)
{
    double p = 1;
    for (int i = 0; i < std::min(n, kMaxDecimals); ++i)
        p *= 10;
    return p;
}

// Rounds to six decimals, so that a value stored just below a half counts as
// the half its decimal form shows.
double CleanUpSixDecimals(double x)
{
    const double scaled = x * 1000000.0;
    if (!std::isfinite(scaled))
        return x;
    return std::floor(scaled + 0.5) / 1000000.0;
}

int ClampToInt(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (value <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(value);
}

}  // namespace

void WideToNarrow(std::u32string_view source, char* buffer, int start, int size)
{
    if (buffer == nullptr || size <= 0 || start < 0 || start >= size)
        return;
    int i = 0;
    while (static_cast<std::size_t>(i) < source.size() && source[i] != 0 && start + i < size - 1) {
        buffer[start + i] = static_cast<char>(source[i] & 0xFF);
        ++i;
    }
    buffer[start + i] = '\0';
}

void CopyToNarrow(std::string_view text, char* buffer, int start, int size)
{
    WideToNarrow(utf8::Decode(text), buffer, start, size);
}

double StringToDouble(std::string_view text)
{
    const std::string number = DecimalPrefix(NumberBytes(text));
    if (number.empty())
        return 0;
    // Out of range gives +-HUGE_VAL or a value near zero, as the runtime does.
    return strtod_l(number.c_str(), nullptr, CLocale());
}

int StringToInt(std::string_view text)
{
    const std::string s = NumberBytes(text);
    const std::size_t begin = SkipSpaces(s, 0);
    const bool negative = begin < s.size() && s[begin] == '-';
    const std::size_t digitsStart = SkipSign(s, begin);
    const std::size_t end = SkipDigits(s, digitsStart);
    // Saturates like the runtime's conversion instead of overflowing.
    long long value = 0;
    for (std::size_t i = digitsStart; i < end; ++i)
        value = std::min(value * 10 + (s[i] - '0'), static_cast<long long>(INT_MAX) + 1);
    if (negative)
        value = -value;
    return static_cast<int>(std::clamp(value, static_cast<long long>(INT_MIN), static_cast<long long>(INT_MAX)));
}

std::string FormatDecimal(double value, int decimals)
{
    const int n = std::clamp(decimals, 0, kMaxDecimals);
    // Formats the stored rounding, so that the screen shows what is kept.
    const double rounded = RoundDecimal(value, n);
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, rounded, std::chars_format::fixed, n);
    return std::string(buffer, result.ptr);
}

double RoundDecimal(double value, int decimals)
{
    if (!std::isfinite(value))
        return value;
    const bool negative = value < 0;
    const double x = CleanUpSixDecimals(negative ? -value : value);
    const double p = PowerOfTen(decimals);
    const double scaled = x * p;
    if (!std::isfinite(scaled))
        return value;  // so large that it has no decimals to round
    const double y = std::floor(CleanUpSixDecimals(scaled) + 0.5) / p;
    return negative && y != 0 ? -y : y;
}

double RoundAmount(double value)
{
    return RoundDecimal(value, 2);
}

int RoundAwayFromZero(double value)
{
    const double r = std::trunc(value);
    if (r == value)
        return ClampToInt(r);
    return ClampToInt(value > 0 ? r + 1 : r - 1);
}

std::string PadLeftZeros(std::string_view text, int minimumLength)
{
    const auto length = static_cast<long long>(utf8::Length(text));
    const long long missing = std::max(0LL, minimumLength - length);
    return std::string(static_cast<std::size_t>(missing), '0') + std::string(text);
}

std::string PadRightBlanks(std::string_view text, int minimumLength)
{
    const auto length = static_cast<long long>(utf8::Length(text));
    const long long missing = std::max(0LL, minimumLength - length);
    return std::string(text) + std::string(static_cast<std::size_t>(missing), ' ');
}

std::string DoubleAmpersands(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        out.push_back(c);
        if (c == '&')
            out.push_back('&');
    }
    return out;
}

std::string CrLfLines(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + 8);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue;
        if (text[i] == '\n')
            out += '\r';
        out += text[i];
    }
    return out;
}

std::string CollapseSpaces(std::string_view text)
{
    // Bytes of multi-byte characters are all 0x80 or above, so walking bytes
    // treats every non-ASCII character as "any other character".
    std::string out;
    bool lastWasBlank = false;
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte == ' ') {
            if (!lastWasBlank)
                out.push_back(c);
            lastWasBlank = true;
        } else if (byte >= 32) {
            out.push_back(c);
            lastWasBlank = false;
        }
    }
    return out;
}

std::string RemoveBlanksAndControls(std::string_view text)
{
    std::string out;
    for (char32_t c : utf8::Decode(text)) {
        const char32_t low = c & 0xFF;
        if (low >= 33 && low <= 127)
            utf8::Append(out, c);
    }
    return out;
}

std::string CapitalizeFirst(std::string_view text)
{
    const std::string first = utf8::Substr(text, 0, 1);
    if (first.empty())
        return {};
    const std::u32string decoded = utf8::Decode(first);
    if (decoded.size() != 1 || decoded[0] == 0xFFFD)
        return std::string(text);
    std::string out;
    utf8::Append(out, QChar::toUpper(decoded[0]));
    out.append(text.substr(first.size()));
    return out;
}

std::string BlankIfSet(bool flag, std::string_view text)
{
    return flag ? std::string() : std::string(text);
}

int GetUnmaskedLength(std::string_view text)
{
    const std::u32string chars = utf8::Decode(text);
    auto isRun = [&chars](std::size_t i, char32_t mark) {
        return chars[i] == mark && i + 2 < chars.size() && chars[i + 1] == U';' && chars[i + 2] == mark;
    };
    int count = 0;
    std::size_t i = 0;
    while (i < chars.size()) {
        i += isRun(i, U'!') || isRun(i, U'#') ? 3 : 1;
        ++count;
    }
    return count;
}
