/*
 * Checks two rules for identification codes through tables of inputs. CheckIdCode judges length
 * before characters, and IsValidIdLength looks a code's length up in a configured list, with an
 * exception for one laundry code.
 */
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
    // The limit is inclusive and counts characters: 16 of 16 pass, and a limit of 0 leaves only
    // the empty text valid.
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

TEST(IdCodeCheckTest, ListedLengthsAreWholeNumbersAndZukTakesSevenCharacters)
{
    struct Case {
        std::string id;
        // Lengths are separated by commas and must match as whole numbers.
        std::string lengths;
        std::string laundryCode;
        bool valid;
    };
    // ZUK adds length 7 to the list rather than replacing it: 12 characters still pass with " 12,
    // 17,", while 8 do not.
    const Case cases[] = {
        {"0123456789", " 8, 10, 12,", "", true},
        {"0123456789A", " 8, 10, 12,", "", false},
        {"1", " 11,", "", false},               // not the 1 of 11
        {"1234567", " 12, 17,", "", false},     // not the 7 of 17
        {"1234567", " 12, 17,", "ZUK", true},   // seven characters, listed or not
        {"12345678", " 12, 17,", "ZUK", false},
        {"123456789012", " 12, 17,", "ZUK", true},
        {"", " 8,", "", false},
        {"0123456789", "", "", false},          // no lengths configured
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsValidIdLength(c.id, c.lengths, c.laundryCode), c.valid) << c.id << " /" << c.lengths << " " << c.laundryCode;
}
