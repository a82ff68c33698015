// The route files' attribute reader converts every value exactly as the
// shared record-field functions do, whatever order it is asked in.
#include "route/AttributeReader.h"

#include "data/RecordFields.h"
#include "foundation/XmlFile.h"

#include <gtest/gtest.h>

#include <cmath>

#include <string>
#include <vector>

namespace {

// Positions matter: value i becomes attribute "a" plus i. The list mixes empty text, signs,
// leading zeros, hex, trailing letters and numbers too large for their type; 2147483648 and
// -2147483649 lie one past either end of a 32-bit int.
const std::vector<std::string> kValues = {
    "",       "0",        "7",         "-7",      "010",       "0x1A",    " 12",      "12abc",   "-0",
    "1e3",    "125.50",   "-5.25",     ".5",      "5.",        "+3",      "--1",      "2147483648",
    "-2147483649", "999999999", "1234567890", "12345678901234567", "0.1", "1.7976931348623157e309",
    "&amp;lt;", " &amp; x", "Caf\u00E9", "\u00E9t\u00E9", "Y",    "yes",     "N",        "-",
    "00012.5", "123456789012345678901234567890.5",
};

// Only & is escaped, so a value holding < or a double quote would break the element. "&amp;lt;" is
// written as "&amp;amp;lt;", and the parser hands back "&amp;lt;", which leaves an entity for
// Unescaped to resolve.
std::string ElementWithAll()
{
    std::string xml = "<E";
    for (std::size_t i = 0; i < kValues.size(); ++i) {
        std::string escaped;
        for (char c : kValues[i])
            escaped += c == '&' ? std::string("&amp;") : std::string(1, c);
        xml += " a" + std::to_string(i) + "=\"" + escaped + "\"";
    }
    return xml + "/>";
}

}  // namespace

TEST(AttributeReaderTest, ConvertsLikeTheSharedFieldReaders)
{
    const CXmlElement element = ParseXml(ElementWithAll());
    ASSERT_FALSE(element.IsNull());
    // Forwards, backwards and twice: the start of each search never matters.
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < kValues.size(); ++i)
        order.push_back(i);
    for (std::size_t i = kValues.size(); i-- > 0;)
        order.push_back(i);
    // The backward pass ends at 0 and this one starts there, so one name is asked for twice in a
    // row; after that each search skips two attributes.
    for (std::size_t i = 0; i < kValues.size(); i += 3)
        order.push_back(i);
    // One reader serves the whole sequence, so whatever it keeps between calls is carried into the
    // next search.
    AttributeReader reader(element);
    for (std::size_t i : order) {
        const std::string name = "a" + std::to_string(i);
        const char* n = name.c_str();
        EXPECT_EQ(reader.Text(n), AttrText(element, n)) << kValues[i];
        EXPECT_EQ(reader.Unescaped(n), AttrUnescaped(element, n)) << kValues[i];
        const double ours = reader.Double(n);
        const double shared = AttrDouble(element, n);
        // NaN is unequal to itself, so the second half accepts a pair of NaNs.
        EXPECT_TRUE(ours == shared || (ours != ours && shared != shared)) << kValues[i];
        // 0.0 == -0.0 holds, so a lost minus sign in "-0" shows up only in the sign bit.
        EXPECT_EQ(std::signbit(ours), std::signbit(shared)) << kValues[i];
        EXPECT_EQ(reader.Int(n), GetXmlAttributeInt(element, n, 0)) << kValues[i];
        EXPECT_EQ(reader.Flag(n), AttrFlag(element, n)) << kValues[i];
    }
}

TEST(AttributeReaderTest, MissingAttributesAndNullElements)
{
    const CXmlElement element = ParseXml("<E a=\"1\"/>");
    AttributeReader reader(element);
    EXPECT_EQ(reader.Text("b"), "");
    EXPECT_EQ(reader.Double("b"), 0);
    EXPECT_EQ(reader.Int("b"), 0);
    EXPECT_EQ(reader.Flag("b"), '\0');
    EXPECT_EQ(reader.Int("a"), 1) << "found after a miss";

    const CXmlElement null = CXmlElement::Null();
    AttributeReader none(null);
    EXPECT_EQ(none.Text("a"), "");
    EXPECT_EQ(none.Unescaped("a"), "");
    EXPECT_EQ(none.Int("a"), 0);
}
