// The route day with a full disk: before each step is done for real, it is
// tried once with the disk filling up at each of the files it writes in
// turn. Each time the driver is told (a message in place of the step's own
// dialogs), nothing written before is half-written or lost, and the step is
// not done; the driver starts the program again and goes on. At the end the
// day reaches the service with each record once.
#include "e2e/RouteDayDriver.h"
#include "e2e/RouteDayFixture.h"

#include "app/dialogs/DialogSeam.h"
#include "platform/FaultInjection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Step = RouteDayDriver::Step;

class RouteDayFaultTest : public RouteDayFixture {
protected:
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

    // The exchanges are not tried: the service hands each route out once,
    // and an upload whose files could not be moved after the service took
    // them is sent again.
    static bool Tried(Step step)
    {
        return step != Step::Download && step != Step::Upload;
    }

    // The program started afresh, as the driver would after a failure.
    bool StartProgram()
    {
        driver_.reset();
        driver_ = std::make_unique<RouteDayDriver>();
        return driver_->Start();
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
        EXPECT_TRUE(Told()) << when << ": the driver was not told\n" << Said();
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

    // Whether a write of the day's data (not the program's log) was refused.
    static bool RefusedData(const std::vector<fs::path>& refused)
    {
        for (const fs::path& path : refused) {
            if (path.parent_path().filename() != "Log")
                return true;
        }
        return false;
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
};

TEST_F(RouteDayFaultTest, EveryStepToldOfAFullDiskAtEachOfItsWritesLosesNothingAndIsDoneAfterwards)
{
    // More writes than any step makes: a try that keeps failing ends here.
    constexpr int kMostWrites = 200;
    ASSERT_TRUE(StartProgram());
    for (Step step : RouteDayDriver::Steps()) {
        if (!Tried(step)) {
            RunForReal(step);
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

}  // namespace
