// The sizes of a new wearer made like Albers (wearer 1 of WearerFixture),
// whose Kasack in M was exchanged for L at this stop and who got a
// Kochjacke in M added here.
#include "WearerFixture.h"

#include "data/Wearer.h"
#include "transactions/Inventory.h"
#include "transactions/SizeSelection.h"

#include <gtest/gtest.h>

namespace {

using Choice = SizeSelection::Choice;

class SizeSelectionTest : public WearerFixture {
protected:
    void SetUp() override
    {
        WearerFixture::SetUp();
        // Two changes belong to wearer W1: the exchange turns 105 from size 2 into size 3,
        // quantity 4, and the other adds one 101 in size 2. The change of W3 is there to be
        // ignored; if it leaked in, a fourth row would appear or a quantity would grow.
        PutChanges(Change(5, "W1", 1, "Albers", {{105, 3, 4, 105, 2}}) + Change(3, "W1", 1, "Albers", {{101, 2, 1}}) +
                   Change(3, "W3", 3, "Cordes", {{105, 3, 1}}));
        newWearer.SetCode(1);
        newWearer.SetNr(20);
    }

    std::vector<std::string> Rows() const
    {
        std::vector<std::string> rows;
        for (const SizeEntry& entry : selection.Entries())
            rows.push_back(entry.description + " " + entry.productCode + " " + entry.sizeCode + " " +
                           std::to_string(static_cast<int>(entry.quantity)));
        return rows;
    }
    // The model is passed as a wearer already on file, so the second model argument stays null.
    // The fill does two things at once: it builds the rows of selection and copies the lines into
    // newWearer.
    void Fill() { selection.FillFromModel(wearers.FindByNr(1), nullptr, newWearer, products, changes); }
    Choice Choose(int row, const std::string& size)
    {
        return SizeSelection::ChooseSize(selection.Entries()[static_cast<std::size_t>(row)], size, newWearer,
                                         products);
    }

    CInventory newWearer;
    SizeSelection selection;
};

TEST_F(SizeSelectionTest, TheFirstVisitCopiesTheModelsProductsWithoutASize)
{
    Fill();
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Kasack KA L 4", "Kochjacke KJ L 2", "Kochjacke KJ M 1"}));
    struct Line {
        double pid;
        double qty;
        double orgSid;
        const char* code;
        const char* size;
    };
    // Size 2 is M and 3 is L. The copied lines keep the model's size in OrgSID and SizeCode, while
    // SID is -1 until a size is chosen. The first line shows that the exchange is already applied:
    // its OrgSID is 3, not the former 2.
    const Line expected[] = {{105, 4, 3, "KA", "L"}, {101, 2, 3, "KJ", "L"}, {101, 1, 2, "KJ", "M"}};
    ASSERT_EQ(newWearer.GetProducts().size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        const CInventoryProduct& line = *newWearer.GetProducts()[i];
        EXPECT_EQ(line.PID, expected[i].pid) << i;
        EXPECT_EQ(line.SID, -1) << i;
        EXPECT_EQ(line.Qty, expected[i].qty) << i;
        EXPECT_EQ(line.OrgSID, expected[i].orgSid) << i;
        EXPECT_EQ(line.ProductCode, expected[i].code) << i;
        EXPECT_EQ(line.SizeCode, expected[i].size) << i;
    }
    // Coming back copies nothing.
    SizeSelection again;
    // A fresh selection has no rows, but newWearer already holds three lines. The rows must be
    // built again without copying the lines a second time, which would give six.
    again.FillFromModel(wearers.FindByNr(1), nullptr, newWearer, products, changes);
    EXPECT_EQ(again.Entries().size(), 3u);
    EXPECT_EQ(newWearer.GetProducts().size(), 3u);
}

TEST_F(SizeSelectionTest, OneSizePerProductAndEveryLineNeedsOne)
{
    Fill();
    EXPECT_EQ(Choose(1, "M"), Choice::Taken);
    EXPECT_FALSE(newWearer.AllProductsHaveChosenSize());
    // Row 1 has just taken M for the Kochjacke, so row 2, the same product, is turned down and its
    // line stays at SID -1 with no size code. L is still free for it, and the Kasack in row 0 does
    // not compete.
    EXPECT_EQ(Choose(2, "M"), Choice::SameSize);
    EXPECT_EQ(newWearer.GetProducts()[2]->ChosenSizeCode, "");
    EXPECT_EQ(newWearer.GetProducts()[2]->SID, -1);
    EXPECT_EQ(Choose(2, "L"), Choice::Taken);
    // Another product may have the same size.
    EXPECT_EQ(Choose(0, "M"), Choice::Taken);
    EXPECT_TRUE(newWearer.AllProductsHaveChosenSize());
    const double sizes[] = {2, 2, 3};
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(newWearer.GetProducts()[i]->SID, sizes[i]) << i;
    EXPECT_EQ(Choose(0, ""), Choice::Unchanged);

    // A line added on the add-product screen keeps its size; the model's
    // lines are asked for again.
    newWearer.AddProduct(105, 3, 1, 1, 0, 0, 0, 0, 0, "", "");
    SizeSelection::ResetChosenSizes(newWearer);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(newWearer.GetProducts()[i]->SID, -1) << i;
        EXPECT_EQ(newWearer.GetProducts()[i]->ChosenSizeCode, "") << i;
    }
    EXPECT_EQ(newWearer.GetProducts()[3]->SID, 3);
}

// A wearer added at this stop as the model: its own lines, no exchanges;
// no model at all: no rows.
TEST_F(SizeSelectionTest, ANewWearerOrNoModel)
{
    CInventory model;
    model.SetCode(1);
    model.SetWID("W1");
    // The quantity 3.7 appears as 3 in the row text, cut and not rounded. Product 999 gives
    // neither a row nor a copied line, so one of the two model lines remains.
    model.AddProduct(101, 2, 3.7, 1, 0, 2, 0, 0, 0, "", "");
    model.AddProduct(999, 2, 1, 1, 0, 2, 0, 0, 0, "", "");
    selection.FillFromModel(nullptr, &model, newWearer, products, changes);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Kochjacke KJ M 3"}));
    ASSERT_EQ(newWearer.GetProducts().size(), 1u);
    EXPECT_EQ(newWearer.GetProducts()[0]->FID, 2);

    SizeSelection none;
    CInventory empty;
    none.FillFromModel(nullptr, nullptr, empty, products, changes);
    EXPECT_TRUE(none.Entries().empty());
    // With no lines there is nothing left to ask for, so an empty wearer counts as complete.
    EXPECT_TRUE(empty.AllProductsHaveChosenSize());
}

}  // namespace
