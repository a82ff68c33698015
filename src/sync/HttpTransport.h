#pragma once
// The HTTP transport of the synchronisation: opens the service URL, posts
// SOAP messages with HTTP/1.0 and reads the answers, over libcurl. One object
// per client; its state (the opened URL, the last error, the answer) is its
// own, but two synchronisations must still not run at once (the client's
// lock). Every step is bounded: a connect time-out, a stall time-out (no
// byte for the step's time-out) and the caller's abort flag; no thread is
// ever killed. Answers are capped in size; a larger one fails the step.
//
// Results: true for success (S_OK), false for failure (E_FAIL) with the
// reason in LastError() (see TransportError.h).
#include "sync/HttpTransportUrl.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class CSoapMessage;

class CHttpTransport {
public:
    struct TimeOuts {
        int openMs = 20000;         // the open and a GET
        int postMs = 20000;         // a post without SOAP action (the probe)
        int actionPostMs = 300000;  // a post with a SOAP action (processRequest)
    };
    static constexpr std::size_t kDefaultAnswerCap = std::size_t{64} << 20;
    // The SOAP action that gets the open's time-out and its own time-out code.
    static constexpr std::string_view kConnectAction = "KELServerConnect";
    static constexpr std::string_view kUserAgent = "CeHttp";

    CHttpTransport();
    virtual ~CHttpTransport();
    CHttpTransport(const CHttpTransport&) = delete;
    CHttpTransport& operator=(const CHttpTransport&) = delete;

    void SetTimeOuts(const TimeOuts& timeOuts) { timeOuts_ = timeOuts; }
    const TimeOuts& GetTimeOuts() const { return timeOuts_; }
    void SetAnswerCap(std::size_t bytes) { answerCap_ = bytes; }
    // A flag owned by the caller; when it turns true the transfer in flight
    // stops with TransportError::Cancelled. Null: no flag.
    void SetAbortFlag(const std::atomic<bool>* flag) { abort_ = flag; }

    // GETs the service URL (validated by CHttpTransportUrl::Parse); a status of
    // 400 or more fails with that status as last error. On success every later
    // request goes to this URL's host, port, path and query. User and password
    // (both empty in the run) become basic authentication when given.
    bool Open(std::string_view url, std::string_view user = {}, std::string_view password = {});
    // POSTs the message's assembled text (HTTP/1.0, body in Windows-1252) with
    // "Content-Type: text/xml; charset=ISO-8859-1" and "SOAPAction: \"action\"".
    // True when a whole HTTP answer arrived, whatever its status (see
    // LastStatus); the answer (UTF-8) is kept, also what was read before a
    // failure.
    bool Post(const CSoapMessage& message, std::string_view soapAction = {});
    bool Post(std::string_view body, std::string_view soapAction = {});
    // GET of the opened path + "?" + query; the answer is read as Windows-1252.
    bool Get(std::string_view query);
    // Copies the last answer.
    bool GetResponse(std::string& out) const;
    const std::string& Response() const { return response_; }
    // Forgets the opened URL and drops the connection.
    void Close();

    std::uint32_t LastError() const { return lastError_; }
    long LastStatus() const { return lastStatus_; }  // HTTP status of the last step, 0 when none
    bool IsOpen() const { return open_; }
    const CHttpTransportUrl& Url() const { return url_; }

private:
    struct Transfer;
    enum class Step { Open, Post, ActionPost, ConnectActionPost };

    // Sets up the reused handle for one request to target; false when no
    // handle can be had.
    bool Begin(Transfer& transfer, Step step, const std::string& target);
    bool Perform(Transfer& transfer, Step step);
    int TimeOutFor(Step step) const;
    static std::uint32_t TimeOutCode(Step step);
    std::uint32_t ErrorFor(int curlCode, Step step, const Transfer& transfer) const;

    void* curl_ = nullptr;  // CURL*, reused so a kept-alive connection is reused too
    TimeOuts timeOuts_;
    std::size_t answerCap_ = kDefaultAnswerCap;
    const std::atomic<bool>* abort_ = nullptr;
    CHttpTransportUrl url_;
    std::string user_;
    std::string password_;
    bool open_ = false;
    std::uint32_t lastError_ = 0;
    long lastStatus_ = 0;
    std::string response_;
};
