/*
 * Checks CXmlScanner against the pugixml tree that ParseXml builds: both sides render a text into
 * the same compact string, and the strings must be equal whenever the scanner accepts the text.
 * Scanned and Parsed return none for a refused text. One test runs a fixed list that also states
 * which texts must be refused; the other makes small changes at each position of one document.
 */
#include "foundation/XmlFile.h"
#include "foundation/XmlScanner.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// The elements of a text as "name(attribute=value,...)[children]", read by
// the scanner; none when it refuses the text.
bool ScanElement(CXmlScanner& scanner, std::string& out)
{
    // The caller drives the scanner in document order: a start tag, then child elements until an
    // end tag is next, then that end tag. On failure out keeps a half-built string, which Scanned
    // drops.
    CXmlScanner::Tag tag;
    if (!scanner.StartTag(tag))
        return false;
    std::string buffer;
    out += std::string(tag.name) + "(";
    for (std::size_t i = 0; i < tag.count; ++i) {
        // The resolved value is copied into out at once, because the same buffer is handed to
        // Resolve again for the next attribute.
        out += std::string(tag.attributes[i].name) + "=" +
               std::string(CXmlScanner::Resolve(&tag.attributes[i], buffer)) + ",";
    }
    out += ")[";
    // An empty tag has no end tag to read. <Q/> and <Q></Q> both come out as Q()[], as they do
    // from the tree.
    if (!tag.empty) {
        const std::string name(tag.name);
        while (!scanner.AtEndTag()) {
            if (!ScanElement(scanner, out))
                return false;
        }
        // The end tag must carry the very name of the start tag: <P></Q> and <P></PP> both fail
        // here.
        if (!scanner.EndTag(name))
            return false;
    }
    out += "]";
    return true;
}

std::optional<std::string> Scanned(const std::string& text)
{
    CXmlScanner scanner(text);
    std::string out;
    // The steps must run in this order, and the first failure stops the rest. AtEnd is what
    // refuses a second root or trailing text, as in <L/><M/> and <L/>x.
    if (!scanner.Prolog() || !ScanElement(scanner, out) || !scanner.AtEnd())
        return std::nullopt;
    return out;
}

// The same from the parsed tree; a node that is not an element shows as "?".
void ParsedElement(pugi::xml_node node, std::string& out)
{
    // The mark makes the two strings differ if the scanner ever skipped over text, a comment or
    // CDATA that the parser kept as a node.
    if (node.type() != pugi::node_element) {
        out += "?";
        return;
    }
    out += std::string(node.name()) + "(";
    for (pugi::xml_attribute attribute : node.attributes())
        out += std::string(attribute.name()) + "=" + attribute.value() + ",";
    out += ")[";
    for (pugi::xml_node child : node.children())
        ParsedElement(child, out);
    out += "]";
}

std::optional<std::string> Parsed(const std::string& text)
{
    const CXmlElement root = ParseXml(text);
    if (root.IsNull())
        return std::nullopt;
    std::string out;
    ParsedElement(root.Node(), out);
    return out;
}

}  // namespace

// Whatever the scanner reads, the parser reads alike; what the parser would
// read differently, or refuse, the scanner refuses.
TEST(XmlScannerTest, ReadsSimpleTextsAsTheParserDoesAndRefusesTheRest)
{
    struct Case {
        std::string text;
        bool scanned;
    };
    // Entities are resolved once, so &amp;amp; gives &amp;, and an attribute given twice is listed
    // twice. Bytes above 0x7F pass in a value but not in an element name. Numeric references are
    // refused although they are valid XML.
    const Case cases[] = {
        {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<L>\n <P A=\"1\" B='x'/>\n</L>\n", true},
        {"<L><P A = \"1\"\tB\n=\n'2' ></P ><Q/></L >", true},
        {"<L a=\"&amp;amp; &lt;&gt;&quot;&apos;\" b=\"'\" c='\"' d=\"\" e=\">\"/>", true},
        {"<L a=\"1\" a=\"2\"/>", true},
        {"<L/>", true},
        {"<_x:y-z.9/>", true},
        {"<L a=\"&#233;\"/>", false},
        {"<L a=\"&#x41;\"/>", false},
        {"<L a=\"&nbsp;\"/>", false},
        {"<L a=\"x & y\"/>", false},
        {"<L a=\"a\tb\"/>", false},
        {"<L a=\"a\nb\"/>", false},
        {"<L a=\"<\"/>", false},
        {"<L a=\"1\"b=\"2\"/>", false},
        {"<L a=1/>", false},
        {"<L a/>", false},
        {"<L><P/>text</L>", false},
        {"<L><!-- c --></L>", false},
        {"<L><?pi x?></L>", false},
        {"<L><![CDATA[x]]></L>", false},
        {"<!DOCTYPE L><L/>", false},
        {" <?xml version=\"1.0\"?><L/>", false},
        {"<?xml-stylesheet x?><L/>", false},
        {"<L><P></Q></L>", false},
        {"<L><P></PP></L>", false},
        {"<L><P></L>", false},
        {"<L/><M/>", false},
        {"<L/>x", false},
        {"<L>", false},
        {"<L a=\"1", false},
        {"<caf\xC3\xA9/>", false},
        {"<L a=\"caf\xC3\xA9\"/>", true},
        {"", false},
    };
    for (const Case& c : cases) {
        const std::optional<std::string> scanned = Scanned(c.text);
        EXPECT_EQ(scanned.has_value(), c.scanned) << c.text;
        if (scanned) {
            EXPECT_EQ(scanned, Parsed(c.text)) << c.text;
        }
    }
}

// Each of these inserted at every place of a simple text, and each byte of it
// removed: what the scanner still reads, the parser reads alike.
TEST(XmlScannerTest, AChangeAnywhereIsReadAsTheParserReadsItOrRefused)
{
    // Holds a prolog, both kinds of quotes, an entity, nesting and both forms of an empty element,
    // so that a change can hit each of them.
    const std::string base =
        "<?xml version=\"1.0\"?>\n<L a=\"x &amp;amp; y\" b='2'>\n <P I=\"1\" C=\"c\"><Ss><S I=\"4\" C=\"44\"/></Ss></P>\n"
        " <Q></Q>\n</L>\n";
    const std::string inserts[] = {"<", ">", "&", "\"", "'", "/", "=", " ", "\t", "\n", "x", "-", "!", "?", ";",
                                   "&#65;", "&amp;", "<!-- c -->", "\xC3\xA9", "</L>", "<L>"};
    int scannedCount = 0;
    // Runs up to and including the size, so that inserts also land behind the last byte; the
    // removal below needs a byte at this place and stops one earlier.
    for (std::size_t at = 0; at <= base.size(); ++at) {
        for (const std::string& insert : inserts) {
            // An x put into the value of b gives b='x2', which both sides read; put into the start
            // tag's name L it no longer fits </L>, and the text is refused.
            const std::string text = base.substr(0, at) + insert + base.substr(at);
            if (const std::optional<std::string> scanned = Scanned(text)) {
                ++scannedCount;
                EXPECT_EQ(scanned, Parsed(text)) << text;
            }
        }
        if (at < base.size()) {
            const std::string text = base.substr(0, at) + base.substr(at + 1);
            if (const std::optional<std::string> scanned = Scanned(text)) {
                EXPECT_EQ(scanned, Parsed(text)) << text;
            }
        }
    }
    // A scanner that refused every text would pass all the comparisons above, so at least one
    // changed text must have been read.
    EXPECT_GT(scannedCount, 0);
}
