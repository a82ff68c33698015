// An upload with its archiving, failed or cut off at every file step in
// turn, then run again from what lies on disk: no transaction file is lost,
// none reaches Done without the service having received it, and each
// reaches the service exactly once: what the service acknowledged before
// the cut is filed by the next upload, not sent again.
#include "sync/WebServiceClient.h"

#include "platform/FaultInjection.h"
#include "sync/ExportDeviceFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {
namespace fs = std::filesystem;

enum class Fault { Fail, Crash };

class UploadCrashTest : public ExportDeviceFixture {
protected:
    void SetUp() override
    {
        ExportDeviceFixture::SetUp();
        for (const auto& entry : fs::directory_iterator(ExportFixture())) {
            const std::string name = entry.path().filename().string();
            // With no settlement the invoices are not part of the upload.
            if (name.rfind("Inv_", 0) != 0)
                Take(name);
        }
    }

    int Upload()
    {
        CWebServiceClient client(Settings(), nullptr, false);
        return client.Run("25.31", nullptr, nullptr, false, "", false, false);
    }

    // Every file lies whole in Export or Done; a file in Done was received.
    void CheckDevice(const fs::path& device, std::size_t firstUpload, const std::string& when) const
    {
        for (const auto& [name, bytes] : fixture_) {
            const fs::path exported = device / "KELXmlV2" / "Export" / name;
            const fs::path done = device / "KELXmlV2" / "Done" / name;
            EXPECT_TRUE(fs::exists(exported) || fs::exists(done)) << when << ": lost " << name;
            if (fs::exists(exported)) {
                EXPECT_EQ(ReadHost(exported), bytes) << when << ": " << name;
            }
            if (fs::exists(done)) {
                EXPECT_EQ(ReadHost(done), bytes) << when << ": " << name;
                EXPECT_GE(TimesSent(name, firstUpload), 1) << when << ": archived unsent " << name;
            }
        }
    }

    // Runs the attempts for one kind of fault; false when step n was never reached.
    bool Attempt(Fault fault, int n)
    {
        const std::string label = std::string(fault == Fault::Fail ? "fail" : "crash") + std::to_string(n);
        const fs::path device = NewDevice(label);
        const std::size_t firstUpload = peer_.Uploads().size();
        if (fault == Fault::Fail)
            FaultInjection::FailOperation(n);
        else
            FaultInjection::CrashAfterOperation(n);
        bool crashed = false;
        try {
            Upload();
        } catch (const SimulatedCrash&) {
            crashed = true;
        }
        const bool reached = crashed || FaultInjection::OperationCount() >= n;
        FaultInjection::Reset();
        CheckDevice(device, firstUpload, label + " before the restart");

        // The program starts again and uploads what the disk holds.
        EXPECT_EQ(Upload(), kSyncOk) << label;
        CheckDevice(device, firstUpload, label + " after the restart");
        for (const auto& [name, bytes] : fixture_) {
            EXPECT_FALSE(fs::exists(device / "KELXmlV2" / "Export" / name)) << label << ": still in Export " << name;
            EXPECT_EQ(TimesSent(name, firstUpload), 1) << label << ": " << name;
        }
        return reached;
    }
};

TEST_F(UploadCrashTest, EveryFileStepFailedOrCutOffLosesAndDuplicatesNothing)
{
    for (const Fault fault : {Fault::Fail, Fault::Crash}) {
        int n = 1;
        while (Attempt(fault, n) && !HasFailure())
            ++n;
        // The upload reads and moves a dozen files: far more than 20 steps.
        EXPECT_GT(n, 20);
    }
}
}  // namespace
