// Settling the current invoice: what is checked before the cash dialog, what
// a settlement writes into the invoice, stop and route files and totals, and
// that a refused or cancelled one changes nothing. The collected-cash dialog
// is the real one, filled in through the dialog seam.
#include "app/RouteDayFixture.h"

#include "app/dialogs/CollectedCashDlg.h"
#include "app/dialogs/DialogSeam.h"

#include "foundation/TextConvert.h"

#include <optional>

namespace {

std::string Replaced(std::string text, const std::string& from, const std::string& to)
{
    const auto at = text.find(from);
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

bool Contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

}  // namespace

class SettlementTest : public RouteDayFixture {
protected:
    void SetUp() override
    {
        RouteDayFixture::SetUp();
        const std::string cod = Fixture("transactions/Inv_4711_12.xml");
        PutFile("KELXmlV2/Inv_4711_1234.xml", cod);
        PutFile("KELXmlV2/Inv_4712_1234.xml", Replaced(cod, "COD=\"Y\"", "COD=\"N\""));
        CStop& stop = CurrentStop();
        stop.SetInvoiceNumbers({"4711", "4712"});
        stop.SetSignatureRequired('Y');
        stop.SetSettledInvoiceCount(0);
        stop.SetTotalCash(1.5);
        LoadSummaries();
        doc->m_dCurrentInvoice = 4711;
        doc->m_bInvoiceOpen = true;
        doc->m_config.SetPDADelPickUp('Y');
        // Invoices are settled on the hand-held: each signature is the
        // invoice's own.
        doc->m_config.SetSettlementActive('Y');
        prompts = 0;
        cash = Cash{.amount = "12.34", .checkNumber = "123456", .initials = "AB"};
    }

    void LoadSummaries()
    {
        doc->m_invoices.Load(CurrentStop().GetInvoiceNumbers(), "1234");
    }

    // Settles under `dialogs`, which then also expects the collected-cash
    // dialog: filled in from `cash` and closed with OK, or cancelled when
    // `cash` is unset. Every cash dialog shown is counted in `prompts`.
    int SaveSettlement(DialogScript& dialogs)
    {
        if (cash)
            dialogs.Expect(CCollectedCashDlg::kSeamKey, DialogAnswer::Ok, CCollectedCashDlg::ScriptEntry(*cash));
        else
            dialogs.Expect(CCollectedCashDlg::kSeamKey, DialogAnswer::Cancel);
        return SaveSettlementAsked(dialogs);
    }
    int SaveSettlement()
    {
        DialogScript dialogs(&doc->m_language);
        const int result = SaveSettlement(dialogs);
        EXPECT_TRUE(dialogs.Failures().empty());
        return result;
    }
    // Settles under `dialogs` as they are: a cash dialog they do not expect
    // is a failure.
    int SaveSettlementAsked(DialogScript& dialogs)
    {
        const std::size_t before = dialogs.ShownDialogs().size();
        const int result = frame->SaveSettlement();
        for (std::size_t i = before; i < dialogs.ShownDialogs().size(); ++i)
            prompts += dialogs.ShownDialogs()[i].key == CCollectedCashDlg::kSeamKey ? 1 : 0;
        return result;
    }

    // Settles another invoice of the stop as a fresh choice of the driver.
    int Settle(double number)
    {
        doc->m_dCurrentInvoice = number;
        return SaveSettlement();
    }

    // Nothing of the day changed: no invoice, stop or route file written.
    void ExpectNothingWritten()
    {
        EXPECT_FALSE(DataExists("Work/Inv_4711_1234.xml"));
        EXPECT_FALSE(DataExists("StopData_17_1234.xml"));
        EXPECT_EQ(Data("Route_1234.xml"), Fixture("route/Route_1234.xml"));
        EXPECT_EQ(CurrentStop().GetSettledInvoiceCount(), 0);
        EXPECT_EQ(CurrentStop().GetTotalCash(), 1.5);
        EXPECT_EQ(doc->m_invoice.GetSTA(), "");
        EXPECT_EQ(doc->m_invoice.GetCHK(), "");
    }

    using Cash = CCollectedCashDlg::ScriptedEntry;
    std::optional<Cash> cash;
    int prompts = 0;
};

TEST_F(SettlementTest, SettledInvoiceIsWrittenAndCounted)
{
    DialogScript dialogs(&doc->m_language);
    EXPECT_EQ(SaveSettlement(dialogs), 2);
    EXPECT_TRUE(dialogs.Failures().empty());

    const std::string invoice = Data("Work/Inv_4711_1234.xml");
    EXPECT_TRUE(Contains(invoice, "COL=\"12.34\"")) << invoice;
    EXPECT_TRUE(Contains(invoice, "PID=\"AB\"")) << invoice;
    EXPECT_TRUE(Contains(invoice, "STA=\"Settled\"")) << invoice;
    EXPECT_TRUE(Contains(invoice, "CHK=\"123456\"")) << invoice;
    EXPECT_EQ(doc->m_invoices.FindByNumber(4711)->GetSTA(), "Settled");

    const CStop& stop = CurrentStop();
    EXPECT_EQ(stop.GetSettledInvoiceCount(), 1);
    EXPECT_DOUBLE_EQ(stop.GetTotalCash(), 13.84);
    EXPECT_EQ(stop.GetStatus(), CStop::kWorkRecorded);
    EXPECT_TRUE(DataExists("StopData_17_1234.xml"));
    // One of two invoices: the stop is not settled yet; the COD collection
    // is counted.
    EXPECT_EQ(doc->m_currentRoute.GetSettledStops(), 1u);
    EXPECT_DOUBLE_EQ(doc->m_currentRoute.GetTotalCollectionsCOD(), 22.34);
    EXPECT_DOUBLE_EQ(doc->m_currentRoute.GetTotalCollectionsCharge(), 9.0);
    EXPECT_DOUBLE_EQ(doc->m_routes.GetAt(0)->GetTotalCollectionsCOD(), 22.34);
    EXPECT_TRUE(Contains(Data("Route_1234.xml"), "TotalCollectionsCOD=\"22.34\""));
}

TEST_F(SettlementTest, LastInvoiceOfTheStopSettlesTheStop)
{
    // With stop 18 visited and two stops in all, the route becomes settled.
    doc->m_currentRoute.SetTotalStops(2);
    StopAt(1).SetStatus(CStop::kVisited);
    const int completed = doc->m_routes.GetCompletedCount();
    ASSERT_EQ(Settle(4711), 2);
    EXPECT_EQ(doc->m_routes.GetCompletedCount(), completed);

    cash = Cash{.amount = "5", .initials = "AB"};
    EXPECT_EQ(Settle(4712), 1);
    EXPECT_EQ(CurrentStop().GetSettledInvoiceCount(), 2);
    EXPECT_EQ(doc->m_currentRoute.GetSettledStops(), 2u);
    EXPECT_EQ(doc->m_routes.GetAt(0)->GetSettledStops(), 2u);
    EXPECT_EQ(doc->m_routes.GetCompletedCount(), completed + 1);
    EXPECT_TRUE(frame->AreAllInvoicesSettled());
    // The charge invoice is counted with the charge collections.
    EXPECT_DOUBLE_EQ(doc->m_currentRoute.GetTotalCollectionsCharge(), 14.0);
    EXPECT_DOUBLE_EQ(doc->m_currentRoute.GetTotalCollectionsCOD(), 22.34);
    EXPECT_DOUBLE_EQ(CurrentStop().GetTotalCash(), 18.84);
}

TEST_F(SettlementTest, SignatureFlagDecidesWhetherInitialsAreNeeded)
{
    struct Case {
        char flag;
        const char* initials;
        int result;
    };
    for (const Case& c : {Case{'Y', "", -1}, Case{'X', "AB", -1}, Case{'Y', "AB", 2}, Case{'N', "", 2}}) {
        SCOPED_TRACE(std::string(1, c.flag) + " '" + c.initials + "'");
        TearDown();
        SetUp();
        CurrentStop().SetSignatureRequired(c.flag);
        cash = Cash{.amount = "12.34", .checkNumber = "123456", .initials = c.initials};
        EXPECT_EQ(SaveSettlement(), c.result);
        if (c.result < 0)
            ExpectNothingWritten();
        else
            EXPECT_TRUE(Contains(Data("Work/Inv_4711_1234.xml"), "STA=\"Settled\""));
    }
}

TEST_F(SettlementTest, CancelledCashDialogChangesNothing)
{
    for (char pickUp : {'Y', 'N'}) {
        SCOPED_TRACE(pickUp);
        TearDown();
        SetUp();
        // With 'N' the pick-up quantities would be taken over, but only
        // for a settlement that happens.
        doc->m_config.SetPDADelPickUp(pickUp);
        cash.reset();
        EXPECT_EQ(SaveSettlement(), -1);
        EXPECT_EQ(prompts, 1);
        ExpectNothingWritten();
        EXPECT_NE(doc->m_invoices.FindByNumber(4711)->GetSTA(), "Settled");
    }
}

TEST_F(SettlementTest, MissingPickUpQuantityStopsBeforeTheCashDialog)
{
    // Row R1 needs a pick-up quantity typed (its service is not 2).
    PutFile("KELXmlV2/Inv_4711_1234.xml", Replaced(Fixture("transactions/Inv_4711_12.xml"), "SER=\"2\"", "SER=\"1\""));
    doc->m_config.SetPDADelPickUp('N');
    DialogScript dialogs(&doc->m_language);
    dialogs.Expect("msgEnterPickQty", DialogAnswer::Ok);
    EXPECT_EQ(SaveSettlementAsked(dialogs), -1);
    EXPECT_EQ(prompts, 0);
    EXPECT_TRUE(dialogs.Failures().empty());
    ExpectNothingWritten();
}

TEST_F(SettlementTest, PickUpQuantitiesAreTakenOverWhenTheyCanBe)
{
    doc->m_config.SetPDADelPickUp('N');
    EXPECT_EQ(SaveSettlement(), 2);
    EXPECT_TRUE(Contains(Data("Work/Inv_4711_1234.xml"), "QTP=\"3\" PQ=\"3\""));
}

TEST_F(SettlementTest, RefusedSettlementsChangeNothing)
{
    struct Case {
        const char* name;
        void (*arrange)(CTMateDoc&);
    };
    const Case cases[] = {
        {"stop not arrived at", [](CTMateDoc& d) { d.GetCurrentStop()->SetArrivalTime("00:00"); }},
        {"no arrival time", [](CTMateDoc& d) { d.GetCurrentStop()->SetArrivalTime(""); }},
        {"revisited stop", [](CTMateDoc& d) { d.m_bStopReopened = true; }},
        {"invoice screen does not allow it", [](CTMateDoc& d) { d.m_bInvoiceOpen = false; }},
        {"no invoice chosen", [](CTMateDoc& d) { d.m_dCurrentInvoice = -1.0; }},
        {"no stop chosen", [](CTMateDoc& d) { d.m_nCurrentStop = -1; }},
        {"invoice not among the stop's", [](CTMateDoc& d) { d.m_invoices.DeleteAll(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        c.arrange(*doc);
        DialogScript dialogs(&doc->m_language);
        dialogs.Expect("msgTransNotAllowed", DialogAnswer::Ok);
        EXPECT_EQ(SaveSettlementAsked(dialogs), -1);
        EXPECT_EQ(prompts, 0);
        EXPECT_TRUE(dialogs.Failures().empty());
        doc->m_nCurrentStop = 0;
        ExpectNothingWritten();
    }
}

TEST_F(SettlementTest, SecondSettlementOfAnInvoiceIsRefused)
{
    ASSERT_EQ(SaveSettlement(), 2);
    const std::string route = Data("Route_1234.xml");
    const std::string invoice = Data("Work/Inv_4711_1234.xml");

    cash = Cash{.amount = "50", .checkNumber = "999999", .initials = "CD"};
    DialogScript dialogs(&doc->m_language);
    dialogs.Expect("msgTransNotAllowed", DialogAnswer::Ok);
    EXPECT_EQ(SaveSettlementAsked(dialogs), -1);
    EXPECT_TRUE(dialogs.Failures().empty());
    EXPECT_EQ(prompts, 1);
    EXPECT_EQ(CurrentStop().GetSettledInvoiceCount(), 1);
    EXPECT_DOUBLE_EQ(CurrentStop().GetTotalCash(), 13.84);
    EXPECT_EQ(Data("Route_1234.xml"), route);
    EXPECT_EQ(Data("Work/Inv_4711_1234.xml"), invoice);

    // Read back from its file too, the settled invoice stays refused.
    dialogs.Expect("msgTransNotAllowed", DialogAnswer::Ok);
    doc->m_invoice.SetNumber(-1);
    EXPECT_EQ(SaveSettlementAsked(dialogs), -1);
    EXPECT_EQ(prompts, 1);
}

// Rounding a finer amount to cents is the core settlement's (StopWorkTest);
// the dialog already takes no third decimal.
TEST_F(SettlementTest, AmountIsStoredInCentsAndTheCheckNumberIsMaskedInTheLog)
{
    doc->SetEnableDebugMode(1);
    cash = Cash{.amount = "12.3456", .checkNumber = "98765432", .initials = "AB"};
    ASSERT_EQ(SaveSettlement(), 2);
    EXPECT_TRUE(Contains(Data("Work/Inv_4711_1234.xml"), "COL=\"12.34\""));
    EXPECT_DOUBLE_EQ(doc->m_currentRoute.GetTotalCollectionsCOD(), 22.34);
    const std::string log = Data("Log/trekmate.log");
    EXPECT_TRUE(Contains(log, "check number: ****5432")) << log;
    EXPECT_FALSE(Contains(log, "98765432")) << log;
    doc->SetEnableDebugMode(0);
}

TEST_F(SettlementTest, TheProgramAsksTheCollectedCashDialog)
{
    CurrentStop().SetSignatureRequired('N');
    DialogScript dialogs(&doc->m_language);
    dialogs.Expect("CollectedCash", DialogAnswer::Ok,
                   CCollectedCashDlg::ScriptEntry({.amount = "12.34", .checkNumber = "123456"}));
    EXPECT_EQ(frame->SaveSettlement(), 2);
    EXPECT_TRUE(dialogs.Failures().empty());
    const std::string invoice = Data("Work/Inv_4711_1234.xml");
    EXPECT_TRUE(Contains(invoice, "COL=\"12.34\"")) << invoice;
    EXPECT_TRUE(Contains(invoice, "CHK=\"123456\"")) << invoice;

    dialogs.Expect("CollectedCash", DialogAnswer::Cancel);
    doc->m_dCurrentInvoice = 4712;
    EXPECT_EQ(frame->SaveSettlement(), -1);
    EXPECT_EQ(CurrentStop().GetSettledInvoiceCount(), 1);
}

