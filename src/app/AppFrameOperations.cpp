#include "app/AppFrameOperations.h"

#include "app/DialogInfo.h"
#include "app/MainFrame.h"
#include "app/PasswordDlg.h"
#include "app/TMateApp.h"

bool CAppFrameOperations::AskSettingsPassword()
{
    if (!m_app.GetDoc())
        return false;
    CPasswordDlg dialog(m_app.GetMainWnd(), *m_app.GetDoc());
    return dialog.DoModal() == IDOK;
}

void CAppFrameOperations::ShowAbout()
{
    m_app.OnAppAbout();
}

bool CAppFrameOperations::AskSafetyCheck()
{
    return m_app.GetMainWnd() && m_app.GetMainWnd()->AskSafetyCheck();
}

bool CAppFrameOperations::IsSelectedRouteNew()
{
    return m_app.GetMainWnd() && m_app.GetMainWnd()->IsSelectedRouteNew();
}

void CAppFrameOperations::EditSafetyRemarks()
{
    if (m_app.GetMainWnd())
        m_app.GetMainWnd()->EditSafetyRemarks();
}

// ---- Data exchange ---------------------------------------------------------

bool CAppFrameOperations::OnDataExchange()
{
    CMainFrame* frame = m_app.GetMainWnd();
    return frame ? frame->OnDataExchange(m_app.GetDoc(), true, true, true) : false;
}

void CAppFrameOperations::ReinitRouteData()
{
    if (CMainFrame* frame = m_app.GetMainWnd())
        frame->ReinitRouteData();
}
