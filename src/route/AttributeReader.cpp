#include "route/AttributeReader.h"

#include "data/RecordFields.h"
#include "foundation/XmlEscape.h"
#include "foundation/XmlFile.h"
#include "route/RouteFormat.h"

#include <algorithm>
#include <charconv>

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

}  // namespace

AttributeReader::AttributeReader(const CXmlElement& element)
    : element_(element)
{
}

std::string_view AttributeReader::View(const char* name)
{
    if (element_.IsNull())
        return {};
    // The hint only decides where the search starts (and wraps around): a
    // name is found wherever it stands.
    return element_.Node().attribute(name, hint_).value();
}

std::string AttributeReader::Text(const char* name)
{
    return std::string(View(name));
}

std::string AttributeReader::Unescaped(const char* name)
{
    const std::string_view text = View(name);
    // Nothing to unescape and no leading white space: XmlUnescape would
    // give the text back unchanged.
    const bool plainStart = text.empty() || (text[0] > ' ' && static_cast<unsigned char>(text[0]) < 0x80);
    if (plainStart && text.find('&') == std::string_view::npos)
        return std::string(text);
    return XmlUnescape(text);
}

double AttributeReader::Double(const char* name)
{
    return NumberOf(View(name));
}

int AttributeReader::Int(const char* name)
{
    const std::string_view text = View(name);
    // Up to nine plain decimal digits convert alike, leading zeros too;
    // anything else goes the general way.
    const std::string_view digits = !text.empty() && text[0] == '-' ? text.substr(1) : text;
    if (!digits.empty() && digits.size() <= 9 && std::all_of(digits.begin(), digits.end(), IsDigit)) {
        int value = 0;
        std::from_chars(text.data(), text.data() + text.size(), value);
        return value;
    }
    return GetXmlAttributeInt(element_, name, 0);
}

char AttributeReader::Flag(const char* name)
{
    return FlagOf(View(name));
}
