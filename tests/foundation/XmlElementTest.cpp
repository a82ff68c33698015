/*
 * Tests the XML tree as the loaders use it: ParseXml turns text into a root element, ChildBegin
 * and Next walk its child nodes by position, and helper functions read names, attributes and text.
 * A position on a comment or on text holds no element and reads as empty, so the walk can pass
 * over it. Text that does not parse gives a null element, which reads the same way and has nothing
 * to walk. Further tests pin lifetimes, entities and the reading of integers.
 */
#include "foundation/XmlElement.h"
#include "foundation/XmlFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Tag names of the positions of a walk over the element's children, in the
// loop form the loaders use; "-" for a position without an element.
std::vector<std::string> WalkTags(const CXmlElement& element)
{
    std::vector<std::string> tags;
    // The walk ends when the index reaches the child count, which the object from ChildEnd
    // carries. Ending it at the first null position instead would stop at a comment and lose the
    // elements behind it.
    for (CXmlElement pos = element.ChildBegin(); pos.GetIndex() != element.ChildEnd().GetChildCount(); pos.Next()) {
        tags.push_back(pos.IsNull() ? "-" : GetXmlTagName(pos));
        if (tags.size() > 100)
            break;  // a walk that does not end fails below instead of hanging
    }
    return tags;
}

}  // namespace

TEST(XmlElementTest, WalkYieldsEveryChildNodeIncludingComments)
{
    const CXmlElement root = ParseXml(
        "<?xml version=\"1.0\"?>\n<Root>\n  <A n=\"1\"/>\n  <!-- note -->\n  <B n=\"2\"/>\n  <?pi data?>\n"
        "  <C n=\"3\">text</C>\n</Root>\n");
    ASSERT_FALSE(root.IsNull());
    EXPECT_EQ(GetXmlTagName(root), "Root");
    // Three elements, one comment and one processing instruction; the white space between them is
    // no node.
    EXPECT_EQ(root.GetChildCount(), 5);
    EXPECT_EQ(WalkTags(root), (std::vector<std::string>{"A", "-", "B", "-", "C"}));
}

TEST(XmlElementTest, PositionWithoutElementReadsAsEmpty)
{
    const CXmlElement root = ParseXml("<R><A x=\"1\"/><!-- c x=\"2\" -->mixed text<B x=\"3\"/></R>");
    CXmlElement pos = root.ChildBegin();
    EXPECT_EQ(GetXmlAttribute(pos, "x"), "1");
    // Positions 1 and 2 are the comment and the mixed text. The x="2" inside the comment must not
    // be taken for an attribute.
    for (int i = 0; i < 2; ++i) {
        pos.Next();
        EXPECT_TRUE(pos.IsNull());
        EXPECT_EQ(GetXmlAttribute(pos, "x"), "");
        EXPECT_EQ(GetXmlAttributeInt(pos, "x", -7), -7);
        EXPECT_EQ(GetXmlTagName(pos), "");
        EXPECT_EQ(pos.ChildEnd().GetChildCount(), 0);
    }
    // Next moves pos itself and also returns the new position, so both objects now stand on B at
    // index 3.
    const CXmlElement moved = pos.Next();
    EXPECT_EQ(GetXmlAttribute(moved, "x"), "3");
    EXPECT_EQ(moved.GetIndex(), 3);
    EXPECT_EQ(pos.GetIndex(), 3);
}

TEST(XmlElementTest, NestedWalksSeeTheirOwnChildren)
{
    const CXmlElement root = ParseXml("<R><G id=\"1\"><P/><P/></G><G id=\"2\"/><G id=\"3\"><P/></G></R>");
    std::vector<int> counts;
    // The inner walk moves a position of its own and leaves g where it is. The third count shows
    // that the outer walk goes on correctly after an element without children.
    for (CXmlElement g = root.ChildBegin(); g.GetIndex() != root.ChildEnd().GetChildCount(); g.Next())
        counts.push_back(static_cast<int>(WalkTags(g).size()));
    EXPECT_EQ(counts, (std::vector<int>{2, 0, 1}));
}

TEST(XmlElementTest, BrokenOrEmptyTextGivesNullElementAndEmptyWalk)
{
    for (const char* text : {"", "   ", "<Root><A/>", "<Root><A></Root>", "no xml at all", "<a></b>",
                             "garbage<R/>", "<R/>trailing", "<R/><S/>", "<R><![CDATA[x]]></R><![CDATA[y]]>"}) {
        const CXmlElement root = ParseXml(text);
        EXPECT_TRUE(root.IsNull()) << text;
        EXPECT_TRUE(WalkTags(root).empty()) << text;
        EXPECT_EQ(GetXmlAttribute(root, "x"), "") << text;
        EXPECT_EQ(GetXmlAttributeInt(root, "x", 5), 5) << text;
        EXPECT_TRUE(FindXmlChild(root, "A").IsNull()) << text;
        EXPECT_EQ(GetXmlText(root), "") << text;
    }
    // A declaration, comments and processing instructions may stand around the root, unlike the
    // loose text, CDATA or second element refused above.
    EXPECT_FALSE(ParseXml("<?xml version=\"1.0\"?><!-- c --><?pi x?>\n<R/>\n<!-- end -->").IsNull());
    EXPECT_TRUE(CXmlElement::Null().IsNull());
    EXPECT_EQ(CXmlElement::Null().GetIndex(), -1);
}

TEST(XmlElementTest, ElementsOutliveTheirParseAndCopies)
{
    CXmlElement kept;
    {
        const CXmlElement root = ParseXml("<R><A v=\"one\"/><B v=\"two\"/></R>");
        CXmlElement pos = root.ChildBegin();
        // B is held here after root and pos are gone, so an element has to keep the parsed tree
        // alive by itself.
        kept = pos.Next();
    }
    EXPECT_EQ(GetXmlAttribute(kept, "v"), "two");
    CXmlElement copy = kept;
    // Clearing the element that copy was made from must not release the tree copy still reads.
    kept = CXmlElement::Null();
    EXPECT_EQ(GetXmlAttribute(copy, "v"), "two");
}

TEST(XmlElementTest, NoDoctypeEntityIsExpanded)
{
    // Entities declared in the DOCTYPE stay unexpanded, whether they name a file (x) or a text
    // (y). The predefined and numeric ones in b still resolve: &#8364; gives U+20AC and &#x41;
    // gives A.
    const CXmlElement root = ParseXml(
        "<!DOCTYPE R [<!ENTITY x SYSTEM \"file:///etc/passwd\"><!ENTITY y \"expanded\">]>"
        "<R a=\"&y;\" b=\"&lt;&#8364;&#x41;\">&x;</R>");
    ASSERT_FALSE(root.IsNull());
    EXPECT_EQ(GetXmlAttribute(root, "a").find("expanded"), std::string::npos);
    EXPECT_EQ(GetXmlAttribute(root, "b"), "<\u20ACA");
    EXPECT_EQ(GetXmlText(root).find("root:"), std::string::npos);
}

TEST(XmlElementTest, AttributeNamesAreExactAndValuesResolved)
{
    const CXmlElement root = ParseXml("<R Code=\"A&amp;B\" code=\"low\" q='x &quot;y&quot;' w=\"a\tb\"/>");
    EXPECT_EQ(GetXmlAttribute(root, "Code"), "A&B");
    EXPECT_EQ(GetXmlAttribute(root, "code"), "low");
    EXPECT_EQ(GetXmlAttribute(root, "CODE"), "");
    EXPECT_EQ(GetXmlAttribute(root, "q"), "x \"y\"");
    // The parser turns a raw tab in an attribute value into a blank, as XML prescribes.
    EXPECT_EQ(GetXmlAttribute(root, "w"), "a b");
}

// Whole numbers in the files are decimal: a leading zero never makes octal,
// while "0x" still reads hexadecimal as before.
TEST(XmlElementTest, AttributeIntReadsDecimalAndHexBehind0x)
{
    struct Case {
        const char* value;  // nullptr: attribute missing
        int expected;
    };
    // The default -1 comes back only where no digit can be read, as for "abc", "+" or "- 5". "0xg"
    // gives 0, because its leading zero is already a number. "-010" is -10, not the octal -8, and
    // values out of range stop at the int limits.
    const Case cases[] = {
        {"010", 10},      {"0x1A", 26},          {"-7", -7},           {" 12", 12},
        {"12abc", 12},    {"012", 12},           {"08", 8},            {"-010", -10},
        {"+010", 10},     {"007", 7},            {"00", 0},            {" 0019x", 19},
        {"0x1F", 31},     {"0X1f", 31},          {" 7", 7},
        {"\t\n-7", -7},   {"+5", 5},             {"-0x10", -16},
        {"0", 0},         {"0xg", 0},            {"2147483647", 2147483647},
        {"0002147483647", 2147483647},           {"02147483648", 2147483647},
        {"-2147483648", -2147483648LL},          {"99999999999999999999", 2147483647},
        {"-99999999999", -2147483647 - 1},       {"", -1},             {"abc", -1},
        {"- 5", -1},      {"+", -1},             {nullptr, -1},        {"1.9", 1},
        {"1e3", 1},       {" 0x", 0},
    };
    for (const Case& c : cases) {
        // The value takes the real way through the parser; nullptr leaves the attribute out to
        // reach the default.
        const std::string xml = c.value ? std::string("<R v=\"") + c.value + "\"/>" : "<R/>";
        EXPECT_EQ(GetXmlAttributeInt(ParseXml(xml), "v", -1), c.expected) << (c.value ? c.value : "(missing)");
    }
}

TEST(XmlElementTest, FindXmlChildIsCaseSensitiveAndTakesTheFirst)
{
    const CXmlElement root = ParseXml(
        "<Config><!-- IDCodeLengths --><idcodelengths n=\"low\"/><IDCodeLengths n=\"1\"/><IDCodeLengths n=\"2\"/></Config>");
    const CXmlElement found = FindXmlChild(root, "IDCodeLengths");
    EXPECT_EQ(GetXmlAttribute(found, "n"), "1");
    // The index counts all child nodes: the comment is 0, the lower-case element 1, so the first
    // match is 2.
    EXPECT_EQ(found.GetIndex(), 2);
    EXPECT_EQ(GetXmlAttribute(FindXmlChild(root, "idcodelengths"), "n"), "low");
    EXPECT_TRUE(FindXmlChild(root, "IDCODELENGTHS").IsNull());
    EXPECT_TRUE(FindXmlChild(root, "").IsNull());
}

TEST(XmlElementTest, ElementTextIsItsWholeTextContent)
{
    const CXmlElement root = ParseXml(
        "<R><Name>Smith &amp; Sons</Name><Empty/><Mixed>a<b>b</b><![CDATA[<c>]]><!-- x -->d</Mixed></R>");
    EXPECT_EQ(GetXmlChildText(root, "Name"), "Smith & Sons");
    EXPECT_EQ(GetXmlChildText(root, "Empty"), "");
    // The text of the nested element and the CDATA section are joined in document order, and the
    // comment is left out.
    EXPECT_EQ(GetXmlChildText(root, "Mixed"), "ab<c>d");
    EXPECT_EQ(GetXmlChildText(root, "Missing"), "");
}
