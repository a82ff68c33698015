/*
 * Turns numbers, times, flags and line breaks into the texts the route files use, reads numbers
 * back, and decides which ids may become part of a file name. The functions share no state, so
 * they can be called in any order. FixedText is the base for the number texts with decimals, and
 * NumberOf is the way back.
 */
#include "route/RouteFormat.h"

#include "data/ListFile.h"
#include "data/RecordFields.h"
#include "foundation/FileSets.h"
#include "foundation/TextConvert.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

std::string FixedText(double value, int decimals)
{
    // Large enough for the widest double in fixed notation.
    char buffer[400];
    // The widest double has 309 digits before the point; with sign and point that leaves room for
    // 89 decimals.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    return std::string(buffer, result.ptr);
}

std::string IntText(int value)
{
    return std::to_string(value);
}

std::string RecordedTimeText(int hour, int minute)
{
    if (hour == 0 && minute == 0)
        minute = 1;
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d:%02d", hour, minute);
    return buffer;
}

std::string WholeText(double value)
{
    return FixedText(value, 0);
}

std::string AttrValue(std::string_view text)
{
    return EscapeForFile(text);
}

std::string FlagValue(char flag)
{
    return EscapeForFile(FlagText(flag));
}

std::string CrLfLineBreaks(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + 8);
    for (std::size_t i = 0; i < text.size(); ++i) {
        // "a\r\nb\nc" becomes "a\r\nb\r\nc": the CR of a pair is dropped here and written again
        // with its LF. A CR without an LF is copied as it is.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue;  // the LF that follows gives the pair
        if (text[i] == '\n')
            out += '\r';
        out += text[i];
    }
    return out;
}

bool IsUsableRouteId(double id)
{
    // Infinity is above 0, so the comparison alone would let it through.
    return std::isfinite(id) && id > 0;
}

bool IsRouteIdText(std::string_view text)
{
    // "007" passes; "", "000" and "-7" do not. Length is not limited.
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }) &&
           text.find_first_not_of('0') != std::string_view::npos;
}

bool CheckFileNameId(std::string_view id, std::string_view what, std::string_view where)
{
    // An accepted id returns at once and logs nothing; the description is built just for a
    // refusal.
    if (IsSafeNamePart(id))
        return true;
    std::string description(what);
    if (!where.empty())
        description += " " + std::string(where);
    return CheckNamePart(id, description);
}

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// An optional minus, then digits with at most one point between digits, up
// to 31 characters: a text that every conversion reads the same way.
bool IsPlainDecimal(std::string_view text)
{
    if (text.size() > 31)
        return false;
    if (!text.empty() && text[0] == '-')
        text.remove_prefix(1);
    const std::size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    const auto digits = [](std::string_view part) { return std::all_of(part.begin(), part.end(), IsDigit); };
    // An empty part counts as all digits, so both emptiness tests are needed to turn away ".5" and
    // "5.".
    return !whole.empty() && digits(whole) && digits(fraction) &&
           (point == std::string_view::npos || !fraction.empty());
}

}  // namespace

double NumberOf(std::string_view text)
{
    double value = 0;
    // Texts such as "+5", "5." or "" skip the direct conversion and get whatever StringToDouble
    // makes of them.
    if (IsPlainDecimal(text) && std::from_chars(text.data(), text.data() + text.size(), value).ec == std::errc())
        return value;
    return StringToDouble(text);
}

std::string RouteNumberText(std::uint32_t number)
{
    return IntText(static_cast<std::int32_t>(number));
}
