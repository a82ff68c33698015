// Uploads of the Export folder through the client and the test web service:
// what each answer leaves in Export and Done.
#include "sync/WebServiceClient.h"

#include "peer/TestPeer.h"
#include "platform/DeviceFile.h"
#include "platform/FaultInjection.h"
#include "support/DeviceRootFixture.h"
#include "sync/SyncRunLock.h"
#include "sync/SyncTestHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

namespace {
namespace fs = std::filesystem;
using peer::PeerMode;

const fs::path kExportFixture = fs::path(TMATE_FIXTURES_DIR) / "sync" / "export";

// Files of the fixture that a delivery-note upload (no settlement) leaves out.
const std::vector<std::string> kNotSent = {"Inv_100_4711.bmp", "Inv_100_4711.xml", "Inv_101_4711.xml"};

// A device folder filled with the export fixture, and a test service on the local host. fixture_
// keeps the bytes of each file from before the upload, so a test can tell a file that moved whole
// from one that was changed. gtest makes a new object for each test, so files, service and the
// counts in host_ start afresh.
class UploadExportTest : public DeviceRootFixture {
protected:
    void SetUp() override
    {
        DeviceRootFixture::SetUp();
        peer_ = std::make_unique<peer::TestPeer>();
        // A failed assertion here skips the test body, but TearDown still runs and calls peer_, so
        // the object has to be made before this line.
        ASSERT_TRUE(peer_->Start());
        fs::create_directories(Host("KELXmlV2/Export"));
        fs::create_directories(Host("KELXmlV2/Log"));
        for (const auto& entry : fs::directory_iterator(kExportFixture)) {
            const std::string name = entry.path().filename().string();
            fs::copy_file(entry.path(), Host("KELXmlV2/Export/" + name));
            fixture_[name] = FileBytes("KELXmlV2/Export/" + name);
        }
    }
    void TearDown() override
    {
        peer_->Stop();
        DeviceRootFixture::TearDown();
    }

    SyncSettings Settings() const
    {
        SyncSettings settings;
        settings.host = "127.0.0.1";
        // The port is asked of the service, so Settings is for use after it has started.
        settings.port = peer_->Port();
        settings.plantCode = "12";
        settings.pdaCode = "PDA7";
        settings.timeOuts = {5000, 5000, 10000};
        return settings;
    }
    int Upload(CWebServiceClient& client) { return client.Run("25.31", nullptr, nullptr, false, "", false, false); }

    std::vector<std::string> Names(const std::string& folder) const
    {
        std::vector<std::string> names;
        // A missing folder counts as empty, so a test can ask for Done even when no upload has
        // made it.
        if (!fs::exists(Host(folder)))
            return names;
        for (const auto& entry : fs::directory_iterator(Host(folder)))
            names.push_back(entry.path().filename().string());
        // A directory lists its entries in no fixed order. Sorted, they compare directly with
        // FixtureNames, which takes its names from a map in the same order.
        std::sort(names.begin(), names.end());
        return names;
    }
    // Gives the names a delivery-note upload sends, or with false those it leaves behind. A name
    // passes when its absence from kNotSent equals the argument: Safety_4711.xml is absent, so it
    // belongs to true; Inv_101_4711.xml is found, so it belongs to false.
    std::vector<std::string> FixtureNames(bool sent) const
    {
        std::vector<std::string> names;
        for (const auto& [name, bytes] : fixture_) {
            if ((std::find(kNotSent.begin(), kNotSent.end(), name) == kNotSent.end()) == sent)
                names.push_back(name);
        }
        return names;
    }

    std::unique_ptr<peer::TestPeer> peer_;
    std::map<std::string, std::string> fixture_;
    // Notes what the client tells the program around it: the lines shown to the driver and the
    // number of replications.
    SyncTestHost host_;
};

TEST_F(UploadExportTest, AcceptedUploadMovesExactlyTheSentFilesToDone)
{
    CWebServiceClient client(Settings(), &host_, false);
    EXPECT_EQ(Upload(client), kSyncOk);

    EXPECT_TRUE(client.UploadAccepted());
    // The list is exact, so the client's own UploadAcknowledged.txt, which lies in Done until the
    // filing is finished, must be gone again.
    EXPECT_EQ(Names("KELXmlV2/Done"), FixtureNames(true));
    EXPECT_EQ(Names("KELXmlV2/Export"), FixtureNames(false));
    for (const auto& name : FixtureNames(true))
        EXPECT_EQ(FileBytes("KELXmlV2/Done/" + name), fixture_[name]) << name;
    ASSERT_EQ(peer_->Uploads().size(), 1u);
    // The barcode stands in the garment flags file, so finding it masked shows that the contents
    // were sent and not just the name.
    EXPECT_NE(peer_->Uploads()[0].find("!lt;Flag Barcode=\"0815\""), std::string::npos);
    EXPECT_EQ(host_.replications, 1);
}

// One answer of the service and the outcome it must lead to, whatever the spelling of the result
// document.
struct UploadAnswerCase {
    PeerMode mode;
    int result;
    // What the driver sees besides the run's progress pop-ups.
    std::vector<std::string> shown;
};

// gtest finds this through the namespace of the type, so it has to stay beside the struct. A
// failed case is then printed by the name of its mode and not as raw bytes.
void PrintTo(const UploadAnswerCase& c, std::ostream* os)
{
    *os << peer::PeerModeName(c.mode);
}

class UploadAnswerTest : public UploadExportTest,
                         public ::testing::WithParamInterface<std::tuple<UploadAnswerCase, peer::Spelling>> {};

// Every answer of the service to an interactive upload, in each spelling of
// its result document: an accepted upload is filed to Done, anything else
// leaves every file in Export.
TEST_P(UploadAnswerTest, AnswerDecidesWhereTheFilesGo)
{
    const auto& [c, spelling] = GetParam();
    // Mode and spelling must be set before the run, since its one upload is answered with them.
    peer_->SetMode(c.mode);
    peer_->SetSpelling(spelling);
    CWebServiceClient client(Settings(), &host_, true);
    EXPECT_EQ(client.Run("25.31", nullptr, nullptr, false, "", false, true), c.result);

    // Any other result counts as refused, kSyncPda006 and kSyncPda007 included, though these have
    // codes of their own: nothing is filed and no replication follows.
    const bool accepted = c.result == kSyncOk;
    EXPECT_EQ(client.UploadAccepted(), accepted);
    EXPECT_EQ(Names("KELXmlV2/Done"), accepted ? FixtureNames(true) : std::vector<std::string>{});
    EXPECT_EQ(Names("KELXmlV2/Export").size(), accepted ? FixtureNames(false).size() : fixture_.size());
    EXPECT_EQ(host_.replications, accepted ? 1 : 0);
    std::vector<std::string> shown;
    // Takes out the progress lines, which begin with "status|"; rfind from position 0 matches at
    // the start only. The rest must agree in number and order, so an empty expected list means
    // that nothing else was shown.
    for (const auto& line : host_.shown) {
        if (line.rfind("status|", 0) != 0)
            shown.push_back(line);
    }
    EXPECT_EQ(shown, c.shown);
    // Here the progress lines count again: the success line must be the last one after an accepted
    // upload and must not be after a refused one.
    EXPECT_EQ(host_.shown.back() == "status|msgIntExport|msgExportOK", accepted);
}

// Combine pairs each of the 9 answers with each of the 5 spellings, which makes 45 tests. A blank
// message is expected to count as acceptance, just like the normal answer.
INSTANTIATE_TEST_SUITE_P(
    Answers, UploadAnswerTest,
    ::testing::Combine(
        ::testing::Values(UploadAnswerCase{PeerMode::Normal, kSyncOk, {}},
                          UploadAnswerCase{PeerMode::BlankMessage, kSyncOk, {}},
                          UploadAnswerCase{PeerMode::Message, kSyncRequestFailed,
                                           {"message|lblExportDate|Plant code unknown."}},
                          UploadAnswerCase{PeerMode::Pda004, kSyncRequestFailed,
                                           {"message|lblExportDate|No route data available."}},
                          // The caller offers the route's deletion for these.
                          UploadAnswerCase{PeerMode::Pda006, kSyncPda006, {}},
                          UploadAnswerCase{PeerMode::Pda007, kSyncPda007, {}},
                          UploadAnswerCase{PeerMode::Fault, kSyncRequestFailed, {"error|msgIntExport|msgIntErrReq"}},
                          UploadAnswerCase{PeerMode::Truncated, kSyncRequestFailed,
                                           {"error|msgIntExport|msgIntErrReq"}},
                          UploadAnswerCase{PeerMode::Unended, kSyncRequestFailed,
                                           {"error|msgIntExport|msgIntErrReq"}}),
        ::testing::Values(peer::Spelling::Quotes, peer::Spelling::QuotEntities, peer::Spelling::Apostrophes,
                          peer::Spelling::AposEntities, peer::Spelling::NoAttribute)),
    [](const ::testing::TestParamInfo<std::tuple<UploadAnswerCase, peer::Spelling>>& info) {
        std::string name = peer::PeerModeName(std::get<0>(info.param).mode) + "_" +
                           peer::SpellingName(std::get<1>(info.param));
        // gtest takes only letters, digits and underscores in the name of a parameterized test, so
        // hyphens are replaced. Mode and spelling together keep the names distinct, which gtest
        // also demands.
        std::replace(name.begin(), name.end(), '-', '_');
        return name;
    });

TEST_F(UploadExportTest, FilesAddedOrReplacedDuringTheUploadStay)
{
    // Holds the answer back until ReleaseDelays, so that the writes below fall between the request
    // and its acknowledgement.
    peer_->SetDelayMs(30000);
    CWebServiceClient client(Settings(), &host_, false);
    int result = -1;
    std::thread running([&] { result = Upload(client); });
    // Once the call has arrived, the files for it have been read. Without this wait the writes
    // could come before the reads and go out with the request.
    ASSERT_TRUE(peer_->WaitForCalls(1, 10000));
    // Meanwhile the driver finishes another stop and re-finishes the first.
    ASSERT_TRUE(DeviceFile::Write("\\KELXmlV2\\Export\\StopTransaction_2_4711.xml", "<StopTransaction StopID=\"2\"/>"));
    // Same name, other contents: what lies in Export now is not what the service received, so it
    // must not be filed as sent.
    ASSERT_TRUE(DeviceFile::Write("\\KELXmlV2\\Export\\StopTransaction_1_4711.xml", "<StopTransaction StopID=\"1\" Kind=\"5\"/>"));
    peer_->ReleaseDelays();
    // The join must come before result is read, because the other thread writes it.
    running.join();

    EXPECT_EQ(result, kSyncOk);
    // Export should hold the three files that were not sent, the rewritten stop and the new one.
    auto stay = FixtureNames(false);
    stay.push_back("StopTransaction_1_4711.xml");
    stay.push_back("StopTransaction_2_4711.xml");
    std::sort(stay.begin(), stay.end());
    EXPECT_EQ(Names("KELXmlV2/Export"), stay);
    EXPECT_EQ(FileBytes("KELXmlV2/Export/StopTransaction_1_4711.xml"), "<StopTransaction StopID=\"1\" Kind=\"5\"/>");
    // One less than was sent: of the 10 files in the request, 9 reach Done, as the rewritten stop
    // stays behind.
    EXPECT_EQ(Names("KELXmlV2/Done").size(), FixtureNames(true).size() - 1);
    EXPECT_FALSE(HostExists("KELXmlV2/Done/StopTransaction_1_4711.xml"));
}

TEST_F(UploadExportTest, UnreadableFileIsReportedAndStays)
{
    // The file steps of an upload begin with the reads, in request order:
    // the safety file, then the garment flags.
    FaultInjection::FailOperation(2);
    CWebServiceClient client(Settings(), &host_, false);
    // One unreadable file does not fail the upload; the others go out and are filed.
    EXPECT_EQ(Upload(client), kSyncOk);

    EXPECT_EQ(client.UnreadableFiles(), std::vector<std::string>{"GarmentFlags_12_345_67.xml"});
    EXPECT_TRUE(HostExists("KELXmlV2/Export/GarmentFlags_12_345_67.xml"));
    EXPECT_FALSE(HostExists("KELXmlV2/Done/GarmentFlags_12_345_67.xml"));
    EXPECT_TRUE(HostExists("KELXmlV2/Done/Safety_4711.xml"));
    // The barcode occurs in the flags file alone, so its absence shows that none of that file's
    // contents went out.
    EXPECT_EQ(peer_->Uploads()[0].find("0815"), std::string::npos);
    EXPECT_NE(FileBytes("KELXmlV2/Log/trekmate.log").find("cannot be read, kept for the next upload: "
                                                           "GarmentFlags_12_345_67.xml"),
              std::string::npos);

    // The next upload takes it.
    CWebServiceClient next(Settings(), &host_, false);
    // The fault was for one step, so this upload reads the file without a reset.
    EXPECT_EQ(Upload(next), kSyncOk);
    EXPECT_TRUE(HostExists("KELXmlV2/Done/GarmentFlags_12_345_67.xml"));
    EXPECT_NE(peer_->Uploads()[1].find("0815"), std::string::npos);
}

TEST_F(UploadExportTest, RunLockKeepsOtherThreadsOutButNotItsHolder)
{
    // Has to stay in scope to the end of the test, since the lock is held as long as this object
    // lives.
    auto held = SyncRunLock::Lock();
    int other = -1;
    // A separate thread is needed because the lock lets its own holder in again, as the second
    // half of the test shows.
    std::thread([&] {
        CWebServiceClient client(Settings(), nullptr, false);
        other = Upload(client);
    }).join();
    EXPECT_EQ(other, kSyncBusy);
    // The busy client gives up before it contacts the service, not after a request.
    EXPECT_TRUE(peer_->Requests().empty());
    EXPECT_EQ(Names("KELXmlV2/Export").size(), fixture_.size());

    // The holder uploads and archives under the lock it already has.
    CWebServiceClient client(Settings(), &host_, false);
    // Runs on the thread that took the lock above; a lock that did not let its holder in would
    // block or answer busy here.
    EXPECT_EQ(Upload(client), kSyncOk);
    EXPECT_EQ(Names("KELXmlV2/Done"), FixtureNames(true));
}
}  // namespace
