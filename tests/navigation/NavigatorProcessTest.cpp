// The link against the stand-in navigation program: start, notification,
// the start-up check, the position, the start answers watched tick by tick,
// the give-up after 80 unanswered ticks and the end request at exit.
#include "NavigationFixture.h"

#include "navigation/NavStartSupervisor.h"
#include "navigation/NavigationFiles.h"
#include "navigation/NavigationRemote.h"
#include "navigation/NavigationStartup.h"
#include "navigation/NavigatorChannel.h"

#include <signal.h>

#include <chrono>
#include <thread>

namespace {

namespace fs = std::filesystem;

// The tests here run against a real child process, so each process started has to be stopped again
// and answers have to be waited for in real time, while the waits of the code under test run on
// the test clock.
class NavigatorProcessTest : public NavigationFixture {
protected:
    void SetUp() override
    {
        NavigationFixture::SetUp();
        // The fake answers in real time; a wait advances the clock by its
        // whole length but lasts only a quarter of it.
        SetNavSleepFunction([](int ms) {
            // A wait of 1000 ms moves the test clock by 1000 but blocks for 250 ms, which gives
            // the other process time to answer without making the time limits last their full
            // length.
            Clock::Advance(ms);
            std::this_thread::sleep_for(std::chrono::milliseconds(ms / 4));
        });
    }
    void TearDown() override
    {
        // The processes are stopped before the base class tears down, because they still work in
        // the folders and with the files of the fixture.
        for (std::uint32_t pid : started_)
            StopProcess(pid);
        NavigationFixture::TearDown();
    }

    // Has to run before Start(), and once per test: copy_file reports an error when the target
    // exists. The settings are lines of the form Name=value joined by "\n"; the log path that
    // FakeLogHas() reads and a lifetime of 60000 ms are added after them.
    void InstallFake(const std::string& settings = "")
    {
        const fs::path folder = Host("Program Files/fleet navigator 5");
        fs::create_directories(folder);
        fs::copy_file(TMATE_FAKENAV_PATH, folder / "Navigator.exe");
        fs::permissions(folder / "Navigator.exe", fs::perms::owner_all);
        PutFile("Program Files/fleet navigator 5/fakenav.conf",
                settings + "\nLog=" + Host("fakenav.log").string() + "\nLifetimeMs=60000\n");
    }

    // Starts through the link and remembers the process for TearDown(). When the program runs
    // already the same pid is recorded twice, which does no harm because StopProcess() skips a
    // process that has ended.
    std::uint32_t Start(CNavigationRemote& link)
    {
        const std::uint32_t pid = link.StartNavigator();
        if (pid != 0)
            started_.push_back(pid);
        return pid;
    }

    static bool Alive(std::uint32_t pid) { return IsProcessRunning(pid); }

    static void StopProcess(std::uint32_t pid)
    {
        // Pid 0 has to be caught here: kill() with 0 signals the whole process group of the
        // caller, which includes the test itself.
        if (pid == 0 || !Alive(pid))
            return;
        ::kill(static_cast<pid_t>(pid), SIGTERM);
        // Waits until the process is really gone, so that a following check or tick does not still
        // find it running.
        WaitReal([pid] { return !Alive(pid); });
    }

    // Real time: the fake is another process.
    static bool WaitReal(const std::function<bool()>& ready)
    {
        // 500 rounds of 10 ms give the condition about five seconds. The check after the loop
        // covers the last sleep.
        for (int i = 0; i < 500; ++i) {
            if (ready())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return ready();
    }

    // Reads the log anew on each round, because the other process writes it at its own pace. A
    // text that does not come costs the full five seconds before the answer is false.
    bool FakeLogHas(const std::string& text) const
    {
        return WaitReal([&] { return FileBytes("fakenav.log").find(text) != std::string::npos; });
    }

    // May hold 0 and the same pid twice, since some tests add what a check returned without
    // looking at it; StopProcess() copes with both.
    std::vector<std::uint32_t> started_;
};

TEST_F(NavigatorProcessTest, StartsTheProgramOnceAndTellsItToLook)
{
    InstallFake();
    CNavigationRemote link(&owner_);
    const std::uint32_t pid = Start(link);
    ASSERT_NE(pid, 0u);
    EXPECT_TRUE(link.IsStarted());
    EXPECT_EQ(GetNavigatorWindow(), pid);
    // The message is logged by the other process, so the test waits for it instead of reading the
    // log once.
    EXPECT_TRUE(FakeLogHas("message RequestId="));

    // Running already: told again, not started a second time.
    CNavigationRemote again(&owner_);
    EXPECT_EQ(Start(again), pid);
    EXPECT_TRUE(again.PostCurrentState());
    const std::string log = FileBytes("fakenav.log");
    // The first and the last place of the word are the same, so it was not logged a second time by
    // another start.
    EXPECT_EQ(log.find("started"), log.rfind("started"));
}

TEST_F(NavigatorProcessTest, MissingOrUnrunnableProgramIsNotStarted)
{
    CNavigationRemote link(&owner_);
    EXPECT_EQ(Start(link), 0u);
    EXPECT_FALSE(link.IsStarted());
    EXPECT_FALSE(link.PostCurrentState());

    PutFile("Program Files/fleet navigator 5/Navigator.exe", "not a program");
    // With read permission alone the file exists but cannot be executed, which is a different case
    // from the missing file above.
    fs::permissions(Host("Program Files/fleet navigator 5/Navigator.exe"), fs::perms::owner_read);
    EXPECT_EQ(Start(link), 0u);
}

TEST_F(NavigatorProcessTest, ProgramThatNeverShowsItselfIsStartedButNotTold)
{
    // With this setting a process is created, so Start() returns a pid, yet the link does not
    // count as started and refuses to post. The search for the program uses up at least 10000 ms
    // of the test clock first.
    InstallFake("Presence=N");
    CNavigationRemote link(&owner_);
    const std::int64_t before = Clock::TickMs();
    EXPECT_NE(Start(link), 0u);
    EXPECT_FALSE(link.IsStarted());
    EXPECT_GE(Clock::TickMs() - before, 10000);
    EXPECT_FALSE(link.PostCurrentState());
}

TEST_F(NavigatorProcessTest, StartupCheckWaitsForAnyPositionAnswer)
{
    EXPECT_EQ(RunNavigationStartupCheck(&owner_, "").outcome, NavStartupOutcome::NotStarted);

    InstallFake();
    const NavStartupResult answered = RunNavigationStartupCheck(&owner_, "");
    // The check starts the program itself and not through Start(), so its pid has to be handed to
    // TearDown() by hand.
    started_.push_back(answered.navigatorPid);
    EXPECT_EQ(answered.outcome, NavStartupOutcome::Answered);
    EXPECT_NE(answered.navigatorPid, 0u);
    EXPECT_EQ(owner_.raised, 1);
    EXPECT_EQ(FileBytes("KELXmlV2/Navigation/gps.in"), PositionRequestText());
}

TEST_F(NavigatorProcessTest, StartupCheckGivesUpAfterAboutSixSeconds)
{
    InstallFake("GPSResult=none");
    const std::int64_t before = Clock::TickMs();
    const NavStartupResult result = RunNavigationStartupCheck(&owner_, "");
    // The result carries pid 0 when no answer came, although the program is running. Its pid is
    // therefore taken from the channel, or TearDown() could not stop it.
    started_.push_back(GetNavigatorWindow());
    EXPECT_EQ(result.outcome, NavStartupOutcome::NoAnswer);
    EXPECT_EQ(result.navigatorPid, 0u);
    EXPECT_GE(Clock::TickMs() - before, 6000);
    EXPECT_EQ(owner_.raised, 1);
}

TEST_F(NavigatorProcessTest, PositionRoundTrip)
{
    InstallFake("DistanceToTarget=120");
    CNavigationRemote link(&owner_, nullptr, true, "");
    ASSERT_NE(Start(link), 0u);
    ASSERT_TRUE(link.RequestPosition(Local("gps.in"), Exchange("gps.in")));
    // The answer file is awaited before it is read, because ReadGpsResult() is called just once
    // and the program answers in its own time.
    ASSERT_TRUE(WaitReal([] { return CNavigationRemote::HasResultText("\\My Documents\\tb-navi.remote\\gps.out"); }));
    const auto position = link.ReadGpsResult(Exchange("gps.out"), Local("gps.out"), true);
    EXPECT_EQ(position->m_nGPSResult, 1);
    EXPECT_EQ(position->m_strLatitude, "50111855");
    EXPECT_EQ(position->m_strLongitude, "8652527");
    EXPECT_DOUBLE_EQ(position->m_dDistanceToTarget, 120.0);
    EXPECT_EQ(owner_.raised, 0);
    EXPECT_TRUE(HostExists(ExchangeHost("gps.in.done")));
    EXPECT_TRUE(HostExists(ExchangeHost("gps.done")));
}

// Adds the watch on a started navigation. A test calls HandOff() first with the settings that
// decide the answer, then ticks the watch itself, so that it sees the outcome of each tick.
class NavigationWatchTest : public NavigatorProcessTest {
protected:
    // A hand-off: the start request, the program started, the watch begun.
    void HandOff(const std::string& settings)
    {
        InstallFake(settings);
        link_ = std::make_unique<CNavigationRemote>(&owner_, nullptr, false, "DE, 1, A,\nB,2");
        // The request is written before the program starts, so it lies ready when the program
        // looks for work. The ASSERT macros need a function that returns void, which is why the
        // results are kept in members.
        ASSERT_TRUE(link_->RequestStartNavigation("50111855", "8652527", "DE,1,A,B,2", "Customer", Local("setting.in"),
                                                  Exchange("setting.in")));
        navigatorPid_ = Start(*link_);
        ASSERT_NE(navigatorPid_, 0u);
        watch_ = std::make_unique<CNavStartSupervisor>(*link_, "", false);
        watch_->Begin();
    }

    // Ticks until the watch ends, at most `ticks` times.
    CNavStartSupervisor::Step TickUntilEnd(int ticks)
    {
        // The short real sleep between ticks lets the other process write its answer; 60 ticks
        // allow at least 1200 ms. If the watch does not end in that time a default Step is
        // returned, not the last one seen.
        for (int i = 0; i < ticks; ++i) {
            auto step = watch_->Tick(navigatorPid_);
            if (step.outcome != CNavStartSupervisor::Outcome::Waiting)
                return step;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return {};
    }

    std::unique_ptr<CNavigationRemote> link_;
    // Works on *link_ and is declared after it, so it is destroyed before the link.
    std::unique_ptr<CNavStartSupervisor> watch_;
    // Tick() takes this by reference and sets it to 0 when the program is gone.
    std::uint32_t navigatorPid_ = 0;
};

TEST_F(NavigationWatchTest, NavigationStartedEndsWhenTheDestinationIsNear)
{
    HandOff("DistanceToTarget=20");
    const auto step = TickUntilEnd(60);
    ASSERT_EQ(step.outcome, CNavStartSupervisor::Outcome::Arrived);
    // Checked with ASSERT because the next line dereferences the position.
    ASSERT_NE(step.position, nullptr);
    EXPECT_DOUBLE_EQ(step.position->m_dDistanceToTarget, 20.0);
    EXPECT_EQ(link_->GetState(), CNavigationRemote::kStateNavigating);
    EXPECT_EQ(FileBytes("KELXmlV2/Navigation/setting.out"),
              "StartNavigationResult=0\nStartNavigationResultDesc=Navigation started\n");
}

TEST_F(NavigationWatchTest, NavigationFarFromTheDestinationKeepsWatching)
{
    HandOff("DistanceToTarget=none");
    // The ticks begin once the start answer is there. Earlier ones could count as unanswered and
    // spoil the check for 0 below.
    ASSERT_TRUE(WaitReal([this] { return HostExists(ExchangeHost("setting.out")); }));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(watch_->Tick(navigatorPid_).outcome, CNavStartSupervisor::Outcome::Waiting);
    EXPECT_EQ(watch_->UnansweredTicks(), 0);
}

TEST_F(NavigationWatchTest, FailedStartRaisesTheProgramAndEnds)
{
    // Code -1 ends the watch as a failed start, and the description arrives whole, with its
    // semicolon.
    HandOff("StartNavigationResult=-1\nStartNavigationResultDesc=No route;Try again");
    const auto step = TickUntilEnd(60);
    EXPECT_EQ(step.outcome, CNavStartSupervisor::Outcome::StartFailed);
    EXPECT_EQ(step.description, "No route;Try again");
    EXPECT_EQ(link_->GetState(), CNavigationRemote::kStateStartFailed);
    EXPECT_EQ(owner_.raised, 1);
}

TEST_F(NavigationWatchTest, RefusedStartStopsTheNavigation)
{
    // Code -3 is told apart from -1: the outcome is StartRefused, and a stop request goes to the
    // program as well.
    HandOff("StartNavigationResult=-3\nStartNavigationResultDesc=Refused");
    const auto step = TickUntilEnd(60);
    EXPECT_EQ(step.outcome, CNavStartSupervisor::Outcome::StartRefused);
    EXPECT_EQ(step.description, "Refused");
    EXPECT_EQ(owner_.raised, 1);
    EXPECT_TRUE(FakeLogHas("request StopNav.in"));
}

TEST_F(NavigationWatchTest, GivesUpAfterEightyUnansweredTicks)
{
    HandOff("StartNavigationResult=none");
    // Makes sure that the program has taken the request, so the ticks below go unanswered because
    // of the setting and not because of a slow start.
    ASSERT_TRUE(FakeLogHas("request setting.in"));
    // Runs one tick less than the limit: with 80, ticks 1 to 79 still wait and the tick after the
    // loop times out. Ticks are counted, not time, so no sleep is needed between them.
    for (int i = 1; i < CNavStartSupervisor::kMaxUnansweredTicks; ++i)
        ASSERT_EQ(watch_->Tick(navigatorPid_).outcome, CNavStartSupervisor::Outcome::Waiting) << "tick " << i;
    EXPECT_EQ(owner_.raised, 0);
    const auto step = watch_->Tick(navigatorPid_);
    EXPECT_EQ(step.outcome, CNavStartSupervisor::Outcome::TimedOut);
    EXPECT_EQ(owner_.raised, 1);
    // The count starts again from 0 after the time-out.
    EXPECT_EQ(watch_->UnansweredTicks(), 0);
    EXPECT_TRUE(FakeLogHas("request StopNav.in"));
}

TEST_F(NavigationWatchTest, ProgramGoneEndsTheWatch)
{
    HandOff("StartNavigationResult=none");
    StopProcess(navigatorPid_);
    // StopProcess() has waited for the end of the process, so a single tick is enough to notice
    // it.
    const auto step = watch_->Tick(navigatorPid_);
    EXPECT_EQ(step.outcome, CNavStartSupervisor::Outcome::ProgramGone);
    EXPECT_EQ(navigatorPid_, 0u);
}

TEST_F(NavigatorProcessTest, EndRequestAtExitEndsTheProgram)
{
    InstallFake();
    CNavigationRemote link(&owner_);
    const std::uint32_t pid = Start(link);
    ASSERT_NE(pid, 0u);
    // The exit handler's object: no owner, nothing cleared.
    CNavigationRemote atExit;
    ASSERT_TRUE(atExit.RequestEndNavigator(Local("stop.in"), Exchange("stop.in")));
    EXPECT_EQ(FileBytes("KELXmlV2/Navigation/stop.in"), EndRequestText());
    // The program ends by itself on the request; no signal is sent before this check.
    EXPECT_TRUE(WaitReal([pid] { return !Alive(pid); }));
    EXPECT_EQ(GetNavigatorWindow(), 0u);
}

}  // namespace
