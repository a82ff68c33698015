#pragma once
// Reading numbers and texts from the child elements of a transaction record
// ("<Qty>3</Qty>"), as the transaction lists store their fields.
#include "foundation/XmlElement.h"

#include <optional>
#include <string>

// The text of the element (all text below it, entities resolved); none for
// the null element.
std::optional<std::string> GetXmlNodeString(const CXmlElement& node);

// The first child element of that name read as a decimal number (at most
// its first 31 characters; leading white space skipped, the first character
// that cannot continue the number ends it); 0 when the element is null, has
// no such child, or the child's text does not begin with a number.
double GetXmlChildDouble(const CXmlElement& element, const char* name);

// The same child read as a decimal integer (leading digits only, saturating
// at the int range); 0 as above.
int GetXmlChildInt(const CXmlElement& element, const char* name);
