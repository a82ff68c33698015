// One position capture: the request, the navigation program started when it
// is not there, and the answers read up to six times. A navigation program
// played by the test (this process stands for its window, and it answers
// whenever the capture waits) fixes what each read sees; the stand-in
// program shows the capture that starts it.
#include "NavigationFixture.h"

#include "navigation/NavigationFiles.h"
#include "navigation/NavigationRemote.h"
#include "navigation/NavigatorChannel.h"
#include "navigation/PositionCapture.h"

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace {

namespace fs = std::filesystem;

// The text of an answer file with the given result code. The coordinates are whole numbers in
// millionths of a degree, so 50111855 is 50.111855 degrees.
std::string Answer(const std::string& code, const std::string& latitude = "50111855",
                   const std::string& longitude = "8652527")
{
    return "Longitude=" + longitude + "\nLatitude=" + latitude + "\nGPSResult=" + code +
           "\nGPSResultDesc=Desc " + code + "\n";
}

// Nothing runs beside the capture in these tests: the waits of the capture are the moments at
// which the navigation program acts. What each read finds is therefore fixed by the list of
// answers, except in the last test, which starts a real process.
class PositionCaptureTest : public NavigationFixture {
protected:
    void SetUp() override
    {
        NavigationFixture::SetUp();
        // No program is there to create the exchange folder, so the fixture does it.
        fs::create_directories(Host("My Documents/tb-navi.remote"));
        fs::permissions(Host("My Documents/tb-navi.remote"), fs::perms::owner_all);
        // No real time passes here. The clock moves by the length of the wait and the played
        // program takes its turn before the capture goes on.
        SetNavSleepFunction([this](int ms) {
            Clock::Advance(ms);
            PlayNavigator();
        });
    }

    // This process stands for the running navigation program.
    void NavigatorRuns() { PutFile(ExchangeHost("navigator.pid"), std::to_string(::getpid()) + "\n"); }

    // The answers the navigation program gives: the first lies there before
    // the capture reads, each further one comes with a wait ("" keeps the
    // file as it is).
    void Answers(std::vector<std::string> answers)
    {
        // Entry 0 is written at once, so this has to be called before Run(); the other entries are
        // left for the waits.
        answers_ = std::move(answers);
        if (!answers_.empty() && !answers_.front().empty())
            PutFile(ExchangeHost("gps.out"), answers_.front());
    }

    void PlayNavigator()
    {
        // Counted up first, so wait n delivers entry n. With {"", Answer("1")} the first read
        // finds nothing, the first wait writes entry 1 and the second read finds it. Past the end
        // of the list the file stays as it was.
        ++waits_;
        std::error_code ec;
        // Renaming marks the request as taken. The error code keeps it from throwing when no
        // request lies there.
        fs::rename(Host(ExchangeHost("gps.in")), Host(ExchangeHost("gps.in.done")), ec);
        const std::size_t next = static_cast<std::size_t>(waits_);
        if (next < answers_.size() && !answers_[next].empty())
            PutFile(ExchangeHost("gps.out"), answers_[next]);
        PutFile(ExchangeHost("gps.done"), "");
    }

    CPositionCapture::Result Run(bool demo = false) { return Run(link_, demo); }
    CPositionCapture::Result Run(CNavigationRemote& link, bool demo)
    {
        CPositionCapture capture(link, &owner_, nullptr, "", demo);
        // The capture may set navigatorPid_. The capture object ends with this function, so what
        // StartedHere() says is copied into the fixture for the test to check.
        auto result = capture.Run(Local("gps.in"), Exchange("gps.in"), navigatorPid_);
        startedHere_ = capture.StartedHere();
        return result;
    }

    CNavigationRemote link_;  // no owner: nothing raised
    std::vector<std::string> answers_;
    int waits_ = 0;
    std::uint32_t navigatorPid_ = 0;
    bool startedHere_ = false;
};

TEST_F(PositionCaptureTest, EachReadLeadsWhereTheAnswerSays)
{
    using O = CPositionCapture::Outcome;
    // The reads column also fixes the time: there is one wait of 1000 ms between two reads, so six
    // reads take 5000 ms and one read takes none.
    struct Case {
        const char* name;
        std::vector<std::string> answers;
        O outcome;
        int reads;
        int code;
    };
    const std::string none;
    // An error answer ends the capture from the third read on: -2 at the first read is asked again
    // until read 3, while -7 first seen at read 4 ends there. Without an answer all six reads are
    // used. Latitudes up to 90000000 and longitudes up to 180000000 either way are taken; 91000000
    // and -180000001 count as errors.
    const Case cases[] = {
        {"valid at the first read: no wait", {Answer("1")}, O::Position, 1, 1},
        {"answered while waiting", {none, Answer("1")}, O::Position, 2, 1},
        {"error, then valid", {Answer("-2"), Answer("1")}, O::Position, 2, 1},
        {"never answered: six reads", {}, O::NoAnswer, 6, 0},
        {"not yet answered counts as no answer", {Answer("0")}, O::NoAnswer, 6, 0},
        {"error every time: ends at the third read", {Answer("-2")}, O::ErrorAnswer, 3, -2},
        {"error late: ends at once", {none, none, none, Answer("-7")}, O::ErrorAnswer, 4, -7},
        {"latitude off the earth is refused", {Answer("1", "91000000")}, O::ErrorAnswer, 3,
         CNavGpsResult::kRefusedPosition},
        {"longitude off the earth is refused", {Answer("1", "50111855", "-180000001")}, O::ErrorAnswer, 3,
         CNavGpsResult::kRefusedPosition},
        {"the edges of the earth are taken", {Answer("1", "-90000000", "180000000")}, O::Position, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one folder, so the files of the previous case go first. The pid file
        // goes with them and is written again right after.
        for (const auto& entry : fs::directory_iterator(Host("My Documents/tb-navi.remote")))
            fs::remove_all(entry.path());
        NavigatorRuns();
        // Has to be 0 before each run, as it is the index into the answers.
        waits_ = 0;
        Answers(c.answers);
        const std::int64_t before = Clock::TickMs();
        const auto result = Run();
        EXPECT_EQ(result.outcome, c.outcome);
        EXPECT_EQ(result.reads, c.reads);
        ASSERT_NE(result.answer, nullptr);
        EXPECT_EQ(result.answer->m_nGPSResult, c.code);
        EXPECT_EQ(Clock::TickMs() - before, (c.reads - 1) * 1000);
        EXPECT_FALSE(startedHere_);
        EXPECT_EQ(FileBytes("KELXmlV2/Navigation/gps.in"), PositionRequestText());
        // Each wait renames gps.in and writes gps.done. Finding the request there and the mark
        // gone shows that both were changed after the last wait.
        if (c.outcome == O::ErrorAnswer) {
            // Asked again: the request is back for the navigation program.
            EXPECT_TRUE(HostExists(ExchangeHost("gps.in")));
            EXPECT_FALSE(HostExists(ExchangeHost("gps.done")));
        }
    }
    EXPECT_EQ(owner_.raised, 0);
}

TEST_F(PositionCaptureTest, DemonstrationModeReadsNoAnswer)
{
    NavigatorRuns();
    // The file holds other coordinates on purpose: the values checked below cannot have come from
    // it.
    Answers({Answer("1", "1", "2")});
    const auto result = Run(true);
    EXPECT_EQ(result.outcome, CPositionCapture::Outcome::Position);
    EXPECT_EQ(result.answer->m_strLatitude, "50111855");
    EXPECT_EQ(result.answer->m_strLongitude, "8652527");
    EXPECT_EQ(waits_, 0);
    // The request is written as in normal operation.
    EXPECT_TRUE(HostExists(ExchangeHost("gps.in")));
}

TEST_F(PositionCaptureTest, OldMarksAreClearedBeforeTheRequest)
{
    NavigatorRuns();
    PutFile(ExchangeHost("setting.in.done"), "x");
    PutFile(ExchangeHost("gps.done"), "x");
    // A valid answer at the first read means no wait, so the played program does not write
    // gps.done again and its absence shows the clearing.
    Answers({Answer("1")});
    Run();
    EXPECT_FALSE(HostExists(ExchangeHost("setting.in.done")));
    EXPECT_FALSE(HostExists(ExchangeHost("gps.done")));
}

TEST_F(PositionCaptureTest, RequestThatCannotBeDeliveredIsNotSent)
{
    NavigatorRuns();
    // Something that is no request blocks the exchange name.
    fs::create_directories(Host(ExchangeHost("gps.in")));
    Answers({Answer("1")});
    const auto result = Run();
    EXPECT_EQ(result.outcome, CPositionCapture::Outcome::RequestNotSent);
    EXPECT_EQ(result.reads, 0);
}

TEST_F(PositionCaptureTest, MissingNavigationProgramIsStartedAndReportedWhenItCannotBe)
{
    const auto result = Run();
    EXPECT_EQ(result.outcome, CPositionCapture::Outcome::NotStartable);
    // Tells that a start was tried, not that it worked: the pid stays 0.
    EXPECT_TRUE(startedHere_);
    EXPECT_EQ(navigatorPid_, 0u);
    EXPECT_EQ(owner_.notices, std::vector<std::string>{"lblUseGPS|msgStartNavigationSoftware"});
}

TEST_F(PositionCaptureTest, CaptureThatStartsTheStandInReadsItsPosition)
{
    const fs::path folder = Host("Program Files/fleet navigator 5");
    fs::create_directories(folder);
    fs::copy_file(TMATE_FAKENAV_PATH, folder / "Navigator.exe");
    fs::permissions(folder / "Navigator.exe", fs::perms::owner_all);
    PutFile("Program Files/fleet navigator 5/fakenav.conf", "Latitude=-33868820\nLongitude=151209296\nLifetimeMs=60000\n");
    // The stand-in answers in real time: each wait lasts a quarter of its length.
    SetNavSleepFunction([](int ms) {
        Clock::Advance(ms);
        std::this_thread::sleep_for(std::chrono::milliseconds(ms / 4));
    });
    // Unlike link_, this link has an owner, so raising the program is counted.
    CNavigationRemote link(&owner_, nullptr, true, "");
    const auto result = Run(link, false);
    // Comes before the ASSERT below, which would leave the test at once and the process running.
    // The check for 0 keeps the signal from going to the test's own process group.
    if (navigatorPid_ != 0)
        ::kill(static_cast<pid_t>(navigatorPid_), SIGTERM);
    EXPECT_TRUE(startedHere_);
    EXPECT_NE(navigatorPid_, 0u);
    ASSERT_EQ(result.outcome, CPositionCapture::Outcome::Position);
    EXPECT_EQ(result.answer->m_strLatitude, "-33868820");
    EXPECT_EQ(result.answer->m_strLongitude, "151209296");
    EXPECT_GE(owner_.raised, 1);
    EXPECT_NE(FileBytes("KELXmlV2/Navigation/gps.out").find("GPSResult=1"), std::string::npos);
}

}  // namespace
