/*
 * Drives CHttpTransport against a real HTTP server on the loopback address, so the checks cover
 * what crosses a socket. The fixture registers the routes and starts the server; a test opens the
 * service, posts, and compares the transport's status, error code and kept answer with what the
 * server did. A POST is answered by answer_, which a test swaps through Answer before it posts,
 * while seen_ records the request on the server's side and is read back under its mutex. Tests
 * that need a late answer park the handler on Hold, and TearDown lets it go.
 */
#include "sync/HttpTransport.h"

#include "HttpTestServer.h"
#include "sync/SoapMessage.h"
#include "sync/TransportError.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>

namespace {

const char* kServicePath = "/vadididizudedavozeve/VADIdidizuDedAvozeve";

// A port on 127.0.0.1 on which nothing listens.
int ClosedPort()
{
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    // The port field stays zero, so bind picks a free port and getsockname has to read back which
    // one it was.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    // The socket never listened, so a connection to this port is refused as long as no other
    // program takes the port in between.
    close(fd);
    return ntohs(address.sin_port);
}

// The latest POST as the handler saw it, on the server's thread. Handler and test both hold the
// mutex while they use it, and each new POST overwrites the strings.
struct Seen {
    std::mutex mutex;
    std::string method, path, target, version, contentType, soapAction, accept, body;
    int posts = 0;
};

// GoogleTest builds a new fixture for each test, so an answer, a cap, a time-out or an abort flag
// set in one test does not reach the next.
class HttpTransportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto& server = server_.Server();
        // With an op parameter the route echoes the request target, which lets a test see the path
        // and query that were asked. The query WSDL has no such parameter and gets the
        // definitions.
        server.Get(kServicePath, [](const httplib::Request& req, httplib::Response& res) {
            if (req.has_param("op"))
                res.set_content(req.target + " \xe9", "text/xml");  // a GET's answer is Windows-1252
            else
                res.set_content("<definitions/>", "text/xml");
        });
        server.Get("/missing", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
        server.Get("/broken", [](const httplib::Request&, httplib::Response& res) { res.status = 500; });
        server.Post(kServicePath, [this](const httplib::Request& req, httplib::Response& res) {
            {
                std::lock_guard lock(seen_.mutex);
                seen_.method = req.method;
                seen_.path = req.path;
                seen_.target = req.target;
                seen_.version = req.version;
                seen_.contentType = req.get_header_value("Content-Type");
                seen_.soapAction = req.get_header_value("SOAPAction");
                seen_.accept = req.get_header_value("Accept");
                seen_.body = req.body;
                ++seen_.posts;
            }
            // Called after the lock is gone: an answer may sit in Hold for seconds and would keep
            // the mutex all that time.
            answer_(req, res);
        });
        // Start returns only when the server runs, so Url and Port give the real port from here
        // on.
        server_.Start();
        // Generous: a sanitized handshake on a loaded machine can take
        // seconds. The tests of the time-outs set their own short ones.
        transport_.SetTimeOuts({20000, 20000, 20000});
    }

    // The handlers write seen_ and call answer_, and one that a test held
    // or that a timed-out request reached may still run: the server stops
    // first, which waits for every handler, before the fixture frees them.
    void TearDown() override { server_.Stop(); }

    // Most tests begin here, because Post and Get need an opened service. The query belongs to the
    // opened address, and posts carry it too.
    bool OpenService() { return transport_.Open(server_.Url(std::string(kServicePath) + "?WSDL")); }

    // Replaces the answer without a lock, so it is called between requests, not while a handler
    // may be reading answer_.
    void Answer(std::function<void(const httplib::Request&, httplib::Response&)> answer)
    {
        answer_ = std::move(answer);
    }

    HttpTestServer server_;
    CHttpTransport transport_;
    Seen seen_;
    // Set before the server starts, so a test that chooses no answer still gets status 200 and a
    // small XML document.
    std::function<void(const httplib::Request&, httplib::Response&)> answer_ =
        [](const httplib::Request&, httplib::Response& res) { res.set_content("<?xml version=\"1.0\"?><ok/>", "text/xml"); };
};

}  // namespace

TEST_F(HttpTransportTest, PostSendsTheMessageAsTheServiceExpects)
{
    ASSERT_TRUE(OpenService());
    CSoapMessage message;
    ASSERT_TRUE(message.BeginEnvelope());
    ASSERT_TRUE(message.BeginBody());
    // Nine bytes of UTF-8 that become six on the way: K, F6, l, n, a space and 80. The last check
    // therefore takes the final six bytes of the body, where this text is expected to end it.
    ASSERT_TRUE(message.AddBodyText("K\xc3\xb6ln \xe2\x82\xac"));  // "Köln €"
    ASSERT_TRUE(message.Assemble());

    ASSERT_TRUE(transport_.Post(message, "processRequest"));
    EXPECT_EQ(transport_.LastStatus(), 200);
    EXPECT_EQ(transport_.Response(), "<?xml version=\"1.0\"?><ok/>");
    std::string copy;
    ASSERT_TRUE(transport_.GetResponse(copy));
    EXPECT_EQ(copy, transport_.Response());

    std::lock_guard lock(seen_.mutex);
    EXPECT_EQ(seen_.method, "POST");
    EXPECT_EQ(seen_.target, std::string(kServicePath) + "?WSDL");
    EXPECT_EQ(seen_.version, "HTTP/1.0");
    EXPECT_EQ(seen_.contentType, "text/xml; charset=ISO-8859-1");
    EXPECT_EQ(seen_.soapAction, "\"processRequest\"");
    EXPECT_EQ(seen_.accept, "text/xml");
    // The body travels in Windows-1252, where the euro sign is 0x80.
    EXPECT_EQ(seen_.body.substr(seen_.body.size() - 6), "K\xf6ln \x80");
}

// A message to which nothing was added assembles to an empty body. The header is sent even without
// an action: a missing header would read as an empty string, not as two quotes.
TEST_F(HttpTransportTest, ProbeWithoutActionSendsEmptyQuotesAndEmptyBody)
{
    ASSERT_TRUE(OpenService());
    CSoapMessage empty;
    ASSERT_TRUE(empty.Assemble());
    ASSERT_TRUE(transport_.Post(empty));
    std::lock_guard lock(seen_.mutex);
    EXPECT_EQ(seen_.soapAction, "\"\"");
    EXPECT_EQ(seen_.body, "");
}

// For Post, an answer of whatever kind is a success: an error status shows in LastStatus, while
// LastError stays 0 and the body is kept.
TEST_F(HttpTransportTest, AnswersAreKeptWhatever)
{
    struct Case {
        const char* what;
        int status;
        std::string body;
        std::string expected;
    };
    // One unit has 12 bytes (2 + 3 + 4 + 3), which divides no power of two. A read of 4096 bytes,
    // for example, ends 4 bytes into a unit, between the second and third byte of the euro sign.
    std::string longText;
    while (longText.size() < 100000)
        longText += "\xc3\xa4\xe2\x82\xac\xf0\x9f\x9a\x9a" "abc";  // straddles every read size
    // In the malformed case FF can start no character and C3 lacks its second byte, so each
    // becomes U+FFFD (EF BF BD). The literals are split before b, which would otherwise count as a
    // hex digit of the escape.
    const Case cases[] = {
        {"empty answer", 200, "", ""},
        {"long multi-byte answer", 200, longText, longText},
        {"SOAP fault with status 500", 500, "<env:Fault/>", "<env:Fault/>"},
        {"HTML page", 200, "<html>Login</html>", "<html>Login</html>"},
        {"malformed UTF-8", 200, "a\xff" "b\xc3", "a\xef\xbf\xbd" "b\xef\xbf\xbd"},
    };
    ASSERT_TRUE(OpenService());
    for (const Case& c : cases) {
        Answer([&c](const httplib::Request&, httplib::Response& res) {
            res.status = c.status;
            res.set_content(c.body, "text/xml");
        });
        EXPECT_TRUE(transport_.Post("<x/>", "processRequest")) << c.what;
        EXPECT_EQ(transport_.LastStatus(), c.status) << c.what;
        EXPECT_EQ(transport_.Response(), c.expected) << c.what;
        EXPECT_EQ(transport_.LastError(), 0u) << c.what;
    }
}

// Unlike Post, Open treats an error status as a failure, and LastError then holds the plain HTTP
// status. IsHttpStatus tells such a value from the transport's own codes.
TEST_F(HttpTransportTest, OpenFailsWithTheHttpStatus)
{
    EXPECT_FALSE(transport_.Open(server_.Url("/missing")));
    EXPECT_EQ(transport_.LastError(), 404u);
    EXPECT_FALSE(transport_.IsOpen());
    EXPECT_FALSE(transport_.Open(server_.Url("/broken?WSDL")));
    EXPECT_EQ(transport_.LastError(), 500u);
    EXPECT_TRUE(TransportError::IsHttpStatus(transport_.LastError()));
}

TEST_F(HttpTransportTest, OpenRefusesUrlsThatAreNotPlain)
{
    struct Case {
        std::string url;
        std::uint32_t error;
    };
    const std::string port = std::to_string(server_.Port());
    // Ports 0 and 70000 lie outside 1 to 65535. The other rows name the port of the running
    // server, so a failed connection cannot pass for a refused URL.
    const Case cases[] = {
        {"ftp://127.0.0.1:" + port + "/x", TransportError::UnrecognizedScheme},
        {"127.0.0.1:" + port + "/x", TransportError::UnrecognizedScheme},
        {"http://127.0.0.1:0/x", TransportError::InvalidUrl},
        {"http://127.0.0.1:70000/x", TransportError::InvalidUrl},
        {"http://user@127.0.0.1:" + port + "/x", TransportError::InvalidUrl},
        {"http://127.0.0.1:" + port + "/a b", TransportError::InvalidUrl},
        {"http://127.0.0.1:" + port + "/../etc", TransportError::InvalidUrl},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(transport_.Open(c.url)) << c.url;
        EXPECT_EQ(transport_.LastError(), c.error) << c.url;
    }
}

TEST_F(HttpTransportTest, RefusedConnectionIsReported)
{
    EXPECT_FALSE(transport_.Open("http://127.0.0.1:" + std::to_string(ClosedPort()) + "/x"));
    EXPECT_EQ(transport_.LastError(), TransportError::CannotConnect);
}

// With nothing opened, Post returns false but leaves no code, so a caller has to look at the
// return value and not at LastError alone.
TEST_F(HttpTransportTest, PostWithoutOpenServiceFailsWithoutCode)
{
    EXPECT_FALSE(transport_.Post("<x/>", "processRequest"));
    EXPECT_EQ(transport_.LastError(), TransportError::None);
    EXPECT_EQ(transport_.Response(), "");
}

// The action decides the code: none gives the code of opening, kConnectAction has its own, and
// processRequest gets the general one. All three limits are equal here, so the test does not show
// which limit belongs to which action.
TEST_F(HttpTransportTest, StepsThatOverrunTheirTimeOutFailWithTheirCode)
{
    ASSERT_TRUE(OpenService());
    // Shortened only after the service is open, so that opening it still has the generous limits
    // of SetUp.
    transport_.SetTimeOuts({200, 200, 200});
    Answer([this](const httplib::Request&, httplib::Response& res) {
        // Nobody releases the handler during the test, so it waits up to five seconds, far beyond
        // the 200 ms limits.
        server_.Hold();
        res.set_content("late", "text/xml");
    });
    struct Case {
        std::string_view action;
        std::uint32_t error;
    };
    const Case cases[] = {
        {"", TransportError::OpenTimeOut},
        {"processRequest", TransportError::ActionTimeOut},
        {CHttpTransport::kConnectAction, TransportError::ConnectActionTimeOut},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(transport_.Post("<x/>", c.action)) << c.action;
        EXPECT_EQ(transport_.LastError(), c.error) << c.action;
    }
}

TEST_F(HttpTransportTest, OpenThatGetsNoAnswerTimesOut)
{
    // The route is added while the server already runs, but before the first request of this test.
    server_.Server().Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
        server_.Hold();
        res.set_content("late", "text/xml");
    });
    transport_.SetTimeOuts({200, 200, 200});
    EXPECT_FALSE(transport_.Open(server_.Url("/slow")));
    EXPECT_EQ(transport_.LastError(), TransportError::OpenTimeOut);
}

// The handler raises the flag itself, so the abort comes while Post is waiting for its answer. The
// limits of five seconds leave time to notice the flag before a time-out would give another code.
TEST_F(HttpTransportTest, AbortFlagStopsTheTransfer)
{
    ASSERT_TRUE(OpenService());
    std::atomic<bool> abort{false};
    transport_.SetAbortFlag(&abort);
    transport_.SetTimeOuts({5000, 5000, 5000});
    Answer([&](const httplib::Request&, httplib::Response& res) {
        abort = true;
        server_.Hold();
        res.set_content("late", "text/xml");
    });
    EXPECT_FALSE(transport_.Post("<x/>", "processRequest"));
    EXPECT_EQ(transport_.LastError(), TransportError::Cancelled);
}

// The cap itself is still allowed: 1001 bytes fail and 1000 pass. The second Post also shows that
// the transport stays open after the failure.
TEST_F(HttpTransportTest, AnswerAboveTheCapFails)
{
    ASSERT_TRUE(OpenService());
    transport_.SetAnswerCap(1000);
    Answer([](const httplib::Request&, httplib::Response& res) { res.set_content(std::string(1001, 'x'), "text/xml"); });
    EXPECT_FALSE(transport_.Post("<x/>", "processRequest"));
    EXPECT_EQ(transport_.LastError(), TransportError::AnswerTooLarge);

    Answer([](const httplib::Request&, httplib::Response& res) { res.set_content(std::string(1000, 'x'), "text/xml"); });
    EXPECT_TRUE(transport_.Post("<x/>", "processRequest"));
    EXPECT_EQ(transport_.Response().size(), 1000u);
}

TEST_F(HttpTransportTest, TruncatedAnswerFailsAndKeepsWhatArrived)
{
    ASSERT_TRUE(OpenService());
    Answer([](const httplib::Request&, httplib::Response& res) {
        // The answer announces 100 bytes. The first call writes 26, the next one comes with offset
        // 26 and returns false, so the client is left with 26 of 100 bytes.
        res.set_content_provider(100, "text/xml", [](size_t offset, size_t, httplib::DataSink& sink) {
            if (offset > 0)
                return false;  // drop the connection half-way
            sink.write("<?xml version=\"1.0\"?><part", 26);
            return true;
        });
    });
    EXPECT_FALSE(transport_.Post("<x/>", "processRequest"));
    EXPECT_EQ(transport_.LastError(), TransportError::ConnectionAborted);
    EXPECT_EQ(transport_.Response(), "<?xml version=\"1.0\"?><part");
}

// The connection itself succeeds, but the server speaks plain HTTP and cannot answer a TLS
// handshake, hence a code other than CannotConnect.
TEST_F(HttpTransportTest, HttpsToAPlainServerFailsTheHandshake)
{
    EXPECT_FALSE(transport_.Open("https://127.0.0.1:" + std::to_string(server_.Port()) + kServicePath));
    EXPECT_EQ(transport_.LastError(), TransportError::SecureChannelError);
}

// The query given to Get takes the place of WSDL on the opened path. The byte E9 arrives as C3 A9,
// since a GET's answer is read as Windows-1252, whereas the POST answers above are read as UTF-8.
TEST_F(HttpTransportTest, GetAsksTheOpenedPathWithTheQuery)
{
    ASSERT_TRUE(OpenService());
    ASSERT_TRUE(transport_.Get("op=1"));
    EXPECT_EQ(transport_.Response(), std::string(kServicePath) + "?op=1 \xc3\xa9");
    EXPECT_FALSE(transport_.Get("op=<1>"));
    EXPECT_EQ(transport_.LastError(), TransportError::InvalidUrl);
}

// After Close the same object can be opened again and then posts as before.
TEST_F(HttpTransportTest, CloseForgetsTheService)
{
    ASSERT_TRUE(OpenService());
    transport_.Close();
    EXPECT_FALSE(transport_.IsOpen());
    EXPECT_FALSE(transport_.Post("<x/>"));
    ASSERT_TRUE(OpenService());
    EXPECT_TRUE(transport_.Post("<x/>"));
}
