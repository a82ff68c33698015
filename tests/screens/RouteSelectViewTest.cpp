/*
 * Drives the route selection screen against two fixture routes, 501 (not started, checks open) and
 * 502 (started, every stop visited), and checks what it lists, enables, opens and saves. A test
 * first puts its files and configuration in place, then opens the screen, picks a route and acts
 * through a click, a key or a frame command. Results are read back from the widgets, from the
 * route list and current route in the document, and from the bytes of the files on the device.
 * Questions to the driver run through a DialogScript, whose expected answers are queued before the
 * action that raises them.
 */
#include "screens/RouteDayFixture.h"
#include "screens/route/RouteSelectView.h"

#include "app/WindowInput.h"
#include "platform/FaultInjection.h"
#include "support/WriteFailureTold.h"

#include <QApplication>
#include <QDialog>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Widget ids of the route buttons. RouteButtons() pairs them by position with action items 0 to 3,
// so the order there matters and not the numbers.
constexpr int kStart = 1026;
constexpr int kStopOrder = 1041;
constexpr int kPreparation = 1042;
constexpr int kEnd = 1048;

class RouteSelectViewTest : public RouteDayFixture {
protected:
    // The assertion ends only this helper, not the test that called it.
    void OpenSelection()
    {
        ShowScreen(ScreenClass::RouteSelectView);
        ASSERT_EQ(Shown(), "CRouteSelectView");
    }
    // Precondition: the route selection is the active view. For another screen the cast gives
    // null, which is dereferenced at once, so call it anew after a screen change instead of
    // keeping the reference.
    CRouteSelectView& View() const { return *dynamic_cast<CRouteSelectView*>(frame->GetActiveView()); }
    // Row and column count from 0, and the row must exist, since topLevelItem() returns null
    // beyond the end of the list.
    std::string Cell(int row, int column) const
    {
        return View().GetRouteList()->topLevelItem(row)->text(column).toStdString();
    }
    // Start, stop order, preparation, end: buttons and their action items.
    std::vector<bool> RouteButtons() const
    {
        std::vector<bool> states;
        const int ids[] = {kStart, kStopOrder, kPreparation, kEnd};
        for (int item = 0; item < 4; ++item) {
            // Each call also checks that a button and its action item agree, so a test that
            // compares only the returned states covers the menu as well.
            EXPECT_EQ(Enabled(ids[item]), ActionEnabled(screen::kRouteSelect, item)) << ids[item];
            states.push_back(Enabled(ids[item]));
        }
        return states;
    }
    // insert() replaces the selection and passes through the field's validation as typing does,
    // which setText() would skip. The amount is only typed here; the tests look for it in the
    // route and its file after LeaveVoucher().
    void TypeVoucher(const QString& text)
    {
        auto* edit = Find<QLineEdit>(1027);
        edit->setFocus();
        edit->selectAll();
        edit->insert(text);
    }
    // The offscreen window is never active, so the focus change is sent.
    void LeaveVoucher()
    {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(Find<QLineEdit>(1027), &out);
    }
};

TEST_F(RouteSelectViewTest, ListsEveryRouteAndPicksTheFirst)
{
    OpenSelection();
    ASSERT_EQ(View().GetRouteList()->topLevelItemCount(), 2);
    EXPECT_EQ(Cell(0, 1), "Friday");
    EXPECT_EQ(Cell(0, 2), "1");
    EXPECT_EQ(Cell(0, 3), "2-2");
    EXPECT_EQ(Cell(1, 2), "2");
    EXPECT_EQ(Cell(1, 3), "Completed");
    // Nothing was picked by the test: opening the screen alone chooses row 0 and loads that route
    // and its safety checks.
    EXPECT_EQ(doc->m_nCurrentRoute, 0);
    EXPECT_EQ(doc->m_currentRoute.GetRouteIDText(), "501");
    EXPECT_EQ(doc->m_safetyChecks.GetLoadedRouteId(), "501");
    EXPECT_FALSE(doc->m_bSafetyDone);
    EXPECT_EQ(TextOf(1007), "Route Selection");
    EXPECT_EQ(TextOf(1477), "TR-1 Van");
    EXPECT_EQ(TextOf(1482), "2");
    EXPECT_EQ(TextOf(1483), "In Progress");
    EXPECT_EQ(TextOf(1486), "2");
    // The settlement test reads a total from this widget; under the fixture's own configuration it
    // is hidden.
    EXPECT_TRUE(Find<QWidget>(1028)->isHidden());
}

// A route end cut off by a crash after its record was written: choosing
// the route finishes it from the record, so it cannot be ended twice.
TEST_F(RouteSelectViewTest, ARouteEndCutOffByACrashIsFinishedWhenTheRouteIsChosen)
{
    const std::string record =
        "<Transactions><Transaction  ID=\"2\" RouteID=\"502\" EndTime=\"17:05\" EndMileage=\"12748\" "
        "VoucherAmount=\"0.00\" SafetyRemarks=\"\" /></Transactions>";
    // The record is on the device before the screen opens, while the route file still has no end.
    // Picking row 1 then carries the mileage over: 12748 in the record becomes 12748 in the list
    // entry and "12748.0" in the route file.
    PutFile("KELXmlV2/Export/RouteTransaction_502.xml", record);
    OpenSelection();
    View().SelectRouteAt(1);
    EXPECT_EQ(RouteButtons(), (std::vector<bool>{false, false, false, false}));
    EXPECT_DOUBLE_EQ(doc->m_routes.GetAt(1)->GetEndMileage(), 12748);
    const std::string route = FileBytes("KELXmlV2/Route_502.xml");
    EXPECT_NE(route.find("EndTime=\"17:05\" StartMileage="), std::string::npos) << route;
    EXPECT_NE(route.find("EndMileage=\"12748.0\""), std::string::npos) << route;
    // The record is the source of the repair, so it must come out byte for byte the same.
    EXPECT_EQ(FileBytes("KELXmlV2/Export/RouteTransaction_502.xml"), record) << "not written again";
}

TEST_F(RouteSelectViewTest, ButtonsFollowTheStateOfThePickedRoute)
{
    OpenSelection();
    // New route with open checks.
    EXPECT_EQ(RouteButtons(), (std::vector<bool>{true, true, true, false}));
    // Started, every stop visited, not ended: it can be ended.
    View().SelectRouteAt(1);
    EXPECT_TRUE(doc->m_bSafetyDone);
    EXPECT_EQ(TextOf(1483), "Completed");
    EXPECT_EQ(RouteButtons(), (std::vector<bool>{true, true, true, true}));
    EXPECT_TRUE(CommandEnabled(cmd::kEndRoute));
    // Ended: nothing but Back.
    doc->m_routes.GetAt(1)->SetEndMileage(12400);
    // The mileage was changed in the list entry only, so the row is picked again to have the
    // buttons worked out anew. This holds even though row 1 is already the current one.
    View().SelectRouteAt(1);
    EXPECT_EQ(RouteButtons(), (std::vector<bool>{false, false, false, false}));
    EXPECT_FALSE(CommandEnabled(cmd::kEndRoute));
    // A new route again.
    View().SelectRouteAt(0);
    EXPECT_EQ(RouteButtons(), (std::vector<bool>{true, true, true, false}));
}

// Next is Start Route for an ended route too, which is only looked at:
// Enter and Right open its stop list, where no stop can be chosen.
TEST_F(RouteSelectViewTest, EnterAndRightOpenAnEndedRouteToLookAtKeys)
{
    std::string ended = Fixture("Route_502.xml");
    // The 14 characters replaced are exactly EndMileage="0". The fixture must contain that text,
    // as replace() throws when find() comes back with npos.
    ended.replace(ended.find("EndMileage=\"0\""), 14, "EndMileage=\"12400\"");
    PutFile("KELXmlV2/Route_502.xml", ended);
    doc->m_routes.Load();
    // The first key leaves the selection, so each key starts from a newly opened screen and picks
    // the ended route again.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Right}) {
        SCOPED_TRACE(key == Qt::Key_Return ? "Enter" : "Right");
        OpenSelection();
        QTreeWidget& list = *View().GetRouteList();
        TapAt(*list.viewport(), list.visualItemRect(list.topLevelItem(1)).center(), 1000);
        ASSERT_EQ(doc->m_nCurrentRoute, 1);
        ASSERT_EQ(RouteButtons(), (std::vector<bool>{false, false, false, false}));
        // No answer is queued: an ended route must open without a question, and one that appeared
        // would be listed in ShownDialogs().
        DialogScript dialogs(&doc->m_language);
        KeyIntoWindow(*frame, key);
        FlushDeletes();
        EXPECT_TRUE(dialogs.ShownDialogs().empty());
        EXPECT_EQ(Shown(), "CStopSelectView");
        EXPECT_FALSE(ActionEnabled(screen::kStopSelect, 0)) << "no stop of an ended route is chosen";
    }
}

TEST_F(RouteSelectViewTest, PreparationNeedsSafetyChecks)
{
    std::filesystem::remove(Host("KELXmlV2/Safety_501.xml"));
    OpenSelection();
    EXPECT_FALSE(Enabled(kPreparation));
    // Without a safety file no check is left open, so the flag reads done although there is
    // nothing to prepare.
    EXPECT_TRUE(doc->m_bSafetyDone);
}

TEST_F(RouteSelectViewTest, RouteStateAnswers)
{
    OpenSelection();
    // started is the expected answer to TestRouteState(doc, true), cannotEnd the one to
    // TestRouteState(doc, false). The second is a negative: true means the route may not be ended.
    struct Case {
        const char* what;
        const char* startTime;
        double endMileage;
        int openStopStatus;
        bool started;
        bool cannotEnd;
    };
    // Ending needs a start time other than empty or "00:00", an end mileage of 0 and no stop with
    // status 0. With "07:30", 0 and status 1 the route can be ended; the same route with end
    // mileage 100 cannot.
    const Case cases[] = {
        {"never started", "00:00", 0, 0, false, true},
        {"no start time", "", 0, 0, false, true},
        {"started, a stop open", "07:30", 0, 0, true, true},
        {"started, every stop done", "07:30", 0, 1, true, false},
        {"started, undelivered", "07:30", 0, 2, true, false},
        {"ended", "07:30", 100, 1, true, true},
    };
    for (const Case& c : cases) {
        View().SelectRouteAt(0);
        CRouteHeader& entry = *doc->m_routes.GetAt(0);
        entry.SetStartTime(c.startTime);
        entry.SetEndMileage(c.endMileage);
        // Start time and end mileage go into the list entry, the status into the stops of the
        // current route, so both must belong to row 0. The stops all get the same status.
        for (const auto& stop : doc->m_currentRoute.GetStops())
            stop->SetStatus(c.openStopStatus);
        EXPECT_EQ(CRouteSelectView::TestRouteState(*doc, true), c.started) << c.what;
        EXPECT_EQ(CRouteSelectView::TestRouteState(*doc, false), c.cannotEnd) << c.what;
    }
}

TEST_F(RouteSelectViewTest, StartRouteOnANewRouteOffersTheCheckAndYesOpensIt)
{
    OpenSelection();
    DialogScript dialogs(&doc->m_language);
    dialogs.Expect("msgSafetyPerform", DialogAnswer::Yes);
    // A value other than -1, so that the check below proves that starting a route resets it.
    doc->m_nPrevStop = 3;
    Click(kStart);
    FlushDeletes();
    EXPECT_TRUE(dialogs.Failures().empty());
    EXPECT_EQ(Shown(), "CSafetyView");
    EXPECT_FALSE(frame->m_bRouteChosen);
    EXPECT_EQ(doc->m_nPrevStop, -1);
    ASSERT_EQ(dialogs.ShownDialogs().size(), 1U);
    EXPECT_EQ(dialogs.ShownDialogs()[0].caption, "Confirm Check");
}

TEST_F(RouteSelectViewTest, StartRouteOnANewRouteWithNoGoesToTheRouteStart)
{
    OpenSelection();
    DialogScript dialogs(&doc->m_language);
    dialogs.Expect("msgSafetyPerform", DialogAnswer::No);
    Click(kStart);
    FlushDeletes();
    EXPECT_TRUE(dialogs.Failures().empty());
    // The route has no start time yet, so declining the check leads to the start screen and not to
    // the stop list.
    EXPECT_EQ(Shown(), "CRouteStartView");
    EXPECT_FALSE(frame->m_bRouteChosen);
}

// Route 502 is started and its check answered; route 501 has open checks.
// The question is about the route the driver picked.
TEST_F(RouteSelectViewTest, SafetyQuestionIsAboutThePickedRoute)
{
    OpenSelection();
    // Opening the screen loaded the open checks of 501. Picking 502 must replace them, or the
    // click would raise the question for the wrong route.
    View().SelectRouteAt(1);
    DialogScript dialogs(&doc->m_language);
    Click(kStart);
    FlushDeletes();
    EXPECT_TRUE(dialogs.ShownDialogs().empty());
    EXPECT_EQ(Shown(), "CStopSelectView");
    EXPECT_EQ(doc->m_safetyChecks.GetLoadedRouteId(), "502");
    EXPECT_TRUE(doc->m_bSafetyDone);
    EXPECT_FALSE(frame->m_bRouteChosen);
}

TEST_F(RouteSelectViewTest, StartedRouteWithOpenChecksIsAskedOnlyWhenStartWasTapped)
{
    // Replaces the answered checks of 502 with a single one that has both marks at "N", which
    // leaves it open on a route already started.
    PutFile("KELXmlV2/Safety_502.xml",
            "<SafetyChecks RouteID=\"502\"><SafCk  Code=\"BRK\" Des=\"Brakes\" Ok=\"N\" NM=\"N\" /></SafetyChecks>");
    OpenSelection();
    View().SelectRouteAt(1);
    {
        // Next: a started route goes straight to its stops.
        DialogScript dialogs(&doc->m_language);
        frame->SwitchView(cmd::kNext);
        FlushDeletes();
        EXPECT_TRUE(dialogs.ShownDialogs().empty());
        EXPECT_EQ(Shown(), "CStopSelectView");
    }
    // Next has left the selection, so it is shown again. The first script has ended with its block
    // before the second one takes over.
    ShowScreen(ScreenClass::RouteSelectView);
    DialogScript dialogs(&doc->m_language);
    dialogs.Expect("msgSafetyPerform", DialogAnswer::No);
    Click(kStart);
    FlushDeletes();
    EXPECT_TRUE(dialogs.Failures().empty());
    // Declining leads to the stop list here, since the route already has its start.
    EXPECT_EQ(Shown(), "CStopSelectView");
}

TEST_F(RouteSelectViewTest, NextOnANewRouteAsksTooAndTheStopActionsScreenNeverSeesANewRoute)
{
    OpenSelection();
    {
        DialogScript dialogs(&doc->m_language);
        dialogs.Expect("msgSafetyPerform", DialogAnswer::No);
        frame->SwitchView(cmd::kNext);
        FlushDeletes();
        EXPECT_TRUE(dialogs.Failures().empty());
        EXPECT_EQ(Shown(), "CRouteStartView");
    }
    // Route 501 is still not started, since the start screen was opened but not confirmed. The
    // answer is false only because of the screen set here.
    frame->m_nCurrentScreen = screen::kStopActions;
    EXPECT_FALSE(frame->IsSelectedRouteNew());
}

TEST_F(RouteSelectViewTest, DataExchangeOffersTheCheckOnlyWhileARouteIsChosen)
{
    OpenSelection();
    // Without the chosen flag the command neither asks nor leaves the selection.
    frame->SwitchView(cmd::kDataExchange);
    FlushDeletes();
    EXPECT_EQ(Shown(), "CRouteSelectView");

    frame->m_bRouteChosen = true;
    DialogScript dialogs(&doc->m_language);
    dialogs.Expect("msgSafetyPerform", DialogAnswer::Yes);
    frame->SwitchView(cmd::kDataExchange);
    FlushDeletes();
    EXPECT_TRUE(dialogs.Failures().empty());
    EXPECT_EQ(Shown(), "CSafetyView");
    // The flag is used up by the command, so it does not carry over to a later one.
    EXPECT_FALSE(frame->m_bRouteChosen);
}

// A stop order changed on the route selection of a route not yet started
// is saved each time, also after an earlier visit of the stop order screen
// that was saved or left by Back.
TEST_F(RouteSelectViewTest, TheStopOrderIsSavedOnEveryVisitBeforeTheStartKeys)
{
    // Each visit moves the first stop down once, starting from "61 62". Saved twice, the order
    // goes to "62 61" and back to "61 62"; when the first visit is left by Escape its change is
    // dropped, so the second one gives "62 61".
    const struct {
        const char* what;
        const char* mode;  // StopOrderChange
        Qt::Key firstLeave;  // Enter saves, Escape goes back
        const char* orderAfterFirst;
        const char* orderAfterSecond;
    } cases[] = {
        {"saved, then saved again", "1", Qt::Key_Return, "62 61", "61 62"},
        {"left by Back, then saved", "1", Qt::Key_Escape, "61 62", "62 61"},
        {"saved with records, then saved again", "2", Qt::Key_Return, "62 61", "61 62"},
        {"left by Back with records, then saved", "2", Qt::Key_Escape, "61 62", "62 61"},
    };
    const std::string stopFile = "KELXmlV2/Stop_501.xml";
    const std::string original = FileBytes(stopFile);
    // Reads the stop ids in file order, joined by blanks, as in "61 62". The 10 is the length of
    // the searched text up to and including the opening quote, so the id runs from there to the
    // next quote.
    const auto order = [&] {
        const std::string bytes = FileBytes(stopFile);
        std::string ids;
        for (std::size_t at = bytes.find("<Stop ID=\""); at != std::string::npos; at = bytes.find("<Stop ID=\"", at + 1))
            ids += (ids.empty() ? "" : " ") + bytes.substr(at + 10, bytes.find('"', at + 10) - at - 10);
        return ids;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Some cases end with the stops swapped, so the file and the records are reset before
        // each. Removing a transaction file that does not exist is no error.
        PutFile(stopFile, original);
        std::filesystem::remove(Host("KELXmlV2/Work/StopTransaction_501.xml"));
        UseConfig(c.mode, "N");
        OpenSelection();
        View().SelectRouteAt(0);
        const bool records = std::string(c.mode) == "2";
        for (int visit = 0; visit < 2; ++visit) {
            // Only the first visit varies; the second is left with Enter in each case and must
            // save.
            const Qt::Key leave = visit == 0 ? c.firstLeave : Qt::Key_Return;
            TapInWindow(*Find<QWidget>(kStopOrder));
            FlushDeletes();
            ASSERT_EQ(Shown(), "CStopChangeOrderView");
            TapInWindow(*Find<QWidget>(1587));  // Down: the first stop becomes the second
            DialogScript dialogs(&doc->m_language);
            // Mode "2" asks on both ways out. Yes confirms the save after Enter, and after Escape
            // it confirms leaving without one.
            if (records)
                dialogs.Expect(leave == Qt::Key_Return ? "msgStopOrderChange" : "msgBackSaveWhenClose1",
                               DialogAnswer::Yes);
            KeyIntoWindow(*frame, leave);
            FlushDeletes();
            EXPECT_TRUE(dialogs.Failures().empty());
            EXPECT_EQ(Shown(), "CRouteSelectView");
            EXPECT_EQ(order(), visit == 0 ? c.orderAfterFirst : c.orderAfterSecond) << "visit " << visit + 1;
        }
        if (records) {
            EXPECT_NE(FileBytes("KELXmlV2/Work/StopTransaction_501.xml").find("ID=\"6\""), std::string::npos);
        }
    }
}

TEST_F(RouteSelectViewTest, WithoutStopOrderChangeTheButtonAndItsActionAreGone)
{
    UseConfig("0", "N");
    OpenSelection();
    EXPECT_TRUE(Find<QWidget>(kStopOrder)->isHidden());
    // The action is taken out of the list, not just disabled, so three commands remain.
    EXPECT_EQ(ActionCommands(), (std::vector<int>{cmd::kStartRoute, cmd::kPreparation, cmd::kEndRoute}));
}

TEST_F(RouteSelectViewTest, SettlementShowsTheTotalsAndTheVoucherChangesTheDeposit)
{
    UseConfig("1", "Y");
    OpenSelection();
    EXPECT_TRUE(Find<QWidget>(1474)->isHidden());
    EXPECT_EQ(TextOf(1028), "100.50");
    EXPECT_EQ(TextOf(1030), "-2.00");
    EXPECT_EQ(TextOf(1043), "-2.00");
    EXPECT_EQ(TextOf(1047), "19.00");
    // The deposit is the total less the voucher: 19.00 - 3.00 = 16.00, and with the voucher at
    // 12.50 it becomes 6.50.
    EXPECT_EQ(TextOf(1045), "16.00");
    EXPECT_EQ(Find<QLineEdit>(1027)->text().toStdString(), "3.00");

    TypeVoucher(QStringLiteral("12.5"));
    LeaveVoucher();
    // Leaving the field also rewrites the text with two decimals, 12.5 as 12.50.
    EXPECT_EQ(Find<QLineEdit>(1027)->text().toStdString(), "12.50");
    EXPECT_EQ(TextOf(1045), "6.50");
    EXPECT_DOUBLE_EQ(doc->m_routes.GetAt(0)->GetVoucherAmount(), 12.5);
    EXPECT_NE(FileBytes("KELXmlV2/Route_501.xml").find("VoucherAmount=\"12.50\""), std::string::npos);
}

// The voucher shown is typed over after a tap, key by key, with the
// decimal comma or the point; leaving the field stores what was typed.
TEST_F(RouteSelectViewTest, AVoucherTypedWithACommaOrAPointAfterATapKeys)
{
    const struct {
        const char* typed;
        double stored;
        const char* onFile;
    } cases[] = {
        {"12,5", 12.5, "VoucherAmount=\"12.50\""},
        {"7.25", 7.25, "VoucherAmount=\"7.25\""},
        {"4,75", 4.75, "VoucherAmount=\"4.75\""},
    };
    UseConfig("1", "Y");
    // The tap and keys go through the window, so it is made active for the field to take the
    // focus.
    QApplication::setActiveWindow(frame.get());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // The amount saved by the previous case is still stored. The amounts differ from case to
        // case, so none can pass on an earlier one.
        OpenSelection();
        auto* voucher = Find<QLineEdit>(1027);
        TapField(*voucher);
        TypeIntoWindow(*voucher, c.typed);
        LeaveVoucher();
        EXPECT_DOUBLE_EQ(doc->m_routes.GetAt(0)->GetVoucherAmount(), c.stored);
        EXPECT_NE(FileBytes("KELXmlV2/Route_501.xml").find(c.onFile), std::string::npos);
    }
}

// A full disk when the voucher is left: the driver is told, the stored
// amount stays on the screen, in the route and in the list, and the same
// amount entered again is saved once the storage takes it.
TEST_F(RouteSelectViewTest, AVoucherThatCannotBeSavedIsToldAndTheStoredAmountStays)
{
    UseConfig("1", "Y");
    OpenSelection();
    {
        DialogScript dialogs(&doc->m_language);
        dialogs.Expect("msgStepNotSaved", DialogAnswer::Ok);
        TypeVoucher(QStringLiteral("12.5"));
        // The disk fills only after typing, so the write made on leaving the field is the one that
        // fails. It is reset before the checks and the second attempt.
        FaultInjection::FillDisk();
        LeaveVoucher();
        FaultInjection::Reset();
        EXPECT_TRUE(dialogs.Failures().empty());
        ASSERT_EQ(dialogs.ShownDialogs().size(), 1u);
        ExpectWriteFailureTold(dialogs, kStorageFull, "KELXmlV2/Route_501.xml", root_);
    }
    EXPECT_EQ(Find<QLineEdit>(1027)->text().toStdString(), "3.00");
    EXPECT_EQ(TextOf(1045), "16.00");
    EXPECT_DOUBLE_EQ(doc->m_routes.GetAt(0)->GetVoucherAmount(), 3.0);
    EXPECT_DOUBLE_EQ(doc->m_currentRoute.GetVoucherAmount(), 3.0);
    EXPECT_EQ(FileBytes("KELXmlV2/Route_501.xml"), Fixture("Route_501.xml"));

    // The same amount once more: the failed try must not count as stored, or this one would be
    // taken as no change and not written.
    TypeVoucher(QStringLiteral("12.5"));
    LeaveVoucher();
    EXPECT_EQ(TextOf(1045), "6.50");
    EXPECT_NE(FileBytes("KELXmlV2/Route_501.xml").find("VoucherAmount=\"12.50\""), std::string::npos);
}

TEST_F(RouteSelectViewTest, VoucherAboveTheLimitIsRefusedWhileTyping)
{
    UseConfig("1", "Y");
    OpenSelection();
    DialogScript dialogs(&doc->m_language);
    dialogs.Expect("msgMaxAmountVoucher", DialogAnswer::Ok);
    TypeVoucher(QStringLiteral("10000"));
    EXPECT_TRUE(dialogs.Failures().empty());
    // The refusal comes during the insert, before the field is left, and puts the stored amount
    // back. Leaving afterwards must therefore keep the route file byte for byte.
    EXPECT_EQ(Find<QLineEdit>(1027)->text().toStdString(), "3.00");
    LeaveVoucher();
    EXPECT_EQ(FileBytes("KELXmlV2/Route_501.xml"), Fixture("Route_501.xml"));
}

TEST_F(RouteSelectViewTest, NoRoutesLeaveNothingToStart)
{
    doc->m_routes.DeleteAllRoutes();
    OpenSelection();
    // An index of -1 stands for no route chosen; with it the buttons and their action items must
    // all be off.
    EXPECT_EQ(doc->m_nCurrentRoute, -1);
    EXPECT_EQ(View().GetRouteList()->topLevelItemCount(), 0);
    EXPECT_EQ(RouteButtons(), (std::vector<bool>{false, false, false, false}));
}

}  // namespace
