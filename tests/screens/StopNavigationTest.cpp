// The stop list's hand-off to the navigation program, driven tick by tick
// against the stand-in navigation program.
#include "screens/NavigationScreenFixture.h"

#include "app/controls/WaitCursor.h"
#include "navigation/NavStartSupervisor.h"
#include "route/Stop.h"
#include "screens/route/StopNavigation.h"

#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Gives each test a hand-off object with a bare widget as its screen and a running export timer.
// Tests call OnTick themselves instead of waiting for the supervision timer.
class StopNavigationTest : public NavigationScreenFixture {
protected:
    void SetUp() override
    {
        NavigationScreenFixture::SetUp();
        exportTimer_.setInterval(1000);
        // Running from the start, so that a test can see whether a hand-off stops it and whether
        // the end starts it again.
        exportTimer_.start();
        navigation_ = std::make_unique<CStopNavigation>(*doc, &view_, &exportTimer_);
        // Positions are whole millionths of a degree kept as text: 50111855 is latitude 50.111855,
        // 8652527 is longitude 8.652527.
        Stop().SetGPSWidth("50111855");
        Stop().SetGPSLength("8652527");
    }
    void TearDown() override
    {
        // The hand-off refers to the document of the base fixture, so it has to go before the base
        // is torn down.
        navigation_.reset();
        NavigationScreenFixture::TearDown();
    }

    // Ticks until the hand-off ends, at most `ticks` times.
    void TickUntilEnd(int ticks)
    {
        for (int i = 0; i < ticks && navigation_->IsSupervising(); ++i) {
            navigation_->OnTick();
            // A real pause, because the navigation program is a separate process that needs time
            // to answer. Sixty ticks allow it roughly 1.2 seconds.
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }

    // Returns the first dialog whose text contains the given part, or null when none does, so
    // callers assert on the result before using it.
    static const DialogScript::Shown* Find(const DialogScript& dialogs, const std::string& text)
    {
        for (const auto& shown : dialogs.ShownDialogs())
            if (shown.text.find(text) != std::string::npos)
                return &shown;
        return nullptr;
    }

    QWidget view_;
    QTimer exportTimer_;
    // Declared after the widget and the timer it points to, so that it is destroyed before them.
    std::unique_ptr<CStopNavigation> navigation_;
};

// With the setting off, the start returns without a dialog, link or request, and leaves the export
// timer running.
TEST_F(StopNavigationTest, NothingWithoutTheNavigationSetting)
{
    doc->m_bUseNavigation = false;
    DialogScript dialogs(&doc->m_language);
    navigation_->StartForStop(Stop());
    EXPECT_TRUE(dialogs.ShownDialogs().empty());
    EXPECT_FALSE(navigation_->HasLink());
    EXPECT_FALSE(HostExists("KELXmlV2/Navigation/setting.in"));
    EXPECT_TRUE(exportTimer_.isActive());
}

TEST_F(StopNavigationTest, RequestCarriesThePositionOrElseTheCleanedAddress)
{
    InstallNavigator("StartNavigationResult=none");
    Stop().SetCustomerName("Bakery\r\nSons");
    {
        DialogScript dialogs(&doc->m_language);
        dialogs.Expect("msgStartNavigation", DialogAnswer::TimeOut);
        navigation_->StartForStop(Stop());
        EXPECT_TRUE(dialogs.Failures().empty());
    }
    const std::string withPosition = FileBytes("KELXmlV2/Navigation/setting.in");
    // The carriage return and the line feed each become a space, hence the two spaces; a raw line
    // break would split the Caption line of the request.
    EXPECT_NE(withPosition.find("Caption=Bakery  Sons\n"), std::string::npos) << withPosition;
    // Longitude stands first in the request, and the decimal point is set six digits from the
    // right.
    EXPECT_NE(withPosition.find("Location=8.652527,50.111855\n"), std::string::npos) << withPosition;

    // Removing the longitude alone is enough to fall back on the address: half a position is not
    // used.
    Stop().SetGPSLength("");
    DialogScript dialogs(&doc->m_language);
    dialogs.Expect("msgStartNavigation", DialogAnswer::TimeOut);
    navigation_->StartForStop(Stop());
    const std::string withAddress = FileBytes("KELXmlV2/Navigation/setting.in");
    EXPECT_NE(withAddress.find("Location=" + CStopNavigation::AddressText(Stop()) + "\n"), std::string::npos)
        << withAddress;
    // The same link, shown again with the stop's caption.
    ASSERT_EQ(dialogs.ShownDialogs().size(), 1u);
    EXPECT_NE(dialogs.ShownDialogs().front().text.find(CStopNavigation::DestinationCaption(Stop())),
              std::string::npos);
}

// A stop list the driver leaves stops its screen's timers before the next
// screen is set up: the hand-off's supervision is one of them, so that it
// never ticks (and restarts the export timer) on a screen that is gone.
TEST_F(StopNavigationTest, TheSupervisionStopsWithTheTimersOfTheScreenLeft)
{
    InstallNavigator("DistanceToTarget=5000");
    DialogScript dialogs(&doc->m_language);
    dialogs.Expect("msgStartNavigation", DialogAnswer::TimeOut);
    navigation_->StartForStop(Stop());
    ASSERT_TRUE(navigation_->IsSupervising());
    // Works only because the supervision timer is a child of the screen's widget. IsSupervising
    // then reports false although no tick has ended the hand-off.
    for (QTimer* timer : view_.findChildren<QTimer*>())
        timer->stop();
    EXPECT_FALSE(navigation_->IsSupervising());
}

TEST_F(StopNavigationTest, EndsWhenTheDestinationIsReached)
{
    InstallNavigator("DistanceToTarget=20");
    // A sync that is due is what brings the export timer back at the end. The test that gives up
    // after eighty looks leaves this unset and finds the timer still off.
    doc->m_bSyncDue = true;
    DialogScript dialogs(&doc->m_language);
    dialogs.Expect("msgStartNavigation", DialogAnswer::TimeOut);
    dialogs.Expect("msgDestinationArrived", DialogAnswer::TimeOut);
    navigation_->StartForStop(Stop());
    EXPECT_NE(doc->m_nNavigatorStarted, 0u);
    EXPECT_TRUE(navigation_->IsSupervising());
    // While the hand-off is supervised the export timer rests and one wait cursor is held; both
    // are undone on arrival.
    EXPECT_FALSE(exportTimer_.isActive());
    EXPECT_EQ(WaitCursor::Level(), 1);

    TickUntilEnd(60);
    EXPECT_FALSE(navigation_->IsSupervising());
    EXPECT_TRUE(dialogs.Failures().empty());
    EXPECT_TRUE(dialogs.Unused().empty());
    const auto* arrived = Find(dialogs, "msgDestinationArrived");
    ASSERT_NE(arrived, nullptr);
    EXPECT_EQ(arrived->caption, "lblUseGPS");
    EXPECT_EQ(arrived->timeoutMs, 3500);
    EXPECT_TRUE(exportTimer_.isActive());
    EXPECT_EQ(WaitCursor::Level(), 0);
}

// Both refusals end the supervision but differ in detail. Result -1 breaks its description into
// lines at the semicolon and sends no stop request; result -3 shows the description unbroken and
// leaves StopNav.in behind.
TEST_F(StopNavigationTest, StartAnswersEndTheHandOff)
{
    struct Case {
        const char* settings;
        const char* message;
        bool stopRequest;
    };
    const Case cases[] = {
        {"StartNavigationResult=-1\nStartNavigationResultDesc=No route;Try again", "msgErrorNavTo\nNo route\nTry again",
         false},
        {"StartNavigationResult=-3\nStartNavigationResultDesc=Refused;here", "msgErrorNavTo\nRefused;here", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        std::filesystem::remove_all(Host("Program Files"));
        // A stop request left by an earlier case would make the HostExists check below pass or
        // fail for the wrong reason.
        std::filesystem::remove(Host("KELXmlV2/Navigation/StopNav.in"));
        InstallNavigator(c.settings);
        navigation_ = std::make_unique<CStopNavigation>(*doc, &view_, &exportTimer_);
        DialogScript dialogs(&doc->m_language);
        dialogs.Expect("msgStartNavigation", DialogAnswer::TimeOut);
        dialogs.Expect(c.message, DialogAnswer::TimeOut);
        navigation_->StartForStop(Stop());
        TickUntilEnd(60);
        EXPECT_FALSE(navigation_->IsSupervising());
        EXPECT_TRUE(dialogs.Failures().empty());
        EXPECT_TRUE(dialogs.Unused().empty());
        EXPECT_EQ(HostExists("KELXmlV2/Navigation/StopNav.in"), c.stopRequest);
        EXPECT_EQ(WaitCursor::Level(), 0);
        // Next case: a program of its own answers.
        const std::uint32_t pid = GetNavigatorWindow();
        ::kill(static_cast<pid_t>(pid), SIGTERM);
        // The old process must be gone before the next round, or its window would still be found
        // and the newly installed settings would not be the ones that answer. Clearing
        // m_nNavigatorStarted makes the document forget it as well.
        WaitReal([] { return GetNavigatorWindow() == 0; });
        doc->m_nNavigatorStarted = 0;
    }
}

TEST_F(StopNavigationTest, GivesUpAfterEightyLooksWithoutAnAnswer)
{
    InstallNavigator("StartNavigationResult=none");
    DialogScript dialogs(&doc->m_language);
    dialogs.Expect("msgStartNavigation", DialogAnswer::TimeOut);
    navigation_->StartForStop(Stop());
    ASSERT_TRUE(navigation_->IsSupervising());
    // Starts at 1 and so makes one tick fewer than the limit: with a limit of 80 the count stands
    // at 79 and the hand-off is still alive. The next tick is the one that gives up.
    for (int i = 1; i < CNavStartSupervisor::kMaxUnansweredTicks; ++i)
        navigation_->OnTick();
    EXPECT_TRUE(navigation_->IsSupervising());
    EXPECT_EQ(navigation_->UnansweredTicks(), 79);
    EXPECT_FALSE(HostExists("KELXmlV2/Navigation/StopNav.in"));

    dialogs.Expect("msgErrorTimeOutNavTo", DialogAnswer::TimeOut);
    navigation_->OnTick();
    EXPECT_FALSE(navigation_->IsSupervising());
    // Giving up clears the count and asks the program to stop through StopNav.in, which did not
    // exist one tick earlier.
    EXPECT_EQ(navigation_->UnansweredTicks(), 0);
    EXPECT_TRUE(HostExists("KELXmlV2/Navigation/StopNav.in"));
    const auto* notice = Find(dialogs, "msgErrorTimeOutNavTo");
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->text, "msgErrorNavTo\nmsgErrorTimeOutNavTo\nmsgTryAgain");
    EXPECT_TRUE(dialogs.Failures().empty());
    // The export check stays off: nothing is due.
    EXPECT_FALSE(exportTimer_.isActive());
}

// No navigator is installed, so the start fails and m_nNavigatorStarted stays 0. The failure
// releases the wait cursor at once but leaves the supervision on; the first tick then reports the
// stop and ends it.
TEST_F(StopNavigationTest, MissingProgramIsReportedAndTheNextLookEndsTheHandOff)
{
    DialogScript dialogs(&doc->m_language);
    dialogs.Expect("msgStartNavigation", DialogAnswer::TimeOut);
    dialogs.Expect("msgNavigationNotStart", DialogAnswer::TimeOut);
    navigation_->StartForStop(Stop());
    EXPECT_EQ(doc->m_nNavigatorStarted, 0u);
    EXPECT_TRUE(navigation_->IsSupervising());
    EXPECT_EQ(WaitCursor::Level(), 0);

    dialogs.Expect("msgNavStoped", DialogAnswer::TimeOut);
    navigation_->OnTick();
    EXPECT_FALSE(navigation_->IsSupervising());
    EXPECT_TRUE(dialogs.Failures().empty());
    EXPECT_TRUE(dialogs.Unused().empty());
    EXPECT_EQ(WaitCursor::Level(), 0);
}

TEST_F(StopNavigationTest, RequestThatCannotBeSentIsReported)
{
    // Something that is no request blocks the exchange name.
    PutFile(ExchangeHost("setting.in/blocked"), "x");
    // Even with a sync due the export timer stays off here, unlike after an arrival: supervision
    // never began, so no tick ends it.
    doc->m_bSyncDue = true;
    DialogScript dialogs(&doc->m_language);
    dialogs.Expect("msgStartNavigation", DialogAnswer::TimeOut);
    dialogs.Expect("msg1File", DialogAnswer::Ok);
    navigation_->StartForStop(Stop());
    EXPECT_TRUE(dialogs.Failures().empty());
    EXPECT_TRUE(dialogs.Unused().empty());
    EXPECT_FALSE(navigation_->IsSupervising());
    EXPECT_FALSE(exportTimer_.isActive());
    EXPECT_EQ(WaitCursor::Level(), 0);
}

// Starting again during a running hand-off begins the count of unanswered looks anew, from 5 back
// to 0, and keeps the wait cursor level at 1 instead of raising it to 2. One Release is therefore
// enough to bring it down to 0.
TEST_F(StopNavigationTest, ASecondHandOffKeepsOneWaitCursor)
{
    InstallNavigator("StartNavigationResult=none");
    DialogScript dialogs(&doc->m_language);
    dialogs.Expect("msgStartNavigation", DialogAnswer::TimeOut);
    dialogs.Expect("msgStartNavigation", DialogAnswer::TimeOut);
    navigation_->StartForStop(Stop());
    for (int i = 0; i < 5; ++i)
        navigation_->OnTick();
    navigation_->StartForStop(Stop());
    EXPECT_EQ(navigation_->UnansweredTicks(), 0);
    EXPECT_EQ(WaitCursor::Level(), 1);
    navigation_->Release();
    EXPECT_EQ(WaitCursor::Level(), 0);
    EXPECT_FALSE(navigation_->HasLink());
    EXPECT_TRUE(dialogs.Failures().empty());
}

}  // namespace
