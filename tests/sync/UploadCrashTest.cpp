// An upload with its archiving, failed or cut off at every file step in
// turn, then run again from what lies on disk: no transaction file is lost,
// none reaches Done without the service having received it, and each
// reaches the service exactly once: what the service acknowledged before
// the cut is filed by the next upload, not sent again.
#include "sync/WebServiceClient.h"

#include "foundation/Base64.h"
#include "foundation/XmlEscape.h"
#include "peer/TestPeer.h"
#include "platform/CodePage.h"
#include "platform/DevicePath.h"
#include "platform/FaultInjection.h"
#include "support/DeviceRootFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {
namespace fs = std::filesystem;

const fs::path kExportFixture = fs::path(TMATE_FIXTURES_DIR) / "sync" / "export";

enum class Fault { Fail, Crash };

class UploadCrashTest : public DeviceRootFixture {
protected:
    void SetUp() override
    {
        DeviceRootFixture::SetUp();
        ASSERT_TRUE(peer_.Start());
        for (const auto& entry : fs::directory_iterator(kExportFixture)) {
            const std::string name = entry.path().filename().string();
            const std::string bytes = ReadHost(entry.path());
            // With no settlement the invoices are not part of the upload.
            if (name.rfind("Inv_", 0) == 0)
                continue;
            fixture_[name] = bytes;
            const bool binary = entry.path().extension() != ".xml";
            sent_[name] = binary ? Base64Encode(bytes)
                                 : codepage::Utf8ToLatin1(MaskXmlForUpload(codepage::AnsiToUtf8(bytes)));
        }
    }
    void TearDown() override
    {
        peer_.Stop();
        DeviceRootFixture::TearDown();
    }

    static std::string ReadHost(const fs::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // A device of its own for each attempt, with the Export fixture.
    fs::path NewDevice(const std::string& name)
    {
        const fs::path device = root_ / name;
        fs::create_directories(device / "KELXmlV2" / "Export");
        fs::create_directories(device / "KELXmlV2" / "Log");
        for (const auto& [file, bytes] : fixture_)
            std::ofstream(device / "KELXmlV2" / "Export" / file, std::ios::binary) << bytes;
        DevicePath::SetRoot(device);
        return device;
    }

    int Upload()
    {
        SyncSettings settings;
        settings.host = "127.0.0.1";
        settings.port = peer_.Port();
        settings.plantCode = "12";
        settings.pdaCode = "PDA7";
        settings.timeOuts = {5000, 5000, 10000};
        CWebServiceClient client(settings, nullptr, false);
        return client.Run("25.31", nullptr, nullptr, false, "", false, false);
    }

    // How many uploads since `from` carried the file.
    int TimesSent(const std::string& name, std::size_t from) const
    {
        const auto uploads = peer_.Uploads();
        int times = 0;
        for (std::size_t i = from; i < uploads.size(); ++i)
            times += uploads[i].find(sent_.at(name)) != std::string::npos ? 1 : 0;
        return times;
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

    peer::TestPeer peer_;
    std::map<std::string, std::string> fixture_;
    std::map<std::string, std::string> sent_;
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
