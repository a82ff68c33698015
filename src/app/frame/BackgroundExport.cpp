/*
 * Uploads the Export folder on a worker thread and tidies up after it. StartUpload collects the
 * paths, version, hosts and client into a job that the worker then runs. The job takes the run
 * lock, uploads, archives and leaves its result in the document, while work for the UI is queued
 * through PostToUi. A filing failure waits behind a mutex until it is taken. The job holds plain
 * pointers to the document and this object, so Stop must join the worker before either goes.
 */
#include "app/frame/BackgroundExport.h"

#include "app/document/TMateDoc.h"
#include "app/frame/AppSyncHost.h"
#include "app/frame/SyncClientSetup.h"
#include "foundation/DataFolder.h"
#include "foundation/FileSets.h"
#include "foundation/Settings.h"
#include "route/RouteHeaderMgr.h"
#include "sync/DeferredReplicationHost.h"
#include "sync/SyncRunLock.h"
#include "sync/UploadArchive.h"
#include "sync/WebServiceClient.h"

#include <QObject>

#include <utility>

namespace {

// One silent upload: everything it needs was taken on the UI thread.
struct UploadJob {
    CTMateDoc* doc = nullptr;
    CBackgroundExport* owner = nullptr;
    // Each of these three holds a pointer to the one before it. Members are destroyed in reverse
    // order, so the client goes first and the order of declaration matters.
    std::unique_ptr<CAppSyncHost> appHost;
    std::unique_ptr<DeferredReplicationHost> host;
    std::unique_ptr<CWebServiceClient> client;
    std::string version;
    std::string servicePath;
    std::string dataRoot;
    std::string exportFolder;
    std::string routeFolder;

    int Run(const std::atomic<bool>& abort);
    void Archive(const std::vector<std::string>& before);
};

int UploadJob::Run(const std::atomic<bool>& abort)
{
    // Held across the upload and the tidying after it; Run takes it again.
    const auto lock = SyncRunLock::TryLock();
    if (!lock.owns_lock()) {
        doc->m_nExportResult = kSyncBusy;
        return kSyncBusy;
    }
    // Emptied meanwhile (by the driver's data exchange): nothing to do.
    if (!FilesExist(exportFolder, ""))
        return kSyncOk;
    client->SetAbortFlag(&abort);
    // Listed before the upload, so a transaction exported while it runs is not in the list that
    // Archive works from.
    const std::vector<std::string> before = upload_archive::RouteTransactionNames(exportFolder);
    const int result = client->Run(version, nullptr, nullptr, false, servicePath, false, false);
    // A failed run may still have filed some files; those are tidied too.
    if (result == kSyncOk || !client->FiledFiles().empty())
        Archive(before);
    if (!client->FilingFailure().ok)
        owner->NoteFilingFailure(
            CBackgroundExport::FilingFailure{client->FilingFailure(), client->AcknowledgedNotFiled()});
    doc->m_nExportResult = result;
    if (result == kSyncOk && host->Pending()) {
        // The queued call may run after the job is gone, so it captures the document's pointer and
        // not the job.
        CTMateDoc* target = doc;
        owner->PostToUi([target] { CAppSyncHost(*target, nullptr).RecordReplication(); });
    }
    return result;
}

void UploadJob::Archive(const std::vector<std::string>& before)
{
    const std::vector<std::string> taken = upload_archive::NamesToTidy(before, exportFolder, dataRoot);
    // Read from disk, because the document's own route list belongs to the UI thread.
    const RouteHeaderSet routes = CRouteHeaderMgr::ReadRouteFiles(routeFolder);
    upload_archive::CleanUpUploadedRoutes(dataRoot, taken, doc->m_astrUploadedRoutes,
                                          upload_archive::EndedRouteIds(routes.entries));
    // The screens read the route list on the UI thread: it takes the new set there.
    auto reloaded = std::make_shared<RouteHeaderSet>(CRouteHeaderMgr::ReadRouteFiles(routeFolder));
    CTMateDoc* target = doc;
    owner->PostToUi([target, reloaded] { target->m_routes.Replace(std::move(*reloaded)); });
}

}  // namespace

CBackgroundExport::CBackgroundExport(CTMateDoc& doc)
    : doc_(doc), receiver_(std::make_unique<QObject>()), ticker_(doc.m_bTickerDue)
{
}

CBackgroundExport::~CBackgroundExport()
{
    Stop();
}

bool CBackgroundExport::StartUpload()
{
    if (worker_.IsRunning())
        return false;
    // Comes after the test for a running upload, whose note it would otherwise erase.
    NoteFilingFailure(std::nullopt);
    auto job = std::make_shared<UploadJob>();
    job->doc = &doc_;
    job->owner = this;
    job->appHost = std::make_unique<CAppSyncHost>(doc_, nullptr);
    job->host = std::make_unique<DeferredReplicationHost>(job->appHost.get());
    job->client = SyncClientSetup::Create(SyncClientSetup::SettingsOf(doc_), job->host.get(), false);
    job->version = GetAppVersion();
    job->servicePath = doc_.m_strCustomPath;
    job->dataRoot = doc_.GetStorageLocation();
    job->exportFolder = job->dataRoot + "\\KELXmlV2\\Export\\";
    job->routeFolder = PrefixBackslash(job->dataRoot);
    return worker_.Start([job](const std::atomic<bool>& abort) { return job->Run(abort); });
}

void CBackgroundExport::Stop()
{
    ticker_.Stop();
    worker_.Abort();
    worker_.Join();
}

void CBackgroundExport::NoteFilingFailure(std::optional<FilingFailure> failure)
{
    std::lock_guard lock(filingMutex_);
    filingFailure_ = std::move(failure);
}

// Taking the failure also empties it, so it is told once.
std::optional<CBackgroundExport::FilingFailure> CBackgroundExport::TakeFilingFailure()
{
    std::lock_guard lock(filingMutex_);
    return std::exchange(filingFailure_, std::nullopt);
}

void CBackgroundExport::PostToUi(std::function<void()> fn)
{
    // The receiver decides the thread, and the queued connection defers fn even when the caller is
    // already on that thread.
    QMetaObject::invokeMethod(receiver_.get(), std::move(fn), Qt::QueuedConnection);
}
