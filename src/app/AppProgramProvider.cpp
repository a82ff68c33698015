/*
 * Serves the program-wide requests through the application object: a modal password question, the
 * About box and the stop request to the navigation program.
 */
#include "app/AppProgramProvider.h"

#include "app/TMateApp.h"
#include "app/dialogs/DialogInfo.h"
#include "app/dialogs/PasswordDlg.h"
#include "app/frame/MainFrame.h"
#include "navigation/NavigationRemote.h"

bool CAppProgramProvider::AskSettingsPassword()
{
    // Checked before the dialog is built, because its constructor needs a document to refer to;
    // without one the password counts as not given.
    if (!m_app.GetDoc())
        return false;
    CPasswordDlg dialog(m_app.GetMainWnd(), *m_app.GetDoc());
    return dialog.DoModal() == IDOK;
}

void CAppProgramProvider::ShowAbout()
{
    m_app.OnAppAbout();
}

void CAppProgramProvider::RequestEndNavigator(const std::string& localRequest, const std::string& remoteRequest)
{
    // The object made at exit has no window: nothing is cleared or raised.
    CNavigationRemote navigation;
    navigation.RequestEndNavigator(localRequest, remoteRequest);
}
