/*
 * Feeds payload texts straight to the splitter, without service or client, and checks the returned
 * result against the files left under the device root. Most tests take one complete payload and
 * change a single spot in it. The golden folder gives the expected bytes, and the scripted host
 * records questions, failing the test on one that has no answer ready. Results fall into three
 * kinds: written (0), refused before anything is written (1), and failed with the old files kept
 * (2).
 */
#include "DownloadTestSupport.h"

#include "foundation/XmlFile.h"
#include "platform/DeviceFile.h"
#include "route/CurrentRoute.h"
#include "sync/DownloadNames.h"
#include "sync/DownloadSplitter.h"

#include <filesystem>

namespace {

const std::string kGolden = "sync/download/golden_17";

// Changes the first occurrence and no other. Text that is not found is a failure, since the test
// would otherwise run on the unchanged payload and prove nothing.
std::string ReplaceOnce(std::string text, const std::string& from, const std::string& to)
{
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

class DownloadSplitterTest : public DeviceRootFixture {
protected:
    // Interactive, so replacing a route that is already on the device asks the host; a test that
    // does this must script the answer beforehand.
    DownloadResult Import(const std::string& payload, CCurrentRoute* route = nullptr)
    {
        DownloadContext context;
        context.host = &host_;
        context.interactive = true;
        context.currentRoute = route;
        return CDownloadSplitter(context).Import(payload);
    }

    std::string Payload() const { return ReadFixture("sync/download/payload_17.txt"); }

    // The data folder's files as the golden folder lists them.
    static std::map<std::string, std::string> Golden()
    {
        std::map<std::string, std::string> files;
        for (const auto& [name, bytes] : SnapshotFiles(std::filesystem::path(TMATE_FIXTURES_DIR) / kGolden))
            files["KELXmlV2/" + name] = bytes;
        return files;
    }

    std::map<std::string, std::string> Files() const { return SnapshotFiles(root_); }

    ScriptedSyncHost host_;
};

TEST_F(DownloadSplitterTest, PayloadIsSplitIntoTheGoldenFiles)
{
    const DownloadResult result = Import(Payload());

    EXPECT_EQ(result.outcome, DownloadResult::Outcome::Written);
    EXPECT_EQ(result.ProcessResult(), 0);
    EXPECT_EQ(result.routeId, "17");
    // The refused record is counted but does not stop the import, whose outcome is still Written.
    EXPECT_EQ(result.recordsRefused, 1);  // the record named "..\evil"
    // Compares the whole device root, so a file written outside the data folder would show up as
    // well.
    EXPECT_EQ(Files(), Golden());
    EXPECT_TRUE(host_.asked.empty());
    EXPECT_FALSE(HostExists("KELXmlV2/Staging"));
}

TEST_F(DownloadSplitterTest, CurrentRouteTakesTheImportedRouteId)
{
    CCurrentRoute route;
    Import(Payload(), &route);
    EXPECT_EQ(route.GetRouteIDText(), "17");
}

TEST_F(DownloadSplitterTest, BadRouteIdsWriteNothingAndAskNothing)
{
    const std::string payload = Payload();
    // The ids cover a path, a trailing letter, an escaped backslash, an empty id and a blank
    // between digits.
    for (const std::string id : {"../17", "17a", "1\\\\7", "", "1 7"}) {
        // The attributes of this section stand in the payload with a backslash before each quote,
        // so the search text and its replacement carry it too.
        const std::string bad = ReplaceOnce(payload, "RouteID=\\\"17\\\" ", "RouteID=\\\"" + id + "\\\" ");
        const DownloadResult result = Import(bad);
        EXPECT_EQ(result.outcome, DownloadResult::Outcome::Refused) << id;
        EXPECT_EQ(result.ProcessResult(), 1) << id;
        EXPECT_TRUE(Files().empty()) << id;
    }
    EXPECT_TRUE(host_.asked.empty());
}

TEST_F(DownloadSplitterTest, RouteSectionWithoutEndIsRefused)
{
    std::string payload = Payload();
    // Removes the 8 characters of the closing tag and leaves the rest of the section in place.
    payload.erase(payload.find("</Route>"), 8);
    EXPECT_EQ(Import(payload).outcome, DownloadResult::Outcome::Refused);
    EXPECT_TRUE(Files().empty());
}

TEST_F(DownloadSplitterTest, PayloadWithoutRouteWritesOnlyTheUnkeyedFiles)
{
    std::string payload = Payload();
    // The length runs from the opening tag to the end of the closing one: with the tags at 100 and
    // 250 it is 250 + 8 - 100 = 158 characters.
    payload.erase(payload.find("<Route>"), payload.find("</Route>") + 8 - payload.find("<Route>"));
    const DownloadResult result = Import(payload);

    EXPECT_EQ(result.outcome, DownloadResult::Outcome::Written);
    EXPECT_EQ(result.routeId, "");
    const auto golden = Golden();
    // These two names contain no route id, so they can be written without one; files keyed by
    // route cannot.
    std::map<std::string, std::string> expected = {
        {"KELXmlV2/Config.xml", golden.at("KELXmlV2/Config.xml")},
        {"KELXmlV2/ContractProduct.xml", golden.at("KELXmlV2/ContractProduct.xml")},
    };
    EXPECT_EQ(Files(), expected);
}

TEST_F(DownloadSplitterTest, StopHeaderOfAnotherRouteIsNotTaken)
{
    // Changes the id in the stop header alone. That section is dropped because it disagrees with
    // the route, while the stop data is still written.
    Import(ReplaceOnce(Payload(), "StopHeaderData RouteID=\\\"17", "StopHeaderData RouteID=\\\"18"));
    EXPECT_FALSE(HostExists("KELXmlV2/Stop_17.xml"));
    EXPECT_TRUE(HostExists("KELXmlV2/StopData_5001_17.xml"));
}

TEST_F(DownloadSplitterTest, RecordNamesThatCannotNameAFileAreLeftOut)
{
    const std::string payload = Payload();
    for (const std::string id : {"a/b", "a\\\\b", "..", "x*", "x?", "c:d", "tab\t", ""}) {
        const std::string bad = ReplaceOnce(payload, "DpD ID=\"13\"", "DpD ID=\"" + id + "\"");
        // Each round starts with an empty folder, so a file from the round before cannot affect
        // the checks, and there is no route to ask about.
        std::filesystem::remove_all(Host("KELXmlV2"));
        const DownloadResult result = Import(bad);
        EXPECT_EQ(result.outcome, DownloadResult::Outcome::Written) << id;
        // One refusal comes from the record the payload already contains, the second from the id
        // changed here.
        EXPECT_EQ(result.recordsRefused, 2) << id;
        EXPECT_TRUE(HostExists("KELXmlV2/Department_12_17.xml")) << id;
        EXPECT_FALSE(HostExists("KELXmlV2/Department_13_17.xml")) << id;
        // Department 12 must be the only one, which shows that the changed record was not written
        // under some other name either.
        EXPECT_EQ(DeviceFile::List("\\KELXmlV2\\", "Department_*").size(), 1u) << id;
    }
}

// Characters that one byte cannot carry (the payload arrives through the
// device's code page, which holds "\u2122", "\u2022" and "\u20AC") reach the
// files as references: the files parse and read back the received names.
TEST_F(DownloadSplitterTest, NamesOutsideOneBytePerCharacterReadBackUnchanged)
{
    const std::string customer = "B\u00E4ckerei Albers\u2122";
    // The last word holds two letters that Windows-1252 lacks, so the name also tests characters
    // beyond the device's code page.
    const std::string department = "K\u00FCche \u2022 \u20AC \u0141\u00F3d\u017A";
    std::string payload = ReplaceOnce(Payload(), "CNa=\\\"Caf\u00E9 Nord\\\"", "CNa=\\\"" + customer + "\\\"");
    payload = ReplaceOnce(payload, "Name=\"Kitchen\"", "Name=\"" + department + "\"");

    const DownloadResult result = Import(payload);
    ASSERT_EQ(result.ProcessResult(), 0);

    CCurrentRoute route;
    ASSERT_EQ(route.SelectRoute(17), 1);
    ASSERT_EQ(route.GetStopCount(), 1);
    EXPECT_EQ(route.GetStopAt(0)->GetCustomerName(), customer) << FileBytes("KELXmlV2/Stop_17.xml");
    const CXmlElement departments = ParseXml(ReadXmlFile("\\KELXmlV2\\Department_12_17.xml"));
    EXPECT_EQ(GetXmlAttribute(FindXmlChild(departments, "Dept"), "Name"), department);
}

// A record holding the character 0 would be cut short; the download fails
// instead, and the route on the device stays as it was.
TEST_F(DownloadSplitterTest, RecordWithTheCharacterZeroFailsTheDownloadAndKeepsTheOldRoute)
{
    // One place each in a file of the route, a file of a customer and a file without a route id,
    // so the failure is tested at different kinds of record.
    const std::pair<std::string, std::string> places[] = {
        {"CNa=\\\"Caf\u00E9 Nord\\\"", "Stop_17.xml"},
        {"Name=\"Kitchen\"", "Department_12_17.xml"},
        {"FileVersion=\"25.31\"", "Config.xml"},
    };
    for (const auto& [attribute, file] : places) {
        SCOPED_TRACE(file);
        std::filesystem::remove_all(Host("KELXmlV2"));
        PutFile("KELXmlV2/Route_17.xml", "<Route RouteID=\"17\"/>");
        PutFile("KELXmlV2/Stop_17.xml", "<StopHeaderData/>");
        std::filesystem::create_directories(Host("KELXmlV2/Log"));
        // Taken after the old route is in place; the log is not part of a snapshot, so the entry
        // written on failure does not count as a change.
        const auto before = Files();
        std::string cut = attribute;
        // Three characters before the end lies inside the value in all three cases: "Kitchen" is
        // split before its last two letters. The zero is built by count because a literal holding
        // just that character would convert to empty text.
        cut.insert(cut.size() - 3, std::string(1, '\0'));
        // Route 17 is on the device again in each round, so one yes is needed each time to get
        // past the question.
        host_.answers = {true};
        const DownloadResult result = Import(ReplaceOnce(Payload(), attribute, cut));

        EXPECT_EQ(result.outcome, DownloadResult::Outcome::Failed);
        EXPECT_EQ(result.ProcessResult(), 2);
        EXPECT_EQ(Files(), before);
        EXPECT_NE(FileBytes("KELXmlV2/Log/trekmate.log").find(file), std::string::npos);
    }
}

TEST_F(DownloadSplitterTest, FirstCatalogueOnTheDeviceBecomesTheBaseCopy)
{
    const std::string old = ReadFixture("data/ContractProduct_whole.xml");
    PutFile("KELXmlV2/ContractProduct.xml", old);
    // Route 17 is not on the device yet, so this import needs no answer; the second one below
    // replaces it and does.
    Import(Payload());
    EXPECT_EQ(FileBytes("KELXmlV2/Done/ContractProduct.xml"), old);
    EXPECT_EQ(FileBytes("KELXmlV2/ContractProduct.xml"), Golden().at("KELXmlV2/ContractProduct.xml"));

    // A base copy that exists already is kept.
    PutFile("KELXmlV2/Done/ContractProduct.xml", "<CRP>base</CRP>");
    PutFile("KELXmlV2/ContractProduct.xml", old);
    host_.answers = {true};
    Import(Payload());
    // The base copy is made once: the second import finds one in place and does not overwrite it
    // with the current catalogue.
    EXPECT_EQ(FileBytes("KELXmlV2/Done/ContractProduct.xml"), "<CRP>base</CRP>");
}

TEST_F(DownloadSplitterTest, NewRouteIsWrittenBesideTheOthersWithoutQuestions)
{
    PutFile("KELXmlV2/Route_117.xml", "<Route/>");
    // Open work of route 117 must not raise a question, because the import concerns route 17 and
    // has to tell the two ids apart.
    PutFile("KELXmlV2/Work/Transaction_5001_117_3.xml", "<T/>");
    Import(Payload());
    EXPECT_TRUE(host_.asked.empty());
    EXPECT_EQ(FileBytes("KELXmlV2/Route_117.xml"), "<Route/>");
    EXPECT_TRUE(HostExists("KELXmlV2/Route_17.xml"));
}

}  // namespace
