#pragma once
// Reading record fields from the elements of a list file, and writing field
// values into the files the device writes back.
#include "foundation/XmlElement.h"

#include <pugixml.hpp>

#include <array>
#include <cstring>
#include <string>
#include <string_view>

// Calls visit(position) for every child node of the element in document
// order, as the CXmlElement child walk visits them: a child that is not an
// element is visited too, as a position on which every read gives "" or the
// default. The positions are valid during the visit only (they do not hold
// the document, which the parent keeps alive), which spares the walk the
// reference counting of every step on large files.
template <class Visit>
void ForEachChild(const CXmlElement& parent, Visit&& visit)
{
    if (parent.IsNull())
        return;
    for (pugi::xml_node child = parent.Node().first_child(); child; child = child.next_sibling()) {
        const CXmlElement position =
            child.type() == pugi::node_element ? CXmlElement(nullptr, child) : CXmlElement::Null();
        visit(position);
    }
}

// The first child element with exactly that tag, as FindXmlChild finds it,
// valid (like the positions of ForEachChild) while the parent's document
// lives; the null element when there is none.
inline CXmlElement FindChildElement(const CXmlElement& element, const char* tag)
{
    if (element.IsNull())
        return CXmlElement::Null();
    const pugi::xml_node child = element.Node().child(tag);
    return child ? CXmlElement(nullptr, child) : CXmlElement::Null();
}

// The values of the named attributes, read in one pass over the element's
// attributes instead of one search from the first attribute per name: each
// is what a lookup by its name finds (the first of that name; "" when
// missing or when the position is no element). Names given in the order the
// files hold them are each matched at the first comparison.
template <std::size_t N>
std::array<std::string_view, N> AttrViews(const CXmlElement& element, const std::array<const char*, N>& names)
{
    std::array<std::string_view, N> values{};
    if (element.IsNull())
        return values;
    std::array<bool, N> taken{};
    std::size_t next = 0;
    for (pugi::xml_attribute attribute = element.Node().first_attribute(); attribute;
         attribute = attribute.next_attribute()) {
        const char* name = attribute.name();
        for (std::size_t step = 0; step < N; ++step) {
            const std::size_t field = (next + step) % N;
            if (std::strcmp(name, names[field]) != 0)
                continue;
            if (!taken[field]) {
                taken[field] = true;
                values[field] = attribute.value();
            }
            next = field + 1;
            break;
        }
    }
    return values;
}

// The attribute as the parser gives it; "" when missing.
std::string AttrText(const CXmlElement& element, const char* name);
// The attribute passed once more through XmlUnescape, so that an entity the
// server escaped twice arrives as its character.
std::string AttrUnescaped(const CXmlElement& element, const char* name);
// StringToDouble of the attribute; 0 when missing.
double AttrDouble(const CXmlElement& element, const char* name);
// AttrUnescaped and AttrDouble of an attribute's value read already.
std::string TextUnescaped(std::string_view text);
double TextDouble(std::string_view text);
// StringToDouble of the attribute, truncated toward zero to an int.
int AttrTruncated(const CXmlElement& element, const char* name);
// The attribute's first character; the character 0 when missing or empty.
char AttrFlag(const CXmlElement& element, const char* name);
// XmlUnescape of the text of the first child element with that tag.
std::string ChildTextUnescaped(const CXmlElement& element, const char* tag);

// The first character of a text as an 8-bit flag (its low 8 bits).
char FlagOf(std::string_view text);
// A flag as text: nothing for the character 0, else the character.
std::string FlagText(char flag);
// "%.0f"
std::string FormatWhole(double value);
// Toward zero; a value beyond the int range gives the nearest int, NaN 0.
int ToIntTowardZero(double value);

// A value for a file the device writes back: XmlEscape, then line breaks,
// tabs and every character outside printable Latin-1 as numeric character
// references (the other controls, which XML cannot carry, are dropped). The
// value then reads back unchanged whether the file is read as Windows-1252
// or one byte per character, and its line breaks survive the parser's
// normalisation of attribute values.
std::string EscapeForFile(std::string_view text);
