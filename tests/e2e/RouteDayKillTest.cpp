// The route day in a program of its own that is killed (SIGKILL) in every
// step of the day and started again on the same device root until the day
// is done: whatever a step had written before a kill is still there
// afterwards, every file on the device stays whole, the files the day leaves
// are those of a day that ran uninterrupted, and the service gets the day's
// work exactly once. So for each of the three days, whose laundries work
// different steps (the clean count and the future inventory of a QUV
// laundry, the delivery signature of one that does not settle).
//
// The data exchange is killed on the whole day, each time from the device
// and a service as they were before it: the download before the service
// hands a route out, once the route is held on the device as it arrived,
// while its files are staged and during their commit; the upload once its
// record is written and before the request, once the acknowledgement is on
// record, in the middle of the filing and while the uploaded route is tidied
// away. Started again, the program finishes the exchange: every route the
// service handed out reaches the device, and every record reaches the
// service exactly once. One point cannot be covered, and is asserted as it
// is: killed after the service stored an upload and before its answer
// reached the device, the program cannot know that the upload arrived and
// sends it again, the same records once more.
#include "e2e/DeviceDayFiles.h"
#include "e2e/RouteDayChecks.h"
#include "e2e/RouteDayDriver.h"
#include "e2e/RouteDayFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <poll.h>
#include <random>
#include <regex>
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

constexpr int kLineTimeoutMs = 120000;

// One run of the driver program; its output is read line by line.
class DriverProcess {
public:
    DriverProcess(const fs::path& root, int port, const std::vector<std::string>& options = {})
    {
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
        std::vector<std::string> words = {TMATE_E2E_DRIVER_PATH, root.string(), std::to_string(port)};
        words.insert(words.end(), options.begin(), options.end());
        std::vector<char*> args;
        for (std::string& word : words)
            args.push_back(word.data());
        args.push_back(nullptr);
        if (posix_spawn(&pid_, TMATE_E2E_DRIVER_PATH, &actions, nullptr, args.data(), environ) != 0)
            pid_ = -1;
        killable_ = pid_;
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

    // Ends the program from another thread (the test web service's).
    void Kill()
    {
        const pid_t pid = killable_;
        if (pid > 0)
            kill(pid, SIGKILL);
    }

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

    // Every line until its end.
    std::vector<std::string> Lines()
    {
        std::vector<std::string> lines;
        for (std::string line; !(line = NextLine(kLineTimeoutMs)).empty();)
            lines.push_back(line);
        return lines;
    }

    // The exit code; -1 when it was killed.
    int Wait()
    {
        if (pid_ <= 0)
            return status_;
        int status = 0;
        // Its output has ended: the service kills it no more.
        killable_ = -1;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return status_;
    }

private:
    pid_t pid_ = -1;
    std::atomic<pid_t> killable_{-1};
    int out_ = -1;
    int status_ = -1;
    std::string buffer_;
};

// One whole run of the driver: what it said and how it ended.
struct DriverRun {
    std::vector<std::string> lines;
    int exitCode = -1;
};

DriverRun RunDriver(const fs::path& root, int port, const std::vector<std::string>& options = {})
{
    DriverProcess driver(root, port, options);
    if (!driver.Started())
        return {{"the driver did not start"}, -2};
    DriverRun run;
    run.lines = driver.Lines();
    run.exitCode = driver.Wait();
    return run;
}

// A run that the service kills when a request of that kind reaches it: before
// it takes the request (which is then dropped as one the program never sent
// whole), or once it has stored it, with `stored`.
DriverRun RunDriverKilledByService(const fs::path& root, peer::TestPeer& service,
                                   const std::vector<std::string>& options, const std::string& kind, bool stored)
{
    DriverProcess driver(root, service.Port(), options);
    if (!driver.Started())
        return {{"the driver did not start"}, -2};
    service.SetCallHook([&driver, kind, stored](const std::string& arrived, bool isStored) {
        if (arrived != kind || isStored != stored)
            return true;
        driver.Kill();
        return stored;
    });
    DriverRun run;
    run.lines = driver.Lines();
    run.exitCode = driver.Wait();
    service.SetCallHook({});
    return run;
}

const std::string kUpload = RouteDayDriver::StepName(Step::Upload);
const std::string kDownload = RouteDayDriver::StepName(Step::Download);
const std::string kAfterDownload = RouteDayDriver::StepName(Step::SafetyCheck);

// The uninterrupted day, on a device root and a service of its own: the
// files it leaves before and after its upload, what it uploaded, and the
// file steps each step took.
struct ReferenceDay {
    device_day::Files afterDownload;
    device_day::Files beforeUpload;
    device_day::Files afterUpload;
    std::vector<std::string> uploads;
    std::map<std::string, int> fileSteps;
    std::vector<std::string> lines;
};

// The records of uploads with the clock's times masked, each once: the
// consumption point's scan repeated after a kill is one of them.
std::set<std::string> MaskedRecords(const std::vector<std::string>& uploads)
{
    std::set<std::string> records;
    for (const auto& [record, count] : route_day::UploadedRecords(uploads))
        records.insert(device_day::WithoutClock(record));
    return records;
}

class RouteDayKillTest : public RouteDayFixture {
protected:
    // The steps killed: the exchanges are left alone (the service hands
    // each route out once, and an upload killed after the service took it
    // is sent again).
    static bool Killable(Step step) { return step != Step::Download && step != Step::Upload; }

    // The driver's options for a run of the test's day.
    std::vector<std::string> DayOptions(std::vector<std::string> more = {}) const
    {
        more.insert(more.end(), {"--day", RouteDayDriver::DayName(DayOfTest())});
        return more;
    }

    // Runs `work` on a device root and a service of their own, as a new
    // device meets the day, and removes the root afterwards.
    template <class Work>
    void OnReferenceDevice(Work work) const
    {
        char pattern[] = "/tmp/tmate-e2e-reference-XXXXXX";
        const fs::path root = mkdtemp(pattern);
        PutDeviceFiles(root);
        peer::PeerOptions options;
        options.dataDir = data_;
        peer::TestPeer referenceService(options);
        if (referenceService.Start()) {
            work(root, referenceService);
            referenceService.Stop();
        }
        std::error_code ec;
        fs::remove_all(root, ec);
    }

    ReferenceDay RunReferenceDay() const
    {
        ReferenceDay day;
        OnReferenceDevice([&](const fs::path& root, peer::TestPeer& referenceService) {
            day.lines = RunDriver(root, referenceService.Port(), DayOptions({"--stop-before", kUpload})).lines;
            day.beforeUpload = device_day::Read(root);
            const std::vector<std::string> upload = RunDriver(root, referenceService.Port(), DayOptions()).lines;
            day.lines.insert(day.lines.end(), upload.begin(), upload.end());
            day.afterUpload = device_day::Read(root);
            day.uploads = referenceService.Uploads();
        });
        // The device as the download alone leaves it, from a run of its own,
        // so that the day's file steps above are counted as one program
        // works them.
        if (DayOfTest() == Day::Whole) {
            OnReferenceDevice([&](const fs::path& root, peer::TestPeer& referenceService) {
                RunDriver(root, referenceService.Port(), DayOptions({"--stop-before", kAfterDownload}));
                day.afterDownload = device_day::Read(root);
            });
        }
        std::string steps;
        for (const std::string& line : day.lines) {
            if (line.starts_with("file steps "))
                steps = line.substr(11);
            if (line.starts_with("done "))
                day.fileSteps[line.substr(5)] = std::atoi(steps.c_str());
        }
        return day;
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

    // After a run: the files whole, and every record of the runs before
    // still on the device or at the service.
    void ExpectNothingLost(const std::string& when, std::set<std::string>& recordedBefore) const
    {
        ExpectWholeFiles(when);
        const std::set<std::string> recordedAfter = RecordedOrUploaded();
        for (const std::string& record : recordedBefore)
            EXPECT_TRUE(Kept(record, recordedAfter)) << record << " lost " << when;
        recordedBefore = recordedAfter;
    }

    void ExpectSameFiles(const device_day::Files& reference, const std::string& when) const
    {
        for (const std::string& difference : device_day::Differences(reference, device_day::Read(root_)))
            ADD_FAILURE() << when << ": " << difference;
    }

    static void Transcribe(std::vector<std::string>& transcript, const std::string& title, const DriverRun& run)
    {
        transcript.push_back(title);
        for (const std::string& line : run.lines)
            transcript.push_back("  " + line);
        transcript.push_back(run.exitCode == -1 ? "  killed" : "  exit " + std::to_string(run.exitCode));
    }

    // Where the exchange is killed: at a device file appearing or going
    // (the driver program's --kill-at words), or by the service when a
    // request of that kind reaches it (once stored, with `stored`).
    struct ExchangeKill {
        const char* name;
        std::vector<std::string> at;
        const char* serviceKind = "";
        bool stored = false;
    };

    // The whole device root, its settings included, kept beside it and put
    // back: each kill of the exchange starts from the same device.
    fs::path KeepDevice() const
    {
        const fs::path kept = root_.string() + "-before-the-exchange";
        fs::remove_all(kept);
        fs::copy(root_, kept, fs::copy_options::recursive);
        return kept;
    }
    void PutDeviceBack(const fs::path& kept) const
    {
        for (const auto& entry : fs::directory_iterator(root_))
            fs::remove_all(entry.path());
        fs::copy(kept, root_, fs::copy_options::recursive);
    }

    // One kill of the exchange `step` from the kept device and the service
    // as it was before it; then the program started again until `until`.
    void KillExchange(Step step, const ExchangeKill& kill, const fs::path& kept, const std::string& until,
                      std::vector<std::string>& transcript)
    {
        PutDeviceBack(kept);
        ServiceAsBefore(step);
        const std::string name = RouteDayDriver::StepName(step);
        std::vector<std::string> options = kill.at.empty() ? std::vector<std::string>{}
                                                           : std::vector<std::string>{"--kill-at"};
        options.insert(options.end(), kill.at.begin(), kill.at.end());
        if (!until.empty())
            options.insert(options.end(), {"--stop-before", until});
        const DriverRun killed =
            kill.at.empty() ? RunDriverKilledByService(root_, *service, DayOptions(options), kill.serviceKind, kill.stored)
                            : RunDriver(root_, service->Port(), DayOptions(options));
        const std::string title = name + " killed " + kill.name;
        Transcribe(transcript, title + ":", killed);
        transcript.push_back(DeviceState());
        EXPECT_EQ(killed.exitCode, -1) << title << ": not killed";
        EXPECT_TRUE(!killed.lines.empty() && killed.lines.back() == "step " + name) << title << ": not killed in it";
        ExpectWholeFiles("after the run " + title);
        const DriverRun again =
            RunDriver(root_, service->Port(), DayOptions(until.empty() ? std::vector<std::string>{}
                                                                       : std::vector<std::string>{"--stop-before", until}));
        Transcribe(transcript, title + ", started again:", again);
        EXPECT_EQ(again.exitCode, 0) << title;
    }

    // The download killed at each of its points from the device before it:
    // started again, the program holds every route the service handed out,
    // as a download that was not killed leaves it.
    void KillTheDownload(const ReferenceDay& reference, std::vector<std::string>& transcript)
    {
        const ExchangeKill kills[] = {
            {"before the service hands out a route", {}, "PDAROUTEDATAUSDOWNLOAD", false},
            {"once the route is held as it arrived", {"\\KELXmlV2\\Received\\route-000001.kept", "appears", "0"}},
            {"while its files are staged", {"\\KELXmlV2\\Staging\\Route_501.xml", "appears", "3"}},
            {"during their commit", {"\\KELXmlV2\\Staging\\commit.journal", "appears", "2"}},
        };
        const fs::path kept = KeepDevice();
        for (const ExchangeKill& kill : kills) {
            KillExchange(Step::Download, kill, kept, kAfterDownload, transcript);
            ExpectSameFiles(reference.afterDownload, std::string("download killed ") + kill.name);
        }
        fs::remove_all(kept);
    }

    // The upload killed at each of its points from the device before it:
    // started again, the program sends each record once and tidies as an
    // upload that was not killed does. First the one point where a resend
    // cannot be helped: the service stored the upload, its answer never
    // reached the device, which sends the same upload again.
    void KillTheUpload(const ReferenceDay& reference, std::vector<std::string>& transcript)
    {
        const fs::path kept = KeepDevice();
        const std::set<std::string> records = MaskedRecords(reference.uploads);
        KillExchange(Step::Upload, {"after the service stored it, before its answer reached the device", {},
                                    "PDAROUTEDATAUSUPLOAD", true},
                     kept, "", transcript);
        const std::vector<std::string> uploads = service->Uploads();
        ASSERT_EQ(uploads.size(), 2u) << "sent once more, and only once";
        EXPECT_EQ(MaskedRecords({uploads[0]}), records);
        EXPECT_EQ(uploads[1], uploads[0]) << "the same upload";
        ExpectSameFiles(reference.afterUpload, "upload resent");

        const ExchangeKill kills[] = {
            {"once its record is written, before the request", {"\\KELXmlV2\\Done\\UploadPending.txt", "appears", "0"}},
            {"once the acknowledgement is on record", {"\\KELXmlV2\\Done\\UploadAcknowledged.txt", "appears", "0"}},
            {"in the middle of the filing", {"\\KELXmlV2\\Done\\UploadAcknowledged.txt", "appears", "4"}},
            {"while the uploaded route is tidied away", {"\\KELXmlV2\\AdjReason_501.xml", "goes", "0"}},
        };
        for (const ExchangeKill& kill : kills) {
            KillExchange(Step::Upload, kill, kept, "", transcript);
            const std::string when = std::string("upload killed ") + kill.name;
            ExpectSameFiles(reference.afterUpload, when);
            ExpectDaySentOnce();
            EXPECT_EQ(MaskedRecords(service->Uploads()), records) << when;
        }
        fs::remove_all(kept);
    }
};

// The seed of the kill points: TMATE_KILL_SEED picks others.
unsigned KillSeed()
{
    const char* seed = std::getenv("TMATE_KILL_SEED");
    return seed ? static_cast<unsigned>(std::strtoul(seed, nullptr, 10)) : 40u;
}

class RouteDayKillTestEachDay : public RouteDayKillTest, public ::testing::WithParamInterface<RouteDayDriver::Day> {
protected:
    Day DayOfTest() const override { return GetParam(); }
};

TEST_P(RouteDayKillTestEachDay, KilledInEveryStepTheDayEndsAsAnUninterruptedDayWithNothingLostOrSentTwice)
{
    const ReferenceDay reference = RunReferenceDay();
    const std::vector<Step> steps = Steps();
    ASSERT_EQ(reference.fileSteps.size(), steps.size()) << "the uninterrupted day did not finish";
    const unsigned seed = KillSeed();
    std::mt19937 random(seed);
    std::vector<std::string> transcript = {"kill seed " + std::to_string(seed)};
    std::set<std::string> recordedBefore;
    // The exchange works alike on each day: it is killed on the whole day.
    const bool killsTheExchange = DayOfTest() == Day::Whole;
    if (killsTheExchange)
        KillTheDownload(reference, transcript);
    for (Step step : steps) {
        if (!Killable(step))
            continue;
        // Right after one of the file steps the step took in the
        // uninterrupted day, the last one included.
        const std::string name = RouteDayDriver::StepName(step);
        const int fileSteps = reference.fileSteps.at(name);
        ASSERT_GT(fileSteps, 0) << name << " writes nothing";
        const int killAfter = 1 + static_cast<int>(random() % static_cast<unsigned>(fileSteps));
        const DriverRun run =
            RunDriver(root_, service->Port(),
                      DayOptions({"--kill-in", name, std::to_string(killAfter), "--stop-before", kUpload}));
        const std::string title =
            "killed in " + name + " after file step " + std::to_string(killAfter) + " of " + std::to_string(fileSteps);
        Transcribe(transcript, title + ":", run);
        transcript.push_back(DeviceState());
        EXPECT_EQ(run.exitCode, -1) << name << " was not killed";
        EXPECT_TRUE(!run.lines.empty() && run.lines.back() == "step " + name) << name << " was not killed in it";
        ExpectNothingLost("after the run " + title, recordedBefore);
    }
    const DriverRun last = RunDriver(root_, service->Port(), DayOptions({"--stop-before", kUpload}));
    Transcribe(transcript, "to the upload:", last);
    EXPECT_EQ(last.exitCode, 0);
    ExpectNothingLost("before the upload", recordedBefore);
    ExpectSameFiles(reference.beforeUpload, "before the upload");

    if (killsTheExchange) {
        KillTheUpload(reference, transcript);
    } else {
        const DriverRun upload = RunDriver(root_, service->Port(), DayOptions());
        Transcribe(transcript, "the upload:", upload);
        EXPECT_EQ(upload.exitCode, 0);
    }
    ExpectSameFiles(reference.afterUpload, "after the upload");
    ExpectDaySentOnce();
    EXPECT_EQ(MaskedRecords(service->Uploads()), MaskedRecords(reference.uploads));
    if (HasFailure())
        ADD_FAILURE() << Evidence(transcript);
}

INSTANTIATE_TEST_SUITE_P(Days, RouteDayKillTestEachDay,
                         ::testing::Values(RouteDayDriver::Day::Whole, RouteDayDriver::Day::Delivery,
                                           RouteDayDriver::Day::Quv),
                         [](const auto& day) { return RouteDayDriver::DayName(day.param); });

// A move to Export renames the file: a kill right after the departure's move
// of the stop's delivery transactions leaves them in Export alone. Where Work
// and Export lie on two file systems the move copies and then removes, and a
// kill between the two leaves the same lines in both folders (put back into
// Work here). Either way, started again, the program finishes the day and
// sends each line once.
TEST_F(RouteDayKillTest, KilledBetweenTheCopyAndTheRemovalOfAMoveToExportIsFinishedOnRestart)
{
    const std::string deliveries = "DeliveryTransaction_3101_501.xml";
    std::vector<std::string> transcript;
    const DriverRun killed = RunDriver(root_, service->Port(), {"--kill-when-moved", deliveries});
    Transcribe(transcript, "killed once the file was moved to Export:", killed);
    EXPECT_EQ(killed.exitCode, -1) << "the driver was not killed";
    EXPECT_TRUE(!killed.lines.empty() && killed.lines.back() == "step " + RouteDayDriver::StepName(Step::DepartStop));
    ASSERT_TRUE(fs::exists(Host("KELXmlV2/Export/" + deliveries)));
    EXPECT_FALSE(fs::exists(Host("KELXmlV2/Work/" + deliveries))) << "a rename leaves one file";
    fs::copy_file(Host("KELXmlV2/Export/" + deliveries), Host("KELXmlV2/Work/" + deliveries));
    transcript.push_back(DeviceState());
    const DriverRun rest = RunDriver(root_, service->Port());
    Transcribe(transcript, "started again:", rest);
    EXPECT_EQ(rest.exitCode, 0);
    ExpectDaySentOnce();
    if (HasFailure())
        ADD_FAILURE() << Evidence(transcript);
}

}  // namespace
