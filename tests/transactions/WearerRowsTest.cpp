/*
 * Checks how pending changes alter the wearer lines and the product rows of a wearer, and which
 * marks can then be found in the index. Tests that need changes put them in first, then ask the
 * fixture's row builder for its result and compare the returned rows or look marks up in the index
 * that both work with. The last test works on plain texts through static helpers for row layout,
 * filter and sort order.
 */
#include "WearerFixture.h"

#include "data/WearerMark.h"

#include <gtest/gtest.h>

namespace {

class WearerRowsTest : public WearerFixture {};

// "text|qty|kind|pid,sid,qty" of each row, for one comparison per case.
std::vector<std::string> Shown(const std::vector<WearerProductRow>& rows)
{
    std::vector<std::string> out;
    // The row's quantity and its line's quantity are printed apart because they can differ: an
    // exchanged garment shows 4 while its line holds 1.
    for (const auto& row : rows)
        out.push_back(row.text + "|" + std::to_string(static_cast<int>(row.quantity)) + "|" +
                      std::to_string(row.markKind) + "|" + std::to_string(static_cast<int>(row.line.productId)) +
                      "," + std::to_string(static_cast<int>(row.line.sizeId)) + "," +
                      std::to_string(static_cast<int>(row.line.quantity)));
    return out;
}

TEST_F(WearerRowsTest, WearerLinesCarryTheMarksOfInactiveQuittingAndNewWearers)
{
    PutChanges(Change(2, "W2", 0, "") + Change(1, "", 12, "Neu", {{105, 2, 1}}));
    rows.BuildWearerLines(kWidth);
    std::vector<std::string> texts;
    for (const auto& line : index.GetWearerLines())
        texts.push_back(line->GetText());
    EXPECT_EQ(texts, (std::vector<std::string>{Row(1, "Albers"), Row(2, "Berg"), Row(3, "Cordes"),
                                               Row(4, "Dietz"), Row(12, "Neu")}));
    // The inactive mark comes first, so the quitting inactive wearer is grey.
    EXPECT_EQ(index.FindMark(Row(2, "Berg"), Row(2, "Berg")), CWearerMark::kInactive);
    EXPECT_EQ(index.FindMark(Row(12, "Neu"), Row(12, "Neu")), CWearerMark::kNew);
    // A result of -1 means that the row carries no mark.
    EXPECT_EQ(index.FindMark(Row(1, "Albers"), Row(1, "Albers")), -1);
    // Lines that exist are used as they stand.
    rows.BuildWearerLines(kWidth);
    // The second call must not append: four existing wearers and the new one stay five lines.
    EXPECT_EQ(index.GetWearerLines().size(), 5u);
}

// In the exchange case the change lists the new product 101 in size 2 with quantity 1, then the
// old product 105 in size 2. The garment 105,2 has quantity 4, so the row reads KJ M with 4, while
// its line keeps the change's own 101,2,1. Rows are ordered by the codes shown, not by the ids: KJ
// L with size id 3 stands before KJ M with size id 2.
TEST_F(WearerRowsTest, ProductRowsShowTheGarmentsAsThePendingChangesLeaveThem)
{
    struct Case {
        const char* what;
        std::string changes;
        std::string wearerRow;
        std::vector<std::string> rows;
    };
    // The third field of an expected row is the mark kind, with -1 for a row without one. Where no
    // size code is found, as for 107 in size 4, the text keeps its trailing blank.
    const Case cases[] = {
        {"garments only, by code then size", "", Row(1, "Albers"), {" KA M|4|-1|105,2,4", " KJ L|2|-1|101,3,2"}},
        {"exchanged garment: the new product with the garment's quantity",
         Change(5, "W1", 0, "", {{101, 2, 1, 105, 2}}),
         Row(1, "Albers"),
         {" KJ L|2|-1|101,3,2", " KJ M|4|1|101,2,1"}},
        {"changed quantity: the new quantity", Change(7, "W1", 0, "", {{105, 2, 6}}), Row(1, "Albers"),
         {" KA M|6|2|105,2,6", " KJ L|2|-1|101,3,2"}},
        {"added product, without a size code of its own", Change(3, "W1", 0, "", {{107, 4, 2}}),
         Row(1, "Albers"),
         {" KA M|4|-1|105,2,4", " KJ L|2|-1|101,3,2", " SH |2|1|107,4,2"}},
        {"quit product", Change(4, "W1", 0, "", {{101, 3, 0}}), Row(1, "Albers"),
         {" KA M|4|-1|105,2,4", " KJ L|2|0|101,3,2"}},
        {"quitting wearer", Change(2, "W1", 0, ""), Row(1, "Albers"), {" KA M|4|0|105,2,4", " KJ L|2|0|101,3,2"}},
        {"a size the product lacks shows the garment's size code", "", Row(3, "Cordes"),
         {" KA M|3|-1|105,2,3", " KJ M|2|-1|101,2,2", " SH XL|1|-1|107,9,1"}},
        {"a wearer that exists only as a new wearer", Change(1, "", 12, "Neu", {{105, 3, 2}, {101, 2, 1}}),
         Row(12, "Neu"), {" KA L|2|1|105,3,2", " KJ M|1|1|101,2,1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one index, and wearer lines that exist are used as they stand, so each
        // case has to start from a cleared one.
        index.ClearAll();
        // A change for W9 goes along in each case, which shows that another wearer's change adds
        // nothing to the rows.
        PutChanges(c.changes + Change(3, "W9", 0, ""));
        EXPECT_EQ(Shown(rows.ProductRows(c.wearerRow, true)), c.rows);
    }
}

// The old garment KA M has no row of its own, yet its mark can be looked up by its text together
// with the wearer row.
TEST_F(WearerRowsTest, TheOldProductOfAnExchangeIsMarkedAndNotShown)
{
    PutChanges(Change(5, "W1", 0, "", {{101, 2, 1, 105, 2}}));
    EXPECT_EQ(rows.ProductRows(Row(1, "Albers"), true).size(), 2u);
    EXPECT_EQ(index.FindMark(" KA M", Row(1, "Albers")), CWearerMark::kExchangedOld);
    EXPECT_EQ(index.FindMark(" KJ M", Row(1, "Albers")), CWearerMark::kNew);
}

TEST_F(WearerRowsTest, ARowIsFoundByWhatItShowsAmongEqualRows)
{
    // The wearer has the garment KA M and receives it once more.
    PutChanges(Change(3, "W1", 0, "", {{105, 2, 7}}));
    WearerProductRow row;
    // The third argument counts from 0 among rows with the same text: 0 is the garment with
    // quantity 4, 1 the added one with 7, and 2 finds nothing.
    ASSERT_TRUE(rows.FindProductRow(Row(1, "Albers"), " KA M", 0, row));
    EXPECT_EQ(row.line.quantity, 4);
    EXPECT_EQ(row.line.price, 1.95);
    EXPECT_EQ(row.line.code, "KA");
    EXPECT_EQ(row.line.description, "Kasack");
    ASSERT_TRUE(rows.FindProductRow(Row(1, "Albers"), " KA M", 1, row));
    EXPECT_EQ(row.line.quantity, 7);
    EXPECT_FALSE(rows.FindProductRow(Row(1, "Albers"), " KA M", 2, row));
    EXPECT_FALSE(rows.FindProductRow(Row(1, "Albers"), " KJ M", 0, row));
    EXPECT_FALSE(rows.FindProductRow(Row(77, "Nobody"), " KA M", 0, row));
}

TEST_F(WearerRowsTest, AMissingProductGetsNoRowAndIsLoggedByWearerNumber)
{
    EXPECT_TRUE(rows.ProductRows(Row(4, "Dietz"), true).empty());
    const std::string log = LogText();
    // The log has to identify the wearer by the number 4 alone, so the name must not appear in it.
    EXPECT_NE(log.find(" prod is null for PID = 999 for line selected  4"), std::string::npos) << log;
    EXPECT_NE(log.find("also after reload all again!!!"), std::string::npos);
    EXPECT_EQ(log.find("Dietz"), std::string::npos);
}

TEST_F(WearerRowsTest, NamesFilterAndOrder)
{
    // The padding is the width less two for each digit: 16 - 6 = 10 blanks for 123, and 18 - 4 =
    // 14 for 12. The name therefore starts at the width less the digit count, at 13 and 16, and
    // NamePart needs the same width that built the row.
    EXPECT_EQ(CWearerRows::WearerRowText(123, "Lange", 16), "123" + std::string(10, ' ') + "Lange");
    EXPECT_EQ(CWearerRows::WearerRowText(12, "Ohm", 18), "12" + std::string(14, ' ') + "Ohm");
    EXPECT_EQ(CWearerRows::NamePart("123" + std::string(10, ' ') + "Lange", 16), "Lange");
    EXPECT_EQ(CWearerRows::NamePart("12" + std::string(14, ' ') + "Ohm 2", 18), "Ohm 2");
    EXPECT_EQ(CWearerRows::RowNumber("123" + std::string(10, ' ') + "Lange"), 123);

    struct FilterCase {
        const char* name;
        const char* filter;
        bool match;
    };
    // A filter matches anywhere in the name and ignores case, umlauts included; an empty one
    // matches.
    for (const FilterCase& c : {FilterCase{"Müller", "mÜl", true}, FilterCase{"Albers", "", true},
                                FilterCase{"Albers", "x", false}, FilterCase{"Ohm 2", "2", true}}) {
        SCOPED_TRACE(std::string(c.name) + " / " + c.filter);
        EXPECT_EQ(CWearerRows::MatchesFilter(c.name, c.filter), c.match);
    }

    // Only the name decides, so number 1 can come last. Capitals go before small letters, and the
    // two equal names stay in their given order.
    const std::vector<std::string> sorted = CWearerRows::SortByName(
        {Row(1, "berg"), Row(2, "Albers"), Row(3, "Berg"), Row(4, "Albers")}, 16);
    EXPECT_EQ(sorted, (std::vector<std::string>{Row(2, "Albers"), Row(4, "Albers"), Row(3, "Berg"),
                                                 Row(1, "berg")}));
}

}  // namespace
