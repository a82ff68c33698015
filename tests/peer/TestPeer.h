#pragma once
// The test web service: speaks the laundry's protocol on 127.0.0.1 only.
// Tests start it in-process on an ephemeral port; tmate_test_peer runs the
// same service as a program.
#include "peer/PeerOptions.h"

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

namespace peer {

// One request as the service received it.
struct PeerRequest {
    std::string method;       // "GET" or "POST"
    std::string path;         // path with its query
    std::string soapAction;   // the SOAPAction header, quotes included
    std::string contentType;
    std::string pragma;       // the Pragma header ("no-cache" keeps caches out)
    std::string kind;         // "open", "probe", "other" or the header's function name
    std::string header;       // String_1, unescaped
    std::string request;      // String_2: unescaped, or the decoded upload
    std::string body;         // the raw request body
};

class TestPeer {
public:
    explicit TestPeer(PeerOptions options = {});
    ~TestPeer();
    TestPeer(const TestPeer&) = delete;
    TestPeer& operator=(const TestPeer&) = delete;

    // Listens on 127.0.0.1; port 0 picks a free one. False when it cannot bind.
    bool Start(int port = 0);
    void Stop();
    int Port() const { return port_; }

    void SetMode(PeerMode mode);
    void SetSpelling(Spelling spelling);
    void SetDelayMs(int delayMs);
    // Ends every wait of the delay now and lets later answers go at once.
    void ReleaseDelays();

    std::vector<PeerRequest> Requests() const;
    // Decoded uploads that the service accepted, in arrival order.
    std::vector<std::string> Uploads() const;
    // Waits until that many processRequest calls have arrived (answered or not).
    bool WaitForCalls(std::size_t count, int timeoutMs);

    // Called with each processRequest as it arrives (kind: the header's
    // function, "PDAROUTEDATAUSDOWNLOAD" and the like), before the service
    // takes it (a route is not handed out yet, an upload not stored), and
    // again with stored true once it has stored an upload, before it
    // answers. A test ends the device's program there. Before the service
    // takes the request, false drops it as one that never came whole: no
    // route is handed out, nothing is stored. Empty: none.
    using CallHook = std::function<bool(const std::string& kind, bool stored)>;
    void SetCallHook(CallHook hook);

private:
    struct Answer {
        int status = 200;
        std::string contentType = "text/xml; charset=utf-8";
        std::string body;
    };

    void InstallRoutes();
    Answer AnswerOpen(PeerRequest& request);
    Answer AnswerPost(PeerRequest& request);
    Answer AnswerCall(PeerRequest& request);
    Answer AnswerByFunction(PeerRequest& request, PeerMode mode, Spelling spelling);
    std::string DownloadAnswer(PeerMode mode, Spelling spelling);
    Answer AnswerUpload(PeerRequest& request, std::string_view message, Spelling spelling);
    void WaitDelay();
    void Record(PeerRequest request);
    bool CallHookFor(const std::string& kind, bool stored);
    std::string NextRouteData();

    PeerOptions options_;
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    bool stopping_ = false;
    bool released_ = false;
    std::size_t calls_ = 0;
    std::size_t downloads_ = 0;
    std::vector<PeerRequest> requests_;
    std::vector<std::string> uploads_;
    CallHook hook_;
};

}  // namespace peer
