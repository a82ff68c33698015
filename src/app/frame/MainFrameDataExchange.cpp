// The driver's data exchange and the route data re-initialisation.
#include "app/controls/WaitCursor.h"
#include "app/dialogs/DialogInfo.h"
#include "app/dialogs/MessageDlg.h"
#include "app/document/TMateDoc.h"
#include "app/frame/AppSyncHost.h"
#include "app/frame/BackgroundExport.h"
#include "app/frame/MainFrame.h"
#include "app/frame/StepWriteWatch.h"
#include "app/frame/SyncClientSetup.h"
#include "foundation/DateText.h"
#include "foundation/FileSets.h"
#include "foundation/RouteFileCopies.h"
#include "foundation/Settings.h"
#include "platform/DeviceFile.h"
#include "route/RouteFormat.h"
#include "sync/DeferredReplicationHost.h"
#include "sync/DownloadSplitter.h"
#include "sync/KeptDownloads.h"
#include "sync/SyncRunLock.h"
#include "sync/UploadArchive.h"
#include "sync/WebServiceClient.h"

#include <array>

namespace {

constexpr std::array<const char*, 6> kMasterFiles = {"AdjReason", "ContactCategory", "Safety",
                                                     "Flags",     "FinishingMethods", "Products"};
constexpr std::array<const char*, 6> kCustomerMasterPrefixes = {"Department_", "Function_", "EmblemTemplate_",
                                                                "Wearer_",     "CustomerProduct_", "Locker_"};
constexpr std::array<const char*, 5> kDataSubfolders = {"Done", "Work", "Export", "Navigation", "Log"};

std::string DataFolderOf(const std::string& root)
{
    return root + "\\KELXmlV2\\";
}

// LastDateReplication is written only for a run that succeeded as a whole.
void SettleReplication(DeferredReplicationHost& host, int result)
{
    if (result == kSyncOk)
        host.Commit();
    else
        host.Discard();
}

// The import step, after the upload's result `last`. Routes the service
// sent earlier that could not be saved go in first, with or without a
// connection; while one still cannot be saved the service is not asked for
// more (it hands each route out once). Without a connection for the upload
// the download is not tried. A route of this run that cannot be saved is
// kept in the document.
int RunDownload(CWebServiceClient& client, CTMateDoc& doc, DeferredReplicationHost& host, int last)
{
    DownloadContext context{doc.GetStorageLocation(), &host, true, &doc.m_currentRoute, nullptr, false};
    const CKeptDownloads::Saved kept = doc.m_keptDownloads.SaveAll(context);
    if (kept.waiting)
        return kSyncRequestFailed;
    if (last == kSyncConnectionFailed)
        return last;
    client.SetKeptDownloads(&doc.m_keptDownloads, kept.routes > 0);
    const int result =
        client.Run(GetAppVersion(), &doc.m_currentRoute, nullptr, true, doc.m_strCustomPath, false, true);
    SettleReplication(host, result);
    return result;
}

std::vector<double> RouteIds(const CRouteHeaderMgr& routes)
{
    std::vector<double> ids;
    for (const auto& route : routes)
        ids.push_back(route->GetRouteID());
    return ids;
}

}  // namespace

bool CMainFrame::OnDataExchange(CTMateDoc* doc, bool exportData, bool importData, bool interactive)
{
    if ((!exportData && !importData) || !doc)
        return true;
    if (interactive) {
        CMessageDlg question(this, 0);
        question.SetTexts(doc->m_language.Translate("msgDeviceConnect"),
                          doc->m_language.Translate("msgInternetImportExport"), doc->m_language.Translate("lblYes"),
                          doc->m_language.Translate("lblNo"));
        if (question.DoModal() != IDOK)
            return false;
    }
    // A background upload of the same Export folder ends first; the lock
    // then keeps the next one out until this exchange is through.
    WaitCursor::Begin();
    if (backgroundExport_)
        backgroundExport_->Worker().Join();
    const auto lock = SyncRunLock::TryLock();
    WaitCursor::End();
    if (!lock.owns_lock())
        return false;

    CAppSyncHost appHost(*doc, this);
    DeferredReplicationHost host(&appHost);
    const auto client = SyncClientSetup::Create(SyncClientSetup::SettingsOf(*doc), &host, interactive);
    const std::string version = GetAppVersion();
    const std::string exportFolder = DataFolderOf(doc->GetStorageLocation()) + "Export\\";
    int last = kSyncOk;
    bool toldWriteFailure = false;

    if (exportData && FilesExist(exportFolder, "")) {
        WaitCursor::Begin();
        const std::vector<std::string> before = upload_archive::RouteTransactionNames(exportFolder);
        last = client->Run(version, &doc->m_currentRoute, nullptr, false, doc->m_strCustomPath, false, interactive);
        SettleReplication(host, last);
        WaitCursor::End();
        // Sent and not filed, or not sent because it could not be filed:
        // the driver hears why.
        if (interactive && !client->FilingFailure().ok) {
            ShowWriteFailure(this, doc->m_language, client->FilingFailure(), client->AcknowledgedNotFiled());
            toldWriteFailure = true;
        }
        if (last == kSyncOk || !client->FiledFiles().empty()) {
            ArchiveUploadedFiles(*doc, upload_archive::NamesToTidy(before, exportFolder, doc->GetStorageLocation()));
        } else if (const auto untidied = upload_archive::UntidiedNames(doc->GetStorageLocation());
                   !untidied.empty()) {
            // Routes an earlier exchange sent and could not tidy up.
            ArchiveUploadedFiles(*doc, untidied);
        }
        if ((last == kSyncPda006 || last == kSyncPda007) && interactive)
            OfferRouteDeletion(*doc, last);
    } else if (exportData) {
        if (const auto untidied = upload_archive::UntidiedNames(doc->GetStorageLocation()); !untidied.empty())
            ArchiveUploadedFiles(*doc, untidied);
    }
    if (importData) {
        WaitCursor::Begin();
        last = RunDownload(*client, *doc, host, last);
        ReinitRouteData();
        WaitCursor::End();
    }
    // The exchange took place; the settings file that notes its time was not
    // written. Once is enough for one storage's trouble.
    if (interactive && !appHost.ReplicationFailure().ok && !toldWriteFailure && !appHost.ToldDownloadNotSaved())
        ShowWriteFailure(this, doc->m_language, appHost.ReplicationFailure(), true);
    return last == kSyncOk;
}

void CMainFrame::OfferRouteDeletion(CTMateDoc& doc, int result)
{
    const CLanguageMgr& language = doc.m_language;
    const CCurrentRoute& route = doc.m_currentRoute;
    const std::string number = RouteNumberText(route.GetRouteNumber());
    const std::string message = language.Translate("lblRoute") + " " + number +
                                " " + language.Translate("lblAt") + " " +
                                FormatDateByFlags(route.GetDate(), DATE_SHORTDATE) + "\r\n" +
                                language.Translate(result == kSyncPda006 ? "msgPDA006" : "msgPDA007") + "\r\n" +
                                language.Translate("msgDeleteRoute_ImportImpossible");
    CMessageDlg offer(nullptr, 1);
    offer.SetTexts(message, language.Translate("lblExportDate"), language.Translate("lblYes"),
                   language.Translate("lblNo"));
    if (offer.DoModal() != IDOK)
        return;
    const std::string dataFolder = DataFolderOf(doc.GetStorageLocation());
    // The route ID comes from the server: an empty or unsafe one deletes
    // nothing (DeleteKeyFiles refuses it) instead of a wider set of files.
    // The route file is named by the route ID; the keyed delete has usually
    // taken it already.
    DeleteKeyFiles(dataFolder, route.GetRouteIDText());
    if (IsSafeNamePart(route.GetRouteIDText()))
        DeviceFile::Remove(dataFolder + "Route_" + route.GetRouteIDText() + ".xml");
}

void CMainFrame::ArchiveUploadedFiles(CTMateDoc& doc, const std::vector<std::string>& uploadedRouteTransactions)
{
    const std::string root = doc.GetStorageLocation();
    upload_archive::CleanUpUploadedRoutes(root, uploadedRouteTransactions, doc.m_astrUploadedRoutes,
                                          upload_archive::EndedRouteIds(doc.m_routes.GetRecords()));
    doc.m_routes.SetFolder(root);
    doc.m_routes.Load();
}

void CMainFrame::ReinitRouteData()
{
    CTMateDoc& doc = *m_pDoc;
    const std::string root = doc.GetStorageLocation();
    WaitCursor::Begin();
    // Without the defaults Load would keep the loaded FileVersion and read nothing.
    doc.m_config.SetFolder(root);
    doc.m_config.SetDefaults();
    doc.m_config.Load();
    doc.m_routes.SetFolder(root);
    doc.m_routes.Load();
    doc.m_currentRoute.SetRouteNumber(static_cast<std::uint32_t>(-1));
    doc.m_currentRoute.SetFolder(root);
    doc.m_nPrevStop = -1;
    doc.m_dCurrentInvoice = -1.0;
    doc.m_nCurrentStop = -1;
    doc.m_nCurrentRoute = -1;
    for (const char* folder : kDataSubfolders)
        DeviceFile::CreateFolder(DataFolderOf(root) + folder);
    SplitMasterFilesPerRoute(&doc.m_routes);
    // The customer-keyed lists and the contract catalogue read their files
    // again at their next load.
    doc.m_inventoryChanges.ResetLoadedKey();
    doc.m_contractProducts.ResetLoadedKey();
    WaitCursor::End();
}

void CMainFrame::SplitMasterFilesPerRoute(const CRouteHeaderMgr* routes)
{
    const std::string root = m_pDoc->GetStorageLocation();
    const std::string dataFolder = DataFolderOf(root);
    // AdjReason.xml arrives with every download and the split removes it:
    // without it the master files were split already.
    if (!DeviceFile::Exists(dataFolder + "AdjReason.xml") || !routes)
        return;
    WaitCursor::Begin();
    const std::vector<double> ids = RouteIds(*routes);
    for (const char* name : kMasterFiles)
        DistributeFileByKeys(dataFolder + name, ids);
    for (const char* prefix : kCustomerMasterPrefixes)
        SplitXmlFilesByKeys(dataFolder + prefix, ids, root);
    WaitCursor::End();
}
