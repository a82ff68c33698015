// The main frame's part in choosing a route: the safety question, whether
// the chosen route is still to be started, and the safety remarks.
#include "app/DialogInfo.h"
#include "app/MainFrame.h"
#include "app/ScreenIds.h"
#include "app/TMateDoc.h"
#include "screens/route/RouteChoice.h"
#include "screens/route/RouteSelectView.h"
#include "screens/route/SafetyRemarksDlg.h"

bool CMainFrame::AskSafetyCheck()
{
    // The active view is the owner of the question; the frame stands in while there is no view.
    return CRouteSelectView::AskSafetyCheck(*m_pDoc, GetActiveView() ? GetActiveView() : this);
}

bool CMainFrame::IsSelectedRouteNew()
{
    if (m_nCurrentScreen == screen::kStopActions)
        return false;
    const CRouteHeader* entry = m_pDoc->m_routes.GetAt(m_pDoc->m_nCurrentRoute);
    if (!entry)
        return false;
    // Asking has a side effect: the selected route becomes the document's current one, which the
    // state test then reads from the document.
    route_choice::MakeCurrentRoute(*m_pDoc, *entry);
    return !CRouteSelectView::TestRouteState(*m_pDoc, true);
}

void CMainFrame::EditSafetyRemarks()
{
    CRouteHeader* entry = route_choice::ChosenRouteEntry(*m_pDoc);
    if (!entry)
        return;
    // The route must be current before the checks are loaded, because its id is what they are
    // loaded by. This remains in effect when the dialog is cancelled.
    route_choice::MakeCurrentRoute(*m_pDoc, *entry);
    m_pDoc->m_safetyChecks.SetRoot(m_pDoc->GetStorageLocation());
    m_pDoc->m_safetyChecks.Load(m_pDoc->m_currentRoute.GetRouteIDText());
    CSafetyRemarksDlg dialog(this, *m_pDoc);
    if (dialog.DoModal() != IDOK)
        return;
    m_pDoc->m_currentRoute.SetRouteSafetyRemarks(dialog.GetRemarks());
    // The list entry gets the remarks as well as the current route, so both agree.
    entry->SetSafetyRemarks(dialog.GetRemarks());
    m_pDoc->m_currentRoute.SaveRoute();
}
