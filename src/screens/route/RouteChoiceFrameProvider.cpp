/*
 * Answers the frame's questions about the chosen route by way of the route selection screen's
 * static checks, the route choice helpers and the frame itself. It holds only references to the
 * document and the frame, so both must outlive it.
 */
#include "screens/route/RouteChoiceFrameProvider.h"

#include "app/dialogs/DialogInfo.h"
#include "app/document/ScreenIds.h"
#include "app/document/TMateDoc.h"
#include "app/frame/MainFrame.h"
#include "app/frame/StepWriteWatch.h"
#include "screens/route/RouteChoice.h"
#include "screens/route/RouteSelectView.h"
#include "screens/route/SafetyRemarksDlg.h"

bool CRouteChoiceFrameProvider::AskSafetyCheck()
{
    QWidget* parent = m_frame.GetActiveView() ? m_frame.GetActiveView() : &m_frame;
    return CRouteSelectView::AskSafetyCheck(m_doc, parent);
}

bool CRouteChoiceFrameProvider::IsSelectedRouteNew()
{
    // On the stop actions screen the answer is no, and the current route is left as loaded.
    if (m_frame.m_nCurrentScreen == screen::kStopActions)
        return false;
    const CRouteHeader* entry = m_doc.m_routes.GetAt(m_doc.m_nCurrentRoute);
    if (!entry)
        return false;
    route_choice::MakeCurrentRoute(m_doc, *entry);
    // New means that the list entry's start time is empty or "00:00".
    return !CRouteSelectView::TestRouteState(m_doc, true);
}

void CRouteChoiceFrameProvider::EditSafetyRemarks()
{
    CRouteHeader* entry = route_choice::ChosenRouteEntry(m_doc);
    if (!entry)
        return;
    route_choice::MakeCurrentRoute(m_doc, *entry);
    m_doc.m_safetyChecks.SetRoot(m_doc.GetStorageLocation());
    m_doc.m_safetyChecks.Load(m_doc.m_currentRoute.GetRouteIDText());
    CSafetyRemarksDlg dialog(&m_frame, m_doc);
    if (dialog.DoModal() != IDOK)
        return;
    CCurrentRoute& route = m_doc.m_currentRoute;
    const std::string stored = route.GetRouteSafetyRemarks();
    route.SetRouteSafetyRemarks(dialog.GetRemarks());
    const StepWriteWatch watch;
    if (!route.SaveRoute() && watch.Failed()) {
        // The remarks on file stay the route's.
        route.SetRouteSafetyRemarks(stored);
        watch.Tell(&m_frame, m_doc.m_language, false);
        return;
    }
    // The list entry changes only after the write check, so a failed write leaves the old remarks
    // here too.
    entry->SetSafetyRemarks(dialog.GetRemarks());
}

void CRouteChoiceFrameProvider::MoveSelectedStop(bool up)
{
    m_frame.MoveSelectedStop(up);
}
