/*
 * Runs an HTTP server on the loopback address in its own thread and plays the laundry's service. A
 * GET is answered with the service description, a POST without a body as a probe, and a POST with
 * a body as a call, which is counted, held for the delay, parsed, shown to the hook and then
 * answered by mode and function. The handlers share the mode, the logs and the counters with the
 * test's threads under one mutex. One condition variable wakes both the held calls and a test
 * waiting for calls.
 */
#include "peer/TestPeer.h"

#include "peer/PeerAnswers.h"
#include "peer/PeerCodec.h"
#include "peer/RouteFolderPayload.h"

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>

namespace peer {
namespace {
// Every address the service answers ends in the service name; what comes
// before it is the device's CustomPath setting.
const char* const kServicePattern = R"(/.+/VADIdidizuDedAvozeve)";
const char* const kXml = "text/xml; charset=utf-8";

std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string FullPath(const httplib::Request& request)
{
    std::string path = request.path;
    const auto at = request.target.find('?');
    if (at != std::string::npos)
        path += request.target.substr(at);
    return path;
}

PeerRequest Describe(const httplib::Request& request)
{
    PeerRequest described;
    described.method = request.method;
    described.path = FullPath(request);
    described.soapAction = request.get_header_value("SOAPAction");
    described.contentType = request.get_header_value("Content-Type");
    described.pragma = request.get_header_value("Pragma");
    described.body = request.body;
    return described;
}

// The kind comes from the unescaped header, so the header must be read first. A missing element
// leaves an empty text, and a missing function the kind "other". An upload's text stays as sent,
// since AnswerUpload decodes it from base64.
void ReadCallParts(PeerRequest& request)
{
    request.header = Unescape(ElementText(request.body, "String_1").value_or(""));
    request.request = ElementText(request.body, "String_2").value_or("");
    request.kind = ElementText(request.header, "function").value_or("other");
    if (request.kind != "PDAROUTEDATAUSUPLOAD")
        request.request = Unescape(request.request);
}

Function FunctionOf(const PeerRequest& request)
{
    if (request.kind == "PDAROUTEDATAUSDOWNLOAD")
        return Function::Download;
    if (request.kind == "PDAROUTEDATAUSUPLOAD")
        return Function::Upload;
    return Function::Test;
}
}  // namespace

TestPeer::TestPeer(PeerOptions options) : options_(std::move(options)), server_(std::make_unique<httplib::Server>())
{
    InstallRoutes();
}

TestPeer::~TestPeer()
{
    Stop();
}

bool TestPeer::Start(int port)
{
    // Binding comes before the thread, so the port, picked by the system when 0 is asked for, is
    // known once Start returns. A failed bind leaves -1.
    if (port == 0)
        port_ = server_->bind_to_any_port("127.0.0.1");
    else
        port_ = server_->bind_to_port("127.0.0.1", port) ? port : -1;
    if (port_ <= 0)
        return false;
    // Tells the wait below that listening has already ended; without it a failed start would wait
    // forever for is_running.
    auto ended = std::make_shared<std::atomic<bool>>(false);
    thread_ = std::thread([this, ended] {
        server_->listen_after_bind();
        *ended = true;
    });
    // Stop must find the server running, or it would not end the listen loop.
    while (!server_->is_running() && !*ended)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return !*ended;
}

void TestPeer::Stop()
{
    {
        // Set under the mutex so that a held call cannot miss it between its test and its wait;
        // otherwise the join could last until the delay ran out.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    server_->stop();
    if (thread_.joinable())
        thread_.join();
}

void TestPeer::SetMode(PeerMode mode)
{
    std::lock_guard lock(mutex_);
    options_.mode = mode;
}

void TestPeer::SetSpelling(Spelling spelling)
{
    std::lock_guard lock(mutex_);
    options_.spelling = spelling;
}

void TestPeer::SetDelayMs(int delayMs)
{
    std::lock_guard lock(mutex_);
    options_.delayMs = delayMs;
    // Arms the delay again after ReleaseDelays, whose flag otherwise lets later calls pass at
    // once. A call already waiting keeps the length it started with.
    released_ = false;
}

void TestPeer::ReleaseDelays()
{
    {
        std::lock_guard lock(mutex_);
        released_ = true;
    }
    changed_.notify_all();
}

std::vector<PeerRequest> TestPeer::Requests() const
{
    std::lock_guard lock(mutex_);
    return requests_;
}

std::vector<std::string> TestPeer::Uploads() const
{
    std::lock_guard lock(mutex_);
    return uploads_;
}

// Counts calls since the peer was made, not since this wait began, and gives false on timeout. A
// call is counted before its delay, so true can come while it is still unanswered. Probes and GETs
// do not count.
bool TestPeer::WaitForCalls(std::size_t count, int timeoutMs)
{
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return calls_ >= count; });
}

void TestPeer::InstallRoutes()
{
    auto reply = [](httplib::Response& response, const Answer& answer) {
        response.status = answer.status;
        response.set_content(answer.body, answer.contentType.c_str());
    };
    server_->Get(kServicePattern, [this, reply](const httplib::Request& in, httplib::Response& out) {
        PeerRequest request = Describe(in);
        reply(out, AnswerOpen(request));
    });
    server_->Post(kServicePattern, [this, reply](const httplib::Request& in, httplib::Response& out) {
        PeerRequest request = Describe(in);
        reply(out, AnswerPost(request));
    });
}

TestPeer::Answer TestPeer::AnswerOpen(PeerRequest& request)
{
    request.kind = "open";
    PeerMode mode;
    {
        std::lock_guard lock(mutex_);
        mode = options_.mode;
    }
    Record(request);
    if (mode == PeerMode::Open404)
        return {404, "text/html", HtmlPage()};
    return {200, kXml, ServiceDescription()};
}

TestPeer::Answer TestPeer::AnswerPost(PeerRequest& request)
{
    if (!request.body.empty())
        return AnswerCall(request);
    request.kind = "probe";
    PeerMode mode;
    {
        std::lock_guard lock(mutex_);
        mode = options_.mode;
    }
    Record(request);
    if (mode == PeerMode::HtmlProbe)
        return {200, "text/html", HtmlPage()};
    return {200, kXml, ProbeAnswer()};
}

TestPeer::Answer TestPeer::AnswerCall(PeerRequest& request)
{
    PeerMode mode;
    Spelling spelling;
    {
        // Mode and spelling are copied once, before the delay, so a change made while this call is
        // held applies to later calls only.
        std::lock_guard lock(mutex_);
        ++calls_;
        mode = options_.mode;
        spelling = options_.spelling;
    }
    changed_.notify_all();
    WaitDelay();
    ReadCallParts(request);
    // A hook that returns false makes the call fail with an empty 500, and the request is not
    // recorded.
    if (!CallHookFor(request.kind, false))
        return {500, "text/plain", ""};
    const Function function = FunctionOf(request);
    const auto result = [&](std::string_view message, std::string_view code) {
        Record(request);
        return Answer{200, kXml, ResultAnswer(function, message, code, spelling)};
    };
    switch (mode) {
    case PeerMode::Fault: Record(request); return {500, kXml, FaultAnswer("Test fault")};
    case PeerMode::Message: return result("Plant code unknown.", "PDA001");
    case PeerMode::Pda004: return result("No route data available.", "PDA004");
    case PeerMode::Pda006: return result("Route data refused.", "PDA006");
    case PeerMode::Pda007: return result("Route already closed.", "PDA007");
    case PeerMode::Http500: Record(request); return {500, "text/plain", "Internal Server Error"};
    case PeerMode::Empty: Record(request); return {200, kXml, ""};
    case PeerMode::Html: Record(request); return {200, "text/html", HtmlPage()};
    // Both cut modes start from the normal answer. AnswerByFunction records the request itself, so
    // recording it here too would list it twice.
    case PeerMode::Truncated: {
        Answer answer = AnswerByFunction(request, PeerMode::Normal, spelling);
        answer.body.resize(answer.body.size() / 2);
        return answer;
    }
    case PeerMode::Unended: {
        Answer answer = AnswerByFunction(request, PeerMode::Normal, spelling);
        // The last end tag's position becomes the new length, so the normal answer must contain
        // exactly this text.
        answer.body.resize(answer.body.rfind("</env:Envelope>"));
        return answer;
    }
    // Open404 and HtmlProbe also land here: they change only the GET or the probe, and calls are
    // answered as normal.
    default: return AnswerByFunction(request, mode, spelling);
    }
}

TestPeer::Answer TestPeer::AnswerByFunction(PeerRequest& request, PeerMode mode, Spelling spelling)
{
    // Success carries an empty Message, or one blank where the mode asks.
    const std::string_view success = mode == PeerMode::BlankMessage ? " " : "";
    Answer answer;
    if (request.kind == "PDATESTCONNECTION" && request.request.find("<ConnectionValid") != std::string::npos) {
        answer.body = ResultAnswer(Function::Test, success, "", spelling);
    } else if (request.kind == "PDAROUTEDATAUSDOWNLOAD") {
        answer.body = DownloadAnswer(mode, spelling);
    } else if (request.kind == "PDAROUTEDATAUSUPLOAD") {
        answer = AnswerUpload(request, success, spelling);
    } else {
        answer = {500, kXml, FaultAnswer("Unknown request")};
    }
    // Recorded last, because AnswerUpload puts the decoded text in place of the packed one.
    Record(request);
    return answer;
}

std::string TestPeer::DownloadAnswer(PeerMode mode, Spelling spelling)
{
    const std::string data = NextRouteData();
    // Having no data comes before the failure modes, so after the last entry BadPayload and
    // NoReturnValue also give PDA004.
    if (data.empty())
        return ResultAnswer(Function::Download, "No route data available.", "PDA004", spelling);
    if (mode == PeerMode::BadPayload)
        return BrokenPayloadAnswer(data);
    if (mode == PeerMode::NoReturnValue)
        return UnwrappedPayloadAnswer(data);
    return PayloadAnswer(data);
}

TestPeer::Answer TestPeer::AnswerUpload(PeerRequest& request, std::string_view message, Spelling spelling)
{
    const auto packed = Unbase64(request.request);
    const auto upload = packed ? Gunzip(*packed) : std::nullopt;
    // When either step fails nothing is stored, the hook is not called a second time, and the
    // request keeps its text as sent.
    if (!upload)
        return {500, kXml, FaultAnswer("The upload could not be read")};
    request.request = *upload;
    std::size_t number;
    {
        std::lock_guard lock(mutex_);
        uploads_.push_back(*upload);
        number = uploads_.size();
    }
    // The second hook call for an upload: the text is already in the list but not yet in a file,
    // and the hook's result is ignored.
    CallHookFor(request.kind, true);
    if (!options_.recordDir.empty()) {
        char name[32];
        std::snprintf(name, sizeof name, "upload-%03zu.xml", number);
        std::filesystem::create_directories(options_.recordDir);
        WriteFile(options_.recordDir / name, *upload);
    }
    return {200, kXml, ResultAnswer(Function::Upload, message, "", spelling)};
}

void TestPeer::WaitDelay()
{
    std::unique_lock lock(mutex_);
    if (options_.delayMs <= 0)
        return;
    // The wait lets go of the mutex, so other calls and the setters go on meanwhile. A flag that
    // is already set means no wait at all.
    changed_.wait_for(lock, std::chrono::milliseconds(options_.delayMs), [&] { return stopping_ || released_; });
}

void TestPeer::SetCallHook(CallHook hook)
{
    std::lock_guard lock(mutex_);
    hook_ = std::move(hook);
}

bool TestPeer::CallHookFor(const std::string& kind, bool stored)
{
    // The hook is copied and runs outside the mutex, so it may itself call SetMode or Requests,
    // which lock it. With no hook set, every call is let through.
    CallHook hook;
    {
        std::lock_guard lock(mutex_);
        hook = hook_;
    }
    return !hook || hook(kind, stored);
}

void TestPeer::Record(PeerRequest request)
{
    std::lock_guard lock(mutex_);
    requests_.push_back(std::move(request));
}

std::string TestPeer::NextRouteData()
{
    std::size_t index;
    {
        std::lock_guard lock(mutex_);
        // The number goes up with each download, even when nothing is found. With two entries the
        // third download gets an empty text, which DownloadAnswer turns into PDA004.
        index = downloads_++;
    }
    if (options_.dataDir.empty() || !std::filesystem::is_directory(options_.dataDir))
        return {};
    // A file is sent as it is; a folder holds one route's data files, which
    // are packed into the route data text as the service sends it.
    std::vector<std::filesystem::path> entries;
    for (const auto& entry : std::filesystem::directory_iterator(options_.dataDir)) {
        if (entry.is_regular_file() || entry.is_directory())
            entries.push_back(entry.path());
    }
    std::sort(entries.begin(), entries.end());
    if (index >= entries.size())
        return {};
    if (!std::filesystem::is_directory(entries[index]))
        return ReadFile(entries[index]);
    const auto packed = PackRouteFolder(entries[index]);
    // A folder that fails to pack also gives an empty text, so the device sees it as the end of
    // the data; this message tells the two apart.
    if (!packed)
        std::fprintf(stderr, "tmate_test_peer: %s is no route data folder\n", entries[index].c_str());
    return packed.value_or(std::string());
}

}  // namespace peer
