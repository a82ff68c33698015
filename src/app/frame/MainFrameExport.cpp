// The background export and the ticker, as the main frame starts and
// watches them. The threads themselves are CBackgroundExport's.
#include "app/controls/WaitCursor.h"
#include "app/dialogs/TimedMessageDlg.h"
#include "app/document/TMateDoc.h"
#include "app/frame/BackgroundExport.h"
#include "app/frame/MainFrame.h"
#include "app/frame/StepWriteWatch.h"
#include "foundation/FileSets.h"
#include "sync/WebServiceClient.h"

namespace {
constexpr int kExportPopupMs = 5000;
}

CBackgroundExport& CMainFrame::BackgroundExport()
{
    if (!backgroundExport_)
        backgroundExport_ = std::make_unique<CBackgroundExport>(*m_pDoc);
    return *backgroundExport_;
}

int CMainFrame::StartExportDueThread(CTMateDoc& doc)
{
    SyncTicker& ticker = BackgroundExport().Ticker();
    if (ticker.WasStarted())
        return 0;
    // Read here, on the UI thread: a later Config.xml does not start it again.
    return ticker.Start(doc.m_config.GetSyncTimer()) ? 0 : 3;
}

int CMainFrame::ExportIfDueOrForced(CTMateDoc& doc, bool force)
{
    if (!doc.m_bSyncDue && !force)
        return 0;
    doc.m_bSyncDue = false;
    CMainFrame* frame = GetMainFrame();
    return (frame ? frame : this)->StartDataExport(doc);
}

int CMainFrame::StartDataExport(CTMateDoc& doc)
{
    if (!FilesExist(doc.GetStorageLocation() + "\\KELXmlV2\\Export\\", ""))
        return 0;
    CBackgroundExport& background = BackgroundExport();
    // An upload that still runs keeps the files it took; a second one
    // beside it would send them again.
    if (background.Worker().IsRunning())
        return -1;
    QWidget* view = GetActiveView();
    const bool watched = doc.m_bShowMsgAutomSync;
    const std::string title = doc.m_language.Translate("msgIntExport");
    if (watched)
        ShowTimedMessage(view, title, doc.m_language.Translate("msgAutomDataExport"));
    doc.m_hExportOwner = view;
    doc.m_nExportResult = -1;
    const bool started = background.StartUpload();
    if (watched)
        ShowTimedMessage(view, title, doc.m_language.Translate("msgAutomDataExport"));
    if (!started)
        return -1;
    // Unwatched, the thread's result lands in the document's export result
    // later; reading it here would give whatever the thread had reached.
    if (!watched)
        return -1;

    WaitCursor::Begin();
    if (!background.Worker().WaitFor(background.WatchTime())) {
        // The transfer is told to stop; the thread ends by itself and leaves
        // what it did not send in Export.
        background.Worker().Abort();
        background.Worker().Join();
        doc.m_nExportResult = kSyncConnectionFailed;
        ShowTimedMessage(view, title, doc.m_language.Translate("msgExportErrorTimeOut"));
        WaitCursor::End();
        return kSyncConnectionFailed;
    }
    background.Worker().Join();
    const int result = doc.m_nExportResult;
    if (result > 0)
        ShowTimedMessage(view, title, doc.m_language.Translate("msgExportError"));
    WaitCursor::End();
    // Why: nothing was sent because it could not have been filed, or what
    // the service took could not be filed (the next upload files it).
    if (const auto filing = background.TakeFilingFailure())
        ShowWriteFailure(view, doc.m_language, filing->failure, filing->acknowledged);
    return result;
}

void CMainFrame::ShowTimedMessage(QWidget* parent, const std::string& title, const std::string& message)
{
    WaitCursor::Begin();
    CTimedMessageDlg popup(parent);
    popup.SetTimeout(kExportPopupMs);
    popup.SetTexts(title, message);
    popup.DoModal();
    WaitCursor::End();
}
