// Saving the line of the invoice line adjustment screen: the billed-quantity
// question, the reason code, the auto-replacement row and the stop and route
// totals that follow.
#include "app/RouteDayFixture.h"

#include "foundation/TextConvert.h"

#include <memory>

namespace {

// Changes only the first occurrence, and returns the text unchanged when `from` is not found. A
// fixture edited out of step therefore raises no error here; the caller has to check that the
// replacement took effect.
std::string Replaced(std::string text, const std::string& from, const std::string& to)
{
    const auto at = text.find(from);
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

// The adjustment screen as the frame sees it: what the driver entered.
struct AdjustmentScreenState {
    // The values are, in order, the amount (read back as AA), the quantity (AQ), ADQ, the pick-up
    // quantity (PQ) and the optional reason code (ARC).
    LineAdjustmentEntry entry;
    bool lineValid = true;
    std::vector<std::string> calls;
};

// Stands in for the real screen behind ScreenOperations. It keeps a reference to the fixture's
// state, so a test can fill in the entry after SetUp has already shown the screen, and read the
// recorded calls after saving.
class AdjustmentScreen : public QWidget, public ScreenOperations {
public:
    explicit AdjustmentScreen(AdjustmentScreenState& state) : state_(state) {}
    bool GetLineAdjustment(LineAdjustmentEntry& entry) override
    {
        entry = state_.entry;
        return true;
    }
    // Recalculates nothing: it logs the call and returns the verdict the test chose.
    bool CheckAndRecalcLine(bool quiet) override
    {
        state_.calls.push_back(quiet ? "CheckAndRecalcLine quiet" : "CheckAndRecalcLine");
        return state_.lineValid;
    }
    void FocusAdjustedQuantity() override { state_.calls.push_back("FocusAdjustedQuantity"); }

private:
    AdjustmentScreenState& state_;
};

}  // namespace

class LineAdjustmentTest : public RouteDayFixture {
protected:
    // The factory must be registered before ShowScreen asks for the view. The pay total of 100 is
    // the baseline against which the tests measure the stop's total.
    void SetUp() override
    {
        RouteDayFixture::SetUp();
        UseInvoice(Fixture("transactions/Inv_4711_12.xml"));
        frame->GetViewRegistry().Register(ScreenClass::InvAdjInvLineView, [this](CTMateDoc&, CMainFrame&) {
            return std::make_unique<AdjustmentScreen>(state);
        });
        ShowScreen(ScreenClass::InvAdjInvLineView);
        CurrentStop().SetPayTotal(100);
    }

    // Replaces the invoice file and loads it again, with row 0 as the line to adjust. It may run a
    // second time in a test, after SetUp has loaded the same invoice number, so folder and number
    // are reset before Load.
    void UseInvoice(const std::string& text)
    {
        PutFile("KELXmlV2/Inv_4711_1234.xml", text);
        doc->m_invoice.SetFolder("");
        doc->m_invoice.SetNumber(-1);
        ASSERT_TRUE(doc->m_invoice.Load(4711, "1234"));
        doc->m_dCurrentInvoice = 4711;
        doc->m_nInvoiceLine = 0;
    }

    // The index must name an existing row, as the pointer is dereferenced unchecked.
    CInvoiceItem& Row(int index) { return *doc->m_invoice.GetRow(index); }

    AdjustmentScreenState state;
};

TEST_F(LineAdjustmentTest, BillQuantityQuestionCanSendTheDriverBack)
{
    // A quantity of 3 with an amount of 0 raises the billed-quantity question.
    state.entry = {0, 3, 0, "", std::string("R01")};
    DialogScript dialogs(&doc->m_language);
    dialogs.Expect("msgBillQty", DialogAnswer::Cancel);
    EXPECT_FALSE(frame->SaveLineAdjustment());
    EXPECT_TRUE(dialogs.Failures().empty());
    // The list holds nothing but the focus call, so the question comes before CheckAndRecalcLine,
    // and Cancel ends the save there with no work file written.
    EXPECT_EQ(state.calls, std::vector<std::string>{"FocusAdjustedQuantity"});
    EXPECT_FALSE(DataExists("Work/Inv_4711_1234.xml"));

    // The entry is unchanged, so the second save asks the same question again.
    dialogs.Expect("msgBillQty", DialogAnswer::Ok);
    EXPECT_TRUE(frame->SaveLineAdjustment());
    EXPECT_EQ(Row(0).GetAQ(), 3);
    EXPECT_EQ(Row(0).GetARC(), "R01");
    EXPECT_TRUE(DataExists("Work/Inv_4711_1234.xml"));
}

TEST_F(LineAdjustmentTest, ScreensOwnCheckKeepsTheScreen)
{
    state.entry = {-5, 0, 0, "", std::string("R01")};
    // A failed check must stop the save before anything is written: no work file, and the route's
    // total still at its starting 2.0.
    state.lineValid = false;
    EXPECT_FALSE(frame->SaveLineAdjustment());
    EXPECT_FALSE(DataExists("Work/Inv_4711_1234.xml"));
    EXPECT_DOUBLE_EQ(doc->m_currentRoute.GetPlusAdjustmentsCOD(), 2.0);
}

TEST_F(LineAdjustmentTest, WithoutReasonOnlyThePickUpQuantityIsSaved)
{
    // No reason code means no adjustment, so the route file must stay identical to the fixture and
    // the stop's total at 100.
    state.entry = {0, 0, 0, "4", std::nullopt};
    // Set beforehand so that the save can be seen to clear it.
    doc->m_invoice.SetUND("X");
    EXPECT_TRUE(frame->SaveLineAdjustment());
    EXPECT_EQ(Row(0).GetPQ(), "4");
    EXPECT_EQ(Row(0).GetARC(), "");
    EXPECT_EQ(doc->m_invoice.GetUND(), "");
    EXPECT_TRUE(DataExists("Work/Inv_4711_1234.xml"));
    EXPECT_EQ(Data("Route_1234.xml"), Fixture("route/Route_1234.xml"));
    EXPECT_DOUBLE_EQ(CurrentStop().GetPayTotal(), 100.0);
}

TEST_F(LineAdjustmentTest, ReasonWithoutAnyChangeLeavesNoReasonCode)
{
    // Amount and quantity are both 0, so the reason R01 is dropped, while ADQ and the pick-up
    // quantity are still stored.
    state.entry = {0, 0, 2, "1", std::string("R01")};
    EXPECT_TRUE(frame->SaveLineAdjustment());
    EXPECT_EQ(Row(0).GetARC(), "");
    EXPECT_EQ(Row(0).GetADQ(), 2);
    EXPECT_EQ(Row(0).GetPQ(), "1");
}

TEST_F(LineAdjustmentTest, CodInvoiceChangesOnlyTheCodTotals)
{
    // Read before saving, because the save recalculates PAY and the old value is needed for the
    // stop's total below.
    const double oldPay = doc->m_invoice.GetPAY();
    // The third decimal is there to test rounding: -5.004 is stored as -5.00.
    state.entry = {-5.004, 0, 0, "", std::string("R01")};
    ASSERT_TRUE(frame->SaveLineAdjustment());
    const CInvoice& invoice = doc->m_invoice;
    EXPECT_NE(invoice.GetPAY(), oldPay);
    EXPECT_DOUBLE_EQ(Row(0).GetAA(), -5.0);

    const CCurrentRoute& route = doc->m_currentRoute;
    // The route file's totals less the invoice's old TPL 0 and TMA 12.50,
    // plus its new ones.
    EXPECT_DOUBLE_EQ(route.GetPlusAdjustmentsCOD(), RoundDecimal(2.0 + invoice.GetTPL(), 2));
    EXPECT_DOUBLE_EQ(route.GetMinusAdjustmentsCOD(), RoundDecimal(4.0 - 12.5 + invoice.GetTMA(), 2));
    EXPECT_DOUBLE_EQ(route.GetPlusAdjustmentsCharge(), 1.0);
    EXPECT_DOUBLE_EQ(route.GetMinusAdjustmentsCharge(), 3.0);
    // The charge side keeps its old value, 100.5 + 1.0 - 3.0 - 5.0 = 93.5, since this is a COD
    // invoice.
    EXPECT_DOUBLE_EQ(route.GetPayThisAmountCharge(), 100.5 + 1.0 - 3.0 - 5.0);
    EXPECT_DOUBLE_EQ(route.GetPayThisAmountCOD(),
                     RoundDecimal(20.0 + route.GetPlusAdjustmentsCOD() - route.GetMinusAdjustmentsCOD() - 6.0, 2));
    // The invoice's old share is taken out of the stop's 100 before the new one is added; adding
    // PAY alone would count the invoice twice.
    EXPECT_DOUBLE_EQ(CurrentStop().GetPayTotal(), RoundDecimal(100 - oldPay + invoice.GetPAY(), 2));

    // The new totals must also reach the route's entry in the route list and the route file, not
    // just the current route.
    const CRouteHeader& listed = *doc->m_routes.GetAt(0);
    EXPECT_DOUBLE_EQ(listed.GetMinusAdjustmentsCOD(), route.GetMinusAdjustmentsCOD());
    EXPECT_DOUBLE_EQ(listed.GetPayThisAmountCOD(), route.GetPayThisAmountCOD());
    EXPECT_DOUBLE_EQ(listed.GetPayThisAmountCharge(), route.GetPayThisAmountCharge());
    EXPECT_NE(Data("Route_1234.xml").find("PayThisAmountCOD=\"" + FormatDecimal(route.GetPayThisAmountCOD(), 2)),
              std::string::npos);
}

TEST_F(LineAdjustmentTest, AutoReplacementGoesToTheRowItBelongsTo)
{
    // R1 (SRC 4, 10 billed, 10 %) has its auto-replacement row R3 two rows
    // further, behind the surcharge row R2.
    std::string text = Fixture("transactions/Inv_4711_12.xml");
    text = Replaced(text, "ID=\"R3\" N=\"3\" T=\"18\" TDS=\"\" C=\"VAT\"", "ID=\"R3\" N=\"2\" T=\"8\" TDS=\"\" C=\"ZZ\"");
    text = Replaced(text, "PR=\"0.0000\" PC=\"8.000000\"", "PR=\"4.0000\" PC=\"0.000000\"");
    UseInvoice(text);
    // These two checks prove that the text replacements matched and that row 2 is now found as the
    // replacement row of row 0.
    ASSERT_EQ(Row(2).GetT(), 8);
    ASSERT_EQ(doc->m_invoice.FindAutoReplacementIndex(0), 2);

    // Row 0 has 10 billed, and 10 more make 20; 10 % of that is 2.
    state.entry = {50, 10, 0, "", std::string("R01")};
    ASSERT_TRUE(frame->SaveLineAdjustment());
    // 20 billed: 2 replacements at 4.00.
    EXPECT_EQ(Row(2).GetAQ(), 2);
    EXPECT_DOUBLE_EQ(Row(2).GetAA(), 8.0);
    EXPECT_EQ(Row(2).GetARC(), "R01");
    // The surcharge row in between stays untouched, so the replacement row is found by its link to
    // row 0 and not by being the next one.
    EXPECT_EQ(Row(1).GetAQ(), 0);
    EXPECT_EQ(Row(1).GetARC(), "");
}
