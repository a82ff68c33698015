// The route manager: what it shows of the device and its routes, its
// buttons and soft keys and the screens they open, and the one export check
// when an export is due.
#include "screens/route/RoutemanView.h"

#include "screens/RouteScreensFixture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

constexpr int kExchange = CRoutemanView::kExchangeButtonId;
constexpr int kStart = CRoutemanView::kStartButtonId;
constexpr int kBackButton = CRoutemanView::kBackButtonId;

// Frame operations that also count the export checks, which clear the flag
// as the real check does.
class ExportCheckOperations : public TestFrameOperations {
public:
    ExportCheckOperations(ShellScript& script, CTMateDoc& doc) : TestFrameOperations(script), doc_(doc) {}
    void ExportIfDue() override
    {
        ++checks;
        doc_.m_bSyncDue = false;
    }
    int checks = 0;

private:
    CTMateDoc& doc_;
};

class RoutemanViewTest : public RouteScreensFixture {
protected:
    void SetUp() override
    {
        RouteScreensFixture::SetUp();
        auto operations = std::make_shared<ExportCheckOperations>(script, *doc);
        exportChecks = operations.get();
        InstallTestProviders(*frame, operations);
        doc->m_strPDACode = "D07";
    }

    CRoutemanView* Open()
    {
        ShowScreen(ScreenClass::RoutemanView);
        return dynamic_cast<CRoutemanView*>(frame->GetActiveView());
    }

    void Click(int id) const { Find<CImageButton>(id)->click(); }

    ExportCheckOperations* exportChecks = nullptr;
};

TEST_F(RoutemanViewTest, ShowsTheDeviceTheRouteCountsAndTheLastReplication)
{
    PutFile("Program Files/Trek Mate/TMate.properties", "PDACode=D07\nLastDateReplication=1.2.2024 10:00:00\n");
    Open();
    EXPECT_EQ(Text(1007), "Route info");
    EXPECT_EQ(Text(1015), "D07");
    EXPECT_EQ(Text(1021), "2");
    EXPECT_EQ(Text(1024), "1");
    EXPECT_EQ(Text(1463), "1.2.2024 10:00:00");
    EXPECT_TRUE(ButtonEnabled(kStart));
    EXPECT_TRUE(ItemEnabled(screen::kRouteman, 0));
    EXPECT_TRUE(ButtonEnabled(kExchange));
    EXPECT_TRUE(ItemEnabled(screen::kRouteman, 1));
}

TEST_F(RoutemanViewTest, WithoutRoutesStartIsDisabled)
{
    std::filesystem::remove(Host("KELXmlV2/Route_4711.xml"));
    std::filesystem::remove(Host("KELXmlV2/Route_4712.xml"));
    doc->m_routes.Load();
    Open();
    EXPECT_EQ(Text(1021), "0");
    EXPECT_EQ(Text(1024), "0");
    EXPECT_EQ(Text(1463), "");
    EXPECT_FALSE(ButtonEnabled(kStart));
    EXPECT_FALSE(ItemEnabled(screen::kRouteman, 0));
    EXPECT_TRUE(ButtonEnabled(kExchange));
}

TEST_F(RoutemanViewTest, ButtonsOpenTheirScreens)
{
    Open();
    Click(kStart);
    EXPECT_EQ(Shown(), "CRouteSelectView");
    // The button goes straight to the frame: no safety question is noted.
    EXPECT_FALSE(frame->m_bRouteChosen);

    Open();
    Click(kBackButton);
    EXPECT_EQ(Shown(), "CTMateView");

    Open();
    script.answers["OnDataExchange"] = 0;
    Click(kExchange);
    EXPECT_TRUE(script.Called("OnDataExchange"));
    EXPECT_EQ(Shown(), "CRoutemanView");

    script.answers["OnDataExchange"] = 1;
    Click(kExchange);
    EXPECT_EQ(Shown(), "CRouteSelectView");
}

TEST_F(RoutemanViewTest, TheSoftKeyStartOffersTheSafetyCheckForAStartedRoute)
{
    Open();
    frame->OnCommand(cmd::kRoutemanStart);
    EXPECT_EQ(Shown(), "CRouteSelectView");
    EXPECT_TRUE(frame->m_bRouteChosen);

    ChooseRoute(kNewRoute);
    script.answers["IsSelectedRouteNew"] = 0;
    script.answers["AskSafetyCheck"] = 1;
    frame->SwitchView(cmd::kStartRoute);
    EXPECT_EQ(Shown(), "CSafetyView");
}

TEST_F(RoutemanViewTest, ADueExportIsCheckedOnceAndTheCountsShownAgain)
{
    doc->m_bSyncDue = true;
    CRoutemanView* view = Open();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->IsExportTimerActive());
    EXPECT_EQ(Text(1021), "2");

    // Meanwhile a route was ended and the list read again.
    doc->m_routes.GetAt(kNewRoute)->SetEndMileage(1200.0);
    view->OnExportTimer();
    EXPECT_EQ(exportChecks->checks, 1);
    EXPECT_EQ(Text(1024), "2");
    EXPECT_FALSE(view->IsExportTimerActive());
    view->OnExportTimer();
    EXPECT_EQ(exportChecks->checks, 1);
}

TEST_F(RoutemanViewTest, WithoutADueExportTheCheckNeverRuns)
{
    CRoutemanView* view = Open();
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->IsExportTimerActive());
    EXPECT_EQ(exportChecks->checks, 0);
}

// The screen has no keys of its own: Enter and Right are Next (Start, also
// with no route on the device), Escape and Left Back to the start screen,
// each dropped within the key interval of the previous key.
TEST_F(RoutemanViewTest, KeysAreTheFramesNextAndBack)
{
    struct Case {
        KeyRow row;
        bool withRoutes;
    };
    const Case cases[] = {
        {{"Enter", Qt::Key_Return, kStart, 1000, "CRouteSelectView"}, true},
        {{"a quick Enter", Qt::Key_Return, kStart, 100, "CRoutemanView"}, true},
        {{"Right", Qt::Key_Right, kExchange, 1000, "CRouteSelectView"}, true},
        {{"Escape", Qt::Key_Escape, kStart, 1000, "CTMateView"}, true},
        {{"a quick Escape", Qt::Key_Escape, kStart, 100, "CRoutemanView"}, true},
        {{"Left", Qt::Key_Left, kBackButton, 1000, "CTMateView"}, true},
        // Last: the routes go for good.
        {{"Enter, no route on the device", Qt::Key_Return, kExchange, 1000, "CRouteSelectView"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row.what);
        if (!c.withRoutes) {
            std::filesystem::remove(Host("KELXmlV2/Route_4711.xml"));
            std::filesystem::remove(Host("KELXmlV2/Route_4712.xml"));
            doc->m_routes.Load();
        }
        Open();
        PressAfterAKey(c.row);
        EXPECT_EQ(Shown(), c.row.shownAfter);
    }
}

TEST_F(RoutemanViewTest, ExportDataMovesTheDataFilesToDone)
{
    CRoutemanView* view = Open();
    ASSERT_NE(view, nullptr);
    {
        DialogScript dialogs(&doc->m_language);
        dialogs.Expect("msgExportReady", DialogAnswer::Ok);
        view->ExportData();
    }
    EXPECT_TRUE(HostExists("KELXmlV2/Done/Route_4711.xml"));
    EXPECT_TRUE(HostExists("KELXmlV2/Done/Stop_4711.xml"));
    EXPECT_FALSE(HostExists("KELXmlV2/Route_4711.xml"));
    EXPECT_TRUE(HostExists("KELXmlV2/Work"));

    DialogScript dialogs(&doc->m_language);
    dialogs.Expect("msgNoDataExport", DialogAnswer::Ok);
    view->ExportData();
}

}  // namespace
