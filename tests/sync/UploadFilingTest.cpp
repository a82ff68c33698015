// Uploads through the client and the test web service with the storage full
// or read-only from one of the upload's writes or changes on, each in turn,
// and then the next upload with the storage whole again: every record
// reaches the service exactly once and none is lost, the client tells why
// whenever it sent nothing or could not file what the service acknowledged,
// and the next upload files the acknowledged files without sending them
// again, in the same run of the program and after a restart.
#include "sync/WebServiceClient.h"

#include "platform/DeviceFile.h"
#include "platform/FaultInjection.h"
#include "sync/ExportDeviceFixture.h"
#include "sync/SyncTestHost.h"
#include "sync/UploadFiling.h"
#include "sync/UploadRecord.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {
namespace fs = std::filesystem;

// A storage that refuses from its n-th write of data or change on.
struct StorageFault {
    const char* name;
    std::function<void(int)> arm;
    std::function<std::size_t()> refused;
    FileResult::Reason reason;
};

const StorageFault kFaults[] = {
    {"full", [](int n) { FaultInjection::FillDiskAtWrite(n); },
     [] { return FaultInjection::RefusedWrites().size(); }, FileResult::Reason::StorageFull},
    {"read-only", [](int n) { FaultInjection::MakeReadOnlyAtChange(n); },
     [] { return FaultInjection::RefusedChanges().size(); }, FileResult::Reason::FolderNotWritable},
};

class UploadFilingTest : public ExportDeviceFixture {
protected:
    void SetUp() override
    {
        ExportDeviceFixture::SetUp();
        // A transaction, a binary file and a group file: each is read,
        // recorded and filed on its own.
        for (const char* name :
             {"StopTransaction_1_4711.xml", "DeliveryStop_7_4711.bmp", "GarmentFlags_12_345_67.xml"})
            Take(name);
    }

    fs::path NewDevice(const std::string& name)
    {
        firstUpload_ = peer_.Uploads().size();
        return ExportDeviceFixture::NewDevice(name);
    }

    // The program's memory of an acknowledged upload lives as long as it runs.
    SyncSettings Settings(UploadRecord* memory) const
    {
        SyncSettings settings = ExportDeviceFixture::Settings();
        settings.acknowledgedUpload = memory;
        return settings;
    }

    static int Upload(CWebServiceClient& client)
    {
        return client.Run("25.31", nullptr, nullptr, false, "", false, false);
    }

    int TimesSent(const std::string& name) const { return ExportDeviceFixture::TimesSent(name, firstUpload_); }
    std::size_t Uploads() const { return peer_.Uploads().size() - firstUpload_; }

    // Every file lies whole in Export or in Done, and one in Done was sent.
    void ExpectNothingLost(const fs::path& device, const std::string& when) const
    {
        for (const auto& [name, bytes] : fixture_) {
            const fs::path exported = device / "KELXmlV2" / "Export" / name;
            const fs::path done = device / "KELXmlV2" / "Done" / name;
            EXPECT_NE(fs::exists(exported), fs::exists(done)) << when << ": " << name;
            EXPECT_EQ(ReadHost(fs::exists(done) ? done : exported), bytes) << when << ": " << name;
            if (fs::exists(done))
                EXPECT_EQ(TimesSent(name), 1) << when << ": filed unsent " << name;
        }
    }

    bool AnyInExport(const fs::path& device) const
    {
        for (const auto& [name, bytes] : fixture_) {
            if (fs::exists(device / "KELXmlV2" / "Export" / name))
                return true;
        }
        return false;
    }

    // An upload that the service acknowledges, after which the storage
    // turns read-only as soon as the acknowledgement is on record: nothing
    // of it is filed.
    void AcknowledgedButNotFiled(const fs::path& device, UploadRecord& memory)
    {
        FaultInjection::WatchSteps([&device] {
            if (fs::exists(device / "KELXmlV2" / "Done" / "UploadAcknowledged.txt"))
                FaultInjection::MakeReadOnlyAtChange(1);
        });
        SyncTestHost host;
        CWebServiceClient client(Settings(&memory), &host, false);
        EXPECT_EQ(Upload(client), kSyncOk);
        FaultInjection::Reset();
        EXPECT_FALSE(client.FilingFailure().ok);
        EXPECT_TRUE(AnyInExport(device));
        EXPECT_EQ(Uploads(), 1u);
    }

    std::size_t firstUpload_ = 0;
};

TEST_F(UploadFilingTest, EachRecordReachesTheServiceOnceWhicheverChangeTheStorageRefuses)
{
    for (const StorageFault& fault : kFaults) {
        for (const bool restart : {false, true}) {
            int n = 1;
            for (bool reached = true; reached; ++n) {
                const std::string label = std::string(fault.name) + (restart ? " restart " : " ") + std::to_string(n);
                SCOPED_TRACE(label);
                const fs::path device = NewDevice(label);
                UploadRecord memory;
                fault.arm(n);
                SyncTestHost host;
                CWebServiceClient client(Settings(&memory), &host, false);
                const int result = Upload(client);
                reached = fault.refused() > 0;
                FaultInjection::Reset();

                const bool sent = Uploads() == 1;
                EXPECT_LE(Uploads(), 1u);
                EXPECT_EQ(client.UploadAccepted(), sent);
                EXPECT_EQ(result, sent ? kSyncOk : kSyncConnectionFailed);
                ExpectNothingLost(device, "after the refusal");
                // Told whenever nothing went out or what went out is not all filed.
                const FileResult& told = client.FilingFailure();
                EXPECT_EQ(!told.ok, !sent || AnyInExport(device));
                if (!told.ok) {
                    EXPECT_EQ(told.WhatWentWrong(), fault.reason) << told.error;
                    EXPECT_EQ(told.file.rfind("\\KELXmlV2\\", 0), 0u) << told.file;
                }
                if (fault.reason == FileResult::Reason::StorageFull)
                    EXPECT_FALSE(sent && AnyInExport(device)) << "filing needs no space";
                // Only what this run of the program still knows is not sent again.
                std::map<std::string, int> times;
                for (const auto& [name, bytes] : fixture_)
                    times[name] = 1;
                std::size_t uploads = 1;
                if (restart && !memory.Empty()) {
                    for (const UploadRecord::Entry& kept : memory.entries)
                        times[kept.name] = 2;
                    uploads = 2;
                }
                if (restart)
                    memory = UploadRecord();

                // The next exchange, as the program runs it: an upload when Export holds files.
                if (AnyInExport(device)) {
                    CWebServiceClient next(Settings(&memory), &host, false);
                    EXPECT_EQ(Upload(next), kSyncOk);
                    EXPECT_TRUE(next.FilingFailure().ok) << next.FilingFailure().error;
                }
                EXPECT_EQ(Uploads(), uploads);
                for (const auto& [name, bytes] : fixture_) {
                    EXPECT_EQ(TimesSent(name), times[name]) << name;
                    EXPECT_FALSE(fs::exists(device / "KELXmlV2" / "Export" / name)) << name;
                    EXPECT_EQ(ReadHost(device / "KELXmlV2" / "Done" / name), bytes) << name;
                }
                EXPECT_TRUE(memory.Empty());
                fs::remove_all(device);
                if (HasFailure())
                    return;
            }
            // Read-only: Done made, the record written and renamed, its files
            // filed and the record removed, each a change refused in turn.
            // Full: the record is the only write, the filing needs no space.
            EXPECT_GT(n, fault.reason == FileResult::Reason::StorageFull ? 2 : 7) << fault.name;
        }
    }
}

// The record of an acknowledged upload that cannot be read: which files the
// service has is not known, so nothing goes out (nothing twice) and the
// driver hears which file cannot be read; once it can be read again the
// files are filed without being sent again.
TEST_F(UploadFilingTest, AnAcknowledgementThatCannotBeReadSendsNothingUntilItCanBe)
{
    const fs::path device = NewDevice("unreadable");
    UploadRecord memory;
    AcknowledgedButNotFiled(device, memory);
    UploadRecord afterRestart;

    FaultInjection::FailReadsOf("UploadAcknowledged.txt");
    SyncTestHost host;
    CWebServiceClient blocked(Settings(&afterRestart), &host, false);
    EXPECT_EQ(Upload(blocked), kSyncConnectionFailed);
    FaultInjection::Reset();
    EXPECT_EQ(blocked.FilingFailure().WhatWentWrong(), FileResult::Reason::FileUnreadable);
    EXPECT_EQ(blocked.FilingFailure().file, "\\KELXmlV2\\Done\\UploadAcknowledged.txt");
    EXPECT_EQ(Uploads(), 1u);
    ExpectNothingLost(device, "while the record cannot be read");

    CWebServiceClient next(Settings(&afterRestart), &host, false);
    EXPECT_EQ(Upload(next), kSyncOk);
    EXPECT_EQ(Uploads(), 1u);
    EXPECT_FALSE(AnyInExport(device));
    ExpectNothingLost(device, "filed");
}

// A file written anew after the upload that carried it was acknowledged
// holds records the service has not seen: it goes out, and only it; the
// other files of the acknowledged upload are filed, after a restart too.
TEST_F(UploadFilingTest, AFileWrittenAnewAfterItWasSentGoesOutTheOthersAreFiled)
{
    const fs::path device = NewDevice("rewritten");
    UploadRecord memory;
    AcknowledgedButNotFiled(device, memory);
    const std::string again = "<StopTransaction StopID=\"1\" Kind=\"4\"/>";
    ASSERT_TRUE(DeviceFile::Write("\\KELXmlV2\\Export\\StopTransaction_1_4711.xml", again));

    UploadRecord afterRestart;
    SyncTestHost host;
    CWebServiceClient next(Settings(&afterRestart), &host, false);
    EXPECT_EQ(Upload(next), kSyncOk);
    EXPECT_TRUE(next.FilingFailure().ok);
    ASSERT_EQ(Uploads(), 2u);
    const std::string second = peer_.Uploads().back();
    EXPECT_NE(second.find("Kind=\"4\""), std::string::npos);
    for (const auto& [name, text] : sent_) {
        EXPECT_EQ(TimesSent(name), 1) << name;
    }
    EXPECT_FALSE(AnyInExport(device));
    EXPECT_EQ(ReadHost(device / "KELXmlV2" / "Done" / "StopTransaction_1_4711.xml"), again);
}
// An acknowledged file that still cannot be filed at the next upload is
// left out of it, and the driver hears why, while what was recorded since
// goes out; once it can be moved it is filed, never sent again.
TEST_F(UploadFilingTest, AnAcknowledgedFileThatStillCannotBeFiledIsLeftOut)
{
    const fs::path device = NewDevice("left out");
    UploadRecord memory;
    AcknowledgedButNotFiled(device, memory);
    ASSERT_TRUE(DeviceFile::Write("\\KELXmlV2\\Export\\StopTransaction_2_4711.xml", "<StopTransaction StopID=\"2\"/>"));

    FaultInjection::FailReadsOf("GarmentFlags_12_345_67.xml");
    SyncTestHost host;
    CWebServiceClient next(Settings(&memory), &host, false);
    EXPECT_EQ(Upload(next), kSyncOk);
    FaultInjection::Reset();
    EXPECT_EQ(next.FilingFailure().WhatWentWrong(), FileResult::Reason::FileUnreadable);
    EXPECT_EQ(next.FilingFailure().file, "\\KELXmlV2\\Export\\GarmentFlags_12_345_67.xml");
    EXPECT_TRUE(next.AcknowledgedNotFiled());
    ASSERT_EQ(Uploads(), 2u);
    EXPECT_NE(peer_.Uploads().back().find("StopID=\"2\""), std::string::npos);
    EXPECT_TRUE(fs::exists(device / "KELXmlV2" / "Export" / "GarmentFlags_12_345_67.xml"));
    EXPECT_FALSE(fs::exists(device / "KELXmlV2" / "Export" / "StopTransaction_2_4711.xml"));

    CWebServiceClient last(Settings(&memory), &host, false);
    EXPECT_EQ(Upload(last), kSyncOk);
    EXPECT_TRUE(last.FilingFailure().ok);
    EXPECT_EQ(Uploads(), 2u) << "nothing left to send";
    EXPECT_FALSE(AnyInExport(device));
    ExpectNothingLost(device, "filed");
}
// Before a step of the route day takes files back from Export, what an
// upload left acknowledged is filed; what cannot be filed stays in Export
// and the step hears why. Either way none of it is sent again.
TEST_F(UploadFilingTest, FilingBeforeAStepTakesFilesBackLeavesWhatCannotBeFiled)
{
    const struct Case {
        const char* name;
        bool acknowledged;
        std::function<void()> fault;
        bool filed;  // every file of the upload out of Export
        FileResult::Reason reason;
        const char* told;  // how the device's name of the file begins; "" for success
    } cases[] = {
        {"nothing acknowledged, on a read-only storage", false, [] { FaultInjection::MakeReadOnlyAtChange(1); },
         false, {}, ""},
        {"acknowledged", true, [] {}, true, {}, ""},
        {"acknowledged, on a read-only storage", true, [] { FaultInjection::MakeReadOnlyAtChange(1); }, false,
         FileResult::Reason::FolderNotWritable, "\\KELXmlV2\\Done\\"},
        {"acknowledged, a file that cannot be read", true, [] { FaultInjection::FailReadsOf("GarmentFlags_*"); },
         false, FileResult::Reason::FileUnreadable, "\\KELXmlV2\\Export\\GarmentFlags_12_345_67.xml"},
        {"acknowledged, its record cannot be read", true,
         [] { FaultInjection::FailReadsOf("UploadAcknowledged.txt"); }, false, FileResult::Reason::FileUnreadable,
         "\\KELXmlV2\\Done\\UploadAcknowledged.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path device = NewDevice(c.name);
        UploadRecord memory;
        if (c.acknowledged)
            AcknowledgedButNotFiled(device, memory);
        c.fault();
        const FileResult result = CUploadFiling("", &memory).FileLeftovers();
        const std::vector<fs::path> refused = FaultInjection::RefusedChanges();
        FaultInjection::Reset();
        EXPECT_EQ(result.ok, std::string(c.told).empty()) << result.error;
        if (!result.ok) {
            EXPECT_EQ(result.WhatWentWrong(), c.reason) << result.error;
            EXPECT_EQ(result.file.rfind(c.told, 0), 0u) << result.file;
        }
        if (!c.acknowledged)
            EXPECT_TRUE(refused.empty()) << "nothing to file: the storage is not even tried";
        EXPECT_EQ(!AnyInExport(device), c.filed);
        ExpectNothingLost(device, "after the filing");
        // What is still in Export is filed by the next exchange (an upload
        // when Export holds files), never sent again.
        if (AnyInExport(device)) {
            SyncTestHost host;
            CWebServiceClient next(Settings(&memory), &host, false);
            EXPECT_EQ(Upload(next), kSyncOk);
        }
        EXPECT_EQ(Uploads(), 1u);
        EXPECT_FALSE(AnyInExport(device));
        ExpectNothingLost(device, "after the next upload");
        fs::remove_all(device);
    }
}
}  // namespace
