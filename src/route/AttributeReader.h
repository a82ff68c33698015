#pragma once
// Reads the attributes of one element of the route, stop and stop-data
// files, each converted as the shared record fields convert it (AttrText,
// AttrUnescaped, AttrDouble, AttrFlag, GetXmlAttributeInt). Attributes are
// asked for in about the order the files hold them, so each lookup starts
// after the attribute found last instead of at the first one: the elements
// of these files carry some thirty attributes each. Only an element that
// names one attribute twice, which XML does not allow, could read otherwise:
// it may give the later of the two.
#include "foundation/XmlElement.h"

#include <pugixml.hpp>

#include <string>
#include <string_view>

class AttributeReader {
public:
    // The element must outlive the reader; a null element reads "" and 0.
    explicit AttributeReader(const CXmlElement& element);

    std::string Text(const char* name);
    // Passed once more through XmlUnescape.
    std::string Unescaped(const char* name);
    double Double(const char* name);
    // GetXmlAttributeInt with the default 0.
    int Int(const char* name);
    // The first character; the character 0 when missing or empty.
    char Flag(const char* name);

private:
    std::string_view View(const char* name);

    const CXmlElement& element_;
    pugi::xml_attribute hint_;
};
