/*
 * Speaks HTTP through one curl handle that is kept between requests. Open fetches the URL once
 * and, when the status is below 400, keeps it for Post and Get, which send nothing until then.
 * Each request puts a Transfer on its stack, lets Begin reset the handle and tie the callbacks to
 * it, adds its own options and headers, and runs Perform. The callbacks mark in the Transfer why
 * they stopped curl, and ErrorFor turns that or curl's own code into lastError_. Post and Get
 * leave the answer as UTF-8 in response_.
 */
#include "sync/HttpTransport.h"

#include "platform/CodePage.h"
#include "platform/Utf8.h"
#include "sync/SoapMessage.h"
#include "sync/TransportError.h"

#include <curl/curl.h>

#include <chrono>
#include <mutex>
#include <new>

namespace {

using SteadyClock = std::chrono::steady_clock;

void InitCurlOnce()
{
    // Transports may be built on several threads; the flag makes the later ones wait until the one
    // global set-up is done.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Length of the valid UTF-8 sequence at text[i], or 0 when it is malformed.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t i)
{
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80)
        return 1;
    std::size_t length = 0;
    // Bounds of the second byte, which a few leads narrow: after E0 it starts at A0 and after F0
    // at 90 (no overlong forms), after ED it ends at 9F (no surrogates), after F4 at 8F (nothing
    // above U+10FFFF).
    unsigned char low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    // The length test comes first, so nothing is read past the end: with only E2 82 left, the lead
    // asks for 3 bytes and the result is 0.
    if (i + length > text.size() || byte(i + 1) < low || byte(i + 1) > high)
        return 0;
    for (std::size_t k = 2; k < length; ++k) {
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF)
            return 0;
    }
    return length;
}

bool IsValidUtf8(std::string_view text)
{
    // Hops from lead to lead; a stray continuation byte such as 80 where a lead is due gives
    // length 0 and ends the check. Empty text is valid.
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = Utf8SequenceLength(text, i);
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

// The answer arrives as UTF-8; malformed bytes become U+FFFD so that the
// rest of the program only ever sees valid text.
std::string AnswerText(std::string bytes)
{
    if (IsValidUtf8(bytes))
        return bytes;
    return utf8::Encode(utf8::Decode(bytes));
}

}  // namespace

// What one curl_easy_perform collects, and why it stopped early.
struct CHttpTransport::Transfer {
    std::string received;
    // When false the body is dropped, but its bytes still count towards cap.
    bool keepBody = true;
    std::size_t receivedBytes = 0;
    std::size_t cap = 0;
    const std::atomic<bool>* abort = nullptr;
    // Set once in Begin; OnProgress compares the clock with it only until answerStarted is set.
    SteadyClock::time_point firstByteDeadline;
    bool answerStarted = false;
    // This flag and the next two are set by a callback just before it makes curl stop; ErrorFor
    // reads them.
    bool tooLarge = false;
    bool timedOut = false;
    bool cancelled = false;
    // The request's header lines; every request carries "Pragma: no-cache"
    // so that no cache between the hand-held and the laundry answers it.
    curl_slist* headers = nullptr;

    Transfer() = default;
    // Not copyable: it owns the header list, and curl holds its address for the callbacks.
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;
    ~Transfer() { curl_slist_free_all(headers); }

    void AddHeader(const char* line)
    {
        // On failure curl returns null and leaves the old list as it was, so headers is replaced
        // only on success and the destructor can still free it. The exception ends in the catch of
        // Open, Post or Get.
        curl_slist* longer = curl_slist_append(headers, line);
        if (longer == nullptr)
            throw std::bad_alloc();
        headers = longer;
    }

    static size_t OnBody(char* data, size_t size, size_t count, void* self)
    {
        auto& transfer = *static_cast<Transfer*>(self);
        const std::size_t n = size * count;
        transfer.answerStarted = true;
        // An answer of exactly cap bytes still passes: with a cap of 100 and 90 received, a block
        // of 10 is taken and one of 11 stops the transfer, with nothing of that block stored.
        if (transfer.receivedBytes + n > transfer.cap) {
            transfer.tooLarge = true;
            return 0;  // makes curl stop with a write error
        }
        transfer.receivedBytes += n;
        if (transfer.keepBody)
            transfer.received.append(data, n);
        return n;
    }

    static size_t OnHeader(char*, size_t size, size_t count, void* self)
    {
        // Header lines already count as the start of the answer, so a server that sends them and
        // then pauses before the body falls under the stall limit, not under firstByteDeadline.
        static_cast<Transfer*>(self)->answerStarted = true;
        return size * count;
    }

    static int OnProgress(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
    {
        auto& transfer = *static_cast<Transfer*>(self);
        // curl calls this while nothing flows as well, and a result other than 0 aborts the
        // transfer. The abort flag is looked at first, so a request cancelled after its deadline
        // reports Cancelled and not a time-out.
        if (transfer.abort != nullptr && transfer.abort->load()) {
            transfer.cancelled = true;
            return 1;
        }
        // The step's time-out bounds the wait for the answer to begin; once it
        // flows, the stall limit (curl's low-speed check) takes over.
        if (!transfer.answerStarted && SteadyClock::now() >= transfer.firstByteDeadline) {
            transfer.timedOut = true;
            return 1;
        }
        return 0;
    }
};

CHttpTransport::CHttpTransport()
{
    InitCurlOnce();
}

CHttpTransport::~CHttpTransport()
{
    Close();
}

bool CHttpTransport::Open(std::string_view url, std::string_view user, std::string_view password)
{
    lastError_ = TransportError::None;
    lastStatus_ = 0;
    // A failed Open leaves the transport closed, even when an earlier Open had succeeded.
    open_ = false;
    try {
        CHttpTransportUrl::Problem problem = CHttpTransportUrl::Problem::None;
        const auto parsed = CHttpTransportUrl::Parse(url, &problem);
        if (!parsed) {
            lastError_ = problem == CHttpTransportUrl::Problem::BadScheme ? TransportError::UnrecognizedScheme
                                                                          : TransportError::InvalidUrl;
            return false;
        }
        user_ = std::string(user);
        password_ = std::string(password);
        Transfer transfer;
        transfer.keepBody = false;  // the service description itself is not needed
        if (!Begin(transfer, Step::Open, parsed->Text()))
            return false;
        CURL* curl = static_cast<CURL*>(curl_);
        curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
        curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
        // An https address follows redirects to https only, so the request cannot drop to an
        // unencrypted connection on the way.
        curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, parsed->IsSecure() ? "https" : "http,https");
        if (!Perform(transfer, Step::Open))
            return false;
        // Perform counts any complete answer as success, so the status is judged here; a 404 makes
        // lastError_ 404.
        if (lastStatus_ >= 400) {
            lastError_ = static_cast<std::uint32_t>(lastStatus_);
            return false;
        }
        // The address as given is kept, not the one that redirects led to. Post and Get follow no
        // redirects, since Begin resets those options.
        url_ = *parsed;
        open_ = true;
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

bool CHttpTransport::Post(const CSoapMessage& message, std::string_view soapAction)
{
    return Post(std::string_view(message.GetMessage()), soapAction);
}

// True means only that an answer came in full. The HTTP status is not judged, so a SOAP fault sent
// with status 500 also returns true, with its text in response_ and 500 in lastStatus_.
bool CHttpTransport::Post(std::string_view body, std::string_view soapAction)
{
    lastError_ = TransportError::None;
    lastStatus_ = 0;
    response_.clear();
    if (!open_)
        return false;  // no request can be made: nothing to report
    try {
        // The action picks the time-out and the code reported when it runs out; see TimeOutFor and
        // TimeOutCode.
        const Step step = soapAction.empty()               ? Step::Post
                          : soapAction == kConnectAction ? Step::ConnectActionPost
                                                           : Step::ActionPost;
        const std::string bytes = codepage::Utf8ToAnsi(body);
        const std::string actionHeader = "SOAPAction: \"" + std::string(soapAction) + "\"";
        Transfer transfer;
        if (!Begin(transfer, step, url_.Text()))
            return false;
        transfer.AddHeader("Content-Type: text/xml; charset=ISO-8859-1");
        transfer.AddHeader(actionHeader.c_str());
        transfer.AddHeader("Accept: text/xml");
        CURL* curl = static_cast<CURL*>(curl_);
        curl_easy_setopt(curl, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_0);
        // curl keeps this pointer without copying the data, so bytes must live until Perform has
        // returned.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, bytes.data());
        // The size is that of the converted bytes, not of body: "ü" takes two bytes in UTF-8 but
        // one in ISO-8859-1.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(bytes.size()));
        const bool ok = Perform(transfer, step);
        // Done after a failed transfer too, so response_ then holds whatever arrived before the
        // break.
        response_ = AnswerText(std::move(transfer.received));
        return ok;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

bool CHttpTransport::Get(std::string_view query)
{
    lastError_ = TransportError::None;
    lastStatus_ = 0;
    response_.clear();
    if (!open_)
        return false;
    try {
        const std::string& opened = url_.PathAndQuery();
        // The query replaces the one Open was given: "/svc?wsdl" with "a=1" becomes "/svc?a=1".
        // Without a '?' find gives npos and substr keeps the whole path.
        const std::string path = opened.substr(0, opened.find('?')) + "?" + std::string(query);
        if (!CHttpTransportUrl::IsValidPathAndQuery(path)) {
            lastError_ = TransportError::InvalidUrl;
            return false;
        }
        const std::string target = url_.Scheme() + "://" + url_.Host() + ":" + std::to_string(url_.Port()) + path;
        Transfer transfer;
        if (!Begin(transfer, Step::Open, target))
            return false;
        CURL* curl = static_cast<CURL*>(curl_);
        curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
        curl_easy_setopt(curl, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_0);
        transfer.AddHeader("Accept: text/xml");
        const bool ok = Perform(transfer, Step::Open);
        // Unlike the answer to a Post, this one is taken as ANSI text and converted.
        response_ = codepage::AnsiToUtf8(transfer.received);
        return ok;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

bool CHttpTransport::GetResponse(std::string& out) const
{
    try {
        out = response_;
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

void CHttpTransport::Close()
{
    // Post and Get refuse from here on until Open succeeds again. Cleaning up the handle also
    // drops its connection; the next Begin makes a new one.
    open_ = false;
    if (curl_ != nullptr) {
        curl_easy_cleanup(static_cast<CURL*>(curl_));
        curl_ = nullptr;
    }
}

bool CHttpTransport::Begin(Transfer& transfer, Step step, const std::string& target)
{
    if (curl_ == nullptr)
        curl_ = curl_easy_init();
    CURL* curl = static_cast<CURL*>(curl_);
    if (curl == nullptr) {
        lastError_ = TransportError::InternalError;
        return false;
    }
    // The reset also wipes the callback pointers to the previous request's Transfer, which is gone
    // by now. Every option therefore has to be set again for each request, and callers add theirs
    // only after Begin.
    curl_easy_reset(curl);  // keeps the open connection for reuse
    const int timeOutMs = TimeOutFor(step);
    transfer.cap = answerCap_;
    transfer.abort = abort_;
    transfer.firstByteDeadline = SteadyClock::now() + std::chrono::milliseconds(timeOutMs);

    curl_easy_setopt(curl, CURLOPT_URL, target.c_str());
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_PROXY, "");  // a direct connection, whatever the environment says
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // curl copies string options, so the temporary may end with this statement; CURLOPT_POSTFIELDS
    // in Post is the exception.
    curl_easy_setopt(curl, CURLOPT_USERAGENT, std::string(kUserAgent).c_str());
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(timeOutMs));
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    // curl wants whole seconds here, so the limit is rounded up: 1500 ms gives 2 s, and 300 ms
    // gives 1 s instead of 0, which would switch the stall check off.
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, static_cast<long>((timeOutMs + 999) / 1000));
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &Transfer::OnProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &transfer);
    transfer.AddHeader("Pragma: no-cache");
    if (!user_.empty()) {
        curl_easy_setopt(curl, CURLOPT_USERNAME, user_.c_str());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, password_.c_str());
    }
    return true;
}

bool CHttpTransport::Perform(Transfer& transfer, Step step)
{
    CURL* curl = static_cast<CURL*>(curl_);
    // Set only now, when the caller has added its lines. curl does not copy the list, so the
    // Transfer that owns it must outlive the call below.
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, transfer.headers);
    const CURLcode rc = curl_easy_perform(curl);
    // Stays 0 when no status line came. It is read after a failure as well, so lastStatus_ can
    // hold 200 beside an error, for instance when the body breaks off.
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    lastStatus_ = status;
    if (rc == CURLE_OK)
        return true;
    lastError_ = ErrorFor(rc, step, transfer);
    return false;
}

// Connecting through the connect action gets the same limit as Open; Get runs as Step::Open and so
// shares it too.
int CHttpTransport::TimeOutFor(Step step) const
{
    switch (step) {
    case Step::Open:
    case Step::ConnectActionPost:
        return timeOuts_.openMs;
    case Step::Post:
        return timeOuts_.postMs;
    case Step::ActionPost:
        return timeOuts_.actionPostMs;
    }
    return timeOuts_.openMs;
}

// Codes are grouped differently from the limits: a Post without an action waits postMs but reports
// OpenTimeOut, while the connect action waits openMs and has a code of its own.
std::uint32_t CHttpTransport::TimeOutCode(Step step)
{
    switch (step) {
    case Step::Open:
    case Step::Post:
        return TransportError::OpenTimeOut;
    case Step::ActionPost:
        return TransportError::ActionTimeOut;
    case Step::ConnectActionPost:
        return TransportError::ConnectActionTimeOut;
    }
    return TransportError::OpenTimeOut;
}

std::uint32_t CHttpTransport::ErrorFor(int curlCode, Step step, const Transfer& transfer) const
{
    // The flags go before curl's code, which in these cases says only that a callback stopped the
    // transfer and would end as InternalError below.
    if (transfer.tooLarge)
        return TransportError::AnswerTooLarge;
    if (transfer.cancelled)
        return TransportError::Cancelled;
    if (transfer.timedOut)
        return TimeOutCode(step);
    switch (static_cast<CURLcode>(curlCode)) {
    // Reached when one of curl's own limits ran out, the connect time-out or the stall check; the
    // caller gets the same code as for a missed firstByteDeadline.
    case CURLE_OPERATION_TIMEDOUT:
        return TimeOutCode(step);
    case CURLE_COULDNT_RESOLVE_HOST:
        return TransportError::NameNotResolved;
    case CURLE_COULDNT_CONNECT:
        return TransportError::CannotConnect;
    case CURLE_GOT_NOTHING:
    case CURLE_PARTIAL_FILE:
        return TransportError::ConnectionAborted;
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
        return TransportError::ConnectionReset;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
        return TransportError::InvalidCertificate;
    case CURLE_SSL_CONNECT_ERROR:
        return TransportError::SecureChannelError;
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_BAD_CONTENT_ENCODING:
        return TransportError::InvalidServerResponse;
    case CURLE_TOO_MANY_REDIRECTS:
    case CURLE_UNSUPPORTED_PROTOCOL:
        return TransportError::RedirectFailed;
    case CURLE_URL_MALFORMAT:
        return TransportError::InvalidUrl;
    default:
        return TransportError::InternalError;
    }
}
