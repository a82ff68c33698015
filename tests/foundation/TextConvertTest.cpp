/*
 * Pins the conversions between text, narrow buffers and numbers, the rounding and formatting of
 * decimals, and small edits on UTF-8 text. Several tests loop over a local Case table and print
 * the failing input. Two tests switch the process locale to show that the results do not depend on
 * it. The locale is shared by the whole process, so they save the old one first and put it back at
 * the end.
 */
#include "foundation/TextConvert.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <clocale>
#include <cmath>
#include <climits>
#include <cstring>
#include <string>

namespace {

TEST(WideToNarrow, CutsAtTheBufferAndKeepsTheLowByte)
{
    struct Case {
        std::u32string source;
        int start;
        int size;
        std::string expected;  // buffer text from index 0
    };
    // The size counts from index 0 of the buffer, not from the start, and includes the terminator.
    // Start 2 with size 5 leaves indices 2 to 4, which take x, y and the zero; start 4 leaves room
    // for the zero alone.
    const Case cases[] = {
        {U"ABC", 0, 3, "AB"},
        {U"ABC", 0, 1, ""},
        {U"ABC", 0, 10, "ABC"},
        {U"\u0141", 0, 4, "A"},
        {U"\u00e9", 0, 4, "\xe9"},
        {U"xyz", 2, 5, "##xy"},     // bytes before the start stay as they are
        {U"xyz", 4, 5, "####"},
        {std::u32string(U"ab\0cd", 5), 0, 10, "ab"},
    };
    for (const Case& c : cases) {
        char buffer[16];
        // The fill shows which bytes were left alone. Reading the buffer as a string below relies
        // on WideToNarrow writing a terminator, since the fill holds none.
        std::memset(buffer, '#', sizeof buffer);
        WideToNarrow(c.source, buffer, c.start, c.size);
        EXPECT_EQ(std::string(buffer), c.expected) << c.start << "/" << c.size;
    }
}

TEST(WideToNarrow, WritesNothingWhenThereIsNoRoom)
{
    // The terminator is the test's own, because none of the calls may write even that: size 0 has
    // no room, start 3 already equals size 3, and start -1 lies before the buffer.
    char buffer[4] = {'#', '#', '#', '\0'};
    WideToNarrow(U"AB", buffer, 0, 0);
    WideToNarrow(U"AB", buffer, 3, 3);
    WideToNarrow(U"AB", buffer, -1, 3);
    EXPECT_STREQ(buffer, "###");
}

TEST(CopyToNarrow, NarrowsUtf8Characters)
{
    char buffer[8];
    // The bytes C3 B6 are one character, U+00F6, and become the single byte F6.
    CopyToNarrow("K\xc3\xb6ln", buffer, 0, sizeof buffer);
    EXPECT_EQ(std::string(buffer), "K\xf6ln");
}

TEST(StringToDouble, ReadsTheLeadingNumber)
{
    struct Case {
        std::string text;
        double expected;
    };
    // A comma ends the number, an exponent without digits is dropped, and words or hexadecimal
    // that strtod would accept give 0. At most 31 characters are read, blanks included: a 7 behind
    // 30 blanks is the 31st and counts, behind 31 blanks it is lost. U+0131 has the low byte 0x31,
    // the digit 1, so cutting it to a byte would read 11.
    const Case cases[] = {
        {"12,5", 12},
        {"-3.5kg", -3.5},
        {"", 0},
        {"abc", 0},
        {"2.5.31", 2.5},
        {"  \t+7.25", 7.25},
        {"1e3", 1000},
        {"1e", 1},
        {"1e+", 1},
        {"2E-2x", 0.02},
        {".5", 0.5},
        {"-.5", -0.5},
        {"5.", 5},
        {".", 0},
        {"-", 0},
        {"inf", 0},
        {"nan", 0},
        {"0x1A", 0},
        {"4711.00", 4711},
        {std::string(31, ' ') + "7", 0},
        {std::string(30, ' ') + "7", 7},
        {std::string(30, '0') + "12", 1},  // the 32nd character is never read
        {"1\xc4\xb1", 1},                    // U+0131 must not narrow into a digit
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(StringToDouble(c.text), c.expected) << "'" << c.text << "'";
}

TEST(StringToDouble, OutOfRangeStaysDefined)
{
    // Overflow gives infinity and no error, so a caller that needs a finite value has to check for
    // it.
    EXPECT_TRUE(std::isinf(StringToDouble("1e999")));
    EXPECT_EQ(StringToDouble("1e-999"), 0);
}

TEST(StringToDouble, IgnoresTheProcessLocale)
{
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    // Copied, because a later setlocale call may overwrite the string behind the pointer.
    const std::string saved = old ? old : "C";
    // A setlocale call that fails leaves the locale as it was, so the skip has nothing to restore.
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8"))
        GTEST_SKIP() << "no German locale on this machine";
    EXPECT_DOUBLE_EQ(StringToDouble("2.5"), 2.5);
    EXPECT_EQ(FormatDecimal(2.5, 2), "2.50");
    std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(StringToInt, ReadsTheLeadingInteger)
{
    struct Case {
        std::string text;
        int expected;
    };
    // Values out of range stop at the nearest limit instead of wrapping: 2147483648 is one too
    // many and gives INT_MAX. A fraction is cut off, not rounded, and the limit of 31 characters
    // holds here too.
    const Case cases[] = {
        {"08", 8},
        {"1-2", 1},
        {"", 0},
        {"x1", 0},
        {"  -42abc", -42},
        {"+17", 17},
        {"12.9", 12},
        {"2147483647", INT_MAX},
        {"2147483648", INT_MAX},
        {"99999999999999999999", INT_MAX},
        {"-2147483648", INT_MIN},
        {"-99999999999999999999", INT_MIN},
        {std::string(31, ' ') + "7", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StringToInt(c.text), c.expected) << "'" << c.text << "'";
}

TEST(RoundDecimal, RoundsHalvesAwayFromZero)
{
    struct Case {
        double value;
        int decimals;
        double expected;
    };
    // 2.675 and 1.005 are stored slightly below the half, so plain scaling and rounding could give
    // 2.67 and 1.00. A small tolerance lifts them: 1.0049999 still counts as a half and gives
    // 1.01, while 1.0049994 does not and gives 1.0.
    const Case cases[] = {
        {2.675, 2, 2.68},
        {1.005, 2, 1.01},
        {-1.005, 2, -1.01},
        {0.125, 2, 0.13},
        {1.0049999, 2, 1.01},
        {1.004, 2, 1.0},
        {1.0049994, 2, 1.0},
        {2.5, 0, 3},
        {-2.5, 0, -3},
        {3.5, 0, 4},
        {0.5, 0, 1},
        {-0.5, 0, -1},
        {1.2345, 3, 1.235},
        {17.25, -1, 17},  // no decimals at all below zero
        {123456.785, 2, 123456.79},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(RoundDecimal(c.value, c.decimals), c.expected) << c.value << " " << c.decimals;
}

TEST(RoundDecimal, NeverGivesNegativeZero)
{
    for (double value : {-0.004, -0.0, -0.0000001, -0.4}) {
        // -0.4 rounds to zero only without decimals; the other values already vanish at two.
        const double r = RoundDecimal(value, value == -0.4 ? 0 : 2);
        EXPECT_EQ(r, 0.0) << value;
        // Negative zero compares equal to zero, so the check above passes for both and only the
        // sign bit tells them apart.
        EXPECT_FALSE(std::signbit(r)) << value;
    }
}

TEST(RoundDecimal, LeavesHugeValuesAlone)
{
    // A double this large has no fraction left to round, so it must come back exactly, without
    // overflowing on the way.
    EXPECT_EQ(RoundDecimal(1e300, 2), 1e300);
    EXPECT_EQ(RoundDecimal(-1e306, 0), -1e306);
    EXPECT_EQ(RoundAmount(12.345), 12.35);
}

TEST(FormatDecimal, FormatsTheRoundedValue)
{
    struct Case {
        double value;
        int decimals;
        std::string expected;
    };
    // The value is rounded first and printed afterwards. That gives "3" for 2.5 where a plain
    // printf, rounding ties to even, gives "2", and it keeps the minus sign off -0.004. A negative
    // number of decimals counts as none.
    const Case cases[] = {
        {3, 0, "3"},
        {2.5, 2, "2.50"},
        {0.125, 2, "0.13"},
        {2.675, 2, "2.68"},
        {2.5, 0, "3"},
        {0.5, 0, "1"},
        {-2.5, 0, "-3"},
        {-0.004, 2, "0.00"},
        {-0.4, 0, "0"},
        {-0.0, 1, "0.0"},
        {4711, 0, "4711"},
        {1234567.891, 3, "1234567.891"},
        {-12.3456, 2, "-12.35"},
        {7, -2, "7"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatDecimal(c.value, c.decimals), c.expected) << c.value << " " << c.decimals;
}

TEST(RoundAwayFromZero, StepsAwayFromZeroOnAFraction)
{
    struct Case {
        double value;
        int expected;
    };
    // 2147483646.5 steps up to exactly INT_MAX, while 1e12 is held at the limit. NaN needs its own
    // answer, since converting it to int is undefined in C++.
    const Case cases[] = {
        {2.3, 3}, {-2.3, -3}, {2.0, 2}, {0.2, 1}, {-0.2, -1}, {0, 0},
        {1e12, INT_MAX}, {-1e12, INT_MIN}, {2147483646.5, INT_MAX}, {NAN, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RoundAwayFromZero(c.value), c.expected) << c.value;
}

TEST(TextEdits, PadCountsCharacters)
{
    EXPECT_EQ(PadLeftZeros("7", 2), "07");
    EXPECT_EQ(PadLeftZeros("123", 2), "123");
    EXPECT_EQ(PadLeftZeros("", 3), "000");
    // The two bytes are one character, so width 2 still needs one zero; counting bytes would add
    // none.
    EXPECT_EQ(PadLeftZeros("\xc3\xa9", 2), "0\xc3\xa9");
    EXPECT_EQ(PadLeftZeros("5", -3), "5");
    EXPECT_EQ(PadRightBlanks("Mo", 4), "Mo  ");
    EXPECT_EQ(PadRightBlanks("Dienstag", 4), "Dienstag");
    EXPECT_EQ(PadRightBlanks("\xc3\xa9t\xc3\xa9", 4), "\xc3\xa9t\xc3\xa9 ");
}

TEST(TextEdits, CollapseSpaces)
{
    EXPECT_EQ(CollapseSpaces("  a \t b  "), " a b ");
    // Line breaks vanish without leaving a blank, so the words on both sides join. Blanks at the
    // ends are reduced to one, not trimmed.
    EXPECT_EQ(CollapseSpaces("a\r\nb"), "ab");
    EXPECT_EQ(CollapseSpaces("\xc3\xa9  \xc3\xa9"), "\xc3\xa9 \xc3\xa9");
    EXPECT_EQ(CollapseSpaces(""), "");
}

TEST(TextEdits, CrLfLinesMakesEveryLineBreakCrLfOnce)
{
    EXPECT_EQ(CrLfLines("a\nb\n"), "a\r\nb\r\n");
    EXPECT_EQ(CrLfLines("a\r\nb"), "a\r\nb");       // already CR LF: not doubled
    EXPECT_EQ(CrLfLines("a\r\n\nb"), "a\r\n\r\nb");
    EXPECT_EQ(CrLfLines("a\rb"), "a\rb");             // a lone CR is no line break here
    EXPECT_EQ(CrLfLines("a\r"), "a\r");
    EXPECT_EQ(CrLfLines(""), "");
}

TEST(TextEdits, DoubleAmpersands)
{
    // Each ampersand is doubled on its own, so a pair grows to four and a second call on the same
    // text would double it again.
    EXPECT_EQ(DoubleAmpersands("A&B&&C"), "A&&B&&&&C");
    EXPECT_EQ(DoubleAmpersands(""), "");
}

TEST(TextEdits, RemoveBlanksAndControlsKeepsLowBytes33To127)
{
    EXPECT_EQ(RemoveBlanksAndControls(" A B\tC\r\n"), "ABC");
    EXPECT_EQ(RemoveBlanksAndControls(""), "");
    EXPECT_EQ(RemoveBlanksAndControls("\xc3\xa9x"), "x");              // U+00E9: low byte 0xE9
    EXPECT_EQ(RemoveBlanksAndControls("\xc5\x81x"), "\xc5\x81x");      // U+0141: low byte 0x41
}

TEST(TextEdits, CapitalizeFirst)
{
    EXPECT_EQ(CapitalizeFirst("monday"), "Monday");
    EXPECT_EQ(CapitalizeFirst(""), "");
    EXPECT_EQ(CapitalizeFirst("\xc3\xa9t\xc3\xa9"), "\xc3\x89t\xc3\xa9");  // é -> É
    EXPECT_EQ(CapitalizeFirst("1st"), "1st");
    EXPECT_EQ(CapitalizeFirst("a\xff"), "A\xff");  // the rest is kept byte for byte
}

TEST(TextEdits, CapitalizeFirstDoesNotUseTheProcessLocale)
{
    const char* old = std::setlocale(LC_CTYPE, nullptr);
    const std::string saved = old ? old : "C";
    if (!std::setlocale(LC_CTYPE, "tr_TR.UTF-8"))
        GTEST_SKIP() << "no Turkish locale on this machine";
    EXPECT_EQ(CapitalizeFirst("istanbul"), "Istanbul");
    std::setlocale(LC_CTYPE, saved.c_str());
}

TEST(TextEdits, BlankIfSet)
{
    EXPECT_EQ(BlankIfSet(true, "abc"), "");
    EXPECT_EQ(BlankIfSet(false, "abc"), "abc");
}

TEST(TextEdits, GetUnmaskedLength)
{
    // "!;!" and "#;#" each count as one character, so with the x between them the result is 3.
    // "!;" and "!;#" complete neither and count in full, and the two-byte é counts once.
    EXPECT_EQ(GetUnmaskedLength("!;!x#;#"), 3);
    EXPECT_EQ(GetUnmaskedLength("!;"), 2);
    EXPECT_EQ(GetUnmaskedLength(""), 0);
    EXPECT_EQ(GetUnmaskedLength("!;#"), 3);
    EXPECT_EQ(GetUnmaskedLength("\xc3\xa9!;!"), 2);
}

}  // namespace
