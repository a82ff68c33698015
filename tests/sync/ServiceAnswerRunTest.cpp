// Connection tests and downloads through the client, its response processing
// and the test web service: every kind of answer the service gives, in each
// spelling of its result document, with the run's result, what the driver
// sees, whether route data reaches the writer and whether the run counts as
// a replication.
#include "sync/ResponseProcessing.h"

#include "foundation/AppContext.h"
#include "peer/TestPeer.h"
#include "support/DeviceRootFixture.h"
#include "sync/SyncTestHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace {
using peer::PeerMode;
using peer::Spelling;

class CountingImport : public DownloadImport {
public:
    Outcome Import(CWebServiceClient&, const CWebServiceClient::Answer&, std::string&) override
    {
        ++payloads;
        return {0, std::to_string(4710 + payloads)};
    }
    int payloads = 0;
};

struct RunCase {
    PeerMode mode;
    int result;
    // What the driver sees besides the run's progress pop-ups.
    std::vector<std::string> shown;
    int payloads;  // downloads: answers handed to the writer
};

void PrintTo(const RunCase& c, std::ostream* os)
{
    *os << peer::PeerModeName(c.mode);
}

using SpeltCase = std::tuple<RunCase, Spelling>;

std::string CaseName(const ::testing::TestParamInfo<SpeltCase>& info)
{
    std::string name = peer::PeerModeName(std::get<0>(info.param).mode) + "_" +
                       peer::SpellingName(std::get<1>(info.param));
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
}

const auto kSpellings = ::testing::Values(Spelling::Quotes, Spelling::QuotEntities, Spelling::Apostrophes,
                                          Spelling::AposEntities, Spelling::NoAttribute);

class ServiceAnswerRunTest : public DeviceRootFixture, public ::testing::WithParamInterface<SpeltCase> {
protected:
    void SetUp() override
    {
        DeviceRootFixture::SetUp();
        AppContext::SetDebugMode(true);
        peer::PeerOptions options;
        options.dataDir = std::string(TMATE_FIXTURES_DIR) + "/peer/routes";
        options.mode = std::get<0>(GetParam()).mode;
        options.spelling = std::get<1>(GetParam());
        peer_ = std::make_unique<peer::TestPeer>(options);
        ASSERT_TRUE(peer_->Start());
        std::filesystem::create_directories(Host("KELXmlV2/Log"));
    }
    void TearDown() override
    {
        peer_->Stop();
        AppContext::SetDebugMode(false);
        DeviceRootFixture::TearDown();
    }

    int Run(bool download)
    {
        SyncSettings settings;
        settings.host = "127.0.0.1";
        settings.port = peer_->Port();
        settings.timeOuts = {5000, 5000, 10000};
        CWebServiceClient client(settings, &host_, true);
        client.SetResponseProcessor(CResponseProcessing(import_));
        return client.Run("25.31", nullptr, nullptr, download, "", !download, true);
    }

    std::vector<std::string> Shown() const
    {
        std::vector<std::string> shown;
        std::copy_if(host_.shown.begin(), host_.shown.end(), std::back_inserter(shown),
                     [](const std::string& line) { return line.rfind("status|", 0) != 0; });
        return shown;
    }

    std::unique_ptr<peer::TestPeer> peer_;
    SyncTestHost host_;
    std::shared_ptr<CountingImport> import_ = std::make_shared<CountingImport>();
};

class ConnectionTestAnswerTest : public ServiceAnswerRunTest {};

TEST_P(ConnectionTestAnswerTest, ResultAndWhatTheDriverSees)
{
    const RunCase& c = std::get<0>(GetParam());
    EXPECT_EQ(Run(false), c.result);
    EXPECT_EQ(Shown(), c.shown);
    const bool success = c.result == kSyncOk;
    EXPECT_EQ(host_.shown.back() == "status|msgTestConnection|msgVantorConnectionOK", success);
    EXPECT_EQ(host_.replications, success ? 1 : 0);
    // A result message stays in the response log.
    EXPECT_EQ(HostExists("KELXmlV2/Log/ResponseErrUpload.xml"),
              c.mode == PeerMode::Message || c.mode == PeerMode::Pda006 || c.mode == PeerMode::Pda007);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, ConnectionTestAnswerTest,
    ::testing::Combine(
        ::testing::Values(RunCase{PeerMode::Normal, kSyncOk, {}, 0},
                          RunCase{PeerMode::BlankMessage, kSyncOk, {}, 0},
                          RunCase{PeerMode::Message, kSyncRequestFailed,
                                  {"message|msgTestConnection|Plant code unknown."}, 0},
                          RunCase{PeerMode::Pda006, kSyncPda006, {}, 0},
                          RunCase{PeerMode::Pda007, kSyncPda007, {}, 0},
                          RunCase{PeerMode::Unended, kSyncRequestFailed, {"error|msgIntExport|msgIntErrReq"}, 0}),
        kSpellings),
    CaseName);

class DownloadAnswerTest : public ServiceAnswerRunTest {};

TEST_P(DownloadAnswerTest, ResultWhatTheDriverSeesAndWhatIsWritten)
{
    const RunCase& c = std::get<0>(GetParam());
    EXPECT_EQ(Run(true), c.result);
    EXPECT_EQ(Shown(), c.shown);
    EXPECT_EQ(import_->payloads, c.payloads);
    EXPECT_EQ(host_.replications, c.result == kSyncOk ? 1 : 0);
    // The answer that carried a message is kept in the download log.
    const std::string log = FileBytes("KELXmlV2/Log/ResponseDownload.xml");
    if (c.mode == PeerMode::Normal || c.mode == PeerMode::Pda004 || c.mode == PeerMode::Pda006)
        EXPECT_NE(log.find("PDA00"), std::string::npos);
    else
        EXPECT_EQ(log, "");
}

INSTANTIATE_TEST_SUITE_P(
    Answers, DownloadAnswerTest,
    ::testing::Combine(
        ::testing::Values(
            // Two routes, then "no more data" ends the download normally.
            RunCase{PeerMode::Normal, kSyncOk, {}, 2},
            RunCase{PeerMode::Pda004, kSyncRequestFailed, {"message|lblImportDate|No route data available."}, 0},
            // An interactive download shows even these refusals itself.
            RunCase{PeerMode::Pda006, kSyncRequestFailed, {"message|lblImportDate|Route data refused."}, 0},
            // Route data without returnValue: the whole answer is no payload.
            RunCase{PeerMode::NoReturnValue, kSyncRequestFailed, {"error|msgIntImport|msgIntErrReq"}, 0},
            RunCase{PeerMode::BadPayload, kSyncRequestFailed, {"error|msgIntImport|msgIntErrReq"}, 0},
            RunCase{PeerMode::Unended, kSyncRequestFailed, {"error|msgIntImport|msgIntErrReq"}, 0}),
        kSpellings),
    CaseName);

}  // namespace
