/*
 * Imports a fixed download of route 17 over files already on the device and checks when the old
 * route may be replaced. Each test lays down old files, scripts the host's answers, runs the
 * splitter and then compares the outcome, the questions asked and the folder's contents. A
 * replacement needs one yes, or two once stops are settled; unsent files refuse it before any
 * question. When it is declined or refused, a snapshot taken beforehand must match the files
 * afterwards.
 */
#include "DownloadTestSupport.h"

#include "route/CurrentRoute.h"
#include "sync/DownloadNames.h"
#include "sync/DownloadSplitter.h"

#include <filesystem>

namespace {

class RouteImportTest : public DeviceRootFixture {
protected:
    // Each call builds a fresh context and splitter around the same host, so questions and errors
    // add up in host_ until a test clears them. The route may be null when a test does not look at
    // the key.
    DownloadResult Import(CCurrentRoute* route = nullptr)
    {
        DownloadContext context;
        context.host = &host_;
        context.interactive = true;
        context.currentRoute = route;
        return CDownloadSplitter(context).Import(ReadFixture("sync/download/payload_17.txt"));
    }

    // Lays down route 17 with the two values that can call for a second question: the settled
    // count in the route file and the status of stop 5001. Beside it lie files the download must
    // replace or remove, and files of route 117 that it must leave alone.
    void PutOldRoute(const std::string& settledStops, const std::string& stopStatus)
    {
        PutFile("KELXmlV2/Route_17.xml", "<Route RouteID=\"17\" SettledStops=\"" + settledStops + "\"></Route>");
        PutFile("KELXmlV2/Stop_17.xml", "<StopHeaderData RouteID=\"17\"><Stop ID=\"5001\" StopNu=\"1\" Status=\"" +
                                            stopStatus + "\"/></StopHeaderData>");
        PutFile("KELXmlV2/AdjReason_17.xml", "<AdjRns>old</AdjRns>");
        PutFile("KELXmlV2/Department_99_17.xml", "<Departments>old</Departments>");
        PutFile("KELXmlV2/Route_117.xml", "<Route RouteID=\"117\"></Route>");
        PutFile("KELXmlV2/Department_12_117.xml", "<Departments>other route</Departments>");
        PutFile("KELXmlV2/Done/Transaction_5001_4711_17.xml", "<T/>");
        PutFile("KELXmlV2/Done/ContractProduct_17.xml", "<CRP/>");
    }

    std::map<std::string, std::string> Files() const { return SnapshotFiles(root_); }

    // Scripted answers go in before an import; the questions, statuses and errors are read from it
    // afterwards.
    ScriptedSyncHost host_;
};

// The key has to be the whole last part after an underscore, with or without an extension:
// Department_12_17.xml belongs to 17, Department_17_12.xml does not, and Route_117.xml merely ends
// in the same digits.
TEST_F(RouteImportTest, NamesOfTheRouteAreFoundByExactKey)
{
    struct Case {
        const char* name;
        bool keyed;
    };
    for (const Case& c : {Case{"Route_17.xml", true}, Case{"Department_12_17.xml", true}, Case{"_17.xml", true},
                          Case{"Stop_17", true}, Case{"Route_117.xml", false}, Case{"Route_17a.xml", false},
                          Case{"Department_17_12.xml", false}, Case{"Route_171.xml", false},
                          Case{"Route17.xml", false}})
        EXPECT_EQ(IsRouteKeyedName(c.name, "17"), c.keyed) << c.name;
    EXPECT_FALSE(IsRouteKeyedName("Route_.xml", ""));

    // A key is made of ASCII digits alone. The largest unsigned 32-bit number passes; a sign, a
    // blank, an exponent or a digit from another script does not.
    for (const char* key : {"17", "0", "4294967295"})
        EXPECT_TRUE(IsRouteKey(key)) << key;
    for (const char* key : {"", "-1", "1.5", "17 ", "*", "1e3", "\xD9\xA1"})
        EXPECT_FALSE(IsRouteKey(key)) << key;

    // Record names may hold letters beyond ASCII, but no path separators, colons, wildcards or
    // control characters, DEL included.
    for (const char* name : {"12", "A-7", "x.y", "caf\xC3\xA9"})
        EXPECT_TRUE(IsSafeRecordName(name)) << name;
    // 128 bytes is the longest name accepted; one more is refused.
    EXPECT_TRUE(IsSafeRecordName(std::string(128, '7')));
    EXPECT_FALSE(IsSafeRecordName(std::string(129, '7')));
    for (const char* name : {"", "..", "a/b", "a\\b", "c:", "*", "a?", "\x01", "a\x7F"})
        EXPECT_FALSE(IsSafeRecordName(name)) << name;
}

TEST_F(RouteImportTest, ReplacingAskedOnceWithoutSettledStops)
{
    PutOldRoute("0", "0");
    // A single yes is enough here, as neither the route file nor the stop counts as settled.
    host_.answers = {true};
    CCurrentRoute route;
    const DownloadResult result = Import(&route);

    EXPECT_EQ(result.outcome, DownloadResult::Outcome::Written);
    EXPECT_EQ(host_.asked, std::vector<std::string>{"msgOverwriteRoute #0"});
    EXPECT_EQ(host_.statuses, std::vector<std::string>{"lblSaveData"});
    // Old files of the route that the download does not bring again are gone.
    EXPECT_FALSE(HostExists("KELXmlV2/Department_99_17.xml"));
    EXPECT_FALSE(HostExists("KELXmlV2/Done/Transaction_5001_4711_17.xml"));
    // The download brings this file again, so it has to exist with new content rather than be
    // gone.
    EXPECT_NE(FileBytes("KELXmlV2/AdjReason_17.xml"), "<AdjRns>old</AdjRns>");
    // Route 117 and the catalogue copy in Done are not the route's files.
    EXPECT_TRUE(HostExists("KELXmlV2/Route_117.xml"));
    EXPECT_TRUE(HostExists("KELXmlV2/Department_12_117.xml"));
    EXPECT_TRUE(HostExists("KELXmlV2/Done/ContractProduct_17.xml"));
    EXPECT_EQ(route.GetRouteIDText(), "17");
}

TEST_F(RouteImportTest, DecliningLeavesEveryFileAsItWas)
{
    struct Case {
        const char* settled;
        const char* stopStatus;
        std::deque<bool> answers;
        std::vector<std::string> asked;
    };
    const std::string second = "msgExportStops\nmsgOverwriteRoute #1";
    // A no to the first question ends the matter, so the second text is expected just where the
    // first answer is yes. Stop status 1 leads to the second question, status 2 does not.
    const std::vector<Case> cases = {
        {"0", "0", {false}, {"msgOverwriteRoute #0"}},
        {"1", "0", {true, false}, {"msgOverwriteRoute #0", second}},  // the route file counts settled stops
        {"0", "1", {true, false}, {"msgOverwriteRoute #0", second}},  // a stop was visited
        {"0", "2", {false}, {"msgOverwriteRoute #0"}},
    };
    for (const Case& c : cases) {
        // Starts each row from an empty folder, so that the snapshot holds this row's files alone.
        std::filesystem::remove_all(Host("KELXmlV2"));
        PutOldRoute(c.settled, c.stopStatus);
        const auto before = Files();
        host_.asked.clear();
        host_.answers = c.answers;
        CCurrentRoute route;
        const DownloadResult result = Import(&route);

        EXPECT_EQ(result.outcome, DownloadResult::Outcome::Declined) << c.settled << c.stopStatus;
        EXPECT_EQ(result.ProcessResult(), 1);
        EXPECT_EQ(host_.asked, c.asked) << c.settled << c.stopStatus;
        EXPECT_EQ(Files(), before) << c.settled << c.stopStatus;
    }
}

TEST_F(RouteImportTest, SettledStopsNeedTheSecondYes)
{
    PutOldRoute("0", "1");
    // Status 1 on the stop brings up the second question although the settled count is 0; with
    // both answered yes the old files go.
    host_.answers = {true, true};
    CCurrentRoute route;
    EXPECT_EQ(Import(&route).outcome, DownloadResult::Outcome::Written);
    EXPECT_EQ(host_.asked.size(), 2u);
    EXPECT_FALSE(HostExists("KELXmlV2/Department_99_17.xml"));
}

TEST_F(RouteImportTest, ReplacingIsRefusedWhileWorkOrExportHoldTheRoute)
{
    // One unsent file is enough, in Work or in Export, and a bitmap counts as well as an XML file.
    for (const std::string unsent : {"KELXmlV2/Work/Transaction_5001_4711_17.xml", "KELXmlV2/Export/Route_17.xml",
                                      "KELXmlV2/Export/Inv_4711_17.bmp"}) {
        std::filesystem::remove_all(Host("KELXmlV2"));
        PutOldRoute("0", "0");
        PutFile(unsent, "<unsent/>");
        const auto before = Files();
        host_.errors.clear();
        const DownloadResult result = Import();

        EXPECT_EQ(result.outcome, DownloadResult::Outcome::Refused) << unsent;
        EXPECT_EQ(result.ProcessResult(), 1);
        EXPECT_EQ(host_.errors, std::vector<std::string>{"msgUnsentRouteData"}) << unsent;
        EXPECT_EQ(Files(), before) << unsent;
    }
    // Checked after the loop, since the list is not cleared in between: none of the three refusals
    // may have put a question to the driver.
    EXPECT_TRUE(host_.asked.empty());
}

TEST_F(RouteImportTest, WithoutAHostNothingIsReplaced)
{
    PutOldRoute("0", "0");
    const auto before = Files();
    // With no host set there is nobody to ask, and that counts as a no: the result is Declined,
    // not Refused.
    DownloadContext context;
    const DownloadResult result = CDownloadSplitter(context).Import(ReadFixture("sync/download/payload_17.txt"));
    EXPECT_EQ(result.outcome, DownloadResult::Outcome::Declined);
    EXPECT_EQ(Files(), before);
}

}  // namespace
