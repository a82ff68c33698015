/*
 * Hands prepared service answers to the response processing and checks what comes of each: the
 * returned pass result, the client's flags for a finished or continuing sync, the lines the host
 * shows, the response log and the current route's key. The peer helpers build the answer text, the
 * fixture wraps it in an Answer with paths and switches, and a fake writer stands in for the
 * import so that a test can set its outcome. The fixture's host, client, writer and route are
 * shared within a test, so one that runs several answers clears the host's lines between them.
 */
#include "sync/ResponseProcessing.h"

#include "peer/PeerAnswers.h"
#include "route/CurrentRoute.h"
#include "support/DeviceRootFixture.h"
#include "sync/ReportingDownloadImport.h"
#include "sync/SyncTestHost.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace {

// Notes the payloads it is handed and answers with a set outcome.
class FakeImport : public DownloadImport {
public:
    // Copies the payload, because it arrives as a reference to the caller's string; the tests
    // compare the bytes after the pass has ended.
    Outcome Import(CWebServiceClient&, const CWebServiceClient::Answer& answer, std::string& payload) override
    {
        payloads.push_back(payload);
        dataRoots.push_back(answer.dataRoot);
        return outcome;
    }

    // By default the result is 0 and the route ID 4711, whatever RouteID the payload holds. A test
    // that needs another key or a failure sets this before the pass.
    Outcome outcome{0, "4711"};
    std::vector<std::string> payloads;
    std::vector<std::string> dataRoots;
};

// The answer table and the download message table are each combined with these five values, so
// twelve answer cases make 60 tests and seven download cases make 35.
constexpr peer::Spelling kSpellings[] = {peer::Spelling::Quotes, peer::Spelling::QuotEntities,
                                         peer::Spelling::Apostrophes, peer::Spelling::AposEntities,
                                         peer::Spelling::NoAttribute};

class ResponseProcessingTest : public DeviceRootFixture {
protected:
    // The base fixture goes first, since Host() resolves paths against the device root. The log
    // path set in Answer lies in the folder made here.
    void SetUp() override
    {
        DeviceRootFixture::SetUp();
        std::filesystem::create_directories(Host("Card/KELXmlV2/Log"));
    }
    // Device paths use backslashes here and are read back with slashes:
    // \Card\KELXmlV2\Log\Response.xml is the file the tests look for as
    // Card/KELXmlV2/Log/Response.xml. The answer borrows route_ by pointer, so a key set during
    // processing can be read from the fixture afterwards.
    CWebServiceClient::Answer Answer(const std::string& text, bool download, bool test, bool interactive,
                                     bool firstPass = true)
    {
        CWebServiceClient::Answer answer;
        answer.text = text;
        answer.dataRoot = "\\Card";
        answer.download = download;
        answer.test = test;
        answer.interactive = interactive;
        answer.firstPass = firstPass;
        answer.logPath = "\\Card\\KELXmlV2\\Log\\Response.xml";
        answer.currentRoute = &route_;
        return answer;
    }
    // Builds a new processor for each call around the same fake writer, so payloads pile up in
    // import_ over several calls while the processor is gone once the result is back.
    int Process(const CWebServiceClient::Answer& answer)
    {
        return CResponseProcessing(import_)(client_, answer);
    }

    // Declared before client_, which takes its address: members are built in this order and
    // destroyed in reverse, so the host outlives the client.
    SyncTestHost host_;
    CWebServiceClient client_{SyncSettings{}, &host_, false};
    // Shared with the processor, so the test keeps its own hold on the writer to set the outcome
    // before a pass and read the payloads after it.
    std::shared_ptr<FakeImport> import_ = std::make_shared<FakeImport>();
    CCurrentRoute route_;
};

// The start tag counts with an empty namespace or with none; a filled namespace such as urn:x, or
// plain angle brackets instead of escaped ones, gives an empty string. The end tag has to follow
// the start tag, so a row with the two in reverse order finds nothing either.
TEST_F(ResponseProcessingTest, EscapedElementTextTakesEveryStartForm)
{
    const struct {
        const char* text;
        const char* found;
    } cases[] = {
        {"&lt;Code xmlns=\"\"&gt;PDA006&lt;/Code&gt;", "PDA006"},
        {"&lt;Code xmlns=&quot;&quot;&gt;PDA006&lt;/Code&gt;", "PDA006"},
        {"&lt;Code xmlns=''&gt;PDA006&lt;/Code&gt;", "PDA006"},
        {"&lt;Code xmlns=&apos;&apos;&gt;PDA006&lt;/Code&gt;", "PDA006"},
        {"x&lt;Code&gt;PDA007&lt;/Code&gt;", "PDA007"},
        // The attribute form goes before the bare one.
        {"&lt;Code&gt;A&lt;/Code&gt;&lt;Code xmlns=&quot;&quot;&gt;B&lt;/Code&gt;", "B"},
        // A start form without its end form is no element.
        {"&lt;Code&gt;PDA007", ""},
        {"&lt;Code xmlns=&quot;&quot;&gt;PDA006", ""},
        {"&lt;Code xmlns=&apos;&apos;&gt;PDA006&lt;/Message&gt;", ""},
        {"&lt;/Code&gt;&lt;Code&gt;", ""},
        {"<Code>PDA007</Code>", ""},
        {"&lt;Code xmlns=&quot;urn:x&quot;&gt;PDA006&lt;/Code&gt;", ""},
    };
    // The input is added to the failure text because the rows have no names of their own.
    for (const auto& c : cases)
        EXPECT_EQ(CResponseProcessing::GetEscapedElementText(c.text, "Code"), c.found) << c.text;
}

TEST_F(ResponseProcessingTest, TrimKeepsTheEnvelopeOnly)
{
    // Both ends are cut: the XML declaration up to its ?> and whatever follows the closing
    // envelope tag, here the word tail.
    EXPECT_EQ(CResponseProcessing::TrimResponse("<?xml version=\"1.0\"?><env:Envelope>x</env:Envelope>tail"),
              "<env:Envelope>x</env:Envelope>");
    // A declaration-like "?>" at the very start is no declaration.
    EXPECT_EQ(CResponseProcessing::TrimResponse("?><a/>"), "?><a/>");
}

// One answer to a connection test or an upload, with its expected effects. Being interactive does
// not by itself mean that something is shown: the interactive PDA006 and PDA007 rows expect no
// lines.
struct AnswerCase {
    std::string name;
    std::string message;
    std::string code;
    bool test;
    bool interactive;
    int result;
    bool done;                       // the exchange is complete
    std::vector<std::string> shown;  // what the driver sees
};

// GoogleTest finds this overload through the namespace of its argument, so it has to stay beside
// the type. Failures then print the case's name instead of its bytes.
void PrintTo(const AnswerCase& c, std::ostream* os)
{
    *os << c.name;
}

// A case of a table, once for each spelling of the result document.
template <typename Case>
using Spelt = std::tuple<Case, peer::Spelling>;

// GoogleTest needs unique names made of letters, digits and underscores, so a case name must be
// unique within its table and hold no spaces or hyphens.
template <typename Case>
std::string SpeltName(const ::testing::TestParamInfo<Spelt<Case>>& info)
{
    return std::get<0>(info.param).name + "_" + peer::SpellingName(std::get<1>(info.param));
}

// WithParamInterface adds the parameter alone; TestWithParam would bring in a second testing::Test
// base beside the one the fixture already has.
class ResponseAnswerTest : public ResponseProcessingTest, public ::testing::WithParamInterface<Spelt<AnswerCase>> {};

// Tests and uploads: the service's answer decides the pass result, however
// the result document spells its empty namespaces.
TEST_P(ResponseAnswerTest, ResultAndWhatTheDriverSees)
{
    const auto& [c, spelling] = GetParam();
    const auto function = c.test ? peer::Function::Test : peer::Function::Upload;
    const int result = Process(Answer(peer::ResultAnswer(function, c.message, c.code, spelling), false, c.test,
                                      c.interactive));
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(client_.SyncDone(), c.done);
    EXPECT_EQ(host_.shown, c.shown);
    // A result message leaves the answer in the response log.
    const bool message = !(c.message.empty() || c.message == " ");
    // The log follows the message, not whether the driver sees it: UploadMessageSilent shows
    // nothing yet leaves the file, while a message of one space counts as none and leaves no file.
    EXPECT_EQ(HostExists("Card/KELXmlV2/Log/Response.xml"), message);
    if (message) {
        // A search from the back limited to position 0 matches at the beginning alone, so the log
        // has to start with the envelope and not with an XML declaration.
        EXPECT_EQ(FileBytes("Card/KELXmlV2/Log/Response.xml").rfind("<env:Envelope", 0), 0u);
    }
    // The download switch was false, so the writer must stay uncalled whatever the answer says.
    EXPECT_TRUE(import_->payloads.empty());
}

// PDA006 and PDA007 become results 6 and 7 with nothing shown, while PDA004 is an ordinary message
// here, with result 1. The translation in the last row goes by the text and not the code: "Plant
// code unknown." also comes with PDA001 and is shown as sent.
INSTANTIATE_TEST_SUITE_P(
    Cases, ResponseAnswerTest,
    ::testing::Combine(::testing::Values(
        AnswerCase{"UploadSuccess", "", "", false, true, 0, true, {"status|msgIntExport|msgExportOK"}},
        AnswerCase{"UploadSuccessSilent", "", "", false, false, 0, true, {}},
        AnswerCase{"BlankMessageIsNone", " ", "", false, true, 0, true, {"status|msgIntExport|msgExportOK"}},
        AnswerCase{"TestSuccess", "", "", true, true, 0, true, {"status|msgTestConnection|msgVantorConnectionOK"}},
        AnswerCase{"UploadMessage", "Plant code unknown.", "PDA001", false, true, 1, false,
                   {"message|lblExportDate|Plant code unknown."}},
        AnswerCase{"UploadMessageSilent", "Plant code unknown.", "PDA001", false, false, 1, false, {}},
        AnswerCase{"TestMessage", "Plant code unknown.", "PDA001", true, true, 1, false,
                   {"message|msgTestConnection|Plant code unknown."}},
        AnswerCase{"UploadPda004", "No route data available.", "PDA004", false, true, 1, false,
                   {"message|lblExportDate|No route data available."}},
        AnswerCase{"UploadPda006", "Route data refused.", "PDA006", false, true, 6, false, {}},
        AnswerCase{"UploadPda007", "Route already closed.", "PDA007", false, true, 7, false, {}},
        AnswerCase{"TestPda007", "Route already closed.", "PDA007", true, false, 7, false, {}},
        AnswerCase{"KnownTextInTheDriversLanguage", "Route already closed.", "PDA001", false, true, 1, false,
                   {"message|lblExportDate|Tour schon abgeschlossen."}}),
    ::testing::ValuesIn(kSpellings)), SpeltName<AnswerCase>);

struct DownloadMessageCase {
    std::string name;
    std::string code;
    bool interactive;
    // Changes what PDA004 means: on the first pass it is a message with result 1, on a later pass
    // the normal end of the download with result 0 and nothing shown.
    bool firstPass;
    int result;
    bool done;
    bool shown;
};

void PrintTo(const DownloadMessageCase& c, std::ostream* os)
{
    *os << c.name;
}

class DownloadMessageTest : public ResponseProcessingTest,
                            public ::testing::WithParamInterface<Spelt<DownloadMessageCase>> {};

TEST_P(DownloadMessageTest, MessageEndsTheDownloadWithoutWritingData)
{
    const auto& [c, spelling] = GetParam();
    const int result = Process(Answer(peer::ResultAnswer(peer::Function::Download, "Some text.", c.code, spelling),
                                      true, false, c.interactive, c.firstPass));
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(client_.SyncDone(), c.done);
    EXPECT_EQ(host_.shown, c.shown ? std::vector<std::string>{"message|lblImportDate|Some text."}
                                   : std::vector<std::string>{});
    EXPECT_TRUE(import_->payloads.empty());
    // Each row expects the log, including the silent ones and the PDA004 that ends a download
    // well. The response element's name shows that it holds the download's answer.
    EXPECT_NE(FileBytes("Card/KELXmlV2/Log/Response.xml").find("PDARouteDataUSDownloadResponse"),
              std::string::npos);
}

// An interactive download treats PDA006 as an ordinary message, shown with result 1, whereas a
// silent one returns 6 or 7 and shows nothing. Uploads differ: there PDA006 gives 6 even when
// interactive.
INSTANTIATE_TEST_SUITE_P(
    Cases, DownloadMessageTest,
    ::testing::Combine(::testing::Values(DownloadMessageCase{"Pda004FirstPass", "PDA004", true, true, 1, false, true},
                      // No more routes after the first: the download is complete.
                      DownloadMessageCase{"Pda004LaterPass", "PDA004", true, false, 0, true, false},
                      DownloadMessageCase{"Pda004LaterPassSilent", "PDA004", false, false, 0, true, false},
                      DownloadMessageCase{"OtherMessage", "PDA001", true, false, 1, false, true},
                      DownloadMessageCase{"Pda006Interactive", "PDA006", true, true, 1, false, true},
                      DownloadMessageCase{"Pda006Silent", "PDA006", false, true, 6, false, false},
                      DownloadMessageCase{"Pda007Silent", "PDA007", false, true, 7, false, false}),
                       ::testing::ValuesIn(kSpellings)),
    SpeltName<DownloadMessageCase>);

TEST_F(ResponseProcessingTest, PayloadGoesToTheWriterAndItsRouteBecomesTheKey)
{
    route_.SetRouteIDText("old");
    // The single bytes A1 and A2 take the place of angle brackets inside route data. The writer is
    // expected to get them as UTF-8, C2 A1 and C2 A2, with the backslashes before the quotes still
    // in place.
    const std::string data = "<Route>\xA1Route RouteID=\\\"4711\\\" \xA2</Route>";
    EXPECT_EQ(Process(Answer(peer::PayloadAnswer(data), true, false, true)), 0);

    EXPECT_FALSE(client_.SyncDone());  // the next pass asks for the next route
    EXPECT_TRUE(client_.ContinueImport());
    EXPECT_EQ(client_.GetImportedRouteID(), "4711");
    EXPECT_EQ(route_.GetRouteIDText(), "4711");
    EXPECT_EQ(import_->payloads, std::vector<std::string>{"<Route>\xC2\xA1Route RouteID=\\\"4711\\\" \xC2\xA2</Route>"});
    EXPECT_EQ(import_->dataRoots, std::vector<std::string>{"\\Card"});
    EXPECT_EQ(host_.shown, (std::vector<std::string>{"status|msgIntImport|lblSaveData",
                                                     "status|msgIntImport|msgImportOK"}));
}

// "Imported" only once the route's files are saved; a route that could not
// be saved is told with its file and where it is kept, never as imported.
TEST_F(ResponseProcessingTest, WhatTheDriverIsToldFollowsWhatTheWriterSaved)
{
    // One failure serves the three rows with result 2. Its file has to turn up in the notsaved
    // line, and the DownloadKept value decides that line's last word.
    FileResult full = FileResult::Failure("no space", ENOSPC);
    full.file = "\\Card\\KELXmlV2\\Staging\\Route_4711.xml";
    const struct Case {
        const char* name;
        DownloadImport::Outcome outcome;
        std::vector<std::string> shown;
    } cases[] = {
        {"saved", {0, "4711"}, {"status|msgIntImport|lblSaveData", "status|msgIntImport|msgImportOK"}},
        {"declined", {1, "4711"}, {"status|msgIntImport|lblSaveData"}},
        {"kept in memory",
         {2, "4711", full, DownloadKept::InMemory},
         {"status|msgIntImport|lblSaveData", "notsaved|" + full.file + "|memory"}},
        {"kept on the device",
         {2, "4711", full, DownloadKept::OnDevice},
         {"status|msgIntImport|lblSaveData", "notsaved|" + full.file + "|device"}},
        {"lost",
         {2, "4711", full, DownloadKept::Lost},
         {"status|msgIntImport|lblSaveData", "notsaved|" + full.file + "|lost"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one host, so lines left from the row before would spoil the comparison.
        host_.shown.clear();
        import_->outcome = c.outcome;
        // The writer's result comes back unchanged, so the row's outcome also supplies the
        // expected return value.
        EXPECT_EQ(Process(Answer(peer::PayloadAnswer("<Route/>"), true, false, true)), c.outcome.result);
        EXPECT_EQ(host_.shown, c.shown);
    }
}

struct ImportCase {
    std::string name;
    DownloadImport::Outcome outcome;
    int result;
    // Not the same as success: result 2 still lets the import continue, while 1, the driver's
    // refusal, stops it.
    bool continues;
    std::string routeKey;  // the current route's ID text afterwards
};

void PrintTo(const ImportCase& c, std::ostream* os)
{
    *os << c.name;
}

class ImportOutcomeTest : public ResponseProcessingTest, public ::testing::WithParamInterface<ImportCase> {};

TEST_P(ImportOutcomeTest, WritersOutcomeBecomesThePassResult)
{
    // Starting from 17 lets the NoRoute row show that an empty route ID leaves the key alone. The
    // other rows move it to 4711, even where the writer declined or failed.
    route_.SetRouteIDText("17");
    import_->outcome = GetParam().outcome;
    EXPECT_EQ(Process(Answer(peer::PayloadAnswer("<Route/>"), true, false, false)), GetParam().result);
    EXPECT_EQ(client_.ContinueImport(), GetParam().continues);
    EXPECT_EQ(route_.GetRouteIDText(), GetParam().routeKey);
}

INSTANTIATE_TEST_SUITE_P(Cases, ImportOutcomeTest,
                         ::testing::Values(ImportCase{"Written", {0, "4711"}, 0, true, "4711"},
                                           ImportCase{"DriverDeclined", {1, "4711"}, 1, false, "4711"},
                                           ImportCase{"Failed", {2, "4711"}, 2, true, "4711"},
                                           // No route section: the current route keeps its key.
                                           ImportCase{"NoRoute", {0, ""}, 0, true, "17"}),
                         [](const ::testing::TestParamInfo<ImportCase>& info) { return info.param.name; });

TEST_F(ResponseProcessingTest, UnreadablePayloadFailsAndWritesNothing)
{
    // A cut gzip stream, and route data without returnValue around it: then
    // the whole answer is taken for the payload, which is no base64.
    for (const std::string& text :
         {peer::BrokenPayloadAnswer("<Route/>"), peer::UnwrappedPayloadAnswer("<Route/>")}) {
        host_.shown.clear();
        EXPECT_EQ(Process(Answer(text, true, false, true)), kSyncRequestFailed) << text;
        // The writer's list is not cleared between the two texts, so it has to stay empty through
        // both.
        EXPECT_TRUE(import_->payloads.empty());
        EXPECT_FALSE(client_.SyncDone());
        EXPECT_EQ(host_.shown, std::vector<std::string>{"error|msgIntImport|msgIntErrReq"});
    }
}

TEST_F(ResponseProcessingTest, WithoutTheWriterADownloadStops)
{
    auto reporting = std::make_shared<ReportingDownloadImport>();
    // Built directly because Process is bound to the fake writer. The reporting writer counts the
    // one payload and the pass ends with 1, the same result as a driver's refusal.
    EXPECT_EQ(CResponseProcessing(reporting)(client_, Answer(peer::PayloadAnswer("<Route/>"), true, false, false)), 1);
    EXPECT_EQ(reporting->Payloads(), 1);
    EXPECT_NE(FileBytes("Card/KELXmlV2/Log/trekmate.log").find("not imported"), std::string::npos);
}
}  // namespace
