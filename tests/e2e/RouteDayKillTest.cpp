// The route day in a program of its own that is killed (SIGKILL) at random moments of its steps and started again on the
// same device root until the day is done: whatever a step had written
// before a kill is still there afterwards, every file on the device stays
// whole, and the service gets the day's work exactly once.
#include "e2e/RouteDayChecks.h"
#include "e2e/RouteDayDriver.h"

#include "peer/TestPeer.h"
#include "support/DeviceRootFixture.h"

#include <pugixml.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <random>
#include <regex>
#include <map>
#include <set>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Step = RouteDayDriver::Step;

const fs::path kDemo = fs::path(TMATE_FIXTURES_DIR) / ".." / ".." / "demo" / "route-day";

// One run of the driver program; its output is read line by line.
class DriverProcess {
public:
    // With `killWhenMoved`, a transaction file's name, the driver kills
    // itself once that file lies both in Work and in Export.
    DriverProcess(const fs::path& root, int port, const std::string& killWhenMoved = "")
    {
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
        const std::string rootText = root.string();
        const std::string portText = std::to_string(port);
        std::vector<char*> args = {const_cast<char*>(TMATE_E2E_DRIVER_PATH), const_cast<char*>(rootText.c_str()),
                                   const_cast<char*>(portText.c_str())};
        if (!killWhenMoved.empty())
            args.push_back(const_cast<char*>(killWhenMoved.c_str()));
        args.push_back(nullptr);
        if (posix_spawn(&pid_, TMATE_E2E_DRIVER_PATH, &actions, nullptr, args.data(), environ) != 0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(pipeEnds[1]);
        out_ = pipeEnds[0];
    }
    ~DriverProcess()
    {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            Wait();
        }
        if (out_ >= 0)
            close(out_);
    }
    DriverProcess(const DriverProcess&) = delete;
    DriverProcess& operator=(const DriverProcess&) = delete;

    bool Started() const { return pid_ > 0; }

    // The next line of its output; empty at its end or after the time-out.
    std::string NextLine(int timeoutMs)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (true) {
            const auto end = buffer_.find('\n');
            if (end != std::string::npos) {
                std::string line = buffer_.substr(0, end);
                buffer_.erase(0, end + 1);
                return line;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0)
                return "";
            pollfd ready{out_, POLLIN, 0};
            if (poll(&ready, 1, static_cast<int>(left.count())) <= 0)
                return "";
            char chunk[256];
            const ssize_t got = read(out_, chunk, sizeof chunk);
            if (got <= 0)
                return "";
            buffer_.append(chunk, static_cast<std::size_t>(got));
        }
    }

    void Kill()
    {
        kill(pid_, SIGKILL);
        Wait();
    }

    // The exit code; -1 when it was killed.
    int Wait()
    {
        if (pid_ <= 0)
            return status_;
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return status_;
    }

private:
    pid_t pid_ = -1;
    int out_ = -1;
    int status_ = -1;
    std::string buffer_;
};

// What the day expects on the device beside the download.
void PutDeviceFiles(const fs::path& root)
{
    fs::copy(kDemo.string() + "-device", root, fs::copy_options::recursive);
}

class RouteDayKillTest : public DeviceRootFixture {
protected:
    void SetUp() override
    {
        DeviceRootFixture::SetUp();
        PutDeviceFiles(root_);
        peer::PeerOptions options;
        options.dataDir = kDemo;
        service = std::make_unique<peer::TestPeer>(options);
        ASSERT_TRUE(service->Start());
    }

    void TearDown() override
    {
        service->Stop();
        DeviceRootFixture::TearDown();
    }

    // The steps killed, the stop's included: the exchanges are left alone (the service hands
    // each route out once, and an upload killed after the service took it
    // is sent again).
    static bool Killable(Step step)
    {
        return step != Step::Download && step != Step::Upload;
    }

    static std::set<Step> DoneSteps()
    {
        std::set<Step> done;
        for (Step step : RouteDayDriver::Steps()) {
            if (RouteDayDriver::IsDone(step))
                done.insert(step);
        }
        return done;
    }

    // Every XML file of the data folder and its subfolders reads whole.
    void ExpectWholeFiles(const std::string& when) const
    {
        for (const auto& entry : fs::recursive_directory_iterator(Host("KELXmlV2"))) {
            if (!entry.is_regular_file() || entry.path().extension() != ".xml")
                continue;
            pugi::xml_document document;
            EXPECT_TRUE(document.load_file(entry.path().c_str())) << when << ": " << entry.path();
        }
    }

    // The files of a folder without the half-written temporary files that a
    // kill during a safe write leaves behind (the real file is whole).
    std::vector<std::string> FilesIn(const std::string& folder) const
    {
        std::vector<std::string> names = route_day::FilesIn(Host("KELXmlV2/" + folder));
        std::erase_if(names, [](const std::string& name) { return name.find(".tmate-tmp-") != std::string::npos; });
        return names;
    }

    // The day's records on the device (Work, Export, Done) or at the
    // service; a record written again after a kill may carry a later time
    // and the minutes counted from it.
    // A record is kept when it is there unchanged; an invoice row also when
    // a row of its ID is there, as the driver's later steps (an order, a
    // future inventory) change a row in its file.
    static bool Kept(const std::string& record, const std::set<std::string>& recorded)
    {
        if (recorded.count(record))
            return true;
        const std::string row = "<IIS_ROW ID=\"";
        const auto idEnd = record.rfind(row, 0) == 0 ? record.find('"', row.size()) : std::string::npos;
        if (idEnd == std::string::npos)
            return false;
        const std::string key = record.substr(0, idEnd + 1);
        const auto next = recorded.lower_bound(key);
        return next != recorded.end() && next->rfind(key, 0) == 0;
    }

    std::set<std::string> RecordedOrUploaded() const
    {
        static const std::regex time("(Time|Minutes)=\"[0-9:]*\"");
        std::set<std::string> records;
        for (const auto& [record, times] : route_day::UploadedRecords(service->Uploads()))
            records.insert(std::regex_replace(record, time, "$1=\"\""));
        for (const char* folder : {"Work", "Export", "Done"}) {
            for (const std::string& name : FilesIn(folder)) {
                // A signature drawn again after a kill is a new picture. A
                // counted soil ticket is the stop's working copy, which the
                // departure removes; the count itself is the stop's record.
                if (name == "ContractProduct.xml" || !name.ends_with(".xml") || name.starts_with("SoilTicket_"))
                    continue;
                for (const std::string& record : route_day::Records(FileBytes("KELXmlV2/" + std::string(folder) + "/" + name)))
                    records.insert(std::regex_replace(record, time, "$1=\"\""));
            }
        }
        return records;
    }

    // How long each step takes: one whole day on a device root and a
    // service of its own.
    static std::map<Step, std::chrono::microseconds> StepDurations()
    {
        std::map<Step, std::chrono::microseconds> durations;
        char pattern[] = "/tmp/tmate-e2e-timing-XXXXXX";
        const fs::path root = mkdtemp(pattern);
        PutDeviceFiles(root);
        peer::PeerOptions options;
        options.dataDir = kDemo;
        peer::TestPeer timingService(options);
        if (timingService.Start()) {
            DriverProcess driver(root, timingService.Port());
            auto started = std::chrono::steady_clock::now();
            std::string line;
            while (!(line = driver.NextLine(120000)).empty()) {
                const auto now = std::chrono::steady_clock::now();
                for (Step step : RouteDayDriver::Steps()) {
                    if (line == "step " + RouteDayDriver::StepName(step))
                        started = now;
                    if (line == "done " + RouteDayDriver::StepName(step))
                        durations[step] = std::chrono::duration_cast<std::chrono::microseconds>(now - started);
                }
            }
            driver.Wait();
            timingService.Stop();
        }
        std::error_code ec;
        fs::remove_all(root, ec);
        return durations;
    }

    // The transaction folders after a run: each file with its records, the
    // route's start and end as its data file has them, and the uploads so far.
    std::string DeviceState() const
    {
        static const std::regex times("(StartTime|EndTime|StartMileage|EndMileage)=\"[^\"]*\"");
        std::string text = "  route file:";
        const std::string route = FileBytes("KELXmlV2/Route_501.xml");
        for (std::sregex_iterator it(route.begin(), route.end(), times), end; it != end; ++it)
            text += " " + it->str();
        for (const char* folder : {"Work", "Export", "Done"}) {
            text += std::string("\n  ") + folder + ":";
            for (const std::string& name : route_day::FilesIn(Host("KELXmlV2/" + std::string(folder)))) {
                text += " " + name;
                if (name.rfind("RouteTransaction_", 0) == 0) {
                    for (const std::string& record :
                         route_day::Records(FileBytes("KELXmlV2/" + std::string(folder) + "/" + name)))
                        text += " " + record;
                }
            }
        }
        return text + "\n  uploads: " + std::to_string(service->Uploads().size());
    }

    // What a failed run needs to be understood: each run's output, the
    // transaction folders with their files, the data folder's names, the
    // program's log and the records the service received.
    std::string Evidence(const std::vector<std::string>& transcript) const
    {
        std::string text = "runs:\n";
        for (const std::string& line : transcript)
            text += "  " + line + "\n";
        text += "data folder:";
        for (const std::string& name : route_day::FilesIn(Host("KELXmlV2")))
            text += " " + name;
        text += "\n";
        for (const char* folder : {"Work", "Export", "Done", "Log"}) {
            text += std::string(folder) + ":\n";
            for (const std::string& name : route_day::FilesIn(Host("KELXmlV2/" + std::string(folder))))
                text += "  " + name + ": " + FileBytes("KELXmlV2/" + std::string(folder) + "/" + name) + "\n";
        }
        const std::vector<std::string> uploads = service->Uploads();
        for (std::size_t i = 0; i < uploads.size(); ++i) {
            text += "upload " + std::to_string(i + 1) + ":\n";
            for (const auto& [record, times] : route_day::UploadedRecords({uploads[i]}))
                text += "  " + record + "\n";
        }
        return text;
    }

    // The day is done, the device holds nothing more to send, and the
    // service got the day's work exactly once.
    void ExpectDaySentOnce() const
    {
        EXPECT_EQ(DoneSteps().size(), RouteDayDriver::Steps().size());
        // The last start removed what the kills' safe writes left behind.
        EXPECT_EQ(route_day::FilesIn(Host("KELXmlV2/Work")), std::vector<std::string>{});
        EXPECT_EQ(route_day::FilesIn(Host("KELXmlV2/Export")), std::vector<std::string>{});
        EXPECT_EQ(route_day::FilesIn(Host("KELXmlV2/Done")), std::vector<std::string>{"ContractProduct.xml"});
        for (const auto& entry : fs::recursive_directory_iterator(Host("KELXmlV2")))
            EXPECT_EQ(entry.path().filename().string().find(".tmate-tmp-"), std::string::npos) << entry.path();

        const auto uploaded = route_day::UploadedRecords(service->Uploads());
        for (const auto& [record, times] : uploaded)
            EXPECT_EQ(times, 1) << record;
        const std::vector<std::vector<std::string>> expected = {
            {"<Transaction ", "RouteID=\"501\" StartTime="}, {"<Transaction ", "RouteID=\"501\" EndTime="},
            {"<SafCk ", "Code=\"RE\""}, {"<SafCk ", "Code=\"BR\""}, {"<SafCk ", "Code=\"LI\""},
            {"<SafCk ", "Code=\"SP\""}, {"<SafCk ", "Code=\"LA\""}, {"<SafCk ", "Code=\"PA\""},
            {"StopID=\"3101\"", "ArrivalTime="}, {"StopID=\"3101\"", "DepartureTime="},
            {"StopID=\"3103\"", "ArrivalTime="}, {"StopID=\"3103\"", "DepartureTime="},
            {"<S ", "ID=\"5A01B70001\" T=\""}, {"<S ", "ID=\"5A01B70002\" T=\""},
            {"StopID=\"3102\"", "ReasonCode=\"02\""}, {"StopID=\"3104\"", "ReasonCode=\"02\""},
            {"<S ", "STID=\"ST3101-1\" CKP=\"10\""},
            {"LI=\"1\" DN=\"LS5013101\"", "DQ=\"40\" PQ=\"40\""}, {"LI=\"2\" DN=\"LS5013101\"", "DQ=\"20\" PQ=\"19\""},
            {"LI=\"3\" DN=\"LS5013101\"", "DQ=\"2\" PQ=\"2\""},   {"LI=\"1\" DN=\"LS5013102\"", "DQ=\"6\" PQ=\"5\""},
            {"LI=\"2\" DN=\"LS5013102\"", "DQ=\"6\" PQ=\"6\""},
            {"ID=\"8\"", "CallID=\"202612170001000100000004011701\""},
            {"ID=\"7\"", "CallID=\"202612170001000100000004011702\""},
        };
        for (const auto& parts : expected)
            EXPECT_EQ(route_day::CountUploaded(uploaded, parts), 1) << parts[1];
        // The scan of the bakery's consumption point: a kill after it and
        // before its count was accepted has the driver scan it again, a new
        // record with its own time.
        const auto scans =
            static_cast<std::size_t>(route_day::CountUploaded(uploaded, {"Cons=\"BS1\"", "Barcode=\"BST-3101-1\""}));
        EXPECT_GE(scans, 1u);
        // Besides, the rows of the two invoices: the settled one and the one of
        // the undelivered stop.
        std::size_t rows = 0;
        for (const char* invoice : {"Inv_880101_501.xml", "Inv_880102_501.xml"})
            rows += route_day::Records(route_day::ReadText(kDemo / "1-route-501" / invoice)).size();
        EXPECT_EQ(uploaded.size(), expected.size() + scans + rows);
        // The new wearer's work order, once however often the day was killed.
        EXPECT_EQ(route_day::UploadedBetween(service->Uploads(), "<FName>Jana Sommer</FName>", "</Transaction>").size(),
                  1u);
        const auto settled = route_day::UploadedBetween(service->Uploads(), "<Invoice ID=\"880101\"", ">");
        ASSERT_EQ(settled.size(), 1u);
        EXPECT_NE(settled[0].find("STA=\"Settled\""), std::string::npos) << settled[0];
        const auto undelivered = route_day::UploadedBetween(service->Uploads(), "<Invoice ID=\"880102\"", ">");
        ASSERT_EQ(undelivered.size(), 1u);
        EXPECT_NE(undelivered[0].find("UND=\"02\""), std::string::npos) << undelivered[0];
        EXPECT_EQ(route_day::UploadedBetween(service->Uploads(), "<InvData ID=\"880101_501\"><Sign>", "</Sign>").size(),
                  1u);
        // The garments, which the records above do not count: each once.
        EXPECT_EQ(route_day::UploadedBetween(service->Uploads(), "<Garment><ID>", "</ID>"),
                  (std::vector<std::string>{RouteDayDriver::kFlaggedGarment, RouteDayDriver::kReplacedGarment}));
        // The garment that quit at the first stop.
        EXPECT_EQ(route_day::UploadedBetween(service->Uploads(), "<Code>4</Code>", "</Transaction>").size(), 1u);
        // The quantity change of the first stop, once.
        EXPECT_EQ(route_day::UploadedBetween(service->Uploads(), "<Code>6</Code>", "</Transaction>").size(), 1u);
        // The contract changes of the first stop, each once.
        EXPECT_EQ(route_day::UploadedBetween(service->Uploads(), "<TT>", "</TT>"),
                  (std::vector<std::string>{"1", "2", "4"}));
        // The new call's voice memo, once, whole.
        const auto memos = route_day::UploadedBetween(
            service->Uploads(), "<CallData ID=\"202612170001000100000004011702_501\"><Wav>", "</Wav>");
        EXPECT_EQ(memos.size(), 1u);
        EXPECT_TRUE(memos.empty() || !memos[0].empty());
    }

    std::unique_ptr<peer::TestPeer> service;
};

TEST_F(RouteDayKillTest, KilledWhileWritingTheDayIsFinishedOnRestartWithNothingLostOrSentTwice)
{
    constexpr int kKills = 14;
    constexpr int kLineTimeoutMs = 120000;
    std::mt19937 random(18);
    int kills = 0;
    std::set<std::string> recordedBefore;
    const std::map<Step, std::chrono::microseconds> durations = StepDurations();
    ASSERT_EQ(durations.size(), RouteDayDriver::Steps().size()) << "the timing run did not finish the day";
    std::map<Step, std::chrono::microseconds> windows = durations;
    std::vector<std::string> transcript;
    for (int run = 0; run <= kKills; ++run) {
        DriverProcess driver(root_, service->Port());
        ASSERT_TRUE(driver.Started());
        const std::vector<Step> steps = RouteDayDriver::Steps();
        std::vector<Step> open;
        for (Step step : steps) {
            if (Killable(step) && !RouteDayDriver::IsDone(step))
                open.push_back(step);
        }
        // Mostly the next step, so that the kills spread over the day.
        const Step target = open.empty() ? Step::Download : open[random() % std::min<std::size_t>(open.size(), 2)];
        // A restarted program first finds its way to the step's screen: a
        // kill that came before the step was done widens its window.
        const auto window = windows.count(target) ? windows.at(target) : std::chrono::microseconds(1);
        const auto delay = std::chrono::microseconds(random() % (window.count() + 1));
        std::string line;
        std::vector<std::string> lines;
        const bool killThisRun = run < kKills;
        while (!(line = driver.NextLine(kLineTimeoutMs)).empty()) {
            lines.push_back(line);
            if (killThisRun && line == "step " + RouteDayDriver::StepName(target))
                break;
        }
        // Until the kill, the driver may go on into a step that is not
        // killed: then it is let finish.
        bool kill = !line.empty();
        const auto take = [&](const std::string& said) {
            lines.push_back(said);
            for (Step step : steps) {
                if (said == "step " + RouteDayDriver::StepName(step) && !Killable(step))
                    kill = false;
            }
        };
        const auto killAt = std::chrono::steady_clock::now() + delay;
        while (kill && std::chrono::steady_clock::now() < killAt) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(killAt - std::chrono::steady_clock::now());
            line = driver.NextLine(static_cast<int>(left.count()));
            if (!line.empty())
                take(line);
        }
        // What the driver said just before the time was up counts too: a
        // kill during an exchange would send its upload again.
        while (kill && !(line = driver.NextLine(1)).empty())
            take(line);
        transcript.push_back("run " + std::to_string(run) + ":");
        for (const std::string& said : lines)
            transcript.push_back("  " + said);
        if (kill) {
            transcript.push_back("  killed");
            driver.Kill();
            ++kills;
            if (!RouteDayDriver::IsDone(target))
                windows[target] = 2 * window;
        } else {
            while (!(line = driver.NextLine(kLineTimeoutMs)).empty())
                lines.push_back(line);
            EXPECT_EQ(driver.Wait(), 0) << "the driver failed after: " << (lines.empty() ? "" : lines.back());
        }
        transcript.push_back(DeviceState());
        ExpectWholeFiles("after run " + std::to_string(run));
        const std::set<std::string> recordedAfter = RecordedOrUploaded();
        for (const std::string& record : recordedBefore)
            EXPECT_TRUE(Kept(record, recordedAfter)) << record << " lost in run " << run;
        recordedBefore = recordedAfter;
        const std::set<Step> doneAfter = DoneSteps();
        if (doneAfter.size() == steps.size())
            break;
    }
    EXPECT_GE(kills, 1);
    ExpectDaySentOnce();
    if (HasFailure())
        ADD_FAILURE() << Evidence(transcript);
}

// A kill in the middle of the departure's move to Export, the copy of the
// stop's delivery transactions written and the Work file not yet removed,
// leaves the same lines in both folders: started again, the program finishes
// the day and sends each line once.
TEST_F(RouteDayKillTest, KilledBetweenTheCopyAndTheRemovalOfAMoveToExportIsFinishedOnRestart)
{
    const std::string deliveries = "DeliveryTransaction_3101_501.xml";
    constexpr int kLineTimeoutMs = 120000;
    std::vector<std::string> transcript = {"run 0 (killed once both copies lie on the device):"};
    {
        DriverProcess driver(root_, service->Port(), deliveries);
        ASSERT_TRUE(driver.Started());
        std::string line;
        while (!(line = driver.NextLine(kLineTimeoutMs)).empty())
            transcript.push_back("  " + line);
        EXPECT_EQ(driver.Wait(), -1) << "the driver was not killed";
        EXPECT_EQ(transcript.back(), "  step " + RouteDayDriver::StepName(Step::DepartStop));
    }
    ASSERT_TRUE(fs::exists(Host("KELXmlV2/Export/" + deliveries)));
    EXPECT_EQ(FileBytes("KELXmlV2/Work/" + deliveries), FileBytes("KELXmlV2/Export/" + deliveries));
    transcript.push_back(DeviceState());
    transcript.push_back("run 1:");
    {
        DriverProcess driver(root_, service->Port());
        ASSERT_TRUE(driver.Started());
        std::string line;
        while (!(line = driver.NextLine(kLineTimeoutMs)).empty())
            transcript.push_back("  " + line);
        EXPECT_EQ(driver.Wait(), 0) << "the driver failed after: " << transcript.back();
    }
    ExpectDaySentOnce();
    if (HasFailure())
        ADD_FAILURE() << Evidence(transcript);
}

}  // namespace
