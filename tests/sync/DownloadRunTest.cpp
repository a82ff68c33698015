// Downloads through the client and the test web service with the standard
// response processing: the service sends one route per request and then
// answers "no more data" (PDA004).
#include "sync/ResponseProcessing.h"

#include "peer/TestPeer.h"
#include "support/DeviceRootFixture.h"
#include "sync/SyncTestHost.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// Takes the place of the real import: it writes no files, counts the payloads and reports result 0
// with a new id each time, 4711 for the first payload and 4712 for the second.
class CountingImport : public DownloadImport {
public:
    Outcome Import(CWebServiceClient&, const CWebServiceClient::Answer&, std::string&) override
    {
        ++payloads;
        return {0, std::to_string(4710 + payloads)};
    }
    int payloads = 0;
};

class DownloadRunTest : public DeviceRootFixture {
protected:
    void SetUp() override
    {
        DeviceRootFixture::SetUp();
        peer::PeerOptions options;
        options.dataDir = std::string(TMATE_FIXTURES_DIR) + "/peer/routes";
        peer_ = std::make_unique<peer::TestPeer>(options);
        ASSERT_TRUE(peer_->Start());
        std::filesystem::create_directories(Host("KELXmlV2/Log"));
    }
    void TearDown() override
    {
        // The service is stopped before the base class takes down the device folder.
        peer_->Stop();
        DeviceRootFixture::TearDown();
    }
    int Download()
    {
        SyncSettings settings;
        settings.host = "127.0.0.1";
        settings.port = peer_->Port();
        settings.timeOuts = {5000, 5000, 10000};
        CWebServiceClient client(settings, &host_, true);
        client.SetResponseProcessor(CResponseProcessing(import_));
        return client.Run("25.31", nullptr, nullptr, true, "", false, true);
    }
    // Picks the messages out of all that the host was shown, so status lines do not disturb the
    // comparison.
    std::vector<std::string> Messages() const
    {
        std::vector<std::string> messages;
        for (const auto& line : host_.shown) {
            if (line.rfind("message|", 0) == 0)
                messages.push_back(line);
        }
        return messages;
    }

    std::unique_ptr<peer::TestPeer> peer_;
    SyncTestHost host_;
    // Shared with the response processor, so the count can still be read after Download has
    // destroyed its client.
    std::shared_ptr<CountingImport> import_ = std::make_shared<CountingImport>();
};

// After at least one route, PDA004 counts as the normal end: no message appears and one
// replication is recorded.
TEST_F(DownloadRunTest, NoMoreDataAfterTheRoutesEndsTheDownloadSuccessfully)
{
    EXPECT_EQ(Download(), kSyncOk);
    EXPECT_EQ(import_->payloads, 2);
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(host_.replications, 1);
}

TEST_F(DownloadRunTest, NoDataAtAllIsShownAndFails)
{
    // Makes PDA004 the very first answer. The same code that ends a good download now fails the
    // run, shows the message and records no replication.
    peer_->SetMode(peer::PeerMode::Pda004);
    EXPECT_EQ(Download(), kSyncRequestFailed);
    EXPECT_EQ(import_->payloads, 0);
    EXPECT_EQ(Messages(), std::vector<std::string>{"message|lblImportDate|No route data available."});
    EXPECT_EQ(host_.replications, 0);
}
}  // namespace
