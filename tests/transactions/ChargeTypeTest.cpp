// The names of the charge types that the invoice screens show.
#include "transactions/ChargeType.h"
#include "transactions/InvoiceItem.h"

#include <gtest/gtest.h>

#include <string>

// A type without a name gives an empty string, not an error. The table checks this just outside
// the named ends, 0 below Rent at 1 and 24 above Stock Charge at 23, and far out at -1 and 32767.
TEST(ChargeTypeTest, NamesByType)
{
    const struct {
        int type;
        const char* name;
    } cases[] = {
        {0, ""},
        {1, "Rent"},
        {2, "Wash"},
        {8, "Auto Replacement"},
        {12, "Prep & Emblem"},
        {16, "Special Charge"},
        {17, "Minimum Charge"},
        {18, "Tax"},
        {23, "Stock Charge"},
        {24, ""},
        {-1, ""},
        {32767, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(charge_type::ChargeTypeName(c.type), c.name) << c.type;
}

TEST(ChargeTypeTest, RowNameFollowsItsType)
{
    CInvoiceItem row;
    row.SetT(charge_type::kTax);
    EXPECT_EQ(row.GetChargeTypeName(), "Tax");
    // The same row gets a second type, so a name kept from the first would show here.
    row.SetT(-5);
    EXPECT_EQ(row.GetChargeTypeName(), "");
}
