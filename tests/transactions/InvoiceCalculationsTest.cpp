// The recalculation of an invoice after an adjustment: surcharges, minimum
// charge, taxes and totals; the auto-replacement row, the pick-up
// quantities, and the money helpers they use.
#include "InvoiceFolderFixture.h"

#include "foundation/XmlFile.h"
#include "transactions/Invoice.h"
#include "transactions/InvoiceAmounts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

// Feeds small invoices of hand-written rows to CInvoice and checks the figures that come back.
// Rows go in through AddRow, an adjustment goes in through ApplyAdjustment by row index, and the
// outcome is read from the rows and from the invoice's totals. Where a test checks them all, PAY
// is PAM plus TPL less TMA. A new adjustment of a row replaces its former one, so several tests
// adjust the same row twice on the one shared invoice.
class InvoiceCalculationsTest : public InvoiceFolderFixture {
protected:
    void SetUp() override
    {
        InvoiceFolderFixture::SetUp();
        invoice_.SetFolder("");
    }
    // Adds a row given by its IIS_ROW attributes; returns it.
    CInvoiceItem& AddRow(const std::string& attributes)
    {
        auto row = CInvoiceItem::FromXml(ParseXml("<IIS_ROW " + attributes + " />"), false);
        // The reference is taken before the move empties row. It stays good afterwards because the
        // invoice holds its rows by pointer, so the item itself keeps its address.
        CInvoiceItem& added = *row;
        invoice_.InsertRow(std::move(row));
        return added;
    }
    // The worked example: rent 50.00 with a 10 % surcharge X and 8 % tax.
    void WorkedExample()
    {
        // 59.40 is 50.00 for the rent, 5.00 for the surcharge (10 % of 50.00) and 4.40 for the tax
        // (8 % of 55.00, so the surcharge is taxed too). The tax row starts without an OA; the
        // 55.00 appears there only after a recalculation.
        invoice_.SetPAM(59.40);
        AddRow(R"(ID="rent" N="1" T="1" E="Y" TT="1" PA="50.00" S1="X")");
        AddRow(R"(ID="x" N="2" T="16" C="X" E="Y" TT="1" PA="5.00" PC="10" OA="50.00")");
        AddRow(R"(ID="tax" N="3" T="18" E="Y" TT="1" PC="8" PA="4.40")");
    }
    // FindRowByID gives null for an unknown ID and the result is dereferenced unchecked, so ask
    // only for rows the test has added.
    CInvoiceItem& Row(const std::string& id) { return *invoice_.FindRowByID(id); }

    CInvoice invoice_;
};

// The change runs from the rent to the surcharge and from both to the tax. The rent falls to
// 40.00, the surcharge to 4.00 and the tax to 8 % of 44.00, which is 3.52. The decreases are
// 10.00, 1.00 and 0.88, together 11.88, and 59.40 less 11.88 leaves 47.52.
TEST_F(InvoiceCalculationsTest, WorkedExampleAndItsReversal)
{
    WorkedExample();
    ASSERT_TRUE(invoice_.ApplyAdjustment(0, -10.00, "R1"));
    EXPECT_DOUBLE_EQ(Row("x").GetOA(), 40.00);
    EXPECT_DOUBLE_EQ(Row("x").GetAA(), -1.00);
    EXPECT_DOUBLE_EQ(Row("rent").GetAA(), -10.00);
    EXPECT_DOUBLE_EQ(Row("tax").GetOA(), 44.00);
    // Compared in cents because the difference of 3.52 and 4.40 need not be the double nearest to
    // -0.88.
    EXPECT_EQ(AmountCents(Row("tax").GetAA()), -88);
    EXPECT_EQ(invoice_.GetTPL(), 0.00);
    EXPECT_EQ(invoice_.GetTMA(), 11.88);
    EXPECT_EQ(invoice_.GetPAY(), 47.52);
    EXPECT_EQ(Row("rent").GetARC(), "") << "the caller sets the row's reason";

    // An adjustment of zero takes the first one back. It replaces the -10.00 instead of adding to
    // it, so the dependent rows and the totals return to their starting figures.
    ASSERT_TRUE(invoice_.ApplyAdjustment(0, 0, "R1"));
    EXPECT_EQ(Row("x").GetAA(), 0.00);
    EXPECT_DOUBLE_EQ(Row("x").GetOA(), 50.00);
    EXPECT_EQ(AmountCents(Row("tax").GetAA()), 0);
    EXPECT_DOUBLE_EQ(Row("tax").GetOA(), 55.00);
    EXPECT_EQ(invoice_.GetTPL(), 0.00);
    EXPECT_EQ(invoice_.GetTMA(), 0.00);
    EXPECT_EQ(invoice_.GetPAY(), 59.40);
}

// The -20.00 is stored on the row itself, yet neither TMA nor PAY moves, and the tax base stays at
// rent 50.00 plus surcharge 5.00.
TEST_F(InvoiceCalculationsTest, RowClosedToAdjustmentMovesNoTotals)
{
    WorkedExample();
    AddRow(R"(ID="closed" N="4" T="5" E="N" TT="1" PA="20.00")");
    const int closed = invoice_.IndexOfRow(&Row("closed"));
    ASSERT_TRUE(invoice_.ApplyAdjustment(closed, -20.00, "R1"));
    EXPECT_EQ(Row("closed").GetAA(), -20.00);
    EXPECT_EQ(invoice_.GetTMA(), 0.00);
    EXPECT_DOUBLE_EQ(Row("tax").GetOA(), 55.00) << "it is in no tax base";
    EXPECT_EQ(invoice_.GetPAY(), 59.40);
}

// In binary 1.10 + 2.20 comes out slightly above 3.30. PAY is rounded to cents, so it can be
// compared exactly, and CompareAmounts ignores such a remainder while still telling a single cent
// apart.
TEST_F(InvoiceCalculationsTest, AmountToPayIsWholeCents)
{
    invoice_.SetPAM(1.10);
    AddRow(R"(ID="a" N="1" T="15" E="Y" PA="0.00")");
    ASSERT_TRUE(invoice_.ApplyAdjustment(0, 2.20, "R1"));
    EXPECT_EQ(invoice_.GetTPL(), 2.20);
    EXPECT_EQ(invoice_.GetPAY(), 3.30);
    EXPECT_EQ(CompareAmounts(3.30, invoice_.GetPAY()), 0) << "paying 3.30 is paying in full";
    EXPECT_NE(1.10 + 2.20, 3.30) << "what the rounding is for";
    EXPECT_EQ(CompareAmounts(1.10 + 2.20, 3.30), 0);
    EXPECT_EQ(CompareAmounts(3.29, invoice_.GetPAY()), -1);
    EXPECT_EQ(CompareAmounts(3.31, invoice_.GetPAY()), 1);
}

// The minimum row fills the gap between MIN and the rows that count towards it. With the first row
// at 35.00 and the second at 30.00 the gap is 35.00, 15.00 more than the row's own 20.00. PAY is
// then 90.00 + 15.00 - 5.00.
TEST_F(InvoiceCalculationsTest, MinimumChargeTopsUpToTheMinimum)
{
    invoice_.SetPAM(90.00);
    invoice_.SetMIN(100.00);
    AddRow(R"(ID="a" N="1" T="1" E="Y" SM="Y" PA="40.00")");
    AddRow(R"(ID="b" N="2" T="1" E="Y" SM="Y" PA="30.00")");
    AddRow(R"(ID="min" N="3" T="17" E="N" PA="20.00")");

    ASSERT_TRUE(invoice_.ApplyAdjustment(0, -5.00, "R1"));
    EXPECT_EQ(Row("min").GetAA(), 15.00) << "target 35.00 less its 20.00";
    EXPECT_EQ(Row("min").GetARC(), "R1");
    EXPECT_EQ(invoice_.GetTPL(), 15.00) << "the minimum charge counts whatever its E";
    EXPECT_EQ(invoice_.GetTMA(), 5.00);
    EXPECT_EQ(invoice_.GetPAY(), 100.00);

    // The counted rows now come to 90.00 + 30.00, above the minimum of 100.00, so the gap is held
    // at zero and the row gives up its whole 20.00. That amount goes to TMA and the 50.00 to TPL.
    ASSERT_TRUE(invoice_.ApplyAdjustment(0, 50.00, "R2"));
    EXPECT_EQ(Row("min").GetPA() + Row("min").GetAA(), 0.00) << "never below zero";
    EXPECT_EQ(invoice_.GetTPL(), 50.00);
    EXPECT_EQ(invoice_.GetTMA(), 20.00);
    EXPECT_EQ(invoice_.GetPAY(), 120.00);
}

// Only the first row counts, so the gap grows from 60.00 to 65.00 and the minimum row rises by
// 5.00. Undoing the adjustment must also clear the reason which the recalculation had put on that
// row.
TEST_F(InvoiceCalculationsTest, MinimumChargeReturnsToItsOwnAmount)
{
    invoice_.SetPAM(100.00);
    invoice_.SetMIN(100.00);
    AddRow(R"(ID="a" N="1" T="1" E="Y" SM="Y" PA="40.00")");
    AddRow(R"(ID="b" N="2" T="1" E="Y" SM="N" PA="30.00")");
    AddRow(R"(ID="min" N="3" T="17" E="Y" PA="60.00")");

    ASSERT_TRUE(invoice_.ApplyAdjustment(0, -5.00, "R1"));
    EXPECT_EQ(Row("min").GetAA(), 5.00) << "row b does not count towards the minimum";
    ASSERT_TRUE(invoice_.ApplyAdjustment(0, 0, "R1"));
    EXPECT_EQ(Row("min").GetAA(), 0.00);
    EXPECT_EQ(Row("min").GetARC(), "");
    EXPECT_EQ(invoice_.GetTPL(), 0.00);
    EXPECT_EQ(invoice_.GetTMA(), 0.00);
    EXPECT_EQ(invoice_.GetPAY(), 100.00);
}

TEST_F(InvoiceCalculationsTest, PercentageRowsStayWithinTheirBounds)
{
    // A MAXA of 0 means no upper bound. Taken as a bound it would press the first case down to
    // 0.00 and give -1.40 instead of -1.00.
    const struct {
        const char* bounds;
        double surchargeAA;
    } cases[] = {
        {R"(MINA="0" MAXA="0")", -1.00},    // 0.40 on the new base of 4.00
        {R"(MINA="1.00" MAXA="0")", -0.40}, // raised to 1.00
        {R"(MINA="0" MAXA="0.30")", -1.10}, // lowered to 0.30
    };
    for (const auto& c : cases) {
        CInvoice invoice;
        invoice.InsertRow(
            CInvoiceItem::FromXml(ParseXml(R"(<IIS_ROW ID="r" N="1" T="1" E="Y" PA="14.00" S1="X" />)"), false));
        invoice.InsertRow(CInvoiceItem::FromXml(
            ParseXml(std::string(R"(<IIS_ROW ID="x" N="2" T="16" C="X" E="Y" PA="1.40" PC="10" OA="14.00" )") +
                     c.bounds + " />"),
            false));
        // The base falls from 14.00 to 4.00. The bounds apply to the new 10 % amount, not to the
        // change: 0.40 raised to 1.00 is 0.40 below the old 1.40. OA keeps the unbounded base.
        ASSERT_TRUE(invoice.ApplyAdjustment(0, -10.00, "R"));
        EXPECT_EQ(invoice.GetRow(1)->GetAA(), c.surchargeAA) << c.bounds;
        EXPECT_DOUBLE_EQ(invoice.GetRow(1)->GetOA(), 4.00) << c.bounds;
    }
}

// Each tax row takes its base from the rows with its own TT: 100.00 + 20.00 for the one, 10.00 for
// the other. The second tax changes although its base did not, because its minimum is applied in
// the recalculation. TPL is 20.00 + 0.50, and PAY is 110.00 + 20.50 - 1.00.
TEST_F(InvoiceCalculationsTest, TaxBoundsAndTaxTypes)
{
    invoice_.SetPAM(110.00);
    AddRow(R"(ID="rent" N="1" T="1" E="Y" TT="2" PA="100.00")");
    AddRow(R"(ID="sale" N="2" T="5" E="Y" TT="1" PA="10.00")");
    AddRow(R"(ID="rentTax" N="3" T="18" E="Y" TT="2" PC="10" PA="10.00" MAXA="9.00")");
    AddRow(R"(ID="saleTax" N="4" T="18" E="Y" TT="1" PC="10" PA="1.00" MINA="1.50")");
    ASSERT_TRUE(invoice_.ApplyAdjustment(0, 20.00, "R"));
    EXPECT_EQ(Row("rentTax").GetAA(), -1.00) << "12.00 held at 9.00";
    EXPECT_DOUBLE_EQ(Row("rentTax").GetOA(), 120.00);
    EXPECT_EQ(Row("saleTax").GetAA(), 0.50) << "1.00 raised to 1.50; the rent is not its base";
    EXPECT_DOUBLE_EQ(Row("saleTax").GetOA(), 10.00);
    EXPECT_EQ(invoice_.GetTPL(), 20.50);
    EXPECT_EQ(invoice_.GetTMA(), 1.00);
    EXPECT_EQ(invoice_.GetPAY(), 129.50);
}

// Surcharge X has to be worked out before Y, whose base includes it. X drops from 10.00 to 8.00,
// the base of Y from 110.00 to 88.00, and Y from 5.50 to 4.40. TMA adds up 20.00, 2.00 and 1.10.
TEST_F(InvoiceCalculationsTest, SurchargeOnASurcharge)
{
    AddRow(R"(ID="rent" N="1" T="1" E="Y" PA="100.00" S1="X" S2="Y")");
    AddRow(R"(ID="x" N="2" T="16" C="X" E="Y" PA="10.00" PC="10" OA="100.00" S1="Y")");
    AddRow(R"(ID="y" N="3" T="16" C="Y" E="Y" PA="5.50" PC="5" OA="110.00")");
    ASSERT_TRUE(invoice_.ApplyAdjustment(0, -20.00, "R"));
    EXPECT_EQ(Row("x").GetAA(), -2.00);
    EXPECT_DOUBLE_EQ(Row("y").GetOA(), 88.00) << "moved by the rent and by surcharge X";
    EXPECT_EQ(Row("y").GetAA(), -1.10);
    EXPECT_EQ(invoice_.GetTMA(), 23.10);
}

// A code without a surcharge row contributes 0 and does not stop the adjustment. The empty S2 ends
// the list before S3 is reached; otherwise X would rise to 1.50 and TPL would be 5.50.
TEST_F(InvoiceCalculationsTest, SurchargeCodeWithoutItsRow)
{
    AddRow(R"(ID="rent" N="1" T="1" E="Y" PA="10.00" S1="NONE" S2="" S3="X")");
    AddRow(R"(ID="x" N="2" T="16" C="X" E="Y" PA="1.00" PC="10" OA="10.00")");
    EXPECT_EQ(invoice_.RecalcSurchargeRow("NONE", 0, 0, 5), 0);
    ASSERT_TRUE(invoice_.ApplyAdjustment(0, 5.00, "R"));
    EXPECT_EQ(Row("x").GetAA(), 0.00) << "the codes end at the first empty one";
    EXPECT_EQ(invoice_.GetTPL(), 5.00);
}

// The example has three rows, so -1 and 3 lie just outside the valid indexes 0 to 2. The refusal
// must come before anything is stored, since a NaN or an infinity would spread into every total.
TEST_F(InvoiceCalculationsTest, RefusedAdjustmentsChangeNothing)
{
    WorkedExample();
    EXPECT_FALSE(invoice_.ApplyAdjustment(-1, 1, "R"));
    EXPECT_FALSE(invoice_.ApplyAdjustment(3, 1, "R"));
    EXPECT_FALSE(invoice_.ApplyAdjustment(0, std::numeric_limits<double>::quiet_NaN(), "R"));
    EXPECT_FALSE(invoice_.ApplyAdjustment(0, std::numeric_limits<double>::infinity(), "R"));
    EXPECT_EQ(Row("rent").GetAA(), 0);
    EXPECT_EQ(invoice_.GetTPL(), 0);
}

// Halves round away from zero, for negative amounts too. The 0.285 is stored slightly below its
// decimal value, so plain rounding of the binary number would give 0.28. Products beyond
// kMaxLineAmount are held at that limit with their sign kept.
TEST_F(InvoiceCalculationsTest, LineAmountsCannotOverflow)
{
    const struct {
        double quantity, price, amount;
    } cases[] = {
        {3, 1.2345, 3.70},
        {1, 2.345, 2.35},
        {-1, 2.345, -2.35},
        {1, 0.285, 0.29},
        {9999999, 1000, kMaxLineAmount},
        {-9999999, 1000, -kMaxLineAmount},
        {1e300, 1e300, kMaxLineAmount},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LineAmount(c.quantity, c.price), c.amount) << c.quantity << " x " << c.price;
    // Converting a double that does not fit into a 64-bit integer is undefined in C++, so huge
    // values are capped and NaN becomes 0 first.
    EXPECT_EQ(AmountCents(1e300), static_cast<std::int64_t>(1e17));
    EXPECT_EQ(AmountCents(std::numeric_limits<double>::quiet_NaN()), 0);

    AddRow(R"(ID="big" N="1" T="5" E="Y" PA="10.00")");
    ASSERT_TRUE(invoice_.ApplyAdjustment(0, 1e12, "R"));
    EXPECT_EQ(Row("big").GetAA(), kMaxLineAmount);
}

// The replacement quantity is 10 % (SRP) of what is still billed: 100 - 10 = 90 gives 9, one less
// than the 10 on the replacement row. At 2.50 each that is -2.50, and PAY goes from 28.00 to
// 25.50.
TEST_F(InvoiceCalculationsTest, AutoReplacementRowIsAdjustedAtItsOwnPosition)
{
    AddRow(R"(ID="line" N="5" T="7" C="A" E="Y" SRC="4" SRP="10" PBQ="100" AQ="-10" ARC="DMG")");
    AddRow(R"(ID="between" N="5" T="7" C="B" E="Y" PA="3.00")");
    AddRow(R"(ID="auto" N="6" T="8" E="Y" PBQ="10" PR="2.50" PA="25.00")");
    invoice_.SetPAM(28.00);
    // The replacement stands at index 2, not directly behind its line at index 0, so it has to be
    // searched for.
    ASSERT_EQ(invoice_.FindAutoReplacementIndex(0), 2);
    EXPECT_EQ(invoice_.FindAutoReplacementRow(0), &Row("auto"));
    EXPECT_EQ(invoice_.FindAutoReplacementRow(1), nullptr) << "SRC is not 4";

    ASSERT_TRUE(invoice_.ApplyAutoReplacement(0, "DMG"));
    EXPECT_EQ(Row("auto").GetAQ(), -1) << "9 of the 90 billed, less the 10 billed";
    EXPECT_EQ(Row("auto").GetAA(), -2.50);
    EXPECT_EQ(Row("auto").GetARC(), "DMG");
    EXPECT_EQ(Row("between").GetAA(), 0) << "the row after the line is not the replacement";
    EXPECT_EQ(invoice_.GetTMA(), 2.50);
    EXPECT_EQ(invoice_.GetPAY(), 25.50);

    invoice_.SetTYPE(2);
    EXPECT_FALSE(invoice_.ApplyAutoReplacement(0, "DMG")) << "type 2 invoices have none";
    EXPECT_FALSE(invoice_.ApplyAutoReplacement(1, "DMG"));
}

// An empty code works differently in two lookups: FindRowByTypeAndCode takes it as any code and
// returns the first row of the type, while RowHasSurchargeCode never matches it, even on a row
// without codes. Both respect upper and lower case.
TEST_F(InvoiceCalculationsTest, RowLookups)
{
    AddRow(R"(ID="r1" N="1" T="1" SC="" S1="X" S5="Z")");
    AddRow(R"(ID="r2" N="2" T="2" SC="-")");
    AddRow(R"(ID="r3" N="3" T="2" SC="")");
    AddRow(R"(ID="s1" N="4" T="16" C="X")");
    AddRow(R"(ID="s2" N="5" T="16" C="Y")");
    AddRow(R"(ID="r4" N="6" T="5" SC="")");

    EXPECT_EQ(invoice_.FindRowByTypeAndCode(16, "Y"), &Row("s2"));
    EXPECT_EQ(invoice_.FindRowByTypeAndCode(16, ""), &Row("s1"));
    EXPECT_EQ(invoice_.FindRowByTypeAndCode(16, "x"), nullptr);
    EXPECT_EQ(invoice_.FindRowByID("none"), nullptr);

    EXPECT_TRUE(CInvoice::RowHasSurchargeCode("Z", &Row("r1")));
    EXPECT_FALSE(CInvoice::RowHasSurchargeCode("z", &Row("r1")));
    EXPECT_FALSE(CInvoice::RowHasSurchargeCode("", &Row("r2")));
    EXPECT_FALSE(CInvoice::RowHasSurchargeCode("X", nullptr));

    // The list starts with an entry to show that found rows are appended and earlier ones kept.
    // The row with "-" counts as having a size, and the last row is left out for its type.
    CInvoiceItem kept;
    std::vector<CInvoiceItem*> list{&kept};
    invoice_.CollectRentWashRowsWithoutSize(list);
    EXPECT_EQ(list, (std::vector<CInvoiceItem*>{&kept, &Row("r1"), &Row("r3")}));

    EXPECT_EQ(CInvoice::PercentOf(44, 8), 3.52);
    EXPECT_EQ(CInvoice::PercentOf(-23.45, 10), -2.35);
}

// Only the first row lists "Q", in its second code; the null entry is skipped. The first sum is
// that row's old value, 1, and the second is the start value -10 plus its new value -2.
TEST_F(InvoiceCalculationsTest, SumOfEarlierSurcharges)
{
    CInvoiceItem listsCode;
    listsCode.SetS2("Q");
    CInvoiceItem other;
    const CInvoiceItem* rows[] = {&listsCode, nullptr, &other};
    const double news[] = {-2, -7, -9};
    const double olds[] = {1, 3, 5};
    const auto sums = CInvoice::SumEarlierSurcharges("Q", rows, -10, news, olds);
    EXPECT_EQ(sums.first, 1);
    EXPECT_EQ(sums.second, -12);
    const auto none = CInvoice::SumEarlierSurcharges("Q", {}, -10, {}, {});
    EXPECT_EQ(none, (std::pair<double, double>{0, -10}));
}

// The rows with SER 1 are checked before anything is filled in, so a refusal leaves the invoice
// and the Work folder untouched. Afterwards the SER 2 row takes its QTP of 3, and the typed 4
// stays.
TEST_F(InvoiceCalculationsTest, PickUpQuantitiesBeforeSettlement)
{
    invoice_.SetNumber(4711);
    AddRow(R"(ID="typed" N="1" SER="1" QTP="4")");
    AddRow(R"(ID="taken" N="2" SER="2" QTP="3")");
    EXPECT_FALSE(invoice_.PrefillPQ("12"));
    EXPECT_EQ(Row("taken").GetPQ(), "") << "nothing changes while a quantity must be typed";
    EXPECT_FALSE(HostExists("KELXmlV2/Work/Inv_4711_12.xml"));

    Row("typed").SetPQ("4");
    EXPECT_TRUE(invoice_.PrefillPQ("12"));
    EXPECT_EQ(Row("taken").GetPQ(), "3");
    EXPECT_EQ(Row("typed").GetPQ(), "4");
    EXPECT_NE(Bytes("Work/Inv_4711_12.xml").find(R"(PQ="3")"), std::string::npos);

    // With the file removed, a needless save would show up as a new file.
    std::filesystem::remove(Host("KELXmlV2/Work/Inv_4711_12.xml"));
    EXPECT_TRUE(invoice_.PrefillPQ("12"));
    EXPECT_FALSE(HostExists("KELXmlV2/Work/Inv_4711_12.xml")) << "nothing changed, nothing saved";
}
