/*
 * Checks the helpers that read a number or a text from an XML element. The parameterised test runs
 * one record through both the double and the int reader, and the plain tests cover null elements
 * and the text reader. The number readers give 0 when there is nothing to read, whereas the text
 * reader tells a missing element from an empty one.
 */
#include "foundation/XmlFile.h"
#include "transactions/XmlChildReaders.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

struct ChildCase {
    const char* record;  // the children of one <R> element
    // The two results are kept apart because the int reader does not convert the double: 1e3 gives
    // 1000 as a double but 1 as an int, which stops at the e.
    double asDouble;
    int asInt;
};

class XmlChildReadersTest : public ::testing::TestWithParam<ChildCase> {};

TEST_P(XmlChildReadersTest, ReadsTheFirstChildOfTheName)
{
    const ChildCase& c = GetParam();
    const CXmlElement record = ParseXml(std::string("<R>") + c.record + "</R>");
    // A null record also reads as 0, so without this check a malformed record would pass the cases
    // that expect 0.
    ASSERT_FALSE(record.IsNull()) << c.record;
    EXPECT_DOUBLE_EQ(GetXmlChildDouble(record, "Qty"), c.asDouble) << c.record;
    EXPECT_EQ(GetXmlChildInt(record, "Qty"), c.asInt) << c.record;
}

// Reading stops at the first character that does not fit, and an int too large is held at INT_MAX.
// In the last case 30 zeros and the 1 fill the 31 characters, so 234 is dropped.
INSTANTIATE_TEST_SUITE_P(
    Values, XmlChildReadersTest,
    ::testing::Values(ChildCase{"<Qty>12.5</Qty>", 12.5, 12}, ChildCase{"<Qty>\n  7\n</Qty>", 7, 7},
                      ChildCase{"<Qty>-3</Qty>", -3, -3}, ChildCase{"<Qty>1e3</Qty>", 1000, 1},
                      ChildCase{"<Qty>42abc</Qty>", 42, 42}, ChildCase{"<Qty>abc</Qty>", 0, 0},
                      ChildCase{"<Qty></Qty>", 0, 0}, ChildCase{"<Qty/>", 0, 0},
                      ChildCase{"<Price>9</Price>", 0, 0},  // no such child
                      ChildCase{"<qty>9</qty>", 0, 0},       // names are case-sensitive
                      ChildCase{"<Qty>&#49;2</Qty>", 12, 12},
                      ChildCase{"<Qty><b>3</b></Qty>", 3, 3},  // the text below the child counts
                      ChildCase{"<Qty>4</Qty><Qty>5</Qty>", 4, 4},
                      ChildCase{"<Other>1</Other><Qty>6</Qty>", 6, 6},
                      ChildCase{"<Qty>99999999999</Qty>", 99999999999.0, INT_MAX},
                      // Only the first 31 characters are read.
                      ChildCase{"<Qty>0000000000000000000000000000001234</Qty>", 1, 1}));

// The suite has its own name because GoogleTest does not allow plain tests in a suite that uses a
// fixture class.
TEST(XmlChildReadersNullTest, NullElementsGiveZeroAndNone)
{
    const CXmlElement null = CXmlElement::Null();
    EXPECT_EQ(GetXmlChildDouble(null, "Qty"), 0.0);
    EXPECT_EQ(GetXmlChildInt(null, "Qty"), 0);
    EXPECT_FALSE(GetXmlNodeString(null).has_value());
    EXPECT_EQ(GetXmlChildDouble(ParseXml("<R><Qty>1</R>"), "Qty"), 0.0);  // does not parse
}

TEST(XmlChildReadersNullTest, NodeStringGivesTheTextWithEntitiesResolved)
{
    const CXmlElement record = ParseXml("<R><Code>T&amp;1</Code><Empty/></R>");
    EXPECT_EQ(GetXmlNodeString(FindXmlChild(record, "Code")), std::optional<std::string>("T&1"));
    EXPECT_EQ(GetXmlNodeString(FindXmlChild(record, "Empty")), std::optional<std::string>(""));
    EXPECT_FALSE(GetXmlNodeString(FindXmlChild(record, "Missing")).has_value());
}

}  // namespace
