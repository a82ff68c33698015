// The invoice list of a stop and an invoice's rows, on the route-day
// fixture: route 502 (started), its stop 71 arrived at 10:50.
#include "RouteDayFixture.h"
#include "app/RealKeys.h"
#include "app/dialogs/CollectedCashDlg.h"
#include "app/providers/AppInvoiceProvider.h"

#include "app/document/ScreenIds.h"
#include "app/document/TMateDoc.h"
#include "app/frame/MainFrame.h"
#include "screens/delivery/DeliveryScreens.h"
#include "screens/delivery/InvDetailsView.h"
#include "screens/delivery/InvSelectView.h"
#include "screens/route/RouteChoice.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTreeWidget>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

// Runs the invoice list and the invoice's rows through the real frame, against XML files that each
// test writes into the data folder. A test puts its invoices on the current stop, opens the list
// screen, moves on by frame commands or by keys, and then reads both the widgets and the
// document's current invoice, line and lock state. Files, stop and configuration have to be set
// before the screen is opened, because the checks follow straight after it. The key tests add a
// fixed clock and a shown window, so that the time between two inputs is exact.
struct Invoice {
    std::string number;
    std::string status;
    std::string rows;
};

// The amounts agree with the header PutInvoices writes: 10.00 + 5.00 + 1.20 is its PAM of 16.20,
// and the -1.00 on row b is its TMA of 1.00, which leaves the PAY of 15.20. Change a row's amount
// and the header has to follow. Row c is the one that cannot be adjusted.
constexpr char kRows[] =
    R"(<IIS_ROW ID="a" N="1" T="2" C="TOW" DSC="Towel" SC="L" E="Y" DQ="10" PBQ="10" PR="1.0000" PA="10.00" />)"
    R"(<IIS_ROW ID="b" N="2" T="9" C="LOSS" E="Y" PA="5.00" AA="-1.00" ARC="R1" />)"
    R"(<IIS_ROW ID="c" N="3" T="18" E="Y" PA="1.20" />)";

class InvoiceScreensTest : public RouteDayFixture {
protected:

    // The order matters: the route is made current before its stop is picked, and the stop index
    // is set before Stop() is used, which dereferences the current stop.
    void SetUp() override
    {
        RouteDayFixture::SetUp();
        UseInvoiceConfig("Y");
        doc->m_nCurrentRoute = 1;
        route_choice::MakeCurrentRoute(*doc, *doc->m_routes.GetAt(1));
        doc->m_nCurrentStop = 0;
        Stop().SetArrivalTime("10:50");
        // Route 502 gets a copy of route 501's reasons under its own file name; the R1 of row b is
        // looked up there.
        PutFile("KELXmlV2/AdjReason_502.xml", Fixture("AdjReason_501.xml"));
        doc->m_adjReasons.Load("502");
    }

    // Also called again after SetUp to switch the permission, so the defaults are put back before
    // the new file is loaded.
    void UseInvoiceConfig(const std::string& allowAdjust)
    {
        PutFile("KELXmlV2/Config.xml", "<Config FileVersion=\"25.31\" SettlementActive=\"Y\" AllowInvoiceAdjust=\"" +
                                           allowAdjust + "\" PDADelPickUp=\"N\"/>");
        doc->m_config.SetDefaults();
        doc->m_config.Load();
    }

    CStop& Stop() { return *doc->GetCurrentStop(); }

    // Writes one file per invoice, all with the same amounts, and then replaces the stop's numbers
    // as a whole. The order of the vector is the order the tests expect in the list: the second
    // entry is row 1.
    void PutInvoices(const std::vector<Invoice>& invoices)
    {
        std::vector<std::string> numbers;
        for (const Invoice& invoice : invoices) {
            PutFile("KELXmlV2/Inv_" + invoice.number + "_502.xml",
                    "<Invoice ID=\"" + invoice.number + "\" COD=\"Y\" PAM=\"16.20\" TPL=\"0.00\" TMA=\"1.00\" "
                    "PAY=\"15.20\" DAT=\"20240106\" STA=\"" + invoice.status + "\"><INVS_ROWS>" + invoice.rows +
                        "</INVS_ROWS></Invoice>");
            numbers.push_back(invoice.number);
        }
        Stop().SetInvoiceNumbers(numbers);
    }

    QTreeWidget& List(int id) { return *Find<QTreeWidget>(id); }
    // Gives -1 when no row is current, so a test can tell that from row 0.
    int SelectedRow(int id)
    {
        QTreeWidget& list = List(id);
        return list.currentItem() ? list.indexOfTopLevelItem(list.currentItem()) : -1;
    }
    // The row has to exist: topLevelItem() returns null past the end, and it is dereferenced here.
    std::string Cell(int id, int row, int column)
    {
        return List(id).topLevelItem(row)->text(column).toStdString();
    }
};

TEST_F(InvoiceScreensTest, TheFirstOpenInvoiceIsChosen)
{
    // `row` is the expected selection, 0 when no invoice qualifies. `locked` and `settle` are
    // separate answers: without the adjustment permission the invoice is locked, yet it may still
    // be settled.
    const struct {
        const char* name;
        std::vector<std::string> statuses;
        std::string arrival;
        std::string allowAdjust;
        int row;
        bool locked;
        bool settle;
    } cases[] = {
        {"settled, open, open", {"Settled", "", ""}, "10:50", "Y", 1, false, true},
        {"all settled", {"Settled", "Settled"}, "10:50", "Y", 0, true, false},
        {"stop not arrived", {"", ""}, "00:00", "Y", 0, true, false},
        {"no adjustment allowed", {"", ""}, "10:50", "N", 0, true, true},
    };
    // Each case has numbers of its own: the list keeps what it read for the
    // same numbers.
    int first = 880101;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The first case uses 880111 to 880113, the next starts at 880121. A step of 10 keeps the
        // cases apart as long as none has more than ten invoices.
        first += 10;
        std::vector<Invoice> invoices;
        for (std::size_t i = 0; i < c.statuses.size(); ++i)
            invoices.push_back({std::to_string(first + static_cast<int>(i)), c.statuses[i], ""});
        PutInvoices(invoices);
        Stop().SetArrivalTime(c.arrival);
        UseInvoiceConfig(c.allowAdjust);
        ASSERT_TRUE(frame->OpenScreen(ScreenClass::InvSelectView));
        EXPECT_EQ(SelectedRow(1113), c.row);
        // In the first case row 1 is chosen, so the current invoice is 880111 + 1 = 880112.
        EXPECT_EQ(doc->m_dCurrentInvoice, first + c.row);
        EXPECT_EQ(doc->m_bInvoiceLocked, c.locked);
        EXPECT_EQ(doc->m_bInvoiceOpen, c.settle);
        EXPECT_EQ(Cell(1113, 0, 1), "COD");
        EXPECT_EQ(Cell(1113, 0, 2), "16.20");
        // Looking at the first and last status is enough for these cases; one with an open invoice
        // only in the middle would need the whole list checked.
        const bool allSettled = c.statuses.front() == "Settled" && c.statuses.back() == "Settled";
        EXPECT_EQ(Find<CImageButton>(1257)->GetCurrentIcon().id, allSettled ? 539 : 545)
            << "the magnifying glass only when nothing is open";
        FlushDeletes();
    }
}

TEST_F(InvoiceScreensTest, AnEmptyListLeavesNoInvoiceOfAnotherStopCurrent)
{
    // Leftovers of another stop, set on purpose: opening the empty list has to replace both
    // values.
    doc->m_dCurrentInvoice = 990001;
    doc->m_bInvoiceOpen = true;
    Stop().SetInvoiceNumbers({});
    ASSERT_TRUE(frame->OpenScreen(ScreenClass::InvSelectView));
    EXPECT_EQ(doc->m_dCurrentInvoice, -1);
    EXPECT_FALSE(doc->m_bInvoiceOpen);
    EXPECT_TRUE(doc->m_bInvoiceLocked);
    EXPECT_FALSE(Enabled(1257));

    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(&List(1113), &enter);
    // No dialog is expected here, so one that came up would be reported as a failure.
    DialogScript dialogs(&doc->m_language);
    frame->SwitchView(cmd::kNext);
    EXPECT_TRUE(dialogs.Failures().empty()) << "nothing to settle, nothing asked";
    // Settling the leftover invoice would have left this working copy.
    EXPECT_FALSE(HostExists("KELXmlV2/Work/Inv_990001_502.xml"));
}

TEST_F(InvoiceScreensTest, DetailsShowTheRowsTheirColoursAndTheTotals)
{
    PutInvoices({{"880101", "", kRows}});
    ASSERT_TRUE(frame->OpenScreen(ScreenClass::InvSelectView));
    frame->SwitchView(cmd::kSettlement);
    ASSERT_NE(dynamic_cast<CInvDetailsView*>(frame->GetActiveView()), nullptr);
    EXPECT_EQ(TextOf(1066), "15.20");
    EXPECT_EQ(TextOf(1065), "16.20");
    // The header holds the deduction as a positive TMA of 1.00; the screen shows it with a minus
    // sign.
    EXPECT_EQ(TextOf(1063), "-1.00");
    ASSERT_EQ(List(1057).topLevelItemCount(), 3);
    // Description and size are joined: DSC "Towel" and SC "L".
    EXPECT_EQ(Cell(1057, 0, 3), "Towel L");
    EXPECT_EQ(Cell(1057, 1, 2), "Loss Charge");
    // Row b's amount after its adjustment: 5.00 - 1.00.
    EXPECT_EQ(Cell(1057, 1, 6), "4.00");
    EXPECT_EQ(Cell(1057, 1, 8), "Customer closed");
    EXPECT_EQ(List(1057).topLevelItem(1)->foreground(0).color(), QColor(255, 127, 38));
    EXPECT_EQ(SelectedRow(1057), 0);
    EXPECT_EQ(doc->m_nInvoiceLine, 0);
    EXPECT_TRUE(Enabled(1131)) << "an open invoice may be settled";
    EXPECT_TRUE(Enabled(1132));

    // The tax row cannot be adjusted.
    PassTime(1000);
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    // From row 0, two Downs lead to row 2, the T="18" row.
    QApplication::sendEvent(&List(1057), &down);
    QApplication::sendEvent(&List(1057), &down);
    EXPECT_EQ(doc->m_nInvoiceLine, 2);
    EXPECT_FALSE(ActionEnabled(screen::kInvDetails, 1));
}

TEST_F(InvoiceScreensTest, ARevisitedStopOrAnInvoiceWithoutRowsOffersNoAdjustment)
{
    PutInvoices({{"880101", "", ""}});
    ASSERT_TRUE(frame->OpenScreen(ScreenClass::InvSelectView));
    frame->SwitchView(cmd::kSettlement);
    EXPECT_EQ(doc->m_nInvoiceLine, -1);
    EXPECT_FALSE(ActionEnabled(screen::kInvDetails, 1));
    // With the line at -1 the command itself must be refused too, not just its button disabled.
    frame->SwitchView(cmd::kAdjustLine);
    EXPECT_NE(dynamic_cast<CInvDetailsView*>(frame->GetActiveView()), nullptr) << "no line to adjust";

    // A new number, because the list keeps what it read for the same numbers. The rows are those
    // for which the details test finds both buttons enabled, so here only the reopened stop can
    // disable them.
    PutInvoices({{"880102", "", kRows}});
    doc->m_bStopReopened = true;
    ASSERT_TRUE(frame->OpenScreen(ScreenClass::InvSelectView));
    frame->SwitchView(cmd::kSettlement);
    EXPECT_FALSE(Enabled(1131));
    EXPECT_FALSE(Enabled(1132));
}


// ---- Every key and tap acts once ---------------------------------------------
// On a stop paid in cash on delivery that needs no signature, the invoice
// list's Enter opens the invoice, and the invoice's OK (its button, or
// Enter) opens the collected cash dialog. A second key or tap within the key
// interval after the invoice or the dialog came does not act on it: it opens
// no dialog and presses no OK of the dialog, so nothing is settled with
// the amount the driver did not count. One after the interval acts. Keys and
// taps through the window system.
class InvoiceKeysTest : public InvoiceScreensTest {
protected:
    void SetUp() override
    {
        InvoiceScreensTest::SetUp();
        // Fixed time makes the gaps between inputs exact, however slowly the test runs.
        Clock::SetFixed(QDateTime(QDate(2024, 1, 6), QTime(11, 0)), 100000);
        frame->Providers().Install<InvoiceProvider>(std::make_shared<CAppInvoiceProvider>(*frame));
        Stop().SetSignatureRequired('N');
        frame->show();
    }
    void TearDown() override
    {
        // The clock is shared by the whole process, so a fixed time left behind would reach the
        // tests that follow.
        Clock::UseSystem();
        InvoiceScreensTest::TearDown();
    }
    // Every round uses invoice 880101 again, so all traces of the round before have to go: the
    // working copy, which may say settled, the loaded invoices and the current one. The pause at
    // the end keeps the next key clear of the opening.
    void OpenList()
    {
        PutInvoices({{"880101", "", kRows}});
        std::filesystem::remove(Host("KELXmlV2/Work/Inv_880101_502.xml"));
        doc->m_invoices.DeleteAll();
        doc->m_invoice.SetNumber(-1);
        ASSERT_TRUE(frame->OpenScreen(ScreenClass::InvSelectView));
        FocusControl(*frame, 1113);
        PassTime(1000);
    }
    // PutInvoices writes 880101 with an empty status and into the data folder, so this text in
    // Work can only come from settling.
    bool Settled() const
    {
        return FileBytes("KELXmlV2/Work/Inv_880101_502.xml").find("STA=\"Settled\"") != std::string::npos;
    }
};

TEST_F(InvoiceKeysTest, ASecondEnterRightAfterTheInvoiceCameOpensNoCashDialog)
{
    for (const SecondInput& second : kSecondInputs) {
        SCOPED_TRACE(std::to_string(second.sinceMs) + " ms after");
        OpenList();
        DialogScript dialogs(&doc->m_language);
        // A dialog is scripted only for an input that should act. In the other rounds any dialog
        // counts as a failure.
        if (second.acts)
            dialogs.Expect(CCollectedCashDlg::kSeamKey, DialogAnswer::Cancel);
        KeyIntoWindow(*frame, Qt::Key_Return);
        FlushDeletes();
        ASSERT_EQ(ShownScreen(*frame), "CInvDetailsView");
        KeyIntoWindow(*frame, Qt::Key_Return, second.sinceMs);
        FlushDeletes();
        EXPECT_EQ(dialogs.ShownDialogs().size(), second.acts ? 1u : 0u);
        EXPECT_TRUE(dialogs.Failures().empty());
        EXPECT_FALSE(Settled());
    }
}

TEST_F(InvoiceKeysTest, ADoubleTapOrTwoEntersOnTheInvoicesOkDoNotPressTheCashDialogsOk)
{
    // `first` opens the dialog from the invoice screen; `second` runs while that dialog is open
    // and gets it as its argument.
    struct Input {
        const char* what;
        std::function<void()> first;
        // In the dialog the first input opened, `sinceMs` later.
        std::function<void(QDialog&, std::int64_t sinceMs)> second;
    };
    const Input inputs[] = {
        {"a double tap on OK", [this] { TapInWindow(*Find<QWidget>(1131)); },
         // The second tap falls on the dialog's OK, which opened under it.
         [](QDialog& open, std::int64_t sinceMs) {
             TapInWindow(*open.findChild<QWidget*>(QStringLiteral("c%1").arg(IDOK)), sinceMs);
         }},
        {"two Enters", [this] { KeyIntoWindow(*frame, Qt::Key_Return); },
         [](QDialog& open, std::int64_t sinceMs) { KeyIntoWindow(open, Qt::Key_Return, sinceMs); }},
    };
    for (const Input& input : inputs) {
        for (const SecondInput& second : kSecondInputs) {
            SCOPED_TRACE(std::string(input.what) + ", " + std::to_string(second.sinceMs) + " ms apart");
            OpenList();
            KeyIntoWindow(*frame, Qt::Key_Return);
            FlushDeletes();
            ASSERT_EQ(ShownScreen(*frame), "CInvDetailsView");
            DialogScript dialogs(&doc->m_language);
            // Left open by a second input that does not act: the driver
            // cancels it.
            dialogs.Expect(CCollectedCashDlg::kSeamKey, DialogAnswer::Cancel,
                           [&](QDialog& open) { input.second(open, second.sinceMs); });
            // The script has to be in place before this, since the input opens the dialog and the
            // second input is sent from its handler.
            input.first();
            FlushDeletes();
            EXPECT_TRUE(dialogs.Failures().empty());
            // A second input that acts presses the dialog's OK and settles the invoice; otherwise
            // the scripted Cancel closes the dialog and the invoice stays open.
            EXPECT_EQ(Settled(), second.acts);
        }
    }
}

}  // namespace

// Enter and Right open the chosen invoice wherever the focus is, however
// quick; Escape is the frame's Back, after the key interval.
TEST_F(InvoiceScreensTest, EnterAndRightOpenTheInvoiceEscapeIsTheFramesBack)
{
    Clock::SetFixed(QDateTime(QDate(2024, 1, 6), QTime(11, 0)), 100000);
    PutInvoices({{"880101", "", kRows}});
    // Each row gives the key, the control with the focus, the milliseconds since the key before
    // and the screen expected afterwards. Escape after 100 ms stays on the list, after 1000 ms it
    // goes back.
    const KeyRow rows[] = {
        {"Enter", Qt::Key_Return, 1113, 1000, "CInvDetailsView"},
        {"a quick Enter", Qt::Key_Return, 1113, 100, "CInvDetailsView"},
        {"a quick Right", Qt::Key_Right, 1113, 100, "CInvDetailsView"},
        {"a quick Escape", Qt::Key_Escape, 1113, 100, "CInvSelectView"},
        {"Escape", Qt::Key_Escape, 1113, 1000, "CStopActionsView"},
    };
    for (const KeyRow& row : rows) {
        SCOPED_TRACE(row.what);
        ASSERT_TRUE(frame->OpenScreen(ScreenClass::InvSelectView));
        // The key before, which the frame timed, after a look at the screen.
        PassTime(1000);
        // Sets the moment from which the row's milliseconds count; without it a quick Escape would
        // have no earlier key to be too close to.
        frame->CheckKeyInterval();
        PressRow(*frame, row);
        EXPECT_EQ(ShownScreen(*frame), row.shownAfter);
        FlushDeletes();
        Clock::Advance(1000);
    }
}
