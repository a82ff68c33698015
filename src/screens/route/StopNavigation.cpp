/*
 * Hands one stop to the navigation program and follows it on a timer until an outcome ends the
 * supervision. StartForStop leads to NavigateToStop, which writes the request, starts the program
 * if needed and starts the timer; OnTick then turns each supervisor outcome into a message.
 * FinishNavigation is the common end: it drops the wait cursor, stops the timer and lets the
 * export check run again. The link and its supervisor are made together on the first hand-off and
 * stay until Release, so later hand-offs reuse both.
 */
#include "screens/route/StopNavigation.h"

#include "app/controls/WaitCursor.h"
#include "app/dialogs/DialogSeam.h"
#include "app/dialogs/TimedMessageDlg.h"
#include "app/document/TMateDoc.h"
#include "foundation/DataFolder.h"
#include "navigation/NavStartSupervisor.h"
#include "navigation/NavigationFiles.h"
#include "navigation/NavigationRemote.h"
#include "navigation/NavigationWait.h"
#include "route/Stop.h"

#include <QWidget>

namespace {

// Works on its own copy, so the caller's text stays as it was.
std::string ReplaceAll(std::string text, char from, char to)
{
    for (char& c : text)
        if (c == from)
            c = to;
    return text;
}

}  // namespace

CStopNavigation::CStopNavigation(CTMateDoc& doc, QWidget* view, QTimer* exportTimer)
    : QObject(view), m_pDoc(&doc), m_pLanguage(&doc.m_language), m_pView(view), m_pExportTimer(exportTimer),
      m_owner(view)
{
    // A child of the screen, as its timers are: a screen the driver leaves
    // stops them all before the next one is set up.
    m_timer.setParent(this);
    m_timer.setInterval(kTickMs);
    connect(&m_timer, &QTimer::timeout, this, &CStopNavigation::OnTick);
}

// Gives back the wait cursor level if the screen goes away in the middle of a hand-off.
CStopNavigation::~CStopNavigation()
{
    Release();
}

std::string CStopNavigation::Translate(const std::string& key) const
{
    return m_pLanguage->Translate(key);
}

std::string CStopNavigation::DataRoot() const
{
    return PrefixBackslash(m_pDoc->GetStorageLocation());
}

// Zero until a first hand-off has made the supervisor, and again after Release.
int CStopNavigation::UnansweredTicks() const
{
    return m_pSupervisor ? m_pSupervisor->UnansweredTicks() : 0;
}

std::string CStopNavigation::AddressText(const CStop& stop)
{
    return stop.GetCountryCode() + "," + stop.GetZip() + "," + stop.GetCity() + "," + stop.GetStreetName() + "," +
           stop.GetHouseNumber();
}

std::string CStopNavigation::DestinationCaption(const CStop& stop)
{
    return stop.GetCountryCode() + ", " + stop.GetZip() + ", " + stop.GetCity() + "," + "\n" +
           stop.GetStreetName() + "," + stop.GetHouseNumber();
}

void CStopNavigation::StartForStop(const CStop& stop)
{
    if (m_pDoc->m_bUseNavigation)
        NavigateToStop(stop);
}

void CStopNavigation::Release()
{
    // The timer stops first so that no tick meets a half-released state. The supervisor was built
    // on the link, so it goes before the link does.
    m_timer.stop();
    m_pSupervisor.reset();
    m_pLink.reset();
    SetBusy(false);
}

void CStopNavigation::SetBusy(bool busy)
{
    // One level of the wait cursor for the whole hand-off, however it ends.
    if (busy == m_bBusy)
        return;
    m_bBusy = busy;
    if (busy)
        WaitCursor::Begin();
    else
        WaitCursor::End();
}

void CStopNavigation::NavigateToStop(const CStop& stop)
{
    // A second hand-off may come while the first is still supervised: its ticks stop here, before
    // the new request is written.
    m_timer.stop();
    // The export check rests during the hand-off; FinishNavigation starts it again.
    if (m_pExportTimer)
        m_pExportTimer->stop();
    SetBusy(true);
    const std::string caption = DestinationCaption(stop);
    if (m_pLink) {
        m_pLink->SetCaption(caption);
        m_pLink->ShowWaitNotice();
    } else {
        m_pLink = std::make_unique<CNavigationRemote>(&m_owner, m_pLanguage, false, caption);
        m_pSupervisor = std::make_unique<CNavStartSupervisor>(*m_pLink, DataRoot(), m_pDoc->m_bIsDemoVersion);
    }
    m_pSupervisor->Begin();
    const std::string localPath = NavLocalPath(stop.GetFolder(), "setting.in");
    // The request goes to the stop's own folder and to the exchange path. The address text goes
    // along with the position, which may be empty.
    if (!m_pLink->RequestStartNavigation(stop.GetGPSWidth(), stop.GetGPSLength(), AddressText(stop),
                                         stop.GetCustomerName(), localPath, NavExchangePath("setting.in"))) {
        DialogSeam::MessageBox(m_pView, Translate("msg1File") + localPath + Translate("msg2File"),
                               Translate("lblNavigationErr"), MessageIcon::None, "msg1File");
        m_timer.stop();
        SetBusy(false);
        return;
    }
    // With no program started by us, the state is not posted at all and the program is started at
    // once. With one started, a failed post leads to a new start.
    if (m_pDoc->m_nNavigatorStarted == 0 || !m_pLink->PostCurrentState())
        StartNavigatorProgram();
    if (m_pDoc->m_bIsDemoVersion)
        NavSleep(kDemoWaitMs);
    m_timer.start(kTickMs);
}

void CStopNavigation::OnTick()
{
    // A tick that comes in while an earlier one is still being handled is dropped, so one outcome
    // cannot be reported twice.
    if (!m_pSupervisor || m_bInTick)
        return;
    m_bInTick = true;
    const CNavStartSupervisor::Step step = m_pSupervisor->Tick(m_pDoc->m_nNavigatorStarted);
    using Outcome = CNavStartSupervisor::Outcome;
    const std::string error = Translate("lblNavigationErr");
    switch (step.outcome) {
    case Outcome::Waiting:
        break;
    case Outcome::ProgramGone:
        FinishNavigation(error, Translate("msgNavStoped"));
        break;
    case Outcome::NotStartable:
        FinishNavigation(error, Translate("msgNavigationNotStart"));
        break;
    case Outcome::TimedOut:
        FinishNavigation(error, Translate("msgErrorNavTo") + "\n" + Translate("msgErrorTimeOutNavTo") + "\n" +
                                    Translate("msgTryAgain"));
        break;
    case Outcome::StartFailed:
        // The description separates its parts with semicolons: "a;b" is shown as two lines.
        FinishNavigation(error, Translate("msgErrorNavTo") + "\n" + ReplaceAll(step.description, ';', '\n'));
        break;
    case Outcome::StartRefused:
        FinishNavigation(error, Translate("msgErrorNavTo") + "\n" + step.description);
        break;
    case Outcome::Arrived:
        FinishNavigation(Translate("lblUseGPS"), Translate("msgDestinationArrived"));
        break;
    case Outcome::DemoEnded:
        // An empty title makes FinishNavigation skip the notice, so the demo ends silently.
        FinishNavigation("", "");
        break;
    }
    m_bInTick = false;
}

bool CStopNavigation::StartNavigatorProgram()
{
    // The result is kept in the document, where OnTick and the next hand-off read it; 0 means not
    // started.
    m_pDoc->m_nNavigatorStarted = m_pLink->StartNavigator();
    if (m_pDoc->m_nNavigatorStarted != 0)
        return true;
    FinishNavigation(Translate("lblNavigationErr"), Translate("msgNavigationNotStart"));
    return false;
}

void CStopNavigation::FinishNavigation(const std::string& title, const std::string& message)
{
    // The hand-off's cursor level ends before the notice, which takes and returns a level of its
    // own.
    SetBusy(false);
    m_timer.stop();
    if (!title.empty())
        ShowNotice(title, message);
    // Restarted only when a sync is already due or a sync timer is set: with no sync due and a
    // timer of 0 the check stays off.
    if (m_pExportTimer && (m_pDoc->m_bSyncDue || m_pDoc->m_config.GetSyncTimer() > 0))
        m_pExportTimer->start(kExportCheckMs);
}

void CStopNavigation::ShowNotice(const std::string& title, const std::string& message)
{
    WaitCursor::Begin();
    CTimedMessageDlg notice(m_pView);
    notice.SetTimeout(kNoticeMs);
    notice.SetTexts(title, message);
    notice.DoModal();
    WaitCursor::End();
}
