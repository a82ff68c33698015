#include "route/RouteFormat.h"

#include "data/ListFile.h"
#include "data/RecordFields.h"

#include <algorithm>
#include <charconv>
#include <cmath>

std::string FixedText(double value, int decimals)
{
    // Large enough for the widest double in fixed notation.
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    return std::string(buffer, result.ptr);
}

std::string IntText(int value)
{
    return std::to_string(value);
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
    return std::isfinite(id) && id > 0;
}

bool IsRouteIdText(std::string_view text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }) &&
           text.find_first_not_of('0') != std::string_view::npos;
}

bool CheckFileNameId(std::string_view id, std::string_view what)
{
    return CheckNamePart(id, what);
}
