// Typed-input checks: one table per operation, valid and invalid inputs.
#include "foundation/InputCheck.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The expected result is 0 for accepted, -1 for text that is no number and 1 for a value outside
// min to max, both bounds included.
struct IntCheckCase {
    std::string text;
    int max;
    int min;
    int expected;
};

// The codes differ from the integer checks: a value outside the range gives -2 here, not 1.
struct DecimalCheckCase {
    std::string text;
    double max;
    double min;
    int expected;
};

struct EditCase {
    std::string text;
    std::string expected;
};

struct EditWithCountCase {
    std::string text;
    int count;
    std::string expected;
};

// Works for any case type with a text member and names the failing input, since one loop runs
// through the whole table.
template <class Case>
std::string Where(const Case& c)
{
    return "input '" + c.text + "'";
}

TEST(InputCheckTest, CheckIntegerEntry)
{
    // Empty text passes even when the minimum is 1. A hyphen after the start ends the number
    // without making it invalid, but other stray characters give -1 whatever the range.
    const std::vector<IntCheckCase> cases = {
        {"", 10, 1, 0},
        {"5", 10, 1, 0},
        {"10", 10, 1, 0},
        {"1", 10, 1, 0},
        {"-3", 10, -5, 0},
        {"1-", 10, 0, 0},     // read as 1
        {"12-3", 20, 0, 0},   // read as 12
        {"-", 10, 0, 0},      // read as 0
        {"-", 10, 1, 1},      // read as 0, below the minimum
        {"5a", 10, 1, -1},
        {"a", 10, 1, -1},
        {"1.5", 10, 1, -1},
        {"+5", 10, 1, -1},
        {" 5", 10, 1, -1},
        {"5\xC3\xA9", 10, 1, -1},  // a letter outside ASCII
        {"12", 10, 1, 1},
        {"0", 10, 1, 1},
        {"-6", 10, -5, 1},
        {"007", 10, 1, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CheckIntegerEntry(c.text, c.max, c.min), c.expected) << Where(c);
}

TEST(InputCheckTest, CheckIntegerEntryReadsOnlyTheFirstThirtyCharacters)
{
    // 29 zeros, then '5' as the 30th character, then '0': reads as 5.
    const std::string thirty = std::string(29, '0') + "5";
    // Read in full, the text would be 50. With both bounds at 5 only the shortened reading passes,
    // and the limit of 49 below rules out 50 again.
    EXPECT_EQ(CheckIntegerEntry(thirty + "0", 5, 5), 0);
    EXPECT_EQ(CheckIntegerEntry(thirty + "0", 49, 0), 0);
    // Thirty zeros, then '7': the 7 is never read.
    EXPECT_EQ(CheckIntegerEntry(std::string(30, '0') + "7", 0, 0), 0);
}

TEST(InputCheckTest, CheckUnsignedEntry)
{
    // A hyphen is refused as a character wherever it stands, so "-3" gives -1 although -5 to 10
    // would include it, and "3-" is not read as 3.
    const std::vector<IntCheckCase> cases = {
        {"", 10, 1, 0},
        {"7", 10, 1, 0},
        {"-3", 10, -5, -1},
        {"3-", 10, 0, -1},
        {"x", 10, 0, -1},
        {"11", 10, 0, 1},
        {"0", 10, 1, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CheckUnsignedEntry(c.text, c.max, c.min), c.expected) << Where(c);
}

TEST(InputCheckTest, CheckDecimalEntry)
{
    // At most one point is allowed after the first character. In ".." only the second point
    // counts, so it passes; "..." has two that count and fails. The limit of 1e9 for "1e5" shows
    // that the exponent is refused as text, not for its size.
    const std::vector<DecimalCheckCase> cases = {
        {"", 10.0, 0.0, 0},
        {".5", 10.0, 0.0, 0},
        {"9.99", 10.0, 0.0, 0},
        {"10", 10.0, 0.0, 0},
        {"-1", 10.0, -5.0, 0},
        {"-.5", 10.0, -5.0, 0},
        {"5.", 10.0, 0.0, 0},
        {".5.3", 10.0, 0.0, 0},     // a leading point is not counted; read as 0.5
        {"..", 10.0, 0.0, 0},
        {"...", 10.0, 0.0, -1},
        {"1.2.3", 10.0, 0.0, -1},
        {"1-", 10.0, 0.0, -1},
        {"1a", 10.0, 0.0, -1},
        {"a1", 10.0, 0.0, -1},
        {"+1", 10.0, 0.0, -1},
        {"1,5", 10.0, 0.0, -1},     // no locale separator
        {"1e5", 1e9, 0.0, -1},
        {"-1", 10.0, 0.0, -2},
        {"10.01", 10.0, 0.0, -2},
        {"99999.999999", 99999.999999, 0.0, 0},
        {"100000", 99999.999999, 0.0, -2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CheckDecimalEntry(c.text, c.max, c.min), c.expected) << Where(c);
}

TEST(InputCheckTest, CheckUnsignedDecimalEntry)
{
    // The minus in "-1" gives -1 even though the range reaches down to -5; -2 is left for readable
    // values outside the range, such as 0.5 below a minimum of 1.
    const std::vector<DecimalCheckCase> cases = {
        {"", 10.0, 0.0, 0},
        {"2.5", 10.0, 0.0, 0},
        {".5", 10.0, 0.0, 0},
        {"-1", 10.0, -5.0, -1},
        {"1-", 10.0, 0.0, -1},
        {"1..", 10.0, 0.0, -1},
        {"12", 10.0, 0.0, -2},
        {"0.5", 10.0, 1.0, -2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CheckUnsignedDecimalEntry(c.text, c.max, c.min), c.expected) << Where(c);
}

TEST(InputCheckTest, FilterNumberText)
{
    // A minus survives only as the input's first character: "a-1.2.3" loses it although it would
    // lead the result. The literal before "7" is split because a hex escape would otherwise take
    // in the 7 as another digit.
    const std::vector<EditCase> cases = {
        {"", ""},
        {"a-1.2.3", "1.23"},
        {"-1.2.3", "-1.23"},
        {"1-2", "12"},
        {"--5", "-5"},
        {"+5", "5"},
        {".5.", ".5"},
        {"1,5", "15"},
        {"\xC3\xA9" "7", "7"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FilterNumberText(c.text), c.expected) << Where(c);
}

TEST(InputCheckTest, FilterUnsignedNumberText)
{
    const std::vector<EditCase> cases = {
        {"", ""},
        {"-1.2.3", "1.23"},
        {"a.b5", ".5"},
        {"12", "12"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FilterUnsignedNumberText(c.text), c.expected) << Where(c);
}

TEST(InputCheckTest, FilterIntegerText)
{
    // Unlike FilterNumberText, this keeps a leading plus and drops the point, so "1.5" becomes
    // "15".
    const std::vector<EditCase> cases = {
        {"", ""},
        {"+12a3", "+123"},
        {"-12", "-12"},
        {"1-2", "12"},
        {"1+2", "12"},
        {"1.5", "15"},
        {"a-1", "1"},  // the sign is not the input's first character
    };
    for (const auto& c : cases)
        EXPECT_EQ(FilterIntegerText(c.text), c.expected) << Where(c);
}

TEST(InputCheckTest, CleanDecimalEntryRepairsTheFirstProblemOnly)
{
    // One call deals with one offending character but removes all its occurrences: "12a4a" becomes
    // "124". In "1.2a.3" the letter goes first, and the surplus point is left for the next call. A
    // leading point is an offence too, so ".5.3" loses both points.
    const std::vector<EditCase> cases = {
        {"", ""},
        {"12.5", "12.5"},
        {".5", "5"},
        {".5.3", "53"},
        {"1.2.3", "1.23"},
        {"1.2.3.4", "1.234"},
        {"12a4a", "124"},
        {"-5", "5"},
        {"5-5-", "55"},
        {"1.2a.3", "1.2.3"},
        {"1a.2.3", "1.2.3"},
        {"1\xC3\xA9" "2\xC3\xA9", "12"},  // every occurrence of a two-byte character
    };
    for (const auto& c : cases)
        EXPECT_EQ(CleanDecimalEntry(c.text), c.expected) << Where(c);
}

TEST(InputCheckTest, CleanDecimalEntryRepeatedReachesAValidText)
{
    // The calls give "1.2b.3", then "1.2.3", then "1.23". The remaining ones change nothing, which
    // shows that a valid text is stable.
    std::string text = "a1.2b.3a";
    for (int keystroke = 0; keystroke < 10; ++keystroke)
        text = CleanDecimalEntry(text);
    EXPECT_EQ(text, "1.23");
    EXPECT_EQ(CheckUnsignedDecimalEntry(text, 10.0, 0.0), 0);
}

TEST(InputCheckTest, CleanIntegerEntry)
{
    struct Case {
        std::string text;
        bool allowNegative;
        std::string expected;
    };
    // Here too each call repairs one problem, so "1a2b" still has its b. With negatives allowed
    // only a leading minus is kept; without them every hyphen goes, as in "-5-3" to "53".
    const std::vector<Case> cases = {
        {"", true, ""},
        {"-53", true, "-53"},
        {"-5-3", true, "-53"},
        {"-5", false, "5"},
        {"-5-3", false, "53"},
        {"5-", true, "5"},
        {"5-", false, "5"},
        {"1.5", true, "15"},
        {"1a2b", true, "12b"},
        {"--5", true, "-5"},
        {"-", true, "-"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CleanIntegerEntry(c.text, c.allowNegative), c.expected)
            << "input '" << c.text << "' negatives " << c.allowNegative;
}

TEST(InputCheckTest, LimitDigitCounts)
{
    struct Case {
        std::string text;
        int maxInteger;
        int maxDecimals;
        std::string expected;
    };
    // A part is cut once its digit count reaches the limit, so 4 lets three integer digits stand:
    // "1234" becomes "123". The cut removes the last character's every occurrence, which empties
    // "1111".
    const std::vector<Case> cases = {
        {"", 4, 3, ""},
        {"1234", 4, 3, "123"},
        {"123", 4, 3, "123"},
        {"12.34", 4, 3, "12.34"},
        {"12.345", 4, 3, "12.34"},
        {"1.252", 4, 3, "1.5"},     // every '2' goes, the integer one too
        {"5", 4, 0, ""},            // no decimals allowed: the first character goes
        {"1111", 4, 3, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LimitDigitCounts(c.text, c.maxInteger, c.maxDecimals), c.expected)
            << "input '" << c.text << "' limits " << c.maxInteger << "/" << c.maxDecimals;
}

TEST(InputCheckTest, TrimLeadingZeros)
{
    // A single zero stays when it is the whole text or stands right before the point. With two or
    // more, all leading zeros go, so "00" becomes empty and "00.5" becomes ".5".
    const std::vector<EditCase> cases = {
        {"", ""},
        {"0", "0"},
        {"0.5", "0.5"},
        {"0070", "70"},
        {"00.5", ".5"},
        {"00", ""},
        {"000", ""},
        {"70", "70"},
        {"07", "7"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TrimLeadingZeros(c.text), c.expected) << Where(c);
}

TEST(InputCheckTest, TrimTrailingZeros)
{
    // Zeros go only behind a point that has something before it, so "100" and ".50" stay as they
    // are. A point left at the end goes too: "5.00" becomes "5".
    const std::vector<EditCase> cases = {
        {"", ""},
        {"5.10", "5.1"},
        {"5.00", "5"},
        {"100.0", "100"},
        {"100", "100"},
        {"50", "50"},
        {".50", ".50"},
        {"5.", "5"},
        {"0.0", "0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TrimTrailingZeros(c.text), c.expected) << Where(c);
}

TEST(InputCheckTest, TruncateDecimals)
{
    // Keeps the given number of characters behind the first point, whatever they are: "1.2.3" with
    // 2 keeps "2." and gives "1.2.". A count of 0 leaves the point standing, and -1 removes it as
    // well.
    const std::vector<EditWithCountCase> cases = {
        {"12.345", 2, "12.34"},
        {"12.345", 0, "12."},
        {"12.3", 5, "12.3"},
        {".567", 1, ".5"},
        {"12", 2, "12"},
        {"1.2.3", 2, "1.2."},
        {"12.345", -1, "12"},
        {"", 2, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TruncateDecimals(c.text, c.count), c.expected) << Where(c) << " decimals " << c.count;
}

TEST(InputCheckTest, LimitDecimalDigits)
{
    // Differs from TruncateDecimals for a leading point: ".567" with a limit of 1 is left whole.
    const std::vector<EditWithCountCase> cases = {
        {"", 2, ""},
        {".567", 1, ".567"},
        {"12.345", 2, "12.34"},
        {"12.345678901", 6, "12.345678"},
        {"12", 2, "12"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LimitDecimalDigits(c.text, c.count), c.expected) << Where(c) << " decimals " << c.count;
}

TEST(InputCheckTest, MaxValueText)
{
    // Four nines, then a point and one nine per decimal. Zero or negative counts give no point at
    // all.
    EXPECT_EQ(MaxValueText(2), "9999.99");
    EXPECT_EQ(MaxValueText(1), "9999.9");
    EXPECT_EQ(MaxValueText(0), "9999");
    EXPECT_EQ(MaxValueText(-3), "9999");
    // A damaged configuration value does not build a huge text.
    EXPECT_LE(MaxValueText(2000000000).size(), 64u);
}

// The price field's sequence: trim, clean, then cut to the allowed decimals.
TEST(InputCheckTest, PriceFieldSequence)
{
    const int priceDecimals = 2;
    std::string text = TrimLeadingZeros("007.5.");
    text = CleanDecimalEntry(text);
    EXPECT_EQ(text, "7.5");
    // Trimming comes before cutting: "7.5090" becomes "7.509" and then "7.50". In the opposite
    // order the last zero would be trimmed too, leaving "7.5".
    text = TruncateDecimals(TrimTrailingZeros("7.5090"), priceDecimals);
    EXPECT_EQ(text, "7.50");
}

}  // namespace
