// What the invoice screens show of an invoice's rows, which rows the driver
// may adjust or order for, and which invoice of a stop is chosen.
#include "InvoiceFolderFixture.h"

#include "data/AdjReasonMgr.h"
#include "foundation/XmlFile.h"
#include "transactions/InvoiceItem.h"
#include "transactions/InvoiceMgr.h"
#include "transactions/InvoiceRowRules.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Builds one invoice row from a bare attribute list. A case names just the attributes it is about,
// so what it leaves out is tested as missing.
std::unique_ptr<CInvoiceItem> Row(const std::string& attributes)
{
    return CInvoiceItem::FromXml(ParseXml("<IIS_ROW " + attributes + " />"), false);
}

}  // namespace

// The reason list is loaded once per test in SetUp. The row texts look up a reason's description
// in it, and the offered reasons are picked from it.
class InvoiceRowRulesTest : public InvoiceFolderFixture {
protected:
    void SetUp() override
    {
        InvoiceFolderFixture::SetUp();
        // PL is the plain reason and the other four each differ from it in one flag: RW in IAR, LC
        // in LCR, UD in UR, NB in BAR. A reason missing from an offered list therefore points to
        // the flag that kept it out. UD and NB are expected in none of the lists below.
        Put("AdjReason_12.xml",
            R"(<R><A RC="RW" RD="Rent or wash" BAR="Y" UR="N" IAR="Y" LCR="N"/>)"
            R"(<A RC="LC" RD="Loss" BAR="Y" UR="N" IAR="N" LCR="Y"/>)"
            R"(<A RC="PL" RD="Plain" BAR="Y" UR="N" IAR="N" LCR="N"/>)"
            R"(<A RC="UD" RD="Undeliverable" BAR="Y" UR="Y" IAR="N" LCR="N"/>)"
            R"(<A RC="NB" RD="Not billing" BAR="N" UR="N" IAR="N" LCR="N"/></R>)");
        // The 1 is not a count of reasons: the file holds five.
        ASSERT_EQ(reasons_.Load("12"), 1);
    }

    CAdjReasonMgr reasons_;
};

TEST_F(InvoiceRowRulesTest, RowTextsAndColours)
{
    using C = InvoiceRowColour;
    // The first row shows the sums: 10 - 2 = 8 pieces, 8 + 1 = 9 billed and 8.00 + 1.50 = 9.50. A
    // size of "*" or "-" is left out, a name in WM replaces description and size, and E="N" blanks
    // the amount where E="Y" without one gives 0.00. The two SER="2" rows with DQ="3" differ only
    // in PQ, which turns Red into Green.
    const struct {
        const char* row;
        std::array<std::string, 9> texts;
        InvoiceRowColour colour;
    } cases[] = {
        {R"(T="3" WN="0042" C="TOW" DSC="Towel" SC="L" DQ="10" ADQ="-2" PBQ="8" AQ="1" PA="8.00" AA="1.50" E="Y" ARC="PL")",
         {"0042", "TOW", "Soil Weight", "Towel L", "8", "9", "9.50", "1.50", "Plain"}, C::Default},
        {R"(T="2" TDS="Wash it" DSC="Towel" SC="*" WM="" E="N" ARC="XX")",
         {"", "", "Wash it", "Towel", "0", "0", "", "", ""}, C::Default},
        {R"(T="1" DSC="Shirt" SC="M" WM="Anna" E="Y" SER="1")",
         {"", "", "Rent", "Anna", "0", "0", "0.00", "", ""}, C::Blue},
        {R"(T="1" SC="-" E="Y" SER="2" DQ="3" QTP="5")", {"", "", "Rent", "", "3", "0", "0.00", "", ""}, C::Red},
        {R"(T="1" SC="-" E="Y" SER="2" DQ="3" QTP="5" PQ="5")", {"", "", "Rent", "", "3", "0", "0.00", "", ""},
         C::Green},
        {R"(T="10" SC="-" E="Y")", {"", "", "Residual Value", "", "0", "0", "0.00", "", ""}, C::Green},
        {R"(T="9" SC="-" E="Y" PQ="5")", {"", "", "Loss Charge", "", "0", "0", "0.00", "", ""}, C::Orange},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        const auto row = Row(c.row);
        EXPECT_EQ(InvoiceRowTexts(*row, reasons_), c.texts);
        EXPECT_EQ(RowColour(*row), c.colour);
    }
}

TEST_F(InvoiceRowRulesTest, WhatTheDriverMayDoWithARow)
{
    // The four answers are independent of each other. The T="1" row with SC="*" may not be
    // adjusted but can still be ordered for and keeps its reasons, T="17" and T="18" open the
    // adjustment without a choice of reason, and T="24" allows the choice although no reason is on
    // offer.
    const struct {
        const char* row;
        char pdaDelPickUp;
        bool adjust;
        bool chooseReason;
        bool order;
        std::vector<std::string> reasons;
    } cases[] = {
        {R"(T="1" E="Y")", 'N', true, true, true, {"RW", "PL"}},
        {R"(T="2" E="Y" WM="Anna")", 'N', true, true, false, {"RW", "PL"}},
        {R"(T="8" E="Y")", 'N', true, true, false, {"RW", "LC", "PL"}},
        {R"(T="3" E="Y")", 'N', true, true, false, {"PL"}},
        {R"(T="22" E="N")", 'N', false, false, true, {"PL"}},
        {R"(T="1" E="Y" SC="*")", 'N', false, false, true, {"RW", "PL"}},
        {R"(T="14" E="Y")", 'N', false, false, false, {}},
        {R"(T="17" E="Y")", 'Y', true, false, false, {}},
        {R"(T="18" E="Y" SER="1")", 'N', true, false, false, {}},
        {R"(T="24" E="Y")", 'N', true, true, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.row) + " PDADelPickUp " + c.pdaDelPickUp);
        const auto row = Row(c.row);
        EXPECT_EQ(CanOpenAdjustment(row.get(), c.pdaDelPickUp), c.adjust);
        EXPECT_EQ(CanChooseReason(*row), c.chooseReason);
        EXPECT_EQ(CanOrderRow(row.get()), c.order);
        std::vector<std::string> offered;
        for (const CAdjReason* reason : OfferedReasons(*row, reasons_))
            offered.push_back(reason->GetReasonCode());
        // Comparing whole vectors checks the order too: the reasons come in the order of the
        // reason file.
        EXPECT_EQ(offered, c.reasons);
    }
    // No row selected is a valid call, and even 'Y' does not open the adjustment then.
    EXPECT_FALSE(CanOpenAdjustment(nullptr, 'Y'));
    EXPECT_FALSE(CanOrderRow(nullptr));
}

TEST_F(InvoiceRowRulesTest, ChoosingAnInvoiceOfTheStop)
{
    // Invoice 1 is settled, 2 is open and 3 has no file.
    Put("Inv_1_12.xml", InvoiceText("1", "", R"( STA="Settled")"));
    Put("Inv_2_12.xml", InvoiceText("2"));
    CInvoiceMgr invoices;
    invoices.SetFolder("");
    ASSERT_EQ(invoices.Load({"1", "2", "3"}, "12"), 3) << "the missing third keeps its row";
    // The result is an index into the list, not an invoice number: 1 is the second entry, invoice
    // 2.
    EXPECT_EQ(FirstOpenInvoice(invoices), 1);
    EXPECT_FALSE(invoices.AllSettled());

    // Locked and settle are separate answers: with adjusting not allowed, invoice 2 is locked yet
    // may still be settled. A stop not arrived at, a settled invoice and a number not in the list
    // (9, -1) give locked and no settling.
    const struct {
        double number;
        bool arrived;
        char allowAdjust;
        bool locked;
        bool settle;
    } cases[] = {
        {2, true, 'Y', false, true},   {2, false, 'Y', true, false}, {2, true, 'N', true, true},
        {1, true, 'Y', true, false},   {9, true, 'Y', true, false},  {-1, true, 'Y', true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        const InvoiceChoice choice = ChooseInvoice(invoices, c.number, c.arrived, c.allowAdjust);
        EXPECT_EQ(choice.locked, c.locked);
        EXPECT_EQ(choice.settleAllowed, c.settle);
    }

    // A new Load replaces the list, so the open invoice 2 is gone here.
    ASSERT_EQ(invoices.Load({"1"}, "12"), 1);
    EXPECT_EQ(FirstOpenInvoice(invoices), 0) << "all settled: the first";
    ASSERT_EQ(invoices.Load({}, "12"), 0);
    EXPECT_EQ(FirstOpenInvoice(invoices), -1);
}
