// The route day with a full disk: before each step is done for real, it is
// tried once with the disk filling up at each of the files it writes in
// turn. Each time the driver is told (a message in place of the step's own
// dialogs), nothing written before is half-written or lost, and the step is
// not done; the driver starts the program again and goes on. At the end the
// day reaches the service with each record once. So for each of the three
// days, whose laundries work different steps.
//
// The data exchange's download and upload are tried each time from the same
// device and a service as it was before the step, with the storage full and
// with it turning read-only, at each of their writes in turn, and the
// upload also with the storage turning read-only while it files what the
// service acknowledged: the driver is told, the storage is whole again, the
// driver ends the program, starts it and exchanges again; then every route
// the service handed out is on the device as a download without a fault
// leaves it, and every record reached the service exactly once. The
// download is tried on the whole day only.
#include "e2e/DeviceDayFiles.h"
#include "e2e/RouteDayDriver.h"
#include "e2e/RouteDayFixture.h"

#include "app/dialogs/DialogSeam.h"
#include "platform/FaultInjection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Step = RouteDayDriver::Step;

class RouteDayFaultTest : public RouteDayFixture, public ::testing::WithParamInterface<RouteDayDriver::Day> {
protected:
    Day DayOfTest() const override { return GetParam(); }

    void SetUp() override
    {
        RouteDayFixture::SetUp();
        RouteDayDriver::PrepareDevice(service->Port());
        previousHook_ = DialogSeam::SetFailureHook([this](const std::string& message) { told_.push_back(message); });
    }

    void TearDown() override
    {
        driver_.reset();
        DialogSeam::SetFailureHook(previousHook_);
        RouteDayFixture::TearDown();
    }

    static bool IsExchange(Step step) { return step == Step::Download || step == Step::Upload; }

    // The download is tried on the whole day only: the three days download
    // the same way, while each uploads what its laundry records.
    bool Tried(Step step) const { return step != Step::Download || DayOfTest() == Day::Whole; }

    // A fault of the storage during an exchange: what it is, and arming it
    // right before the exchange.
    struct Fault {
        std::string name;
        std::function<void()> arm;
    };

    // The program started afresh, as the driver would after a failure.
    bool StartProgram()
    {
        driver_.reset();
        driver_ = std::make_unique<RouteDayDriver>();
        return driver_->Start();
    }

    // The driver ends the program with Exit (what it keeps in memory goes
    // to the device then) and starts it again.
    bool RestartProgram()
    {
        driver_->Exit();
        return StartProgram();
    }


    void RunForReal(Step step)
    {
        told_.clear();
        EXPECT_TRUE(driver_->Run(step)) << Said();
        EXPECT_TRUE(RouteDayDriver::IsDone(step)) << RouteDayDriver::StepName(step);
        EXPECT_EQ(told_, std::vector<std::string>{}) << RouteDayDriver::StepName(step);
    }

    // One try of the step with the disk full from its `write`-th write of
    // file data on; false once the step is done: it wrote all its files
    // (the try was the real one), or the program said that the step is on
    // record though not all its data could be saved.
    bool TryWithDiskFull(Step step, int write)
    {
        const std::string when = RouteDayDriver::StepName(step) + ", the disk full at its write " +
                                 std::to_string(write);
        const std::set<std::string> recordedBefore = RecordedOrUploaded();
        told_.clear();
        FaultInjection::FillDiskAtWrite(write);
        const bool ran = driver_->Run(step);
        const std::vector<fs::path> refused = FaultInjection::RefusedWrites();
        FaultInjection::Reset();
        transcript_.push_back(when + ": " + Describe(refused));
        if (!RefusedData(refused)) {
            // Every file of the step was written (a refused log line is not
            // the driver's business): this was the step done.
            EXPECT_TRUE(ran && RouteDayDriver::IsDone(step)) << when << "\n" << Said();
            return false;
        }
        ExpectToldWithTheDevicesName(when);
        const bool done = RouteDayDriver::IsDone(step);
        EXPECT_TRUE(!done || ToldOnRecord()) << when << ": done though the driver was told it is not\n" << Said();
        ExpectWholeFiles(when, true);
        const std::set<std::string> recordedAfter = RecordedOrUploaded();
        for (const std::string& record : recordedBefore)
            EXPECT_TRUE(Kept(record, recordedAfter)) << when << ": lost " << record;
        EXPECT_TRUE(StartProgram()) << when;
        // A step whose record was written and whose other files were not
        // is finished from its record when the program starts.
        if (!done && RouteDayDriver::IsDone(step))
            transcript_.push_back("  finished from its record by the start of the program");
        return !RouteDayDriver::IsDone(step);
    }

    // Whether a write or a change of the day's data (not the program's log)
    // was refused. A read-only storage refuses the log's opening as a change.
    static bool RefusedData(const std::vector<fs::path>& refused)
    {
        for (const fs::path& path : refused) {
            if (path.parent_path().filename() != "Log")
                return true;
        }
        return false;
    }

    static std::vector<fs::path> Refused()
    {
        std::vector<fs::path> refused = FaultInjection::RefusedWrites();
        for (const fs::path& path : FaultInjection::RefusedChanges())
            refused.push_back(path);
        return refused;
    }

    // One try of the exchange from the device and the service as they were
    // before it, with the fault armed.
    void TryExchange(Step step, const Fault& fault)
    {
        const std::string when = RouteDayDriver::StepName(step) + ", " + fault.name;
        RestoreData();
        ServiceAsBefore(step);
        if (!StartProgram()) {
            ADD_FAILURE() << when << ": the program did not start\n" << Said();
            return;
        }
        const std::set<std::string> recordedBefore = RecordedOrUploaded();
        told_.clear();
        fault.arm();
        driver_->Run(step);
        const std::vector<fs::path> refused = Refused();
        FaultInjection::Reset();
        transcript_.push_back(when + ": " + Describe(refused));
        EXPECT_TRUE(RefusedData(refused)) << when << ": the storage refused nothing of the exchange";
        ExpectToldWithTheDevicesName(when);
        ExpectWholeFiles(when, true);
        const std::set<std::string> recordedAfter = RecordedOrUploaded();
        for (const std::string& record : recordedBefore)
            EXPECT_TRUE(Kept(record, recordedAfter)) << when << ": lost " << record;
        // The storage is whole again; the driver ends the program, starts it
        // and exchanges again until the exchange is done.
        EXPECT_TRUE(RestartProgram()) << when;
        if (!RouteDayDriver::IsDone(step)) {
            told_.clear();
            EXPECT_TRUE(driver_->Run(step)) << when << ", exchanged again\n" << Said();
            EXPECT_EQ(told_, std::vector<std::string>{}) << when << ", exchanged again";
        }
        EXPECT_TRUE(RouteDayDriver::IsDone(step)) << when << ", exchanged again";
        if (step == Step::Download)
            ExpectRoutesAsDownloaded(when);
        else
            ExpectDaySentOnce();
    }

    // Every route the service handed out (each once) is on the device: the
    // files are those a download without a fault leaves, and nothing waits
    // to be saved.
    void ExpectRoutesAsDownloaded(const std::string& when) const
    {
        for (const std::string& difference : device_day::Differences(downloaded_, device_day::Read(root_)))
            ADD_FAILURE() << when << ": " << difference;
    }

    // The writes an exchange is tried with (their numbers, from 1): every
    // write of its data, the program's log left out (a log line the storage
    // refuses is not the driver's business).
    static std::vector<int> DataWrites(const std::vector<fs::path>& writes)
    {
        std::vector<int> chosen;
        for (std::size_t n = 0; n < writes.size(); ++n) {
            if (writes[n].parent_path().filename() != "Log")
                chosen.push_back(static_cast<int>(n) + 1);
        }
        return chosen;
    }

    // The exchange done once without a fault (its writes noted, and what it
    // leaves kept), then tried from the same device and service at each of
    // its writes with the storage full and with it turning read-only,
    // and, for the upload, with the storage turning read-only while it files
    // what the service acknowledged. Afterwards the exchange is done.
    void TryExchangeAtEachWrite(Step step)
    {
        SnapshotData();
        ServiceAsBefore(step);
        ASSERT_TRUE(StartProgram());
        FaultInjection::RecordWrites();
        RunForReal(step);
        const std::vector<fs::path> writes = FaultInjection::WrittenPaths();
        FaultInjection::Reset();
        if (step == Step::Download)
            downloaded_ = device_day::Read(root_);
        std::vector<Fault> faults;
        for (const int n : DataWrites(writes)) {
            const std::string file = writes[static_cast<std::size_t>(n) - 1].filename().string();
            faults.push_back({"the storage full at its write " + std::to_string(n) + " (" + file + ")",
                              [n] { FaultInjection::FillDiskAtWrite(n); }});
            faults.push_back({"the storage turning read-only at its write " + std::to_string(n) + " (" + file + ")",
                              [n] { FaultInjection::MakeReadOnlyAtWrite(n); }});
        }
        if (step == Step::Upload) {
            faults.push_back({"the storage turning read-only once the acknowledgement is on record",
                              [this] { ReadOnlyAfterAcknowledgement(0); }});
            faults.push_back({"the storage turning read-only in the middle of the filing",
                              [this] { ReadOnlyAfterAcknowledgement(kFilingStepsBeforeReadOnly); }});
        }
        for (const Fault& fault : faults) {
            TryExchange(step, fault);
            if (HasFailure())
                break;
        }
    }

    // The storage turns read-only that many file steps after the record of
    // the acknowledged upload is on disk.
    static constexpr int kFilingStepsBeforeReadOnly = 4;
    void ReadOnlyAfterAcknowledgement(int steps)
    {
        auto seen = std::make_shared<int>(-1);
        const fs::path record = Host("KELXmlV2/Done/UploadAcknowledged.txt");
        FaultInjection::WatchSteps([seen, record, steps] {
            if (*seen < 0 && fs::exists(record))
                *seen = 0;
            else if (*seen >= 0)
                ++*seen;
            if (*seen == steps)
                FaultInjection::MakeReadOnlyAtChange(1);
        });
    }

    // A dialog that the step's own script did not expect: the failure
    // message, whatever its words.
    bool Told() const
    {
        for (const std::string& text : told_) {
            if (text.starts_with("unexpected dialog") || text.starts_with("dialog shown without a test script"))
                return true;
        }
        return false;
    }

    // The driver was told, and shown the device's name of a file ("\KELXmlV2\..."),
    // never the host's.
    void ExpectToldWithTheDevicesName(const std::string& when) const
    {
        EXPECT_TRUE(Told()) << when << ": the driver was not told\n" << Said();
        bool named = false;
        for (const std::string& text : told_) {
            EXPECT_EQ(text.find(root_.string()), std::string::npos) << when << ": " << text;
            named = named || text.find('\\') != std::string::npos;
        }
        EXPECT_TRUE(named) << when << ": no device file named\n" << Said();
    }

    // The message that the step is on record although not all of its data
    // could be saved.
    bool ToldOnRecord() const
    {
        return std::any_of(told_.begin(), told_.end(), [](const std::string& text) {
            return text.find("(msgStepIncomplete)") != std::string::npos;
        });
    }

    std::string Said() const
    {
        std::string text;
        for (const std::string& line : told_)
            text += "  dialog: " + line + "\n";
        for (const std::string& error : driver_->Errors())
            text += "  driver: " + error + "\n";
        return text;
    }

    std::string Describe(const std::vector<fs::path>& refused) const
    {
        std::string text = "refused";
        for (const fs::path& path : refused)
            text += " " + path.filename().string();
        for (const std::string& line : told_)
            text += "\n    " + line;
        return text;
    }

    std::unique_ptr<RouteDayDriver> driver_;
    std::vector<std::string> told_;
    std::vector<std::string> transcript_;
    DialogSeam::FailureHook previousHook_;
    // The device's files after a download without a fault.
    device_day::Files downloaded_;
};

TEST_P(RouteDayFaultTest, EveryStepToldOfAStorageRefusingEachOfItsWritesLosesNothingAndIsDoneAfterwards)
{
    // More writes than any step makes: a try that keeps failing ends here.
    constexpr int kMostWrites = 200;
    ASSERT_TRUE(StartProgram());
    for (Step step : Steps()) {
        if (!Tried(step)) {
            RunForReal(step);
        } else if (IsExchange(step)) {
            TryExchangeAtEachWrite(step);
        } else {
            int write = 1;
            while (write < kMostWrites && TryWithDiskFull(step, write))
                ++write;
            EXPECT_LT(write, kMostWrites) << RouteDayDriver::StepName(step) << " never got done";
            transcript_.push_back(RouteDayDriver::StepName(step) + ": done at its try " + std::to_string(write));
        }
        if (!RouteDayDriver::IsDone(step))
            break;
    }
    ExpectDaySentOnce();
    if (HasFailure())
        ADD_FAILURE() << Evidence(transcript_);
}

INSTANTIATE_TEST_SUITE_P(Days, RouteDayFaultTest,
                         ::testing::Values(RouteDayDriver::Day::Whole, RouteDayDriver::Day::Delivery,
                                           RouteDayDriver::Day::Quv),
                         [](const auto& day) { return RouteDayDriver::DayName(day.param); });

}  // namespace
