/*
 * Finds a named child, takes its text and converts it; an absent child becomes 0, so callers
 * cannot tell a missing field from a stored zero.
 */
#include "transactions/XmlChildReaders.h"

#include "foundation/TextConvert.h"
#include "foundation/XmlFile.h"

std::optional<std::string> GetXmlNodeString(const CXmlElement& node)
{
    if (node.IsNull())
        return std::nullopt;
    return GetXmlText(node);
}

double GetXmlChildDouble(const CXmlElement& element, const char* name)
{
    const std::optional<std::string> text = GetXmlNodeString(FindXmlChild(element, name));
    return text ? StringToDouble(*text) : 0.0;
}

int GetXmlChildInt(const CXmlElement& element, const char* name)
{
    const std::optional<std::string> text = GetXmlNodeString(FindXmlChild(element, name));
    return text ? StringToInt(*text) : 0;
}
