/*
 * Cuts the import of a small payload at one file operation after another and judges the outcome by
 * snapshots of the device folder. A round restores the starting state, arms FaultInjection with a
 * step number, imports, disarms it and runs the recovery before comparing. The rounds end with the
 * first step number that the import does not reach, so no step count is fixed here.
 */
#include "DownloadTestSupport.h"

#include "platform/FaultInjection.h"
#include "sync/DownloadSplitter.h"

#include <filesystem>

namespace {

// Every file step of a route replacement is cut in turn, by a failure and by
// a crash. After the program's recovery the device holds the old route or
// the new one, whole; a second download then brings the new one.
class DownloadInterruptionTest : public DeviceRootFixture {
protected:
    // Clears the data folder first so that nothing from the previous round remains. Beside route
    // 17 it puts a base catalogue, a finished transaction and route 117, whose id ends in the same
    // digits, so changes to these show in the snapshots too.
    void PutOldRoute()
    {
        std::filesystem::remove_all(Host("KELXmlV2"));
        PutFile("KELXmlV2/Route_17.xml", "<Route RouteID=\"17\" SettledStops=\"0\"></Route>");
        PutFile("KELXmlV2/Stop_17.xml", "<StopHeaderData RouteID=\"17\"></StopHeaderData>");
        PutFile("KELXmlV2/AdjReason_17.xml", "<AdjRns>old</AdjRns>");
        PutFile("KELXmlV2/Department_99_17.xml", "<Departments>old</Departments>");
        PutFile("KELXmlV2/Config.xml", "<Config>old</Config>");
        PutFile("KELXmlV2/ContractProduct.xml", "<CRP>old</CRP>");
        PutFile("KELXmlV2/Done/ContractProduct.xml", "<CRP>base</CRP>");
        PutFile("KELXmlV2/Route_117.xml", "<Route RouteID=\"117\"></Route>");
        PutFile("KELXmlV2/Done/Transaction_5001_4711_17.xml", "<T/>");
    }

    DownloadResult Import()
    {
        DownloadContext context;
        context.host = &host_;
        context.interactive = true;
        return CDownloadSplitter(context).Import(payload_);
    }

    void RunCut(bool crash)
    {
        PutOldRoute();
        const auto oldFiles = SnapshotFiles(root_);
        // An undisturbed import supplies the second reference state.
        ASSERT_EQ(Import().outcome, DownloadResult::Outcome::Written);
        const auto newFiles = SnapshotFiles(root_);
        // If old and new were equal, the comparison in the loop could not tell a mixed state from
        // a whole one.
        ASSERT_NE(oldFiles, newFiles);

        // With an import of three file steps, rounds 1 to 3 are cut; in round 4 the count stays at
        // 3, below 4, and the loop ends.
        for (int n = 1;; ++n) {
            PutOldRoute();
            if (crash)
                FaultInjection::CrashAfterOperation(n);
            else
                FaultInjection::FailOperation(n);
            try {
                Import();
            } catch (const SimulatedCrash&) {
            }
            // Has to be read before Reset, which ends this round's injection.
            const bool reached = FaultInjection::OperationCount() >= n;
            // Recovery and the second import must run without the fault, so it is disarmed before
            // either.
            FaultInjection::Reset();
            if (!reached)
                break;

            ASSERT_TRUE(CDownloadSplitter::Recover(""));
            const auto after = SnapshotFiles(root_);
            EXPECT_TRUE(after == oldFiles || after == newFiles) << (crash ? "crash" : "failure") << " at step " << n;

            // Starts from whichever state the recovery left; the snapshot after it shows that no
            // remains of the cut import survive.
            EXPECT_EQ(Import().outcome, DownloadResult::Outcome::Written) << n;
            EXPECT_EQ(SnapshotFiles(root_), newFiles) << (crash ? "crash" : "failure") << " at step " << n;
        }
    }

    ScriptedSyncHost host_;
    std::string payload_ = ReadFixture("sync/download/payload_17_small.txt");
};

TEST_F(DownloadInterruptionTest, EveryFailedStepLeavesOneRouteWhole)
{
    // The import runs many times and asks before replacing a route, so a fixed list of answers
    // would run out.
    host_.answerEverything = true;
    RunCut(false);
}

TEST_F(DownloadInterruptionTest, EveryCrashLeavesOneRouteWhole)
{
    host_.answerEverything = true;
    RunCut(true);
}

TEST_F(DownloadInterruptionTest, NewRouteInterruptedIsAbsentOrWhole)
{
    host_.answerEverything = true;
    // The device is still empty here, so this import gives the files of a route that replaced
    // nothing.
    const auto newFiles = [&] {
        const DownloadResult result = Import();
        EXPECT_EQ(result.outcome, DownloadResult::Outcome::Written);
        return SnapshotFiles(root_);
    }();
    for (int n = 1;; ++n) {
        std::filesystem::remove_all(Host("KELXmlV2"));
        FaultInjection::CrashAfterOperation(n);
        try {
            Import();
        } catch (const SimulatedCrash&) {
        }
        const bool reached = FaultInjection::OperationCount() >= n;
        FaultInjection::Reset();
        if (!reached)
            break;
        ASSERT_TRUE(CDownloadSplitter::Recover(""));
        const auto after = SnapshotFiles(root_);
        // With no old route to return to, the state before the import is an empty folder.
        EXPECT_TRUE(after.empty() || after == newFiles) << "crash at step " << n;
    }
}

}  // namespace
