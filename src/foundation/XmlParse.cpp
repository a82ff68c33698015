// Parsing XML text into CXmlElement values and reading attributes, child
// elements and element text from them.
#include "foundation/XmlFile.h"

#include <climits>
#include <cstdint>
#include <optional>

namespace {

// Comments and processing instructions are kept as child nodes, because every
// child node is a position of the walk. The DOCTYPE is skipped, never
// processed; only the predefined and numeric character references resolve.
// Parsing as a fragment keeps stray top-level text, so that it can be refused.
constexpr unsigned kParseOptions =
    pugi::parse_default | pugi::parse_comments | pugi::parse_pi | pugi::parse_fragment;

bool IsScanSpace(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

int DigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return 99;
}

// One integer: leading white space, a sign, then hexadecimal behind 0x,
// else decimal, up to the first character that does not fit. A leading zero
// is only a zero: the files' quantities, codes and counts are decimal, and
// "010" is ten, never the octal eight of the C library's "%i". Values beyond
// int saturate instead of wrapping. Empty when no digit could be read.
std::optional<int> ScanInteger(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && IsScanSpace(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    if (i >= text.size() || text[i] < '0' || text[i] > '9')
        return std::nullopt;
    int base = 10;
    if (text[i] == '0' && i + 2 < text.size() && (text[i + 1] == 'x' || text[i + 1] == 'X') &&
        DigitValue(text[i + 2]) < 16) {
        base = 16;
        i += 2;
    }
    const std::uint64_t limit = negative ? std::uint64_t(INT_MAX) + 1 : std::uint64_t(INT_MAX);
    std::uint64_t value = 0;
    for (; i < text.size() && DigitValue(text[i]) < base; ++i) {
        value = value * base + DigitValue(text[i]);
        if (value > limit)
            value = limit;
    }
    if (negative)
        return value == limit ? INT_MIN : -static_cast<int>(value);
    return static_cast<int>(value);
}

// The text content of a node: all text and CDATA below it, in document order.
std::string TextContent(pugi::xml_node top)
{
    std::string text;
    pugi::xml_node node = top.first_child();
    while (node) {
        if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata)
            text += node.value();
        if (node.first_child()) {
            node = node.first_child();
            continue;
        }
        while (node && node != top && !node.next_sibling())
            node = node.parent();
        if (!node || node == top)
            break;
        node = node.next_sibling();
    }
    return text;
}

// Well-formed text has one element at the top and, beside it, only
// comments, processing instructions and the declaration; the parser itself
// would also accept stray text or a second element there.
bool HasOneDocumentElement(const pugi::xml_document& document)
{
    int elements = 0;
    for (pugi::xml_node node = document.first_child(); node; node = node.next_sibling()) {
        if (node.type() == pugi::node_element)
            ++elements;
        else if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata)
            return false;
    }
    return elements == 1;
}

}  // namespace

CXmlElement ParseXml(std::string_view text)
{
    auto document = std::make_shared<pugi::xml_document>();
    const pugi::xml_parse_result result =
        document->load_buffer(text.data(), text.size(), kParseOptions, pugi::encoding_utf8);
    if (!result || !HasOneDocumentElement(*document))
        return CXmlElement::Null();
    const pugi::xml_node root = document->document_element();
    return CXmlElement(std::move(document), root);
}

CXmlElement ParseXmlInPlace(std::string text)
{
    // The document parses the text where it lies and keeps it: no copy of a
    // large file is made, and both go together when the last element does.
    struct Parsed {
        std::string text;
        pugi::xml_document document;
    };
    auto parsed = std::make_shared<Parsed>();
    parsed->text = std::move(text);
    const pugi::xml_parse_result result = parsed->document.load_buffer_inplace(
        parsed->text.data(), parsed->text.size(), kParseOptions, pugi::encoding_utf8);
    if (!result || !HasOneDocumentElement(parsed->document))
        return CXmlElement::Null();
    const pugi::xml_node root = parsed->document.document_element();
    return CXmlElement(std::shared_ptr<const pugi::xml_document>(parsed, &parsed->document), root);
}

std::string GetXmlTagName(const CXmlElement& element)
{
    return element.IsNull() ? std::string() : std::string(element.Node().name());
}

std::string GetXmlAttribute(const CXmlElement& element, const char* name)
{
    if (element.IsNull())
        return {};
    return element.Node().attribute(name).value();
}

int GetXmlAttributeInt(const CXmlElement& element, const char* name, int defaultValue)
{
    if (element.IsNull())
        return defaultValue;
    return XmlIntOf(element.Node().attribute(name).value(), defaultValue);
}

int XmlIntOf(std::string_view value, int defaultValue)
{
    return ScanInteger(value).value_or(defaultValue);
}

CXmlElement FindXmlChild(const CXmlElement& element, const char* name)
{
    if (element.IsNull())
        return CXmlElement::Null();
    const std::string_view wanted = name;
    const int end = element.ChildEnd().GetChildCount();
    for (CXmlElement pos = element.ChildBegin(); pos.GetIndex() != end; pos.Next()) {
        if (!pos.IsNull() && wanted == pos.Node().name())
            return pos;
    }
    return CXmlElement::Null();
}

std::string GetXmlText(const CXmlElement& element)
{
    return element.IsNull() ? std::string() : TextContent(element.Node());
}

std::string GetXmlChildText(const CXmlElement& element, const char* name)
{
    return GetXmlText(FindXmlChild(element, name));
}
