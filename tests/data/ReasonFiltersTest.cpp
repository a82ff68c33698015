// The reason filters pick by flags, keep list order, append to what the
// output holds and never take the reasons from their owning list.
#include "data/ReasonFilters.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// One reason per line: code, then the flags UR, IAR, LCR, BAR, OR.
struct ReasonRow {
    const char* code;
    char undeliverable;
    char inventoryAdj;
    char lossCharge;
    char billingAdj;
    char ordering;
};

class ReasonFiltersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::vector<ReasonRow> rows = {
            {"B1", 'N', 'N', 'N', 'Y', 'N'},   // billing only
            {"B2", 'N', 'Y', 'N', 'Y', 'Y'},   // billing and inventory, ordering
            {"B3", 'N', 'N', 'Y', 'Y', 'N'},   // billing with loss charge
            {"B4", 'Y', 'N', 'N', 'Y', 'N'},   // billing and undeliverable
            {"U1", 'Y', 'N', 'N', 'N', 'N'},   // undeliverable only
            {"I1", 'N', 'Y', 'N', 'N', 'Y'},   // inventory, ordering
            {"P1", 'N', 'N', 'N', 'N', 'N'},   // no purpose at all
            {"L1", 'N', 'N', 'Y', 'N', 'N'},   // loss charge only
            {"Z1", '\0', '\0', '\0', '\0', '\0'},  // every flag missing from the file
            {"Z2", 'N', 'N', 'N', 'Y', '\0'},  // billing, flags read as given
        };
        for (const auto& r : rows)
            reasons_.push_back(std::make_unique<CAdjReason>(r.code, std::string("Reason ") + r.code, r.undeliverable,
                                                            r.inventoryAdj, r.lossCharge, r.billingAdj, r.ordering,
                                                            'N'));
    }

    static std::string Codes(const AdjReasonRefs& refs)
    {
        std::string out;
        for (const CAdjReason* r : refs)
            out += r->GetReasonCode() + " ";
        return out;
    }

    std::vector<std::unique_ptr<CAdjReason>> reasons_;
};

TEST_F(ReasonFiltersTest, BillingReasonsByCriteria)
{
    struct Case {
        char undeliverable;
        char inventoryAdj;
        char lossCharge;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {'x', 'x', 'x', "B1 B2 B3 B4 Z2 "},
        {'N', 'x', 'N', "B1 B2 Z2 "},
        {'N', 'x', 'x', "B1 B2 B3 Z2 "},
        {'N', 'N', 'N', "B1 Z2 "},
        {'Y', 'x', 'x', "B4 "},
        {'x', 'Y', 'x', "B2 "},
    };
    for (const auto& c : cases) {
        AdjReasonRefs out;
        FilterBillingAdjReasons(reasons_, out, c.undeliverable, c.inventoryAdj, c.lossCharge);
        EXPECT_EQ(Codes(out), c.expected) << c.undeliverable << c.inventoryAdj << c.lossCharge;
    }
}

TEST_F(ReasonFiltersTest, AdjustmentReasonsAreNeitherBillingUndeliverableNorLossCharge)
{
    AdjReasonRefs out;
    FilterAdjReasons(reasons_, out);
    // A missing flag is not 'N'.
    EXPECT_EQ(Codes(out), "I1 P1 ");
}

TEST_F(ReasonFiltersTest, OrderingReasons)
{
    AdjReasonRefs out;
    FilterOrderingReasons(reasons_, out, 'Y');
    EXPECT_EQ(Codes(out), "B2 I1 ");

    out.clear();
    FilterOrderingReasons(reasons_, out, 'N');
    EXPECT_EQ(Codes(out), "B1 B3 B4 U1 P1 L1 ");

    out.clear();
    FilterOrderingReasons(reasons_, out, 'x');
    EXPECT_EQ(out.size(), reasons_.size());
}

TEST_F(ReasonFiltersTest, FiltersAppendAndReferToTheOwnedReasons)
{
    AdjReasonRefs out;
    FilterOrderingReasons(reasons_, out, 'Y');
    FilterAdjReasons(reasons_, out);
    EXPECT_EQ(Codes(out), "B2 I1 I1 P1 ");
    EXPECT_EQ(out[0], reasons_[1].get());
    EXPECT_EQ(reasons_.size(), 10u);

    // No match leaves the output as it was.
    std::vector<std::unique_ptr<CAdjReason>> none;
    FilterBillingAdjReasons(none, out, 'x', 'x', 'x');
    EXPECT_EQ(out.size(), 4u);
}

TEST_F(ReasonFiltersTest, EmptyEntriesAreSkipped)
{
    reasons_.insert(reasons_.begin(), nullptr);
    AdjReasonRefs out;
    FilterOrderingReasons(reasons_, out, 'x');
    EXPECT_EQ(out.size(), 10u);
}

}  // namespace
