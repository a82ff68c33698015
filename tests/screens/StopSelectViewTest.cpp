#include "app/controls/ListViewHelpers.h"
#include "app/RealKeys.h"
#include "screens/StopListFixture.h"
#include "screens/route/RouteSelectView.h"
#include "platform/Clock.h"
#include "screens/route/StopSelectView.h"

#include <QKeyEvent>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int kSelect = 1124;
constexpr int kUndeliver = 1043;
constexpr int kInstructions = 1056;

class StopSelectViewTest : public StopListFixture {
protected:
    void OpenStopList(int routeIndex = kRoute503)
    {
        ChooseRoute(routeIndex);
        ShowScreen(ScreenClass::StopSelectView);
        ASSERT_EQ(Shown(), "CStopSelectView");
    }
    CStopSelectView& View() const { return *dynamic_cast<CStopSelectView*>(frame->GetActiveView()); }
    std::vector<std::string> Column(int column) const
    {
        std::vector<std::string> cells;
        QTreeWidget* list = View().GetStopList();
        for (int row = 0; row < list->topLevelItemCount(); ++row)
            cells.push_back(list->topLevelItem(row)->text(column).toStdString());
        return cells;
    }
    int SelectedRow() const { return GetLastSelectedItem(*View().GetStopList()); }
    // The button and its soft-key item always agree.
    bool Action(int id, int item) const
    {
        EXPECT_EQ(Enabled(id), ActionEnabled(screen::kStopSelect, item)) << id;
        return Enabled(id);
    }
    // A key on the list, after a look at the screen.
    void PressKey(int key)
    {
        Clock::Advance(1000);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(View().GetStopList(), &press);
    }
};

TEST_F(StopSelectViewTest, ShowsEveryStopWithItsStatusAndTheRouteInTheTitle)
{
    OpenStopList();
    EXPECT_EQ(Column(0), (std::vector<std::string>{"1", "2", "3", "4", "5", "6"}));
    // The name stays as stored; "&" needs no doubling in a plain-text list.
    EXPECT_EQ(Column(1), (std::vector<std::string>{"First stop", "Smith & Co", "Third", "Fourth", "Fifth", "Sixth"}));
    EXPECT_EQ(TextOf(1007).rfind("Route 3, ", 0), 0u) << TextOf(1007);
    EXPECT_NE(TextOf(1007).find(", East & harbour"), std::string::npos) << TextOf(1007);
    EXPECT_EQ(TextOf(1041), "Contact");
    EXPECT_EQ(TextOf(1046), "Phone");
    EXPECT_EQ(TextOf(1048), "Mobile");
}

TEST_F(StopSelectViewTest, StatusColumnFollowsTheSettlementSwitch)
{
    struct Case {
        const char* settlement;
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        {"N", {"Done", "", "Not delivered", "", "", "Done"}},
        {"Y", {"Paid", "", "Not delivered", "", "", "Paid"}},
    };
    for (const Case& c : cases) {
        WriteConfig(c.settlement, "N", "0", "");
        OpenStopList();
        EXPECT_EQ(Column(2), c.shown) << c.settlement;
    }
}

TEST_F(StopSelectViewTest, OpensOnTheFirstStopStillToVisit)
{
    struct Case {
        int route;
        int previousStop;
        int expected;
    };
    const Case cases[] = {
        {kRoute503, -1, 1},  // no stop left yet: first open from the top
        {kRoute503, 1, 1},   // the open stop at the previous one
        {kRoute503, 2, 3},   // work recorded counts as still to visit
        {kRoute503, 4, 4},
        {kRoute503, 5, 1},   // nothing open after it: from the top again
        {0, -1, 0},          // route 501: the first pass finds row 0
        {1, -1, 0},          // route 502: every stop visited
    };
    for (const Case& c : cases) {
        doc->m_nPrevStop = c.previousStop;
        OpenStopList(c.route);
        EXPECT_EQ(SelectedRow(), c.expected) << c.route << " after " << c.previousStop;
        EXPECT_EQ(doc->m_nCurrentStop, c.expected);
    }
}

TEST_F(StopSelectViewTest, WhichStopMayBeOpenedOrMarkedUndeliverable)
{
    struct Case {
        const char* autoSync;
        const char* syncTimer;
        int row;
        bool select;
        bool undeliver;
        bool reopened;
    };
    const Case cases[] = {
        {"N", "0", 0, true, false, true},    // visited, kept on the device: opened again
        {"Y", "0", 0, false, false, false},  // visited and exported at once
        {"N", "5", 0, false, false, false},  // visited, the ticker exports it
        {"Y", "0", 1, true, true, false},    // open
        {"Y", "0", 2, true, false, false},   // undelivered: arrival undoes it
        {"Y", "0", 3, true, false, false},   // work recorded
    };
    for (const Case& c : cases) {
        WriteConfig("N", c.autoSync, c.syncTimer, "");
        OpenStopList();
        View().ShowStop(c.row);
        const std::string where = std::string(c.autoSync) + c.syncTimer + " row " + std::to_string(c.row);
        EXPECT_EQ(Action(kSelect, 0), c.select) << where;
        EXPECT_EQ(Action(kUndeliver, 1), c.undeliver) << where;
        EXPECT_EQ(doc->m_bStopReopened, c.reopened) << where;
        EXPECT_EQ(CommandEnabled(cmd::kUndeliverable), c.undeliver) << where;
    }
}

TEST_F(StopSelectViewTest, NothingIsOpenedOnARouteNotStartedOrEnded)
{
    OpenStopList(0);
    EXPECT_FALSE(Action(kSelect, 0));
    EXPECT_FALSE(Action(kUndeliver, 1));
    EXPECT_FALSE(CommandEnabled(cmd::kStopActions));

    PutFile("KELXmlV2/Route_503.xml", RouteXml("503", "20240107", "3", "08:00", "500", "620"));
    doc->m_routes.Load();
    doc->m_currentRoute.ResetRouteID();
    OpenStopList();
    View().ShowStop(1);
    EXPECT_FALSE(Action(kSelect, 0));
    EXPECT_FALSE(Action(kUndeliver, 1));
}

TEST_F(StopSelectViewTest, DetailLinesOfTheChosenStop)
{
    struct Case {
        const char* settlement;
        const char* cityLine;
    };
    const Case cases[] = {{"N", "1002 Harbour"}, {"Y", "Harbour ST 1002"}};
    for (const Case& c : cases) {
        WriteConfig(c.settlement, "N", "0", "");
        OpenStopList();
        View().ShowStop(1);
        EXPECT_EQ(TextOf(1055), "4802 Smith & Co");
        EXPECT_EQ(TextOf(1054), "Main street 2");
        EXPECT_EQ(TextOf(1053), "Unit 2");
        EXPECT_EQ(TextOf(1049), "Ann 2");
        EXPECT_EQ(TextOf(1042), "555-02");
        EXPECT_EQ(TextOf(1045), "06-2");
        EXPECT_EQ(TextOf(1050), c.cityLine);
    }
}

TEST_F(StopSelectViewTest, InstructionsNeedDriverInstructionsOrNavigation)
{
    OpenStopList();
    View().ShowStop(4);
    EXPECT_FALSE(Action(kInstructions, 2));
    View().ShowStop(1);
    EXPECT_TRUE(Action(kInstructions, 2));
    doc->m_bUseNavigation = true;
    View().ShowStop(4);
    EXPECT_TRUE(Action(kInstructions, 2));
    // Opening the menu keeps the way to the navigation open, so the button
    // and the frame let it through as well.
    EXPECT_TRUE(CommandEnabled(cmd::kInstructions));
    EXPECT_TRUE(Enabled(kInstructions));
    doc->m_bUseNavigation = false;
    EXPECT_FALSE(CommandEnabled(cmd::kInstructions));
    EXPECT_FALSE(Enabled(kInstructions));
}

TEST_F(StopSelectViewTest, InstructionsShowTheDrivingDirections)
{
    OpenStopList();
    View().ShowStop(1);
    DialogScript dialogs(&doc->m_language);
    dialogs.Expect("Gate code 12", DialogAnswer::Ok);
    frame->SwitchView(cmd::kInstructions);
    EXPECT_TRUE(dialogs.Failures().empty());
    EXPECT_TRUE(dialogs.Unused().empty());
    EXPECT_EQ(Shown(), "CStopSelectView");
}

TEST_F(StopSelectViewTest, NavigationHandsTheStopToTheNavigationProgram)
{
    doc->m_bUseNavigation = true;
    std::filesystem::create_directories(Host("KELXmlV2/Navigation"));
    OpenStopList();
    View().ShowStop(4);
    // No navigation program on this machine: the request is written and the
    // driver is told.
    DialogScript dialogs(&doc->m_language);
    dialogs.Expect("msgStartNavigation", DialogAnswer::TimeOut);
    dialogs.Expect("msgNavigationNotStart", DialogAnswer::TimeOut);
    frame->SwitchView(cmd::kInstructions);
    EXPECT_TRUE(dialogs.Failures().empty());
    EXPECT_TRUE(dialogs.Unused().empty());
    EXPECT_EQ(doc->m_nNavigatorStarted, 0u);
    EXPECT_NE(FileBytes("KELXmlV2/Navigation/setting.in").find("Caption=Fifth\n"), std::string::npos);
    EXPECT_EQ(Shown(), "CStopSelectView");
}

TEST_F(StopSelectViewTest, EnterOpensTheArrivalOnlyForAStopThatMayBeOpened)
{
    WriteConfig("N", "Y", "0", "");
    OpenStopList();
    View().ShowStop(0);
    PressKey(Qt::Key_Return);
    EXPECT_EQ(Shown(), "CStopSelectView");  // swallowed
    View().ShowStop(1);
    PressKey(Qt::Key_Return);
    EXPECT_EQ(Shown(), "CStopsArrivalview");
    EXPECT_EQ(doc->m_nCurrentStop, 1);
}

// ---- Every key acts once -----------------------------------------------
// The keys as the driver's keyboard sends them through the window system.
// Enter (or Right) on the route selection opens the stop list of route 503,
// and Enter on the stop list opens the arrival at its first open stop, 82:
// a second key within the key interval after the screen came does not act
// on it; one after the interval does.

class StopSelectKeysTest : public StopSelectViewTest {
protected:
    void SetUp() override
    {
        StopSelectViewTest::SetUp();
        Clock::SetFixed(QDateTime(QDate(2024, 1, 7), QTime(9, 15)), 100000);
    }
    void TearDown() override
    {
        Clock::UseSystem();
        StopSelectViewTest::TearDown();
    }
    // The stop list or the route selection with route 503 chosen, stop 82
    // not yet arrived at; the keyboard's focus on the list.
    void Show(ScreenClass cls)
    {
        // No screen of the case before keeps the stops that choosing the
        // route reads anew.
        ShowScreen(ScreenClass::RouteSelectView);
        FlushDeletes();
        ChooseRoute(kRoute503);
        CStop& stop = *doc->m_currentRoute.GetStopAt(1);
        stop.SetArrivalTime("00:00");
        stop.SetStatus(0);
        ASSERT_TRUE(doc->m_currentRoute.SaveStops());
        for (const char* folder : {"KELXmlV2/", "KELXmlV2/Work/", "KELXmlV2/Export/"})
            std::filesystem::remove(Host(std::string(folder) + "StopData_82_503.xml"));
        std::filesystem::remove(Host("KELXmlV2/Work/StopTransaction_82_503.xml"));
        doc->m_stopTrans.ResetLoadedKey();
        if (cls == ScreenClass::StopSelectView) {
            OpenStopList();
            QApplication::setActiveWindow(frame.get());
            View().GetStopList()->setFocus();
        } else {
            ShowScreen(ScreenClass::RouteSelectView);
            auto* selection = dynamic_cast<CRouteSelectView*>(frame->GetActiveView());
            ASSERT_NE(selection, nullptr);
            selection->SelectRouteAt(kRoute503);
            QApplication::setActiveWindow(frame.get());
            selection->GetRouteList()->setFocus();
        }
    }
    bool Arrived() const { return HostExists("KELXmlV2/Work/StopTransaction_82_503.xml"); }
};

TEST_F(StopSelectKeysTest, ASecondKeyRightAfterTheNextScreenCameDoesNotActOnIt)
{
    struct Case {
        const char* what;
        ScreenClass from;
        Qt::Key key;
        const char* opens;
        const char* secondOpens;  // the screen a second key that acts shows
        bool secondArrives;
    };
    const Case cases[] = {
        {"Enter on the stop list", ScreenClass::StopSelectView, Qt::Key_Return, "CStopsArrivalview",
         "CStopActionsView", true},
        {"Right on the stop list", ScreenClass::StopSelectView, Qt::Key_Right, "CStopsArrivalview",
         "CStopActionsView", true},
        {"Enter on the route selection", ScreenClass::RouteSelectView, Qt::Key_Return, "CStopSelectView",
         "CStopsArrivalview", false},
        {"Right on the route selection", ScreenClass::RouteSelectView, Qt::Key_Right, "CStopSelectView",
         "CStopsArrivalview", false},
    };
    for (const Case& c : cases) {
        for (const SecondInput& second : kSecondInputs) {
            SCOPED_TRACE(std::string(c.what) + ", a second key " + std::to_string(second.sinceMs) + " ms later");
            Show(c.from);
            DialogScript dialogs(&doc->m_language);
            if (second.acts && c.secondArrives)
                dialogs.Expect("Smith & Co", DialogAnswer::Ok);
            KeyIntoWindow(*frame, c.key);
            FlushDeletes();
            ASSERT_EQ(Shown(), c.opens);
            KeyIntoWindow(*frame, c.key, second.sinceMs);
            FlushDeletes();
            EXPECT_EQ(Shown(), second.acts ? c.secondOpens : c.opens);
            EXPECT_EQ(Arrived(), second.acts && c.secondArrives);
            EXPECT_TRUE(dialogs.Failures().empty());
        }
    }
}

// Enter pressed three times quickly, or Right held down, on the route
// selection: one screen on, and no arrival.
TEST_F(StopSelectKeysTest, QuickKeysOrAKeyHeldDownMoveOneScreen)
{
    Show(ScreenClass::RouteSelectView);
    KeyIntoWindow(*frame, Qt::Key_Return);
    KeyIntoWindow(*frame, Qt::Key_Return, 80);
    KeyIntoWindow(*frame, Qt::Key_Return, 80);
    FlushDeletes();
    EXPECT_EQ(Shown(), "CStopSelectView");

    Show(ScreenClass::RouteSelectView);
    HoldKeyInWindow(*frame, Qt::Key_Right, 50, 30);  // 1.5 s of auto-repeat
    FlushDeletes();
    EXPECT_EQ(Shown(), "CStopSelectView");
    EXPECT_FALSE(Arrived());
}

TEST_F(StopSelectViewTest, ArrowKeysShowTheStopTheyMoveTo)
{
    OpenStopList();
    ASSERT_EQ(SelectedRow(), 1);
    PressKey(Qt::Key_Down);
    EXPECT_EQ(doc->m_nCurrentStop, 2);
    EXPECT_EQ(TextOf(1055), "4803 Third");
}

TEST_F(StopSelectViewTest, ExportCheckRunsOnlyWhileAnExportMayBeDue)
{
    struct Case {
        const char* syncTimer;
        bool syncDue;
        bool running;
    };
    const Case cases[] = {{"0", false, false}, {"0", true, true}, {"1", false, true}};
    for (const Case& c : cases) {
        WriteConfig("N", "N", c.syncTimer, "");
        doc->m_bSyncDue = c.syncDue;
        OpenStopList();
        EXPECT_EQ(View().IsExportCheckRunning(), c.running) << c.syncTimer << c.syncDue;
    }
}

TEST_F(StopSelectViewTest, ExportCheckHandsADueExportToTheFrame)
{
    WriteConfig("N", "N", "1", "");
    OpenStopList();
    // The ticker alone: the frame finds no export due, the tick is taken.
    doc->m_bTickerDue = true;
    View().OnExportCheck();
    EXPECT_FALSE(doc->m_bTickerDue);
    EXPECT_FALSE(doc->m_bSyncDue);
    // A due export is the frame's to run; with nothing in Export it only
    // takes the flag.
    doc->m_bSyncDue = true;
    View().OnExportCheck();
    EXPECT_FALSE(doc->m_bSyncDue);
    EXPECT_FALSE(doc->m_bTickerDue);
}

TEST_F(StopSelectViewTest, EmptyRouteShowsNoStop)
{
    PutFile("KELXmlV2/Stop_503.xml", "<StopHeaderData RouteID=\"503\"></StopHeaderData>");
    doc->m_nCurrentStop = -1;
    OpenStopList();
    EXPECT_EQ(View().GetStopList()->topLevelItemCount(), 0);
    EXPECT_EQ(View().GetStopList()->columnCount(), 3);
    EXPECT_EQ(TextOf(1055), "");
    EXPECT_EQ(TextOf(1041), "Contact");
}

}  // namespace
