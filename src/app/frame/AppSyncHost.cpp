/*
 * Gives the data exchange its way to the user and the settings: texts from the document's language
 * table, messages, questions and the record of the last replication. Calls may come from the
 * user-interface thread or another one, so each dialog method checks the thread first. Depending
 * on the method, a call from elsewhere drops the parent widget, is queued or is declined. Failures
 * met on the way are remembered in members besides being shown or logged.
 */
#include "app/frame/AppSyncHost.h"

#include "app/dialogs/DialogSeam.h"
#include "app/dialogs/MessageDlg.h"
#include "app/dialogs/TimedMessageDlg.h"
#include "app/document/SettlementTexts.h"
#include "app/document/TMateDoc.h"
#include "app/frame/StepWriteWatch.h"
#include "foundation/Log.h"
#include "foundation/Settings.h"
#include "platform/DeviceFile.h"

#include <QCoreApplication>
#include <QThread>

namespace {

// The application object lives in the user-interface thread, so its thread is the one to compare
// with. Without an application the answer is false.
bool OnUiThread()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

void ShowTimed(QWidget* parent, const std::string& title, const std::string& text)
{
    CTimedMessageDlg popup(parent);
    popup.SetTexts(title, text);
    popup.DoModal();
}

}  // namespace

CAppSyncHost::CAppSyncHost(CTMateDoc& doc, QWidget* parent) : m_doc(doc), m_parent(parent) {}

std::string CAppSyncHost::Translate(const std::string& key)
{
    return m_doc.m_language.Translate(key);
}

std::string CAppSyncHost::TranslateDefault(const std::string& text)
{
    return m_doc.m_language.TranslateDefaultEx(text, false);
}

void CAppSyncHost::ShowError(const std::string& text, const std::string& title)
{
    // Widgets belong to the user-interface thread, so the parent is handed over only there.
    DialogSeam::MessageBox(OnUiThread() ? m_parent.data() : nullptr, text, title, MessageIcon::Error);
}

void CAppSyncHost::ShowStatus(const std::string& text, const std::string& title)
{
    // On the user-interface thread the popup runs at once and the caller waits until it closes.
    if (OnUiThread()) {
        ShowTimed(m_parent.data(), title, text);
        return;
    }
    // From another thread the popup is queued to the application's thread and the caller continues
    // at once. The lambda copies both strings because it runs after this call may have returned;
    // without an application the status is dropped.
    if (QCoreApplication* app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, [title, text] { ShowTimed(nullptr, title, text); }, Qt::QueuedConnection);
}

void CAppSyncHost::ShowMessage(const std::string& text, const std::string& caption)
{
    DialogSeam::MessageBox(OnUiThread() ? m_parent.data() : nullptr, text, caption);
}

void CAppSyncHost::ShowDownloadNotSaved(const FileResult& failure, DownloadKept kept)
{
    struct Outcome {
        const char* key;
        const char* english;
    };
    // Starts with the worst outcome, a route that is lost; only the two kept states replace it, so
    // any other value tells the user that the route must be sent again.
    Outcome outcome{"msgRouteNotSaved",
                    "The route that was received could not be saved. The laundry has to send the route again."};
    if (kept == DownloadKept::OnDevice)
        outcome = {"msgRouteKeptOnDevice",
                   "The route that was received could not be saved. It is kept on the device and saved at the "
                   "next data exchange or start of the program, once there is room."};
    else if (kept == DownloadKept::InMemory)
        outcome = {"msgRouteKeptInMemory",
                   "The route that was received could not be saved. It is kept only while the program runs: "
                   "please free space or check the storage card, then run the data exchange again. If the program "
                   "ends before, the laundry has to send the route again."};
    const CLanguageMgr& language = m_doc.m_language;
    // Set before the box opens, so the flag already holds while the message is on screen.
    m_toldDownloadNotSaved = true;
    // The reason for the failed write comes first, then what happens to the route, in English when
    // the language table lacks the key.
    DialogSeam::MessageBox(OnUiThread() ? m_parent.data() : nullptr,
                           WriteFailureReason(language, failure) + TranslateOr(language, outcome.key, outcome.english),
                           Translate("msgIntImport"), MessageIcon::Error, outcome.key);
}

void CAppSyncHost::RecordReplication()
{
    // WriteProperties receives the whole set, not just the new time, so the other fields are
    // filled from the document. A setting added to Properties has to be copied here as well.
    Properties values;
    values.storageLocation = m_doc.GetStorageLocation();
    values.language = m_doc.m_strLanguage;
    values.plantCode = m_doc.m_strPlantCode;
    values.pdaCode = m_doc.m_strPDACode;
    values.hostIP = m_doc.m_strHostIP;
    values.port = m_doc.m_nPort;
    values.customPath = m_doc.m_strCustomPath;
    values.keyActive = m_doc.m_bKeyActive;
    values.lastDateReplication = GetNowText();
    values.automaticDeparture = m_doc.m_bAutoDeparture;
    values.useNavigation = m_doc.m_bUseNavigation;
    values.demoVersion = m_doc.m_bIsDemoVersion;
    values.showMsgAutomSync = m_doc.m_bShowMsgAutomSync;
    values.enableDebugMode = m_doc.GetEnableDebugMode() != 0;
    if (WriteProperties(values))
        return;
    WriteLog(m_doc.GetStorageLocation(), "The time of the replication could not be written to the settings", true);
    // Only the first failure is kept; later ones are logged but do not replace it.
    if (m_replicationFailure.ok) {
        // If the failure names no file, the settings path is filled in so that it can still be
        // reported with one.
        m_replicationFailure = DeviceFile::LastFailureOr("the settings");
        if (m_replicationFailure.file.empty())
            m_replicationFailure.file = GetPropertiesPath();
    }
}

bool CAppSyncHost::Ask(const std::string& text, const std::string& title, const std::string& okCaption,
                       const std::string& cancelCaption, int layout)
{
    // The dialog needs the user-interface thread; from any other the answer is no, the same as a
    // cancel, without asking.
    if (!OnUiThread())
        return false;
    CMessageDlg dialog(m_parent.data(), layout);
    dialog.SetTexts(text, title, okCaption, cancelCaption);
    // Only a result of 1 counts as consent; every other way of closing the dialog gives false.
    return dialog.DoModal() == 1;
}
