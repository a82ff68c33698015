/*
 * Carries out the navigation link's requests on the user interface, using a screen widget that it
 * points to but does not own.
 */
#include "app/frame/AppNavigationOwner.h"

#include "app/controls/WaitCursor.h"
#include "app/dialogs/TimedMessageDlg.h"

#include <QWidget>

void CAppNavigationOwner::BringToFront()
{
    if (!m_screen)
        return;
    // window() is the top-level ancestor, so the whole window comes forward even when the screen
    // is a child.
    QWidget* window = m_screen->window();
    window->show();
    window->raise();
    window->activateWindow();
}

void CAppNavigationOwner::ShowWaitNotice(const std::string& title, const std::string& text)
{
    CTimedMessageDlg notice(m_screen);
    notice.SetTexts(title, text);
    notice.DoModal();
}

void CAppNavigationOwner::SetBusy(bool busy)
{
    // Each true must be matched by a false, as Begin and End are separate calls.
    if (busy)
        WaitCursor::Begin();
    else
        WaitCursor::End();
}
