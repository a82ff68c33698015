#pragma once
// The device's client of the laundry's web service. One object serves one
// synchronisation: a connection test, a route-data download or an upload of
// the Export folder. Run checks the connection, opens the service, sends an
// empty probe, then posts processRequest and hands each answer to response
// processing. Only one synchronisation runs at a time in the process: a Run
// while another thread holds SyncRunLock returns kSyncBusy at once.
//
// A new client gathers the upload from the Export folder (CUploadBody) and
// processes answers with CResponseProcessing; the setters below replace them.
// An upload is sent only when what it carries can be filed afterwards, and
// once the service acknowledged it, exactly the files that went into it are
// filed from Export to Done (CUploadFiling), before Run returns and under
// the run lock; what an earlier upload left acknowledged is filed first and
// never sent again.
#include "platform/FileResult.h"
#include "sync/HttpTransport.h"
#include "sync/SoapMessage.h"
#include "sync/SyncSettings.h"
#include "sync/UploadFiling.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CCurrentRoute;
class CKeptDownloads;
class CRouteHeader;
class SyncHost;

enum SyncResult : int {
    kSyncOk = 0,
    kSyncConnectionFailed = 1,  // nothing reached processRequest
    kSyncRequestFailed = 2,     // the processRequest exchange or its answer failed
    kSyncBusy = 3,              // another synchronisation is running
    kSyncPda006 = 6,            // the service's result code PDA006
    kSyncPda007 = 7,            // the service's result code PDA007
};

class CWebServiceClient {
public:
    // One answer of the service, as response processing receives it.
    struct Answer {
        std::string text;  // the answer body (UTF-8)
        // Where processing logs the answer; "" when logs are off (no debug mode).
        std::string logPath;
        std::string dataRoot;
        bool download = false;
        bool test = false;
        bool interactive = false;
        bool firstPass = false;
        CCurrentRoute* currentRoute = nullptr;
        // Where a downloaded route that cannot be saved is kept; null: nowhere.
        CKeptDownloads* kept = nullptr;
    };
    // What the upload body is gathered from.
    struct UploadInput {
        std::string exportFolder;  // data root + "\KELXmlV2\Export\"
        std::string plantCode;
        std::string pdaCode;
        const CRouteHeader* routeHeader = nullptr;  // none: RouteID "-1"
        bool settlementActive = false;
        // Files an earlier upload sent that are still in Export: left out.
        std::vector<std::string> excluded;
    };
    // The upload's request document and the export files it carries.
    struct UploadDocument {
        std::string text;  // "" when it cannot be built
        // Names (within the Export folder) of the files read whole into the
        // text: after the service accepted the upload exactly these move.
        std::vector<std::string> files;
        // Export files that exist but could not be read: they stay for the
        // next upload.
        std::vector<std::string> unreadable;
        // What each file in files was when it was read (ExportFileStamp): a
        // file replaced or changed since then was not sent as it is and stays
        // in Export. A file without a stamp is archived without that check.
        std::map<std::string, std::string> stamps;
    };
    // Without one set, every answer fails the run (processing not available).
    // Returns the pass result: 0 processed, 6 or 7 the service's refusals,
    // anything else a failure. Sets SetSyncDone when the exchange is complete.
    using ResponseProcessor = std::function<int(CWebServiceClient&, const Answer&)>;
    // Returns the upload's request document; a text "" fails the upload before
    // anything is posted, as does a client without a builder.
    using UploadBodyBuilder = std::function<UploadDocument(CWebServiceClient&, const UploadInput&)>;

    // host may be null: then nothing is shown and nothing is recorded.
    CWebServiceClient(SyncSettings settings, SyncHost* host, bool waitCursor);
    virtual ~CWebServiceClient();
    CWebServiceClient(const CWebServiceClient&) = delete;
    CWebServiceClient& operator=(const CWebServiceClient&) = delete;

    // version: the program version sent to the service ("25.31"). servicePath:
    // the CustomPath setting, "" for the standard path. Returns a SyncResult.
    int Run(std::string_view version, CCurrentRoute* currentRoute, const CRouteHeader* routeHeader,
            bool download, std::string_view servicePath, bool test, bool interactive);

    // The escaped service header of the first set flag (test, download,
    // upload), with the version of the current run; "" when none is set.
    std::string BuildServiceHeader(bool test, bool download, bool upload) const;

    // Message box of a transport error code under the given (translated)
    // title; 0 when the code is 0 and nothing was shown, else the code.
    int ShowInternetError(std::uint32_t code, const std::string& title);
    // Error box titled "msgIntImport" (import) or "msgIntExport".
    void ShowError(const std::string& text, bool import);
    // Pop-up titled "msgIntImport" (download), "msgTestConnection" (test) or
    // "msgIntExport".
    void ShowStatus(const std::string& text, bool download, bool test);
    std::string Translate(const std::string& key) const;

    // The two characters that stand for '<' and '>' inside downloaded records.
    void InitMarkers();
    const std::string& StartMarker() const { return startMarker_; }
    const std::string& EndMarker() const { return endMarker_; }

    bool WaitCursor() const { return waitCursor_; }
    const SyncSettings& Settings() const { return settings_; }
    SyncHost& Host() const { return *host_; }
    // Set by response processing when a test or an upload is complete.
    void SetSyncDone() { syncDone_ = true; }
    bool SyncDone() const { return syncDone_; }

    // Download import state: cleared when the driver declines to replace a
    // route (the download then writes nothing more), and the route ID that
    // the route section carried. Each download answer sets them anew.
    void SetContinueImport(bool value) { continueImport_ = value; }
    bool ContinueImport() const { return continueImport_; }
    void SetImportedRouteID(const std::string& id) { importedRouteId_ = id; }
    const std::string& GetImportedRouteID() const { return importedRouteId_; }

    // The export files of the last upload of this client: those that went in
    // (filed to Done when the service acknowledged them) and those that could
    // not be read.
    const std::vector<std::string>& UploadedFiles() const { return upload_.files; }
    const std::vector<std::string>& UnreadableFiles() const { return upload_.unreadable; }
    // True when the last run was an upload that the service accepted.
    bool UploadAccepted() const { return uploadAccepted_; }
    // Why the last upload sent nothing because its files could not have been
    // filed, or why acknowledged files could not be filed (the next upload
    // files them without sending them again); success when neither. The
    // caller tells the driver; the file it names is a device path.
    const FileResult& FilingFailure() const { return filingFailure_; }
    // True when FilingFailure is about files the service has: their step
    // took place, only their filing is missing.
    bool AcknowledgedNotFiled() const { return acknowledgedNotFiled_; }
    // The files the last upload moved from Export to Done: its own and those
    // an earlier upload had left acknowledged.
    std::vector<std::string> FiledFiles() const;

    void SetResponseProcessor(ResponseProcessor processor) { processor_ = std::move(processor); }
    // Routes of a download that cannot be saved are kept here (owned by the
    // caller, who outlives the run); without it they are lost. savedBefore:
    // routes kept from an earlier download were saved just before this one,
    // so the service's "no more data" in its first pass ends it normally.
    void SetKeptDownloads(CKeptDownloads* kept, bool savedBefore = false)
    {
        kept_ = kept;
        keptSavedBefore_ = savedBefore;
    }
    void SetUploadBodyBuilder(UploadBodyBuilder builder) { uploadBuilder_ = std::move(builder); }
    // A flag owned by the caller; when it turns true the transfer in flight
    // stops and the run fails.
    void SetAbortFlag(const std::atomic<bool>* flag) { transport_.SetAbortFlag(flag); }

private:
    struct RunState {
        std::string version;
        CCurrentRoute* currentRoute = nullptr;
        const CRouteHeader* routeHeader = nullptr;
        bool download = false;
        bool test = false;
        bool interactive = false;
    };

    int RunExclusive(std::string_view servicePath);
    int Connect(std::string_view servicePath);
    std::optional<CHttpTransportUrl> ServiceUrl(std::string_view servicePath) const;
    int OpenFailed();
    int Probe();
    void ShowConnected();
    std::optional<int> Exchange(int pass);
    int BuildRequestMessage();
    int BuildUploadMessage(int pass);
    bool StartCall();
    bool FinishCall();
    std::optional<int> CheckAnswer(bool posted, const std::string& answer);
    int Process(const std::string& answer, int pass);
    int RunUpload(std::string_view servicePath);
    void NoteFilingFailure();
    bool OnlySentFilesLeft() const;
    void ReportUnreadable() const;
    std::string LogPath(std::string_view name) const;
    void WriteLog(const std::string& path, const std::string& text) const;

    SyncSettings settings_;
    SyncHost* host_;
    bool waitCursor_;
    std::string startMarker_;
    std::string endMarker_;
    CSoapMessage soap_;
    CHttpTransport transport_;
    RunState run_;
    bool syncDone_ = false;
    bool continueImport_ = true;
    std::string importedRouteId_;
    UploadDocument upload_;
    bool uploadAccepted_ = false;
    std::unique_ptr<CUploadFiling> filing_;
    FileResult filingFailure_;
    bool acknowledgedNotFiled_ = false;
    ResponseProcessor processor_;
    UploadBodyBuilder uploadBuilder_;
    CKeptDownloads* kept_ = nullptr;
    bool keptSavedBefore_ = false;
};
