// The price field's filter: what each typed text leaves in the field and
// which message it asks for.
#include "foundation/PriceEntry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Problem = PriceEntry::Problem;

struct PriceCase {
    std::string typed;
    std::string previous;
    int decimals;
    std::string shown;
    Problem problem;
};

TEST(PriceEntryTest, EachTypedTextGivesItsFieldAndMessage)
{
    const std::vector<PriceCase> cases = {
        {"", "", 2, "", Problem::None},
        {"12", "1", 2, "12", Problem::None},
        {"0012.5", "", 2, "12.5", Problem::None},
        {"0.5", "0.", 2, "0.5", Problem::None},
        {"12.34", "12.3", 2, "12.34", Problem::None},
        {"12.345", "12.34", 2, "12.34", Problem::TooManyDecimals},
        // Zeros after the last decimal are not counted as typed decimals.
        {"12.340", "12.34", 2, "12.34", Problem::None},
        {"12.5", "12.", 0, "12.", Problem::TooManyDecimals},
        {"9999", "999", 2, "9999", Problem::None},
        {"9999.99", "9999.9", 2, "9999.99", Problem::None},
        {"12345", "1234", 2, "1234", Problem::TooBig},
        {"12345.5", "1234.5", 2, "1234.5", Problem::TooBig},
        {"1a", "1", 2, "1", Problem::BadCharacter},
        {".", "", 2, "", Problem::BadCharacter},
        {"1.2.", "1.2", 2, "1.2", Problem::BadCharacter},
        {"-3", "", 2, "3", Problem::BadCharacter},
        // A decimal comma is the point; a second one is a second point.
        {"1,5", "1,", 2, "1.5", Problem::None},
        {"1,", "1", 2, "1.", Problem::None},
        {"1.5,", "1.5", 2, "1.5", Problem::BadCharacter},
    };
    for (const PriceCase& c : cases) {
        SCOPED_TRACE("typed '" + c.typed + "', decimals " + std::to_string(c.decimals));
        const PriceEntry entry = FilterPriceEntry(c.typed, c.previous, c.decimals);
        EXPECT_EQ(entry.text, c.shown);
        EXPECT_EQ(entry.problem, c.problem);
    }
}

TEST(PriceEntryTest, ZeroAndPricesAboveTheLimitAreInvalid)
{
    EXPECT_TRUE(IsInvalidEnteredPrice(0.0));
    EXPECT_FALSE(IsInvalidEnteredPrice(0.01));
    EXPECT_FALSE(IsInvalidEnteredPrice(10000.0));
    EXPECT_TRUE(IsInvalidEnteredPrice(10000.01));
}

}  // namespace
