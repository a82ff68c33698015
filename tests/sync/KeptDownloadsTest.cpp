// Routes that the service sent and the device could not save: where they
// are kept, and how a later exchange or start saves them, asking the driver
// only what was not asked when the route came.
#include "DownloadTestSupport.h"

#include "platform/FaultInjection.h"
#include "sync/DownloadSplitter.h"
#include "sync/DownloadImport.h"
#include "sync/KeptDownloads.h"
#include "sync/SyncSettings.h"

#include <filesystem>
#include <string>
#include <vector>

namespace {

class KeptDownloadsTest : public DeviceRootFixture {
protected:
    DownloadContext Context(bool interactive)
    {
        DownloadContext context;
        context.host = interactive ? &host_ : nullptr;
        context.interactive = interactive;
        return context;
    }

    // Route 17 as an earlier download left it.
    void PutOldRoute()
    {
        PutFile("KELXmlV2/Route_17.xml", "<Route RouteID=\"17\" SettledStops=\"0\"></Route>");
        PutFile("KELXmlV2/AdjReason_17.xml", "<AdjRns>old</AdjRns>");
    }
    bool OldRoute() const { return FileBytes("KELXmlV2/AdjReason_17.xml") == "<AdjRns>old</AdjRns>"; }
    bool NewRoute() const { return FileBytes("KELXmlV2/AdjReason_17.xml").find("Closed") != std::string::npos; }

    std::vector<std::string> KeptFiles() const
    {
        std::vector<std::string> names;
        if (std::filesystem::exists(Host("KELXmlV2/Received"))) {
            for (const auto& entry : std::filesystem::directory_iterator(Host("KELXmlV2/Received")))
                names.push_back(entry.path().filename().string());
        }
        return names;
    }

    ScriptedSyncHost host_;
    std::string payload_ = ReadFixture("sync/download/payload_17_small.txt");
};

TEST_F(KeptDownloadsTest, AFullStorageKeepsTheRouteInMemoryUntilThereIsRoomAndTheNextStartSavesIt)
{
    CKeptDownloads kept;
    FaultInjection::FillDisk();
    EXPECT_EQ(kept.Keep("", payload_, false), DownloadKept::InMemory);
    EXPECT_FALSE(kept.WriteToDevice(""));
    EXPECT_TRUE(KeptFiles().empty());

    FaultInjection::Reset();  // room again: the program ends and writes it
    EXPECT_TRUE(kept.WriteToDevice(""));
    EXPECT_EQ(KeptFiles(), std::vector<std::string>{"route-000001.kept"});

    CKeptDownloads afterRestart;
    const CKeptDownloads::Saved saved = afterRestart.SaveAll(Context(false));
    EXPECT_EQ(saved.routes, 1);
    EXPECT_FALSE(saved.waiting);
    EXPECT_TRUE(NewRoute());
    EXPECT_TRUE(KeptFiles().empty());
}

// A kept route that replaces route 17 on the device: what was agreed when it
// came stands; what was not asked yet is asked at the exchange and waits at
// the start, where nobody can be asked.
TEST_F(KeptDownloadsTest, AKeptReplacementAsksOnlyWhatWasNotAskedBefore)
{
    const struct Case {
        const char* name;
        bool agreed;       // the driver agreed when the route came
        bool interactive;  // the exchange (true) or the start
        bool unsent;       // the old route's work is not yet sent
        std::vector<bool> answers;
        std::vector<std::string> asked;
        bool replaced;
        bool stillKept;
    } cases[] = {
        {"agreed, at the start", true, false, false, {}, {}, true, false},
        {"agreed, at the exchange", true, true, false, {}, {}, true, false},
        {"not asked, at the start", false, false, false, {}, {}, false, true},
        {"not asked, driver agrees", false, true, false, {true}, {"msgOverwriteRoute #0"}, true, false},
        {"not asked, driver declines", false, true, false, {false}, {"msgOverwriteRoute #0"}, false, false},
        {"agreed, unsent work, at the start", true, false, true, {}, {}, false, true},
        {"agreed, unsent work, at the exchange", true, true, true, {}, {}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(Host("KELXmlV2"));
        PutOldRoute();
        if (c.unsent)
            PutFile("KELXmlV2/Work/StopTransaction_5001_17.xml", "<T/>");
        host_ = ScriptedSyncHost();
        host_.answers.assign(c.answers.begin(), c.answers.end());
        CKeptDownloads kept;
        ASSERT_EQ(kept.Keep("", payload_, c.agreed), DownloadKept::OnDevice);

        const CKeptDownloads::Saved saved = kept.SaveAll(Context(c.interactive));
        EXPECT_EQ(saved.routes, c.replaced ? 1 : 0);
        EXPECT_FALSE(saved.waiting) << "nothing failed";
        EXPECT_EQ(host_.asked, c.asked);
        EXPECT_EQ(NewRoute(), c.replaced);
        EXPECT_EQ(OldRoute(), !c.replaced);
        EXPECT_EQ(KeptFiles().size(), c.stillKept ? 1u : 0u);
        if (c.unsent && c.interactive)
            EXPECT_EQ(host_.errors, std::vector<std::string>{"msgUnsentRouteData"});
    }
}

TEST_F(KeptDownloadsTest, AKeptRouteThatCannotBeReadIsKeptAsItIsAndTold)
{
    CKeptDownloads kept;
    ASSERT_EQ(kept.Keep("", payload_, false), DownloadKept::OnDevice);
    const std::string bytes = FileBytes("KELXmlV2/Received/route-000001.kept");
    FaultInjection::FailReadsOf("route-000001.kept");

    const CKeptDownloads::Saved saved = kept.SaveAll(Context(true));
    EXPECT_TRUE(saved.waiting);
    EXPECT_EQ(saved.kept, DownloadKept::OnDevice);
    EXPECT_TRUE(saved.failure.unreadable);
    EXPECT_EQ(saved.failure.file, "\\KELXmlV2\\Received\\route-000001.kept");
    EXPECT_EQ(host_.errors, std::vector<std::string>{"msgRouteKeptOnDevice\n\\KELXmlV2\\Received\\route-000001.kept"});
    EXPECT_EQ(FileBytes("KELXmlV2/Received/route-000001.kept"), bytes);
    EXPECT_FALSE(HostExists("KELXmlV2/Route_17.xml"));
}

// A route whose commit was cut after its journal is on the device already:
// the exchange finishes it first and tells it as imported.
TEST_F(KeptDownloadsTest, ARouteWhoseCommitWasCutIsFinishedAndToldAsImported)
{
    PutFile("KELXmlV2/Staging/Route_17.xml", "<Route RouteID=\"17\"/>");
    PutFile("KELXmlV2/Staging/commit.journal", "Route_17.xml\n");
    CKeptDownloads kept;
    const CKeptDownloads::Saved saved = kept.SaveAll(Context(true));
    EXPECT_EQ(saved.routes, 1);
    EXPECT_FALSE(saved.waiting);
    EXPECT_EQ(FileBytes("KELXmlV2/Route_17.xml"), "<Route RouteID=\"17\"/>");
    EXPECT_EQ(host_.statuses, std::vector<std::string>{"msgImportOK"});
}

// The program ends (a kill, the power) at each file step of saving a route
// as it arrives: held on the device before any of its files is written, the
// route is saved at the next start, once, and nothing of it is left to save
// again; only a program that ends before the held copy is whole loses the
// route, with nothing of it on the device (the laundry sends it again).
TEST_F(KeptDownloadsTest, AProgramEndedWhileItSavesAReceivedRouteSavesItOnceAtItsNextStart)
{
    const SyncSettings settings;
    CWebServiceClient client(settings, &host_, false);
    const auto import = MakeDownloadImport();
    const auto receive = [&](CKeptDownloads& kept) {
        CWebServiceClient::Answer answer;
        answer.kept = &kept;
        std::string payload = payload_;
        return import->Import(client, answer, payload);
    };
    // The route as a download without an end leaves it, and the steps of
    // holding it as it arrives.
    {
        CKeptDownloads kept;
        ASSERT_EQ(receive(kept).result, 0);
    }
    const auto saved = SnapshotFiles(Host("KELXmlV2"));
    FaultInjection::Reset();
    ASSERT_NE(CKeptDownloads::Hold("", payload_), "");
    const int holdSteps = FaultInjection::OperationCount();
    std::filesystem::remove_all(Host("KELXmlV2"));

    for (int step = 1;; ++step) {
        SCOPED_TRACE("ended after the file step " + std::to_string(step));
        std::filesystem::remove_all(Host("KELXmlV2"));
        bool ended = false;
        FaultInjection::CrashAfterOperation(step);
        try {
            CKeptDownloads kept;
            receive(kept);
        } catch (const SimulatedCrash&) {
            ended = true;
        }
        FaultInjection::Reset();
        if (!ended) {
            EXPECT_EQ(SnapshotFiles(Host("KELXmlV2")), saved);
            EXPECT_GT(step, holdSteps);
            break;
        }
        CKeptDownloads afterRestart;
        const CKeptDownloads::Saved atStart = afterRestart.SaveAll(Context(false));
        EXPECT_FALSE(atStart.waiting);
        EXPECT_LE(atStart.routes, 1);
        if (!std::filesystem::exists(Host("KELXmlV2/Route_17.xml"))) {
            EXPECT_LE(step, holdSteps) << "lost after it was held";
            EXPECT_EQ(atStart.routes, 0);
        } else {
            EXPECT_EQ(SnapshotFiles(Host("KELXmlV2")), saved);
        }
        // What a write cut off leaves (the start removes it) is no route.
        for (const std::string& name : KeptFiles())
            EXPECT_NE(name.find(".tmate-tmp-"), std::string::npos) << name << ": left to save again";
        if (HasFailure())
            break;
    }
}

}  // namespace
