// Changing the quantity of a wearer's product line and exchanging it, on
// the wearers of WearerFixture.
#include "WearerFixture.h"

#include "data/SelectedProduct.h"
#include "data/Wearer.h"
#include "foundation/TextConvert.h"
#include "transactions/Inventory.h"
#include "transactions/ProductExchange.h"
#include "transactions/QuantityChange.h"

#include <gtest/gtest.h>

namespace {

using Next = QuantityChange::Next;

// The expected number is half the quantity, rounded down, but at least 1 for anything above zero:
// 9 gives 4, and 1 gives 1 instead of 0.
TEST(QuantityChangeTest, ChangesFollowTheQuantity)
{
    const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {2, 1}, {3, 1}, {9, 4}, {10, 5}};
    for (const auto& [quantity, changes] : cases)
        EXPECT_EQ(QuantityChange::ChangesFor(quantity), changes) << quantity;
}

TEST(QuantityChangeTest, NextNeedsARealChangeAndAValidPrice)
{
    // Numbers are texts here, as an entry form delivers them, so empty input and leading zeros are
    // cases of their own.
    struct Case {
        const char* name;
        const char* current;
        const char* quantity;
        const char* changes;
        const char* price;
        bool priceEntry;
        // Matters only for an increase: with an unknown product, going from 5 to 3 is accepted,
        // while 5 to 7 gives IncreaseRefused and not merely Disabled.
        bool known;
        Next next;
    };
    // Quantities are compared as numbers, so "05" is no change from "5". The price counts only
    // when price entry is on; its limit is inclusive, 10000 passing and 10000.01 not.
    const Case cases[] = {
        {"reduction", "6", "4", "2", "", false, true, Next::Enabled},
        {"increase", "6", "8", "4", "", false, true, Next::Enabled},
        {"same quantity", "5", "5", "2", "", false, true, Next::Disabled},
        {"leading zero is the same quantity", "5", "05", "2", "", false, true, Next::Disabled},
        {"empty quantity", "5", "", "", "", false, true, Next::Disabled},
        {"zero quantity", "5", "0", "1", "", false, true, Next::Disabled},
        {"zero changes", "5", "3", "0", "", false, true, Next::Disabled},
        {"price entry without a price", "5", "3", "1", "", true, true, Next::Disabled},
        {"price above the limit", "5", "3", "1", "10000.01", true, true, Next::Disabled},
        {"price at the limit", "5", "3", "1", "10000", true, true, Next::Enabled},
        {"unknown product reduced", "5", "3", "1", "", false, false, Next::Enabled},
        {"unknown product increased", "5", "7", "3", "", false, false, Next::IncreaseRefused},
    };
    for (const Case& c : cases) {
        const QuantityChangeEntry entry{c.current, c.quantity, c.changes, c.price, c.priceEntry, c.known};
        EXPECT_EQ(QuantityChange::Evaluate(entry), c.next) << c.name;
    }
}

// Recorded twice (Back from the work order and Next again): one line.
TEST(QuantityChangeTest, RecordsOneLineWithTheFutureValues)
{
    SelectedProduct product;
    product.productId = 105;
    product.sizeId = 2;
    product.fmId = 3;
    // Set to a value that must not turn up again: the recorded line is expected to have TID 0,
    // while its FID does come from the product.
    product.templateId = 8;
    CInventory change;
    // The code follows from comparing the future quantity with the current 6: "08" is read as 8
    // and gives 7, "4" gives 6. Both rounds use the same change, so the second must replace the
    // line of the first as well as the code.
    for (const auto& [future, code] : std::vector<std::pair<std::string, int>>{{"08", 7}, {"4", 6}}) {
        QuantityChange::Record(change, "W1", &product, {"6", future, "3", "2.5", true, true});
        EXPECT_EQ(change.GetCode(), code) << future;
        EXPECT_EQ(change.GetWID(), "W1");
        ASSERT_EQ(change.GetProducts().size(), 1u);
        const CInventoryProduct& line = *change.GetFirstProduct();
        EXPECT_EQ(line.PID, 105);
        EXPECT_EQ(line.SID, 2);
        EXPECT_EQ(line.Qty, StringToInt(future));
        EXPECT_EQ(line.Chg, 3);
        EXPECT_EQ(line.TID, 0);
        EXPECT_EQ(line.FID, 3);
        EXPECT_EQ(line.Price, 2.5);
        EXPECT_EQ(line.OrgPID, 0);
    }
    // A hidden price field records no price.
    QuantityChange::Record(change, "W1", &product, {"6", "4", "2", "2.5", false, true});
    EXPECT_EQ(change.GetFirstProduct()->Price, 0);
    // Without a chosen line nothing but the code and wearer.
    QuantityChange::Record(change, "W1", nullptr, {"6", "4", "2", "", false, true});
    // The call before left a line, so Record has to clear the products even when it adds none.
    EXPECT_TRUE(change.GetProducts().empty());
}

// Exchanges are tested on the loaded wearers, because a refusal depends on the garments a wearer
// has and on the changes pending at the stop.
class ProductExchangeTest : public WearerFixture {
protected:
    // Albers' Kasack in M (105/2), the line being exchanged.
    SelectedProduct Line() const
    {
        SelectedProduct line;
        line.productId = 105;
        line.sizeId = 2;
        // Quantity, changes and price repeat Albers' record in the wearer file.
        line.quantity = 4;
        line.changes = 4;
        line.price = 1.95;
        return line;
    }
};

TEST_F(ProductExchangeTest, TheSameLineOrOneTheWearerHasOrHasPendingIsRefused)
{
    // One pending line belongs to Albers himself and one to Cordes, to tell the two apart below.
    PutChanges(Change(3, "W1", 1, "Albers", {{105, 3, 1}}) + Change(3, "W3", 3, "Cordes", {{107, 9, 1}}));
    const CWearer* albers = wearers.FindByNr(1);
    struct Case {
        const char* name;
        double pid;
        double sid;
        bool refused;
    };
    // A match needs both product and size: 101/3 is refused because Albers has it, yet 101/2 is
    // free. The pending 107/9 belongs to W3 and does not stand in the way of W1.
    const Case cases[] = {
        {"the line itself", 105, 2, true},
        {"a garment of the wearer", 101, 3, true},
        {"pending for the wearer", 105, 3, true},
        {"pending for another wearer only", 107, 9, false},
        {"free", 101, 2, false},
    };
    for (const Case& c : cases) {
        ExchangeChoice choice;
        choice.productId = c.pid;
        choice.sizeId = c.sid;
        EXPECT_EQ(ProductExchange::IsRefused(choice, Line(), albers, changes, "W1"), c.refused) << c.name;
    }
}

TEST_F(ProductExchangeTest, RecordsTheNewLineWithTheLineGivenBack)
{
    // Product, size and price are taken from the choice, so the price becomes 3.5 and not the old
    // 1.95. Quantity and changes stay at the 4 and 4 of the line given back, whose ids go into
    // OrgPID and OrgSID.
    ExchangeChoice choice{101, 2, 4, 2, 3.5};
    const auto change = ProductExchange::Record(choice, Line(), "W1");
    EXPECT_EQ(change->GetCode(), 5);
    EXPECT_EQ(change->GetWID(), "W1");
    ASSERT_EQ(change->GetProducts().size(), 1u);
    const CInventoryProduct& line = *change->GetFirstProduct();
    EXPECT_EQ(line.PID, 101);
    EXPECT_EQ(line.SID, 2);
    EXPECT_EQ(line.Qty, 4);
    EXPECT_EQ(line.Chg, 4);
    EXPECT_EQ(line.TID, 4);
    EXPECT_EQ(line.FID, 2);
    EXPECT_EQ(line.Price, 3.5);
    EXPECT_EQ(line.OrgPID, 105);
    EXPECT_EQ(line.OrgSID, 2);

    // With size -1 Record still returns a change, but one without a line, so a caller cannot take
    // a returned change as proof of a complete exchange.
    choice.sizeId = -1;
    EXPECT_TRUE(ProductExchange::Record(choice, Line(), "W1")->GetProducts().empty());
}

}  // namespace
