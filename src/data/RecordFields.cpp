#include "data/RecordFields.h"

#include "foundation/TextConvert.h"
#include "foundation/XmlEscape.h"
#include "foundation/XmlFile.h"
#include "platform/Utf8.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

namespace {

// The parsed value without a copy; "" for a missing attribute or a position
// that is not an element (what GetXmlAttribute gives too).
std::string_view AttrView(const CXmlElement& element, const char* name)
{
    if (element.IsNull())
        return {};
    return element.Node().attribute(name).value();
}

}  // namespace

std::string AttrText(const CXmlElement& element, const char* name)
{
    return std::string(AttrView(element, name));
}

std::string AttrUnescaped(const CXmlElement& element, const char* name)
{
    return TextUnescaped(AttrView(element, name));
}

std::string TextUnescaped(std::string_view text)
{
    // Most values have nothing to unescape and no leading white space:
    // XmlUnescape would give them back unchanged.
    const bool plainStart = text.empty() || (text[0] > ' ' && static_cast<unsigned char>(text[0]) < 0x80);
    if (plainStart && text.find('&') == std::string_view::npos)
        return std::string(text);
    return XmlUnescape(text);
}

double AttrDouble(const CXmlElement& element, const char* name)
{
    return TextDouble(AttrView(element, name));
}

// Ids are whole numbers written as plain digits; up to 15 digits they are
// exact in a double, so they need not go through the general conversion.
double TextDouble(std::string_view text)
{
    if (text.empty() || text.size() > 15)
        return StringToDouble(text);
    long long value = 0;
    for (char c : text) {
        const auto digit = static_cast<unsigned>(c - '0');
        if (digit > 9)
            return StringToDouble(text);
        value = value * 10 + digit;
    }
    return static_cast<double>(value);
}

int AttrTruncated(const CXmlElement& element, const char* name)
{
    return ToIntTowardZero(AttrDouble(element, name));
}

char AttrFlag(const CXmlElement& element, const char* name)
{
    return FlagOf(AttrView(element, name));
}

std::string ChildTextUnescaped(const CXmlElement& element, const char* tag)
{
    return XmlUnescape(GetXmlChildText(element, tag));
}

char FlagOf(std::string_view text)
{
    if (text.empty())
        return '\0';
    if (static_cast<unsigned char>(text[0]) < 0x80)
        return text[0];
    const std::u32string first = utf8::Decode(utf8::Substr(text, 0, 1));
    return first.empty() ? '\0' : static_cast<char>(first[0] & 0xFF);
}

std::string FlagText(char flag)
{
    if (flag == '\0')
        return {};
    std::string out;
    utf8::Append(out, static_cast<unsigned char>(flag));
    return out;
}

std::string FormatWhole(double value)
{
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.0f", value);
    return buffer;
}

int ToIntTowardZero(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (value <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(value);
}

namespace {

bool KeepsItsByte(char32_t c)
{
    return (c >= 0x20 && c < 0x7F) || (c >= 0xA0 && c <= 0xFF);
}

// XML has no way to carry the other C0 controls, not even as references.
bool IsDroppedControl(char32_t c)
{
    return c < 0x20 && c != '\t' && c != '\n' && c != '\r';
}

}  // namespace

std::string EscapeForFile(std::string_view text)
{
    const std::string escaped = XmlEscape(text);
    std::string out;
    out.reserve(escaped.size());
    for (char32_t c : utf8::Decode(escaped)) {
        if (KeepsItsByte(c)) {
            utf8::Append(out, c);
        } else if (!IsDroppedControl(c)) {
            out += "&#";
            out += std::to_string(static_cast<unsigned long>(c));
            out += ';';
        }
    }
    return out;
}
