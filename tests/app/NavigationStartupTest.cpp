// The start screen's navigation check and the exit against the stand-in
// navigation program installed on the device.
#include "app/StartupFixture.h"
#include "app/dialogs/DialogScript.h"
#include "navigation/NavigationWait.h"
#include "navigation/NavigatorChannel.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <thread>

namespace {

namespace fs = std::filesystem;

// Starts the program against a navigation program that runs as a real process, so each test must
// leave none running. The test clock is fixed and moves on through the wait function set here,
// while the process itself needs real time.
class NavigationStartupTest : public StartupFixture {
protected:
    void SetUp() override
    {
        StartupFixture::SetUp();
        Clock::SetFixed(QDateTime(QDate(2026, 3, 2), QTime(8, 0)), 1000);
        // The stand-in answers in real time; a wait lasts a quarter of its length.
        SetNavSleepFunction([](int ms) {
            // The fixed clock has to be moved by the full wait, or a timeout measured on it would
            // not come. A wait of 1000 ms counts as 1000 here but sleeps 250.
            Clock::Advance(ms);
            std::this_thread::sleep_for(std::chrono::milliseconds(ms / 4));
        });
        Properties values;
        values.useNavigation = true;
        WriteSettings(values);
        WriteConfig("FileVersion=\"25.31\" NavModule=\"Y\"");
        // A device that has run the route day before has its Navigation folder.
        fs::create_directories(Host("KELXmlV2/Navigation"));
    }
    void TearDown() override
    {
        // The window value serves as the process id, and 0 means that none is there. Without the
        // check, kill with pid 0 would signal the test's own process group.
        const std::uint32_t pid = GetNavigatorWindow();
        if (pid != 0)
            ::kill(static_cast<pid_t>(pid), SIGTERM);
        WaitReal([] { return GetNavigatorWindow() == 0; });
        SetNavSleepFunction({});
        StartupFixture::TearDown();
    }

    void InstallNavigator(const std::string& settings)
    {
        const fs::path folder = Host("Program Files/fleet navigator 5");
        fs::create_directories(folder);
        fs::copy_file(TMATE_FAKENAV_PATH, folder / "Navigator.exe");
        fs::permissions(folder / "Navigator.exe", fs::perms::owner_all);
        PutFile("Program Files/fleet navigator 5/fakenav.conf", settings + "\nLifetimeMs=60000\n");
    }

    // Polls in real time, at most 500 times 10 ms, about 5 seconds. The last call of ready()
    // catches a condition that came true during the final sleep.
    static bool WaitReal(const std::function<bool()>& ready)
    {
        for (int i = 0; i < 500 && !ready(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return ready();
    }
};

TEST_F(NavigationStartupTest, AnAnsweringNavigationProgramIsKeptAndEndedAtExit)
{
    InstallNavigator("");
    DialogScript dialogs;
    ASSERT_TRUE(Start());
    EXPECT_TRUE(dialogs.ShownDialogs().empty());
    const std::uint32_t pid = Doc().m_nNavigatorStarted;
    ASSERT_NE(pid, 0U);
    EXPECT_EQ(GetNavigatorWindow(), pid);
    EXPECT_TRUE(HostExists("KELXmlV2/Navigation/gps.in"));

    Frame().OnExit();
    EXPECT_TRUE(HostExists("KELXmlV2/Navigation/stop.in"));
    EXPECT_TRUE(WaitReal([pid] { return !IsProcessRunning(pid); }));
}

TEST_F(NavigationStartupTest, ANavigationProgramThatNeverAnswersIsReported)
{
    InstallNavigator("GPSResult=none");
    DialogScript dialogs;
    dialogs.Expect("msgNavigationNotStart", DialogAnswer::Ok);
    ASSERT_TRUE(Start());
    ASSERT_EQ(dialogs.ShownDialogs().size(), 1U);
    // Position 0 means that the text begins with this sentence; what follows it is left open.
    EXPECT_EQ(dialogs.ShownDialogs().front().text.find("The navigation program could not be started.\n"), 0U);
    EXPECT_EQ(Doc().m_nNavigatorStarted, 0U);
}

}  // namespace
