#include "sync/WebServiceClient.h"

#include "foundation/AppContext.h"
#include "peer/TestPeer.h"
#include "platform/CodePage.h"
#include "support/DeviceRootFixture.h"
#include "sync/PayloadCodec.h"
#include "sync/SyncHost.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace {
using peer::PeerMode;
using peer::PeerRequest;

const std::string kRoutes = std::string(TMATE_FIXTURES_DIR) + "/peer/routes";

// Records what the run shows; translations are the keys themselves.
class RecordingHost : public SyncHost {
public:
    // Returning the key keeps the expected strings free of any language: a test compares with
    // msgConnected, not with its wording.
    std::string Translate(const std::string& key) override { return key; }
    void ShowError(const std::string& text, const std::string& title) override
    {
        // Each entry is kind, title and text joined by bars, as in
        // "error|msgErrInt|msgAddressNotAvail". Errors() depends on the first part, so keep the
        // prefix when changing the layout.
        shown.push_back("error|" + title + "|" + text);
    }
    void ShowStatus(const std::string& text, const std::string& title) override
    {
        shown.push_back("status|" + title + "|" + text);
    }
    void ShowMessage(const std::string& text, const std::string& caption) override
    {
        shown.push_back("message|" + caption + "|" + text);
    }
    void RecordReplication() override { ++replications; }

    std::vector<std::string> Errors() const
    {
        std::vector<std::string> errors;
        // rfind with position 0 can match only at the start, so this is a prefix test: a status
        // whose text happens to contain "error|" is not picked up.
        std::copy_if(shown.begin(), shown.end(), std::back_inserter(errors),
                     [](const std::string& line) { return line.rfind("error|", 0) == 0; });
        return errors;
    }

    // All kinds share one list in the order they were shown, so a test can compare a whole
    // dialogue and not just its parts.
    std::vector<std::string> shown;
    int replications = 0;
};

// Stands in for response processing: notes each answer; a result message of
// the service ends the exchange (6 and 7 for its refusals), anything else
// completes a test or an upload.
struct ProcessingProbe {
    // Grows over every run that uses this probe; a test that counts answers needs a fresh probe or
    // one client only.
    std::vector<CWebServiceClient::Answer> answers;

    CWebServiceClient::ResponseProcessor Processor()
    {
        // The lambda holds a pointer to the probe, so the probe must outlive the client's runs.
        // The tests declare it before the client for that reason.
        return [this](CWebServiceClient& client, const CWebServiceClient::Answer& answer) {
            answers.push_back(answer);
            // The message codes are searched for as plain text in the whole answer. They are
            // checked before SetSyncDone, so a refused test or upload is not marked as done.
            if (answer.text.find("PDA006") != std::string::npos)
                return 6;
            if (answer.text.find("PDA007") != std::string::npos)
                return 7;
            if (answer.text.find("PDA004") != std::string::npos)
                return 1;
            // A download returns 0 without being marked done, which makes the client ask for the
            // next route. Tests and uploads are complete after one answer.
            if (!answer.download)
                client.SetSyncDone();
            return 0;
        };
    }
};

// The text a download answer carries between its returnValue tags, unpacked.
std::string Payload(const std::string& answer)
{
    // 13 is the length of "<returnValue>", so start is the first character after the tag. The
    // answer must hold both tags: npos plus 13 would wrap round to 12 and cut out unrelated text.
    const auto start = answer.find("<returnValue>") + 13;
    const auto end = answer.find("</returnValue>");
    // A failed unpack becomes a fixed text instead of an exception, so a test can expect the
    // failure with a plain comparison.
    return PayloadCodec::Unpack(answer.substr(start, end - start)).value_or("<not a payload>");
}

std::vector<PeerRequest> OfKind(const std::vector<PeerRequest>& requests, const std::string& kind)
{
    // The copies keep the peer's order, so index 0 is the first request of that kind.
    std::vector<PeerRequest> found;
    std::copy_if(requests.begin(), requests.end(), std::back_inserter(found),
                 [&](const PeerRequest& request) { return request.kind == kind; });
    return found;
}

std::string FileBytesAt(const std::string& path)
{
    // Binary mode keeps the bytes as stored. A file that can't be opened gives an empty string,
    // not an error.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Text that gzip cannot squeeze below a few blocks of 2047 bytes.
std::string ScrambledText(std::size_t length)
{
    std::string text;
    // The fixed seed yields the same text in every run, so a failure can be repeated.
    unsigned state = 12345;
    for (std::size_t i = 0; i < length; ++i) {
        // Unsigned arithmetic wraps by definition. The letter is taken from bit 16 upwards because
        // the low bits of such a generator repeat quickly. With 32-bit unsigned the first state is
        // 3554416254; shifted it is 54236, which divides by 26 without remainder and gives 'a'.
        state = state * 1103515245u + 12345u;
        text += static_cast<char>('a' + (state >> 16) % 26);
    }
    return text;
}

class WebServiceClientTest : public DeviceRootFixture {
protected:
    void SetUp() override
    {
        // The base comes first because recordDir below is built on the inherited root_.
        DeviceRootFixture::SetUp();
        AppContext::SetDebugMode(false);
        peer::PeerOptions options;
        options.dataDir = kRoutes;
        options.recordDir = root_ / "peer-record";
        peer_ = std::make_unique<peer::TestPeer>(options);
        // A fatal failure in SetUp makes gtest skip the test body, which would otherwise talk to a
        // port where nothing listens.
        ASSERT_TRUE(peer_->Start());
    }
    void TearDown() override
    {
        // The peer stops before the base tears down, since its record directory lies under root_.
        peer_->Stop();
        AppContext::SetDebugMode(false);
        DeviceRootFixture::TearDown();
    }

    // Call this only after the peer has started, as the port is read from it. The result is a
    // fresh value, so a test may change a field without touching other clients.
    SyncSettings Settings() const
    {
        SyncSettings settings;
        settings.host = "127.0.0.1";
        settings.port = peer_->Port();
        settings.plantCode = "12";
        settings.pdaCode = "PDA7";
        settings.timeOuts = {5000, 5000, 10000};
        return settings;
    }

    int RunTest(CWebServiceClient& client, bool interactive)
    {
        // The fourth argument selects a download and the sixth a connection test. With both false
        // the run is an upload.
        return client.Run("25.31", nullptr, nullptr, false, "", true, interactive);
    }
    int RunDownload(CWebServiceClient& client, bool interactive, CCurrentRoute* route = nullptr)
    {
        return client.Run("25.31", route, nullptr, true, "", false, interactive);
    }
    int RunUpload(CWebServiceClient& client, bool interactive)
    {
        // No document is passed here; the client gets it from the upload body builder, so a test
        // must set one for the upload to have content.
        return client.Run("25.31", nullptr, nullptr, false, "", false, interactive);
    }

    // Counts only the calls that carry data. A connection test makes three requests, open, probe
    // and call, so the result is 3 - 1 - 1 = 1.
    std::size_t Calls() const { return peer_->Requests().size() - OfKind(peer_->Requests(), "open").size() -
                                       OfKind(peer_->Requests(), "probe").size(); }

    std::unique_ptr<peer::TestPeer> peer_;
};

TEST_F(WebServiceClientTest, ConnectionTestSucceedsWhenItsAnswerIsProcessed)
{
    RecordingHost host;
    ProcessingProbe processing;
    CWebServiceClient client(Settings(), &host, true);
    client.SetResponseProcessor(processing.Processor());

    EXPECT_EQ(RunTest(client, true), kSyncOk);

    const auto requests = peer_->Requests();
    // Fatal on purpose: the lines below index the list, and a shorter one would be read past its
    // end.
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].kind, "open");
    EXPECT_EQ(requests[0].method, "GET");
    // This is the address for an empty path argument. A custom path takes the place of the first,
    // lower-case segment.
    EXPECT_EQ(requests[0].path, "/vadididizudedavozeve/VADIdidizuDedAvozeve?WSDL");
    EXPECT_EQ(requests[1].kind, "probe");
    // The quotes belong to the header value. The probe sends an empty action, the data call a
    // named one.
    EXPECT_EQ(requests[1].soapAction, "\"\"");
    EXPECT_EQ(requests[2].kind, "PDATESTCONNECTION");
    EXPECT_EQ(requests[2].soapAction, "\"processRequest\"");
    EXPECT_EQ(requests[2].contentType, "text/xml; charset=ISO-8859-1");
    EXPECT_NE(requests[2].header.find("<application xmlns=\"\">ZODUZE25.31</application>"), std::string::npos);
    EXPECT_NE(requests[2].request.find("<ConnectionValid xmlns=\"\">1</ConnectionValid>"), std::string::npos);
    // The request document travels as text inside String_1, so its markup is escaped and starts
    // with &lt;?xml.
    EXPECT_NE(requests[2].body.find("<ns0:processRequest xmlns:ns0=\"urn:KEL\"><String_1>&lt;?xml"),
              std::string::npos);

    ASSERT_EQ(processing.answers.size(), 1u);
    // The service's success carries a result document and no returnValue.
    EXPECT_EQ(processing.answers[0].text.find("returnValue"), std::string::npos);
    EXPECT_TRUE(processing.answers[0].test);
    EXPECT_TRUE(processing.answers[0].firstPass);
    EXPECT_EQ(processing.answers[0].logPath, "");
    EXPECT_EQ(host.replications, 1);
    const std::string port = std::to_string(peer_->Port());
    // Comparing the whole list also proves that nothing else was shown, above all no error, and
    // that the texts came in this order.
    EXPECT_EQ(host.shown, (std::vector<std::string>{
                              "status|msgTestConnection|lblConnect\nlblHostIP: 127.0.0.1\nlblPortNr: " + port,
                              "status|msgTestConnection|msgConnected",
                              "status|msgTestConnection|msgTestVantorConnection\nmsgPleaseWait",
                          }));
}

TEST_F(WebServiceClientTest, EveryRequestAsksCachesNotToAnswer)
{
    ProcessingProbe processing;
    CWebServiceClient test(Settings(), nullptr, false);
    test.SetResponseProcessor(processing.Processor());
    EXPECT_EQ(RunTest(test, false), kSyncOk);
    CWebServiceClient download(Settings(), nullptr, false);
    download.SetResponseProcessor(processing.Processor());
    // The result is not checked because this download ends with the service's "no more data"
    // message and so fails. Only the requests it leaves behind matter here.
    RunDownload(download, false);

    const auto requests = peer_->Requests();
    // Without these three checks the loop below would pass on an empty list or miss a kind of
    // request.
    ASSERT_FALSE(OfKind(requests, "open").empty());
    ASSERT_FALSE(OfKind(requests, "probe").empty());
    ASSERT_FALSE(OfKind(requests, "PDAROUTEDATAUSDOWNLOAD").empty());
    for (const PeerRequest& request : requests)
        EXPECT_EQ(request.pragma, "no-cache") << request.method << " " << request.kind;
}

TEST_F(WebServiceClientTest, WithoutResponseProcessingNoRunSucceeds)
{
    RecordingHost host;
    CWebServiceClient test(Settings(), &host, false);
    // Empty braces make an empty std::function. The run still reaches the service, but with nobody
    // to judge the answer it counts as failed.
    test.SetResponseProcessor({});
    EXPECT_EQ(RunTest(test, false), kSyncRequestFailed);
    CWebServiceClient download(Settings(), &host, false);
    download.SetResponseProcessor({});
    EXPECT_EQ(RunDownload(download, false), kSyncRequestFailed);
    CWebServiceClient upload(Settings(), &host, false);
    upload.SetUploadBodyBuilder({});
    // An upload fails earlier than the other two: without a builder there is no document to send,
    // hence the connection code and not the request code.
    EXPECT_EQ(RunUpload(upload, false), kSyncConnectionFailed);
    EXPECT_EQ(host.replications, 0);
}

TEST_F(WebServiceClientTest, DownloadAnswersAreHandedToProcessingPassByPass)
{
    RecordingHost host;
    ProcessingProbe processing;
    CWebServiceClient client(Settings(), &host, true);
    client.SetResponseProcessor(processing.Processor());
    int routeMarker = 0;
    // Only the address counts. The test checks that the same pointer comes back in each answer and
    // never reads through it.
    auto* route = reinterpret_cast<CCurrentRoute*>(&routeMarker);

    // Two routes, then the service's "no more data" message ends the exchange.
    EXPECT_EQ(RunDownload(client, false, route), kSyncRequestFailed);

    ASSERT_EQ(processing.answers.size(), 3u);
    // The route files are stored in the ANSI code page while the unpacked payload is UTF-8, so the
    // file is converted before comparing.
    EXPECT_EQ(Payload(processing.answers[0].text), codepage::AnsiToUtf8(FileBytesAt(kRoutes + "/route-4711.xml")));
    EXPECT_EQ(Payload(processing.answers[1].text), codepage::AnsiToUtf8(FileBytesAt(kRoutes + "/route-4712.xml")));
    EXPECT_NE(processing.answers[2].text.find("PDA004"), std::string::npos);
    for (std::size_t i = 0; i < processing.answers.size(); ++i) {
        // Only the first answer of a run is marked as first pass, so processing can tell the start
        // of a download from its later routes.
        EXPECT_EQ(processing.answers[i].firstPass, i == 0);
        EXPECT_TRUE(processing.answers[i].download);
        EXPECT_EQ(processing.answers[i].currentRoute, route);
    }
    EXPECT_EQ(host.replications, 0);  // the run failed

    const auto downloads = OfKind(peer_->Requests(), "PDAROUTEDATAUSDOWNLOAD");
    ASSERT_EQ(downloads.size(), 3u);
    EXPECT_NE(downloads[0].request.find("<PlantCode>12</PlantCode>        <PDACode>PDA7</PDACode>\n"),
              std::string::npos);
    EXPECT_NE(downloads[0].request.find("<AppVersion>25.31</AppVersion>"), std::string::npos);
}

TEST_F(WebServiceClientTest, BrokenPayloadIsLeftToProcessingToRefuse)
{
    // A complete answer whose payload is a cut gzip stream: the run hands it
    // on; response processing must fail to unpack it.
    peer_->SetMode(PeerMode::BadPayload);
    std::vector<std::string> answers;
    CWebServiceClient client(Settings(), nullptr, false);
    client.SetResponseProcessor([&](CWebServiceClient&, const CWebServiceClient::Answer& answer) {
        answers.push_back(answer.text);
        // The non-zero return stands for processing refusing the payload. It ends the run after
        // this one answer and is what turns the result into a failure.
        return 1;
    });

    EXPECT_EQ(RunDownload(client, false), kSyncRequestFailed);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(Payload(answers[0]), "<not a payload>");
}

TEST_F(WebServiceClientTest, DownloadMakesAtMostFiveExchanges)
{
    // Six files leave one route over after the fifth exchange. With five or fewer the limit would
    // not be put to the test.
    const auto data = root_ / "six-routes";
    std::filesystem::create_directories(data);
    for (int i = 1; i <= 6; ++i)
        std::filesystem::copy_file(kRoutes + "/route-4711.xml", data / ("route-" + std::to_string(i) + ".xml"));
    peer::PeerOptions options;
    options.dataDir = data;
    // A second peer is needed because the data directory is given at construction; the fixture's
    // own peer gets no requests in this test.
    peer::TestPeer six(options);
    ASSERT_TRUE(six.Start());
    SyncSettings settings = Settings();
    settings.port = six.Port();
    ProcessingProbe processing;
    CWebServiceClient client(settings, nullptr, false);
    client.SetResponseProcessor(processing.Processor());

    // The probe never marks a download as done, so the limit alone ends the loop. Stopping there
    // is a success although the sixth route was not fetched.
    EXPECT_EQ(RunDownload(client, false), kSyncOk);
    EXPECT_EQ(processing.answers.size(), 5u);
    EXPECT_EQ(OfKind(six.Requests(), "PDAROUTEDATAUSDOWNLOAD").size(), 5u);
    six.Stop();
}

TEST_F(WebServiceClientTest, UploadTravelsPackedAndArrivesWhole)
{
    RecordingHost host;
    ProcessingProbe processing;
    CWebServiceClient client(Settings(), &host, false);
    client.SetResponseProcessor(processing.Processor());
    std::vector<CWebServiceClient::UploadInput> inputs;
    // The accented letter is two bytes in UTF-8, C3 A9, and one in Latin-1, E9, so a missing
    // conversion shows up. 9000 random letters hold about 4.7 bits each, some 5300 bytes when
    // packed, which is more than two blocks of 2047.
    const std::string body = "<PDARouteDataUSUploadRequest>Caf\xC3\xA9 " + ScrambledText(9000) + "</PDARouteDataUSUploadRequest>";
    client.SetUploadBodyBuilder([&](CWebServiceClient&, const CWebServiceClient::UploadInput& input) {
        inputs.push_back(input);
        return CWebServiceClient::UploadDocument{body, {}, {}, {}};
    });

    EXPECT_EQ(RunUpload(client, false), kSyncOk);

    ASSERT_EQ(inputs.size(), 1u);
    EXPECT_EQ(inputs[0].exportFolder, "\\KELXmlV2\\Export\\");
    EXPECT_EQ(inputs[0].plantCode, "12");
    EXPECT_EQ(inputs[0].pdaCode, "PDA7");
    EXPECT_EQ(inputs[0].routeHeader, nullptr);
    const auto uploads = OfKind(peer_->Requests(), "PDAROUTEDATAUSUPLOAD");
    ASSERT_EQ(uploads.size(), 1u);
    // The peer sees the Latin-1 form of the UTF-8 text the builder returned, matching the encoding
    // declared in the header checked below.
    EXPECT_EQ(uploads[0].request, codepage::Utf8ToLatin1(body));
    EXPECT_NE(uploads[0].header.find("encoding=\"ISO-8859-1\""), std::string::npos);
    // The path is relative to the device root and lies in the recordDir chosen in SetUp.
    EXPECT_EQ(FileBytes("peer-record/upload-001.xml"), codepage::Utf8ToLatin1(body));
    EXPECT_EQ(processing.answers.size(), 1u);
}

TEST_F(WebServiceClientTest, EmptyUploadBodyIsAFailureNotAnUploadOfNothing)
{
    RecordingHost host;
    ProcessingProbe processing;
    CWebServiceClient client(Settings(), &host, true);
    client.SetResponseProcessor(processing.Processor());
    client.SetUploadBodyBuilder([](CWebServiceClient&, const CWebServiceClient::UploadInput&) { return CWebServiceClient::UploadDocument{}; });

    EXPECT_EQ(RunUpload(client, true), kSyncConnectionFailed);
    // Calls() leaves out open and probe, so this states only that no data call was made.
    EXPECT_EQ(Calls(), 0u);
    EXPECT_TRUE(processing.answers.empty());
    EXPECT_EQ(host.replications, 0);
}

// result is the code the run must return when the peer answers in the given mode.
struct ResultCase {
    PeerMode mode;
    int result;
};

// gtest finds this overload through the type's namespace, so it must stay beside the struct. It
// puts the mode's name into failure messages instead of raw bytes.
void PrintTo(const ResultCase& c, std::ostream* os)
{
    *os << peer::PeerModeName(c.mode);
}

class WebServiceClientResultTest : public WebServiceClientTest,
                                   public ::testing::WithParamInterface<ResultCase> {};

TEST_P(WebServiceClientResultTest, ServiceResultCodeBecomesTheRunResultWithoutTheSettingsWrite)
{
    peer_->SetMode(GetParam().mode);
    RecordingHost host;
    ProcessingProbe processing;
    CWebServiceClient client(Settings(), &host, true);
    client.SetResponseProcessor(processing.Processor());

    EXPECT_EQ(RunTest(client, true), GetParam().result);
    // Unlike a broken answer, a refusal by the service is well formed and does reach processing.
    // The probe's return value then becomes the run's result, for example 6 for kSyncPda006.
    EXPECT_EQ(processing.answers.size(), 1u);
    // Only a successful run is a replication.
    EXPECT_EQ(host.replications, 0);
    // Even in an interactive run the client shows no error of its own for a code that processing
    // returned.
    EXPECT_TRUE(host.Errors().empty());
}

INSTANTIATE_TEST_SUITE_P(Codes, WebServiceClientResultTest,
                         ::testing::Values(ResultCase{PeerMode::Pda004, kSyncRequestFailed},
                                           ResultCase{PeerMode::Pda006, kSyncPda006},
                                           ResultCase{PeerMode::Pda007, kSyncPda007}));

struct BadAnswerCase {
    PeerMode mode;
    bool download;
    // The one entry an interactive run must show; a run that is not interactive must show none.
    std::string error;
};

void PrintTo(const BadAnswerCase& c, std::ostream* os)
{
    *os << peer::PeerModeName(c.mode) << (c.download ? " download" : " test");
}

class WebServiceClientBadAnswerTest : public WebServiceClientTest,
                                      public ::testing::WithParamInterface<BadAnswerCase> {};

TEST_P(WebServiceClientBadAnswerTest, FailsWithoutProcessingOrSettingsWrite)
{
    peer_->SetMode(GetParam().mode);
    // Both runs meet the same peer mode, and the host and probe are new each time so that nothing
    // carries over. The result must be equal; only the shown error may differ.
    for (const bool interactive : {true, false}) {
        RecordingHost host;
        ProcessingProbe processing;
        CWebServiceClient client(Settings(), &host, false);
        client.SetResponseProcessor(processing.Processor());
        const int result = GetParam().download ? RunDownload(client, interactive) : RunTest(client, interactive);

        EXPECT_EQ(result, kSyncRequestFailed) << "interactive " << interactive;
        EXPECT_TRUE(processing.answers.empty());
        EXPECT_EQ(host.replications, 0);
        EXPECT_EQ(host.Errors(), interactive ? std::vector<std::string>{GetParam().error} : std::vector<std::string>{});
    }
}

// The title follows the direction: a connection test reports under msgIntExport, a download under
// msgIntImport. An empty answer or a web page gives msgInvalidIPWS, a fault or a cut answer gives
// msgIntErrReq. An HTTP error has its own title and carries the status number.
INSTANTIATE_TEST_SUITE_P(
    Answers, WebServiceClientBadAnswerTest,
    ::testing::Values(BadAnswerCase{PeerMode::Fault, false, "error|msgIntExport|msgIntErrReq"},
                      BadAnswerCase{PeerMode::Fault, true, "error|msgIntImport|msgIntErrReq"},
                      BadAnswerCase{PeerMode::Http500, true, "error|msgErrIntHTTP|500: msgErrHTTPstatus500"},
                      BadAnswerCase{PeerMode::Empty, false, "error|msgIntExport|msgInvalidIPWS"},
                      BadAnswerCase{PeerMode::Html, true, "error|msgIntImport|msgInvalidIPWS"},
                      BadAnswerCase{PeerMode::Truncated, true, "error|msgIntImport|msgIntErrReq"},
                      BadAnswerCase{PeerMode::Truncated, false, "error|msgIntExport|msgIntErrReq"},
                      // Whole but for the envelope's end.
                      BadAnswerCase{PeerMode::Unended, true, "error|msgIntImport|msgIntErrReq"},
                      BadAnswerCase{PeerMode::Unended, false, "error|msgIntExport|msgIntErrReq"}));

TEST_F(WebServiceClientTest, ServiceAddressAnsweringAnErrorStatusStopsBeforeTheProbe)
{
    peer_->SetMode(PeerMode::Open404);
    for (const bool interactive : {true, false}) {
        RecordingHost host;
        CWebServiceClient client(Settings(), &host, false);
        // No processor is set because the run ends at the open request, before there is any answer
        // to process.
        EXPECT_EQ(RunTest(client, interactive), kSyncConnectionFailed);
        EXPECT_EQ(host.Errors(), interactive ? std::vector<std::string>{"error|msgIntImport|msgErrHTTPstatus404"}
                                             : std::vector<std::string>{});
    }
    EXPECT_TRUE(OfKind(peer_->Requests(), "probe").empty());
}

TEST_F(WebServiceClientTest, ProbeAnsweredByAWebPageSendsNoData)
{
    peer_->SetMode(PeerMode::HtmlProbe);
    for (const bool interactive : {true, false}) {
        RecordingHost host;
        ProcessingProbe processing;
        CWebServiceClient client(Settings(), &host, false);
        client.SetResponseProcessor(processing.Processor());
        client.SetUploadBodyBuilder([](CWebServiceClient&, const CWebServiceClient::UploadInput&) {
            // The document must not be empty: an empty one fails with the same result code, and
            // the test would then pass without the probe having stopped anything.
            return CWebServiceClient::UploadDocument{"<PDARouteDataUSUploadRequest/>", {}, {}, {}};
        });
        EXPECT_EQ(RunUpload(client, interactive), kSyncConnectionFailed);
        EXPECT_EQ(host.Errors(), interactive ? std::vector<std::string>{"error|msgIntExport|msgInvalidIPWS"}
                                             : std::vector<std::string>{});
    }
    // Checked after the loop, so it covers both runs.
    EXPECT_EQ(Calls(), 0u);
}

struct AddressCase {
    std::string host;
    long port;  // -1: the peer's port
    std::string path;
};

void PrintTo(const AddressCase& c, std::ostream* os)
{
    *os << "host '" << c.host << "' port " << c.port << " path '" << c.path << "'";
}

class WebServiceClientAddressTest : public WebServiceClientTest,
                                    public ::testing::WithParamInterface<AddressCase> {};

TEST_P(WebServiceClientAddressTest, UnusableAddressIsRefusedBeforeAnythingIsSent)
{
    SyncSettings settings = Settings();
    settings.host = GetParam().host;
    // Zero is itself a case to try, so only a negative port keeps the peer's own.
    if (GetParam().port >= 0)
        settings.port = GetParam().port;
    RecordingHost host;
    CWebServiceClient client(settings, &host, false);

    // Calls Run directly because RunTest fixes the path argument to an empty string.
    EXPECT_EQ(client.Run("25.31", nullptr, nullptr, false, GetParam().path, true, true), kSyncConnectionFailed);
    EXPECT_EQ(host.Errors(), std::vector<std::string>{"error|msgErrInt|msgAddressNotAvail"});
    // Not even the open request may arrive, so the address is judged before any connection is
    // made.
    EXPECT_TRUE(peer_->Requests().empty());
}

// Ports 0 and 65536 lie just outside the usable range 1 to 65535. The host cases add a path, a
// scheme or an "@", after which a URL would name another host. The path cases climb upwards, hold
// a space, or start a query or fragment.
INSTANTIATE_TEST_SUITE_P(Addresses, WebServiceClientAddressTest,
                         ::testing::Values(AddressCase{"", -1, ""}, AddressCase{"127.0.0.1", 0, ""},
                                           AddressCase{"127.0.0.1", 65536, ""},
                                           AddressCase{"127.0.0.1/x?", -1, ""},
                                           AddressCase{"127.0.0.1@evil", -1, ""},
                                           AddressCase{"ftp://127.0.0.1", -1, ""},
                                           AddressCase{"127.0.0.1", -1, "../admin"},
                                           AddressCase{"127.0.0.1", -1, "a b"},
                                           AddressCase{"127.0.0.1", -1, "x?y=1#"}));

TEST_F(WebServiceClientTest, CustomPathLeadsTheServiceAddress)
{
    RecordingHost host;
    ProcessingProbe processing;
    CWebServiceClient client(Settings(), &host, false);
    client.SetResponseProcessor(processing.Processor());

    EXPECT_EQ(client.Run("25.31", nullptr, nullptr, false, "kel/service", true, false), kSyncOk);
    // Open, probe and data call all go to the same address, so the loop needs no distinction by
    // kind.
    for (const auto& request : peer_->Requests())
        EXPECT_EQ(request.path, "/kel/service/VADIdidizuDedAvozeve?WSDL");
}

TEST_F(WebServiceClientTest, RefusedConnectionShowsItsCode)
{
    // Starting and stopping a peer yields a port that was free a moment ago and now refuses
    // connections, with no number fixed in the test.
    peer::TestPeer gone;
    ASSERT_TRUE(gone.Start());
    SyncSettings settings = Settings();
    settings.port = gone.Port();
    gone.Stop();
    RecordingHost host;
    CWebServiceClient client(settings, &host, false);

    EXPECT_EQ(RunTest(client, true), kSyncConnectionFailed);
    EXPECT_EQ(host.Errors(), std::vector<std::string>{"error|msgErrInt|12029: msgIntErr12029"});
}

TEST_F(WebServiceClientTest, AnswerLaterThanTheLimitFailsTheRun)
{
    // The delay is a hundred times the 300 ms limit set below, so the client's limit ends the wait
    // and not the peer's answer.
    peer_->SetDelayMs(30000);
    SyncSettings settings = Settings();
    settings.timeOuts.actionPostMs = 300;
    RecordingHost host;
    ProcessingProbe processing;
    CWebServiceClient client(settings, &host, false);
    client.SetResponseProcessor(processing.Processor());

    // The request code, not the connection code, shows that open and probe had already been
    // answered when the limit struck.
    EXPECT_EQ(RunTest(client, true), kSyncRequestFailed);
    EXPECT_EQ(host.Errors(), std::vector<std::string>{"error|msgErrIntHTTP|msgErrInt60"});
    EXPECT_TRUE(processing.answers.empty());
    peer_->ReleaseDelays();
}

TEST_F(WebServiceClientTest, SecondRunWhileOneRunsIsRefusedAtOnce)
{
    peer_->SetDelayMs(30000);
    ProcessingProbe processing;
    CWebServiceClient first(Settings(), nullptr, false);
    first.SetResponseProcessor(processing.Processor());
    int firstResult = -1;
    std::thread running([&] { firstResult = RunTest(first, false); });
    // Waits until the first run's data call has reached the peer. Otherwise the second run could
    // start first and the roles would be swapped.
    ASSERT_TRUE(peer_->WaitForCalls(1, 10000));

    RecordingHost host;
    CWebServiceClient second(Settings(), &host, false);
    // The two clients are separate objects, so the lock is shared between them and not held per
    // client. No processor is needed, as the run is refused before any exchange.
    EXPECT_EQ(RunTest(second, true), kSyncBusy);
    // The refusal is silent even in an interactive run; the caller learns of it only through the
    // result code.
    EXPECT_TRUE(host.shown.empty());

    // Must come before the join, which would otherwise wait for the held-back answer. firstResult
    // is read only after the join, when the thread no longer writes it.
    peer_->ReleaseDelays();
    running.join();
    EXPECT_EQ(firstResult, kSyncOk);
    // A single open request proves that the refused run never contacted the peer.
    EXPECT_EQ(OfKind(peer_->Requests(), "open").size(), 1u);

    // The lock is released with the run.
    CWebServiceClient third(Settings(), &host, false);
    third.SetResponseProcessor(processing.Processor());
    EXPECT_EQ(RunTest(third, false), kSyncOk);
}

class WebServiceClientLogTest : public WebServiceClientTest {
protected:
    // Performs one complete upload with a fixed document, so the log tests differ only in debug
    // mode.
    int Upload()
    {
        CWebServiceClient client(Settings(), nullptr, false);
        client.SetResponseProcessor(processing.Processor());
        client.SetUploadBodyBuilder([](CWebServiceClient&, const CWebServiceClient::UploadInput&) {
            return CWebServiceClient::UploadDocument{
                "<PDARouteDataUSUploadRequest>customer data</PDARouteDataUSUploadRequest>", {}, {}, {}};
        });
        return RunUpload(client, false);
    }

    static unsigned Mode(const std::filesystem::path& path)
    {
        struct stat info {};
        // Keeps just the nine permission bits. A file that can't be examined gives 0, so a missing
        // file fails the comparison with 0600 as well.
        return ::stat(path.c_str(), &info) == 0 ? (info.st_mode & 0777) : 0;
    }

    // A member, so the answers can still be read after Upload() has returned and its client is
    // gone.
    ProcessingProbe processing;
};

TEST_F(WebServiceClientLogTest, WithoutDebugModeNoRequestOrAnswerIsKept)
{
    // The folder is created first, so finding it empty shows that nothing was written and not that
    // there was nowhere to write.
    std::filesystem::create_directories(Host("KELXmlV2/Log"));
    EXPECT_EQ(Upload(), kSyncOk);
    EXPECT_TRUE(std::filesystem::is_empty(Host("KELXmlV2/Log")));
    EXPECT_FALSE(HostExists("UploadResult.xml"));
    ASSERT_EQ(processing.answers.size(), 1u);
    EXPECT_EQ(processing.answers[0].logPath, "");
}

TEST_F(WebServiceClientLogTest, DebugModeKeepsThemReadableByTheOwnerOnly)
{
    std::filesystem::create_directories(Host("KELXmlV2/Log"));
    // Must be set before the upload starts; TearDown switches it off again for the next test.
    AppContext::SetDebugMode(true);
    EXPECT_EQ(Upload(), kSyncOk);

    // The log holds the document as the builder returned it, not the packed form that travels.
    EXPECT_EQ(FileBytes("KELXmlV2/Log/RequestUpload.xml"),
              "<PDARouteDataUSUploadRequest>customer data</PDARouteDataUSUploadRequest>");
    EXPECT_NE(FileBytes("KELXmlV2/Log/ResponseUpload.xml").find("PDARouteDataUSUploadResponse"), std::string::npos);
    EXPECT_NE(FileBytes("UploadResult.xml").find("PDARouteDataUSUploadResponse"), std::string::npos);
    // Octal 0600 lets the owner read and write and gives group and others nothing. All three files
    // hold customer data or the answer to it.
    for (const char* file : {"KELXmlV2/Log/RequestUpload.xml", "KELXmlV2/Log/ResponseUpload.xml", "UploadResult.xml"})
        EXPECT_EQ(Mode(Host(file)), 0600u) << file;
    ASSERT_EQ(processing.answers.size(), 1u);
    // Processing is handed a path of its own, in device form with backslashes, that differs from
    // the response log checked above.
    EXPECT_EQ(processing.answers[0].logPath, "\\KELXmlV2\\Log\\ResponseErrUpload.xml");
}

TEST_F(WebServiceClientLogTest, DebugModeKeepsAFaultOfADownload)
{
    std::filesystem::create_directories(Host("KELXmlV2/Log"));
    AppContext::SetDebugMode(true);
    peer_->SetMode(PeerMode::Fault);
    CWebServiceClient client(Settings(), nullptr, false);
    client.SetResponseProcessor(processing.Processor());

    EXPECT_EQ(RunDownload(client, false), kSyncRequestFailed);
    // The answer's own text is kept, fault element included, although processing never sees it.
    // The file name follows the direction of the run, so the upload's error log must stay absent.
    EXPECT_NE(FileBytes("KELXmlV2/Log/ErrDownload.xml").find("env:Fault"), std::string::npos);
    EXPECT_FALSE(HostExists("KELXmlV2/Log/ErrUpload.xml"));
}
}  // namespace
