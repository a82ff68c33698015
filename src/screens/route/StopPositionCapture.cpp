/*
 * Asks the driver whether to store the current position, fetches it through the navigation link
 * and writes it to the stop. StoreGps puts the question and passes the request paths to
 * CapturePosition, which runs one capture and turns its outcome into a message or, with a
 * position, into ShowAndStorePosition. That method changes the stop, saves it and only then
 * records the transaction, so a failed save can still be undone. The boolean result is handed back
 * up through all three.
 */
#include "screens/route/StopPositionCapture.h"

#include "app/controls/WaitCursor.h"
#include "app/dialogs/DialogSeam.h"
#include "app/dialogs/MessageDlg.h"
#include "app/dialogs/TimedMessageDlg.h"
#include "app/document/TMateDoc.h"
#include "app/frame/MainFrame.h"
#include "app/frame/StepWriteWatch.h"
#include "foundation/DataFolder.h"
#include "foundation/Log.h"
#include "foundation/TextConvert.h"
#include "navigation/NavCoordinates.h"
#include "navigation/NavigationFiles.h"
#include "navigation/NavigationRemote.h"
#include "navigation/PositionCapture.h"
#include "platform/Clock.h"
#include "platform/DeviceFile.h"
#include "route/Stop.h"

#include <QWidget>

namespace {

constexpr int kQuestionLayout = 3;

// Holds one wait cursor level for a block, so each early return in CapturePosition gives it back.
class WaitScope {
public:
    WaitScope() { WaitCursor::Begin(); }
    ~WaitScope() { WaitCursor::End(); }
    WaitScope(const WaitScope&) = delete;
    WaitScope& operator=(const WaitScope&) = delete;
};

}  // namespace

CStopPositionCapture::CStopPositionCapture(CTMateDoc& doc, CMainFrame& frame, QWidget* screen)
    : QObject(screen),
      m_pDoc(&doc),
      m_pFrame(&frame),
      m_pLanguage(&doc.m_language),
      m_pScreen(screen),
      m_owner(screen)
{
}

// Looks only among the screen's direct children and finds the capture by its type. A new one gets
// the screen as parent, so Qt deletes it with the screen and the caller must not.
CStopPositionCapture& CStopPositionCapture::ForScreen(CTMateDoc& doc, CMainFrame& frame, QWidget* screen)
{
    if (auto* capture = screen->findChild<CStopPositionCapture*>(QString(), Qt::FindDirectChildrenOnly))
        return *capture;
    return *new CStopPositionCapture(doc, frame, screen);
}

// Defined here because the header only forward-declares CNavigationRemote, and the unique_ptr
// needs the full type to delete it.
CStopPositionCapture::~CStopPositionCapture() = default;

std::string CStopPositionCapture::Translate(const std::string& key) const
{
    return m_pLanguage->Translate(key);
}

bool CStopPositionCapture::StoreGps(CStop& stop)
{
    const std::string exchangeRequest = NavExchangePath("gps.in");
    // A request left from an earlier capture is removed before the question, so it is gone even if
    // the driver then cancels.
    if (DeviceFile::Exists(exchangeRequest))
        DeviceFile::Remove(exchangeRequest);
    // The position counts as known only with both values; with one of them empty the driver is
    // asked to store, not to update.
    const bool known = !stop.GetGPSWidth().empty() && !stop.GetGPSLength().empty();
    const std::string question = Translate(known ? "msgUpdateGPS" : "msgStoreGPS") + " " + stop.GetCustomerName() +
                                 "\r\n" + Translate("msgAdditionGPS");
    CMessageDlg dialog(m_pScreen, kQuestionLayout);
    dialog.SetTexts(question, Translate("lblConfirmOK"), Translate("lblYes"), Translate("btnCancel"));
    if (dialog.DoModal() != 1)
        return false;
    return CapturePosition(stop, NavLocalPath(stop.GetFolder(), "gps.in"), exchangeRequest);
}

bool CStopPositionCapture::CapturePosition(CStop& stop, const std::string& localPath, const std::string& remotePath)
{
    WaitScope wait;
    if (m_pLink)
        m_pLink->ShowWaitNotice();
    else
        m_pLink = std::make_unique<CNavigationRemote>(&m_owner, m_pLanguage, true, "");
    // The driver sees the notice twice in a row: time for the navigation
    // program to come up.
    ShowGpsNotice(Translate("lblUseGPS"), Translate("msgGetPosition"));

    CPositionCapture capture(*m_pLink, &m_owner, m_pLanguage, stop.GetFolder(), m_pDoc->m_bIsDemoVersion);
    const CPositionCapture::Result result = capture.Run(localPath, remotePath, m_pDoc->m_nNavigatorStarted);
    bool lifted = false;
    switch (result.outcome) {
    case CPositionCapture::Outcome::RequestNotSent:
        ShowError(Translate("msg1File") + localPath + Translate("msg2File"), "msg1File");
        return false;
    case CPositionCapture::Outcome::NotStartable:
        ShowError(Translate("msgNavigationNotStart"), "msgNavigationNotStart");
        // The link is dropped here, so the next capture makes a new one. The other outcomes keep
        // it for reuse.
        m_pLink.reset();
        return false;
    case CPositionCapture::Outcome::NoAnswer:
        ShowError(Translate("msgErrorTimeOutNavTo") + "\n" + Translate("msgTryAgain"), "msgErrorTimeOutNavTo");
        // Without an answer the obligation stays, as lifted is still false.
        break;
    case CPositionCapture::Outcome::ErrorAnswer:
        ShowError(Translate("msgErrGPS") + "\nGPSResult=" + FormatDecimal(result.answer->m_nGPSResult, 0) +
                      "\nGPSResultDesc=" + result.answer->m_strGPSResultDesc,
                  "msgErrGPS");
        // An error answer lifts the obligation although no position was stored, so the driver is
        // not held up at this stop.
        lifted = true;
        break;
    case CPositionCapture::Outcome::Position:
        lifted = ShowAndStorePosition(stop, *result.answer);
        break;
    }
    // The driver's own window once more in front of the navigation program.
    if (capture.StartedHere() && !m_pDoc->m_bIsDemoVersion)
        m_pLink->BringProgramToFront();
    return lifted;
}

void CStopPositionCapture::ShowGpsNotice(const std::string& title, const std::string& message)
{
    WaitScope wait;
    // Has no parent window and sets no timeout of its own.
    CTimedMessageDlg notice(nullptr);
    notice.SetTexts(title, message);
    notice.DoModal();
}

bool CStopPositionCapture::ShowAndStorePosition(CStop& stop, const CNavGpsResult& answer)
{
    // The coordinates are formatted for the message only; the stop gets the answer's strings
    // unchanged.
    const std::string text = Translate("msgGPSLocation") + "\n" + stop.GetCustomerName() + "\n" +
                             Translate("lblLatitude") + " " + FormatCoordinate(answer.m_strLatitude) + "\n" +
                             Translate("lblLongitude") + " " + FormatCoordinate(answer.m_strLongitude);
    DialogSeam::MessageBox(m_pScreen, text, Translate("lblGPS"), MessageIcon::None, "msgGPSLocation");

    // The old values are kept for the way back if the route's stop file cannot be written.
    const std::string width = stop.GetGPSWidth();
    const std::string length = stop.GetGPSLength();
    const int status = stop.GetStatus();
    stop.SetGPSWidth(answer.m_strLatitude);
    stop.SetGPSLength(answer.m_strLongitude);
    // Only a stop with status 0 moves to 3; a stop with another status, say 5, keeps it.
    if (stop.GetStatus() == 0)
        stop.SetStatus(3);
    const std::string routeId = m_pDoc->m_currentRoute.GetRouteIDText();
    // Made before the first write, then asked after SaveStops and again after the transaction.
    const StepWriteWatch watch;
    stop.SaveStopData(stop.GetStopID(), routeId);
    // The route's stop file holds the position: without it nothing is
    // stored, and the stop keeps what its file says.
    if (!m_pDoc->m_currentRoute.SaveStops() && watch.Failed()) {
        stop.SetGPSWidth(width);
        stop.SetGPSLength(length);
        stop.SetStatus(status);
        watch.Tell(m_pScreen, *m_pLanguage, false);
        return false;
    }
    RecordTransaction(stop, answer);
    // A failure at this point does not take the position back: the driver is told, and the result
    // is still true.
    if (watch.Failed()) {
        // The record not on file is not kept in memory either: storing the
        // position again records it.
        m_pDoc->m_stopTrans.ResetLoadedKey();
        watch.Tell(m_pScreen, *m_pLanguage, true);
    }
    if (m_pScreen)
        m_pScreen->update();
    return true;
}

// The time is the device's, on the 24-hour clock, such as "14:05". Longitude goes before latitude
// here, the reverse of the order in which the stop's values are set; both are strings, so a swap
// would compile unnoticed.
void CStopPositionCapture::RecordTransaction(const CStop& stop, const CNavGpsResult& answer)
{
    const std::string time = Clock::Now().time().toString(QStringLiteral("HH:mm")).toStdString();
    m_pFrame->AddGpsTransaction("12", m_pDoc->m_currentRoute.GetRouteIDText(), stop.GetStopID(), time,
                                answer.m_strLongitude, answer.m_strLatitude);
}

void CStopPositionCapture::ShowError(const std::string& text, const std::string& key)
{
    DialogSeam::MessageBox(m_pScreen, text, Translate("lblNavigationErr"), MessageIcon::None, key);
}
