/*
 * Runs one synchronisation with the service: an upload, a download or a connection test. Run takes
 * the lock, resets the state of the run and sends uploads through RunUpload, which puts the filing
 * steps around the same RunExclusive that downloads and tests use directly. RunExclusive connects,
 * probes the address and then repeats Exchange, which builds a message, posts it, checks the
 * answer and gives it to the response processor. The methods share run_, soap_, transport_ and
 * syncDone_, so their order matters: a message must be started, filled and finished before it is
 * posted.
 */
#include "sync/WebServiceClient.h"

#include "foundation/AppContext.h"
#include "foundation/Log.h"
#include "foundation/XmlFile.h"
#include "platform/ConnectionCheck.h"
#include "platform/DeviceFile.h"
#include "sync/DownloadImport.h"
#include "sync/PayloadCodec.h"
#include "sync/RequestDocuments.h"
#include "sync/ResponseProcessing.h"
#include "sync/ServiceHeader.h"
#include "sync/SyncHost.h"
#include "sync/SyncMessages.h"
#include "sync/SyncRunLock.h"
#include "sync/TransportError.h"
#include "sync/UploadBody.h"

#include <algorithm>

namespace {
// Upper limit for the passes of one run, so that a service that goes on bringing routes cannot
// keep the loop running.
constexpr int kMaxPasses = 5;
constexpr std::string_view kOperation = "processRequest";
constexpr std::string_view kOperationNamespace = "urn:KEL";
constexpr std::string_view kOperationPrefix = "ns0";
constexpr std::string_view kDefaultServicePath = "vadididizudedavozeve";
constexpr std::string_view kServiceName = "/VADIdidizuDedAvozeve?WSDL";
// The answer text that the last exchange brought, kept for inspection.
constexpr std::string_view kLastAnswerPath = "\\UploadResult.xml";

// Stands in when the caller gives no host: shows nothing, records nothing.
class SilentHost : public SyncHost {
public:
    std::string Translate(const std::string& key) override { return key; }
    void ShowError(const std::string&, const std::string&) override {}
    void ShowStatus(const std::string&, const std::string&) override {}
    void ShowMessage(const std::string&, const std::string&) override {}
    void RecordReplication() override {}
};

SyncHost* HostOrSilent(SyncHost* host)
{
    // One shared instance is enough because it holds no state. With it host_ is never null, and
    // the calls on it need no check.
    static SilentHost silent;
    return host ? host : &silent;
}

bool Contains(const std::string& text, std::string_view part)
{
    return text.find(part) != std::string::npos;
}

// A whole answer of the service: a SOAP envelope that begins and ends. What
// it carries (a result message, route data or nothing) is for response
// processing to judge; an empty, HTML or cut answer is no answer at all.
bool IsWholeEnvelope(const std::string& answer)
{
    const auto start = answer.find("<env:Envelope");
    // The end tag is searched from the start tag onwards, so an end tag that stands before it does
    // not count. The start tag is matched without its '>' because attributes may follow.
    return start != std::string::npos && answer.find("</env:Envelope>", start) != std::string::npos;
}
}  // namespace

CWebServiceClient::CWebServiceClient(SyncSettings settings, SyncHost* host, bool waitCursor)
    : settings_(std::move(settings)),
      host_(HostOrSilent(host)),
      waitCursor_(waitCursor),
      processor_(CResponseProcessing(MakeDownloadImport())),
      uploadBuilder_(&CUploadBody::BuildFor)
{
    transport_.SetTimeOuts(settings_.timeOuts);
}

CWebServiceClient::~CWebServiceClient()
{
    soap_.Clear();
}

int CWebServiceClient::Run(std::string_view version, CCurrentRoute* currentRoute, const CRouteHeader* routeHeader,
                           bool download, std::string_view servicePath, bool test, bool interactive)
{
    // A second synchronisation beside a running one would send the same
    // Export files twice or interleave the download's passes.
    const auto lock = SyncRunLock::TryLock();
    // TryLock does not wait. The refused call returns before it touches any member, so the results
    // of the last run stay readable. The lock is held until Run returns.
    if (!lock.owns_lock())
        return kSyncBusy;
    run_ = RunState{std::string(version), currentRoute, routeHeader, download, test, interactive};
    // The results of the previous run go first, so that what is asked after this run is about this
    // run only.
    upload_ = UploadDocument{};
    uploadAccepted_ = false;
    filing_.reset();
    filingFailure_ = FileResult::Success();
    acknowledgedNotFiled_ = false;
    // Only uploads have a filing_. For downloads and tests it stays null, which FiledFiles and
    // BuildUploadMessage allow for.
    if (!run_.download && !run_.test)
        return RunUpload(servicePath);
    const int result = RunExclusive(servicePath);
    if (result == kSyncOk)
        host_->RecordReplication();
    return result;
}

// The order protects against sending files twice: Prepare files or excludes what was acknowledged
// earlier, BuildUploadMessage records what is about to go, and the outcome then leads to either
// Withdraw or Acknowledge.
int CWebServiceClient::RunUpload(std::string_view servicePath)
{
    filing_ = std::make_unique<CUploadFiling>(settings_.dataRoot, settings_.acknowledgedUpload);
    // Nothing goes out that could not be filed once the service has it.
    if (FileResult ready = filing_->Prepare(); !ready) {
        ::WriteLog(settings_.dataRoot, "Upload not sent, its files could not be filed afterwards: " + ready.error,
                   true);
        // acknowledgedNotFiled_ stays false here: this failure tells why nothing was sent, not
        // that an acknowledged file could not be moved.
        filingFailure_ = std::move(ready);
        return kSyncConnectionFailed;
    }
    // Earlier files that could not be moved do not stop this upload. They are reported here and
    // left out of the document.
    NoteFilingFailure();
    // All that lies in Export went out already: it is filed, or left out.
    if (filing_->HadLeftovers() && OnlySentFilesLeft())
        return kSyncOk;
    // Without leftovers even an empty Export folder gets here, and a document with empty sections
    // is sent. The early return above sends nothing, so it records no replication and leaves
    // uploadAccepted_ false.
    const int result = RunExclusive(servicePath);
    if (result != kSyncOk) {
        filing_->Withdraw();
        return result;
    }
    // Set before the filing, because the service has the data whatever becomes of the moves. A
    // failed move is told through filingFailure_, while the result stays kSyncOk.
    uploadAccepted_ = true;
    filing_->Acknowledge();
    NoteFilingFailure();
    host_->RecordReplication();
    return kSyncOk;
}

void CWebServiceClient::NoteFilingFailure()
{
    // Has to be called again after each filing step, as it copies the state. CUploadFiling keeps
    // its first failure, so one from Prepare is still there after Acknowledge.
    filingFailure_ = filing_->FilingFailure();
    acknowledgedNotFiled_ = !filingFailure_.ok;
}

bool CWebServiceClient::OnlySentFilesLeft() const
{
    // Excluded leaves out files that changed after they were sent, so such a file counts as new
    // here. With A.xml excluded and A.xml and B.xml in the folder the answer is false; an empty
    // list gives true.
    const std::vector<std::string> sent = filing_->Excluded();
    for (const std::string& name : DeviceFile::List(settings_.dataRoot + "\\KELXmlV2\\Export\\", "*.*")) {
        if (std::find(sent.begin(), sent.end(), name) == sent.end())
            return false;
    }
    return true;
}

std::vector<std::string> CWebServiceClient::FiledFiles() const
{
    return filing_ ? filing_->Filed() : std::vector<std::string>{};
}

int CWebServiceClient::RunExclusive(std::string_view servicePath)
{
    const int connected = Connect(servicePath);
    if (connected != kSyncOk)
        return connected;
    // A download repeats while each answer brings a route; a test or an
    // upload ends when processing marks it done.
    syncDone_ = false;
    for (int pass = 1; pass <= kMaxPasses && !syncDone_; ++pass) {
        // An optional that holds a value tests true whatever the value is, so kSyncOk ends the
        // loop too. Only an empty one asks for the next pass.
        if (const auto result = Exchange(pass))
            return *result;
    }
    return kSyncOk;
}

int CWebServiceClient::Connect(std::string_view servicePath)
{
    soap_.Clear();
    InitMarkers();
    // A failed check only changes what is shown. Whether the service can be reached is decided by
    // opening the transport and by the probe.
    if (!ConnectionCheck::IsConnected(settings_.host) && run_.interactive)
        ShowStatus(Translate("msgDataCall"), run_.download, run_.test);

    const auto url = ServiceUrl(servicePath);
    if (!url) {
        if (run_.interactive)
            host_->ShowError(Translate("msgAddressNotAvail"), Translate("msgErrInt"));
        return kSyncConnectionFailed;
    }
    if (run_.interactive) {
        ShowStatus(Translate("lblConnect") + "\n" + Translate("lblHostIP") + ": " + settings_.host + "\n" +
                       Translate("lblPortNr") + ": " + std::to_string(settings_.port),
                   run_.download, run_.test);
    }
    if (!transport_.Open(url->Text()))
        return OpenFailed();
    return Probe();
}

std::optional<CHttpTransportUrl> CWebServiceClient::ServiceUrl(std::string_view servicePath) const
{
    // servicePath goes in without slashes, since one stands here and kServiceName brings the next.
    // "abc" gives "/abc/VADIdidizuDedAvozeve?WSDL".
    std::string path = "/";
    path.append(servicePath.empty() ? kDefaultServicePath : servicePath).append(kServiceName);
    return CHttpTransportUrl::Compose(settings_.host, settings_.port, path);
}

int CWebServiceClient::OpenFailed()
{
    const std::uint32_t error = transport_.LastError();
    if (!run_.interactive)
        return kSyncConnectionFailed;
    if (TransportError::IsHttpStatus(error)) {
        // The service address itself answered with an error status.
        ShowError(Translate("msgErrHTTPstatus" + std::to_string(error)), true);
    } else if (ShowInternetError(error, Translate("msgErrInt")) == 0) {
        // ShowInternetError returns 0 when there is no error code and has then shown nothing. This
        // message takes its place, so the user sees exactly one.
        ShowError(Translate("msgAddressNotAvail"), run_.download);
    }
    return kSyncConnectionFailed;
}

int CWebServiceClient::Probe()
{
    // Nothing was added to the message since Connect cleared it, so no route data leaves the
    // device before the address has answered.
    soap_.Assemble();
    if (!transport_.Post(soap_)) {
        const std::uint32_t error = transport_.LastError();
        if (run_.interactive) {
            if (error == TransportError::ConnectionReset)
                ShowError(Translate("msgAddressNotAvail"), run_.download);
            else
                ShowInternetError(error, Translate("msgErrInt"));
        }
        return kSyncConnectionFailed;
    }
    std::string answer;
    if (!transport_.GetResponse(answer))
        return kSyncConnectionFailed;
    // Something that is not the service answers at this address: no data of
    // the device goes there, whether anyone watches or not.
    if (!answer.empty() && !Contains(answer, "<?xml version=")) {
        if (run_.interactive)
            ShowError(Translate("msgInvalidIPWS"), run_.download);
        return kSyncConnectionFailed;
    }
    if (run_.interactive)
        ShowConnected();
    return kSyncOk;
}

void CWebServiceClient::ShowConnected()
{
    ShowStatus(Translate("msgConnected"), run_.download, run_.test);
    // The test flag is asked first and wins over download, as in Exchange and BuildServiceHeader.
    // ShowStatus asks for download first, so false is passed for it here to get the test title.
    if (run_.test)
        ShowStatus(Translate("msgTestVantorConnection") + "\n" + Translate("msgPleaseWait"), false, true);
    else if (run_.download)
        ShowStatus(Translate("msgImportData"), true, false);
    else
        ShowStatus(Translate("msgExportData"), false, false);
}

// Returns a result when the run is over and an empty optional when another pass is due.
std::optional<int> CWebServiceClient::Exchange(int pass)
{
    const int built = run_.test || run_.download ? BuildRequestMessage() : BuildUploadMessage(pass);
    if (built != kSyncOk)
        return built;
    // Both build methods leave the operation element open; this closes it and assembles the
    // message for the post.
    if (!FinishCall())
        return kSyncRequestFailed;

    // A failed post is not judged at once. The answer is fetched and logged first, and CheckAnswer
    // then looks at both.
    const bool posted = transport_.Post(soap_, kOperation);
    std::string answer;
    transport_.GetResponse(answer);
    WriteLog(std::string(kLastAnswerPath), answer);
    if (const auto failed = CheckAnswer(posted, answer))
        return *failed;

    const int result = Process(answer, pass);
    // Only these two codes reach the caller as they are; any other failure of the processing
    // becomes kSyncRequestFailed.
    if (result == kSyncPda006 || result == kSyncPda007)
        return result;
    if (result != kSyncOk)
        return kSyncRequestFailed;
    if (syncDone_)
        return kSyncOk;
    return std::nullopt;
}

int CWebServiceClient::BuildRequestMessage()
{
    if (!StartCall())
        return kSyncConnectionFailed;
    const std::string header = BuildServiceHeader(run_.test, run_.download, false);
    const std::string request = run_.test
        ? TestRequestDocument()
        : DownloadRequestDocument(settings_.plantCode, settings_.pdaCode, run_.version);
    // The service takes two texts, the header first and then the document. The && chain stops at
    // the first part that cannot be added.
    const bool added = soap_.AddBodyElement("String_1", std::nullopt, std::nullopt, header) &&
                       soap_.AddBodyElement("String_2", std::nullopt, std::nullopt, EscapeRequestDocument(request));
    return added ? kSyncOk : kSyncRequestFailed;
}

int CWebServiceClient::BuildUploadMessage(int pass)
{
    const std::string header = BuildServiceHeader(false, false, true);
    const UploadInput input{settings_.dataRoot + "\\KELXmlV2\\Export\\",
                            settings_.plantCode,
                            settings_.pdaCode,
                            run_.routeHeader,
                            settings_.settlementActive,
                            filing_ ? filing_->Excluded() : std::vector<std::string>{}};
    // The document is gathered anew in each pass. Without a builder it is empty, which ends in a
    // failure below.
    upload_ = uploadBuilder_ ? uploadBuilder_(*this, input) : UploadDocument{};
    const std::string& body = upload_.text;
    // Later passes gather the same folder again and would repeat the same log lines.
    if (pass == 1)
        ReportUnreadable();
    soap_.Clear();
    // Nothing to send is a failure, never an upload of nothing.
    if (body.empty())
        return kSyncConnectionFailed;
    // What goes out is on record before it goes, so that it is filed once
    // acknowledged, also after a crash; without the record nothing goes.
    if (filing_) {
        // Only files that were read whole are recorded, each with its stamp. When a later step
        // fails, RunUpload withdraws this record, so the returns below need no cleanup of their
        // own.
        if (FileResult recorded = filing_->Record(upload_.files, upload_.stamps); !recorded) {
            ::WriteLog(settings_.dataRoot, "Upload not sent, its record could not be written: " + recorded.error,
                       true);
            filingFailure_ = std::move(recorded);
            // NoteFilingFailure may have set this to true for earlier files, but filingFailure_
            // now tells why this request was not sent.
            acknowledgedNotFiled_ = false;
            return kSyncConnectionFailed;
        }
    }
    if (pass == 1)
        WriteLog(LogPath("RequestUpload.xml"), body);
    const auto packed = PayloadCodec::Pack(body);
    if (!packed || packed->empty())
        return kSyncConnectionFailed;
    if (!StartCall())
        return kSyncConnectionFailed;
    // The packed document is added as body text between an explicit begin and end of its element,
    // not in one call as the header is.
    const bool added = soap_.AddBodyElement("String_1", std::nullopt, std::nullopt, header) &&
                       soap_.BeginBodyElement("String_2") && soap_.AddBodyText(*packed) &&
                       soap_.EndBodyElement("String_2");
    return added ? kSyncOk : kSyncRequestFailed;
}

bool CWebServiceClient::StartCall()
{
    return soap_.BeginEnvelope() && soap_.BeginBody() &&
           soap_.BeginBodyElement(kOperation, kOperationNamespace, kOperationPrefix);
}

bool CWebServiceClient::FinishCall()
{
    // Closes in the reverse order of StartCall: operation, body, envelope. Assemble comes last,
    // when the message is complete.
    return soap_.EndBodyElement(kOperation, kOperationPrefix) && soap_.EndBody() && soap_.EndEnvelope() &&
           soap_.Assemble();
}

std::optional<int> CWebServiceClient::CheckAnswer(bool posted, const std::string& answer)
{
    if (!posted) {
        if (run_.interactive)
            ShowInternetError(transport_.LastError(), Translate("msgErrIntHTTP"));
        return kSyncRequestFailed;
    }
    // Looked for before the status, because a SOAP fault usually comes with HTTP status 500 and
    // would otherwise be shown as a plain HTTP error.
    if (Contains(answer, "env:Fault")) {
        WriteLog(LogPath(run_.download ? "ErrDownload.xml" : "ErrUpload.xml"), answer);
        if (run_.interactive)
            ShowError(Translate("msgIntErrReq"), run_.download);
        return kSyncRequestFailed;
    }
    const long status = transport_.LastStatus();
    if (status < 200 || status > 299) {
        if (run_.interactive)
            ShowInternetError(static_cast<std::uint32_t>(status), Translate("msgErrIntHTTP"));
        return kSyncRequestFailed;
    }
    // Even a status such as 200 can bring a login page or a cut answer. With an XML declaration it
    // is reported as a failed request, without one as a wrong address.
    if (!IsWholeEnvelope(answer)) {
        if (run_.interactive)
            ShowError(Translate(Contains(answer, "<?xml version=") ? "msgIntErrReq" : "msgInvalidIPWS"),
                      run_.download);
        return kSyncRequestFailed;
    }
    return std::nullopt;
}

int CWebServiceClient::Process(const std::string& answer, int pass)
{
    // Without response processing an answer is not taken in: never a success,
    // and no replication date is recorded for it.
    if (!processor_)
        return kSyncRequestFailed;
    Answer handed;
    handed.text = answer;
    handed.dataRoot = settings_.dataRoot;
    handed.download = run_.download;
    handed.test = run_.test;
    handed.interactive = run_.interactive;
    // True in pass 1 only, and not even then when keptSavedBefore_ is set.
    handed.firstPass = pass == 1 && !keptSavedBefore_;
    handed.currentRoute = run_.currentRoute;
    handed.kept = kept_;
    if (AppContext::DebugMode()) {
        if (!run_.download)
            WriteLog(LogPath("ResponseUpload.xml"), answer);
        // Set in debug mode only; otherwise logPath keeps its initial value. Uploads and tests
        // share the second name.
        handed.logPath = LogPath(run_.download ? "ResponseDownload.xml" : "ResponseErrUpload.xml");
    }
    return processor_(*this, handed);
}

void CWebServiceClient::ReportUnreadable() const
{
    for (const auto& name : upload_.unreadable)
        ::WriteLog(settings_.dataRoot, "Export file cannot be read, kept for the next upload: " + name, true);
}

std::string CWebServiceClient::LogPath(std::string_view name) const
{
    return settings_.dataRoot + "\\KELXmlV2\\Log\\" + std::string(name);
}

void CWebServiceClient::WriteLog(const std::string& path, const std::string& text) const
{
    // Requests and answers carry customer data: kept only for debugging.
    if (AppContext::DebugMode())
        WriteTextFile(path, text);
}

std::string CWebServiceClient::BuildServiceHeader(bool test, bool download, bool upload) const
{
    // When several flags are set, the first match counts: test, then download, then upload. With
    // none set the header is empty.
    if (test)
        return EscapedServiceHeader(ServiceFunction::TestConnection, run_.version, settings_.identity);
    if (download)
        return EscapedServiceHeader(ServiceFunction::RouteDownload, run_.version, settings_.identity);
    if (upload)
        return EscapedServiceHeader(ServiceFunction::RouteUpload, run_.version, settings_.identity);
    return {};
}

int CWebServiceClient::ShowInternetError(std::uint32_t code, const std::string& title)
{
    // Code 0 means no error: nothing is shown, and the returned 0 lets the caller show a message
    // of its own.
    if (code == 0)
        return 0;
    const auto translate = [this](const std::string& key) { return Translate(key); };
    host_->ShowError(InternetErrorMessage(static_cast<int>(code), translate), title);
    return static_cast<int>(code);
}

void CWebServiceClient::ShowError(const std::string& text, bool import)
{
    host_->ShowError(text, Translate(import ? "msgIntImport" : "msgIntExport"));
}

void CWebServiceClient::ShowStatus(const std::string& text, bool download, bool test)
{
    const char* title = download ? "msgIntImport" : test ? "msgTestConnection" : "msgIntExport";
    host_->ShowStatus(text, Translate(title));
}

std::string CWebServiceClient::Translate(const std::string& key) const
{
    return host_->Translate(key);
}

void CWebServiceClient::InitMarkers()
{
    // The bytes 0xA1 and 0xA2 of the device's code page: inverted exclamation
    // mark and cent sign.
    startMarker_ = "\xC2\xA1";
    // Both markers are written as UTF-8, where U+00A1 and U+00A2 take two bytes each, the first
    // being 0xC2. Code that compares them must expect two bytes, not one.
    endMarker_ = "\xC2\xA2";
}
