/*
 * Checks, with tables of inputs and results, how a text is cleaned to a short narrow form and how
 * a number is read from it.
 */
#include "foundation/TextConvert.h"

#include <gtest/gtest.h>

#include <string>

TEST(XmlUnescapeNumberTest, NarrowAndUnescapeCutsNarrowsAndUnescapes)
{
    struct Case {
        std::string in;
        std::string out;
    };
    const Case cases[] = {
        {"", ""},
        {"  A&amp;B ", "A&B "},
        {"&amp;lt;", "<"},
        {"caf\u00E9", "caf\u00E9"},
        {"\u0080\u0099", "\u20AC\u2122"},          // low bytes read back through the ANSI code page
        {"\u20AC", "\u00AC"},                      // the euro sign loses its high bits
        {"\u0141x", "Ax"},
        {"ab\u0100cd", "ab"},                      // a low byte of 0 ends the text
        {std::string(300, 'a'), std::string(255, 'a')},
        {std::string(253, 'a') + "&lt;", std::string(253, 'a') + "&l"},  // cut before unescaping
        {std::string(251, 'a') + "&lt;", std::string(251, 'a') + "<"},
        {std::string(254, ' ') + "\u00E9\u00E9", "\u00E9"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NarrowAndUnescape(c.in), c.out) << c.in;
}

TEST(XmlUnescapeNumberTest, UnescapedToDoubleReadsTheCleanedText)
{
    struct Case {
        std::string in;
        double value;
    };
    // Reading stops at the first character that cannot belong to the number. The 7 behind 300
    // zeros lies beyond the cut.
    const Case cases[] = {
        {"12.5", 12.5},
        {"  -3.5kg", -3.5},
        {"", 0.0},
        {"&#8364;12", 0.0},
        {"1,5", 1.0},
        {std::string(300, '0') + "7", 0.0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(UnescapedToDouble(c.in), c.value) << c.in;
}
