/*
 * Tests CWearerIndex, which holds wearer lines sorted by number, marks found by key and text, and
 * pairs standing for the rows of a list. Keys tell the two kinds of row apart: a wearer's begins
 * with its number, a product's with a blank. The tests build an index by hand and check how free
 * numbers, column widths, lookups and removals follow from that.
 */
#include "data/WearerIndex.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<double> Numbers(const CWearerIndex& index)
{
    std::vector<double> out;
    for (const auto& line : index.GetWearerLines())
        out.push_back(line->GetNumber());
    return out;
}

}  // namespace

TEST(WearerIndexTest, FirstFreeNumber)
{
    struct Case {
        const char* what;
        std::vector<double> lines;
        std::vector<std::string> pairKeys;
        double expected;
    };
    const Case cases[] = {
        {"a gap", {1, 2, 3, 5}, {}, 4},
        {"1 is free", {2, 3}, {}, 1},
        {"no gap", {1, 2, 3}, {}, 4},
        {"nothing", {}, {}, 1},
        {"equal numbers leave no gap", {1, 2, 2, 3}, {}, 4},
        {"starting higher", {6, 7}, {}, 1},
        {"the rows decide over the lines",
         {1, 2, 3, 4, 5},
         {"1       Smith", " Shirt M", "2       Brown", " Trousers 44", "4       Green"},
         3},
        {"rows of product lines only", {1}, {" Shirt M", " Coat L"}, 1},
        {"a number filling the whole key", {}, {"1", "2", "3"}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CWearerIndex index;
        for (double number : c.lines)
            index.AddWearerLine(number, "line");
        for (const std::string& key : c.pairKeys)
            index.AddPair(key, "second column");
        EXPECT_EQ(index.GetFirstFreeNumber(), c.expected);
    }
}

TEST(WearerIndexTest, NumberColumnWidths)
{
    // Up to 7 characters need 16, and each further one adds 2, so 10 characters give 16 + 3 * 2 =
    // 22. Shorter lengths share the width 16, which fits 7, so the way back is checked only from 7
    // on.
    const int widths[][2] = {{0, 16}, {1, 16}, {6, 16}, {7, 16}, {8, 18}, {9, 20}, {10, 22}, {15, 32}};
    for (const auto& w : widths) {
        SCOPED_TRACE(w[0]);
        EXPECT_EQ(CWearerIndex::GetNumberColumnWidth(w[0]), w[1]);
        if (w[0] >= 7) {
            EXPECT_EQ(CWearerIndex::GetFittingNumberLength(w[1]), w[0]) << "the width holds its own length";
        }
    }
    // Rounding toward zero matters below 16: 15 gives -1 / 2 = 0 and so 7, and 13 gives -3 / 2 =
    // -1 and so 6, where rounding down would give 6 and 5.
    const int fitting[][2] = {{16, 7}, {17, 7}, {18, 8}, {22, 10}, {15, 7}, {13, 6}};
    for (const auto& f : fitting) {
        SCOPED_TRACE(f[0]);
        EXPECT_EQ(CWearerIndex::GetFittingNumberLength(f[0]), f[1]) << "(width - 16) / 2 toward zero, plus 7";
    }
}

TEST(WearerIndexTest, LinesKeepNumberOrder)
{
    CWearerIndex index;
    EXPECT_EQ(index.GetHighestNumber(), 0);
    index.AddWearerLine(5, "5 first");
    index.AddWearerLine(2, "2");
    index.AddWearerLine(5, "5 second");
    index.AddWearerLine(9, "9");
    // A line with a number already present goes behind its equals, so the two fives keep the order
    // in which they were added.
    EXPECT_EQ(Numbers(index), (std::vector<double>{2, 5, 5, 9}));
    EXPECT_EQ(index.GetWearerLines()[1]->GetText(), "5 first");
    EXPECT_EQ(index.GetWearerLines()[2]->GetText(), "5 second");
    EXPECT_EQ(index.GetHighestNumber(), 9);
}

TEST(WearerIndexTest, FindMark)
{
    CWearerIndex index;
    index.AddMark("12   Smith", "12   Smith", CWearerMark::kNew);
    index.AddMark(" Shirt M", "12   Smith", CWearerMark::kQuit);
    index.AddMark(" Shirt M", "3    Brown", CWearerMark::kChangedQuantity);
    index.AddMark("12   Smith", "other", CWearerMark::kInactive);

    // The text is ignored for a wearer's key, and the later kInactive mark with the same key is
    // not reached.
    EXPECT_EQ(index.FindMark("12   Smith", "anything"), CWearerMark::kNew) << "a wearer row: the first by key";
    EXPECT_EQ(index.FindMark(" Shirt M", "3    Brown"), CWearerMark::kChangedQuantity);
    EXPECT_EQ(index.FindMark(" Shirt M", "12   Smith"), CWearerMark::kQuit);
    EXPECT_EQ(index.FindMark(" Shirt M", "7    Green"), -1) << "a product row needs its wearer";
    EXPECT_EQ(index.FindMark("7    Green", ""), -1);
}

TEST(WearerIndexTest, RemovingAWearerAndItsProductMarks)
{
    const std::string smith = "12   Smith";
    CWearerIndex index;
    index.AddWearerLine(3, "3    Brown");
    index.AddWearerLine(12, smith);
    index.AddMark(smith, smith, CWearerMark::kQuit);
    index.AddMark(" Shirt M", smith, CWearerMark::kQuit);
    index.AddMark(smith, "", CWearerMark::kNew);
    index.AddMark(smith, smith, CWearerMark::kInactive);
    index.AddMark(" Shirt M", "3    Brown", CWearerMark::kNew);
    index.AddMark("", smith, CWearerMark::kNew);

    // The marks are copied into a second index because both ways of removing must start from the
    // same six. The mark with an empty key stays here, since it has no leading blank and so is no
    // product row.
    CWearerIndex products;
    for (const auto& mark : index.GetMarks())
        products.AddMark(mark->GetKey(), mark->GetText(), mark->GetKind());
    products.RemoveProductMarks(smith);
    ASSERT_EQ(products.GetMarks().size(), 5u) << "only the product row of the wearer goes";
    EXPECT_EQ(products.FindMark(" Shirt M", smith), -1);
    EXPECT_EQ(products.FindMark(smith, ""), CWearerMark::kQuit) << "the wearer's own mark stays";

    // Removing the line also drops the wearer's marks and those whose text names the wearer, four
    // of the six, even the one with an empty key. The second call returns false, as the line is
    // gone by then.
    EXPECT_TRUE(index.RemoveWearerLine(12, smith));
    EXPECT_EQ(Numbers(index), (std::vector<double>{3}));
    ASSERT_EQ(index.GetMarks().size(), 2u);
    EXPECT_EQ(index.GetMarks()[0]->GetKind(), CWearerMark::kInactive) << "an inactive wearer's mark stays";
    EXPECT_EQ(index.GetMarks()[1]->GetText(), "3    Brown");
    EXPECT_FALSE(index.RemoveWearerLine(12, smith));

    index.AddPair("3    Brown", "x");
    index.ClearAll();
    EXPECT_TRUE(index.GetWearerLines().empty());
    EXPECT_TRUE(index.GetMarks().empty());
    EXPECT_TRUE(index.GetPairs().empty());
}
