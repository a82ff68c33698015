#include "foundation/IdCodeCheck.h"

#include <gtest/gtest.h>

#include <string>

TEST(IdCodeCheckTest, LengthFirstThenHexadecimalCapitals)
{
    struct Case {
        std::string text;
        int maxLength;
        IdCodeCheck expected;
    };
    const Case cases[] = {
        {"", 0, IdCodeCheck::Valid},
        {"0123456789ABCDEF", 16, IdCodeCheck::Valid},
        {"12G4", 10, IdCodeCheck::BadChars},
        {"12ab", 10, IdCodeCheck::BadChars},
        {"12 4", 10, IdCodeCheck::BadChars},
        {"0123456789A", 10, IdCodeCheck::TooLong},
        {"G123456789A", 10, IdCodeCheck::TooLong},  // cut first, judged after
        {"1", 0, IdCodeCheck::TooLong},            // no lengths configured
        {"\xC3\x84", 1, IdCodeCheck::BadChars},    // one character, not two bytes
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckIdCode(c.text, c.maxLength), c.expected) << c.text << " / " << c.maxLength;
}
