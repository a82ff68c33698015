/*
 * Carries out requests made through the FrameOperations interface on the running program's main
 * frame. The object holds only a reference to the application, which must outlive it; window and
 * document are looked up at call time, as either may be missing. Without a frame, actions do
 * nothing and questions get a refusing answer, in part taken from the base class defaults. The
 * password dialog, the About box and the navigation stop request do not go through a member of the
 * frame.
 */
#include "app/AppFrameOperations.h"

#include "app/DialogInfo.h"
#include "app/MainFrame.h"
#include "app/PasswordDlg.h"
#include "app/TMateApp.h"
#include "navigation/NavigationRemote.h"

bool CAppFrameOperations::AskSettingsPassword()
{
    // The dialog takes the document by reference, so a missing document must end here; the caller
    // sees the same false as after a cancelled dialog.
    if (!m_app.GetDoc())
        return false;
    CPasswordDlg dialog(m_app.GetMainWnd(), *m_app.GetDoc());
    return dialog.DoModal() == IDOK;
}

void CAppFrameOperations::ShowAbout()
{
    m_app.OnAppAbout();
}

// Looked up again on each call instead of kept, so callers must test the result for null before
// using it.
CMainFrame* CAppFrameOperations::Frame() const
{
    return m_app.GetMainWnd();
}

void CAppFrameOperations::WriteLocationScanTransaction(const std::string& location, const std::string& scanTime,
                                                       const std::string& scanFlag)
{
    if (CMainFrame* frame = Frame())
        frame->WriteLocationScanTransaction(location, scanTime, scanFlag);
}

void CAppFrameOperations::MoveSelectedStop(bool up)
{
    if (CMainFrame* frame = Frame())
        frame->MoveSelectedStop(up);
}

int CAppFrameOperations::ChooseDeliveryScreen()
{
    CMainFrame* frame = Frame();
    // Without a frame the base class answers 32918, the department selection, so that number is
    // kept in one place.
    return frame ? frame->ChooseDeliveryScreen() : FrameOperations::ChooseDeliveryScreen();
}

int CAppFrameOperations::SaveSettlement()
{
    CMainFrame* frame = Frame();
    // The fallback is -1, nothing settled, which a caller cannot mistake for the 1 or 2 of a
    // settlement that was made.
    return frame ? frame->SaveSettlement() : FrameOperations::SaveSettlement();
}

bool CAppFrameOperations::AreAllInvoicesSettled()
{
    CMainFrame* frame = Frame();
    return frame && frame->AreAllInvoicesSettled();
}

bool CAppFrameOperations::SaveLineAdjustment()
{
    CMainFrame* frame = Frame();
    return frame && frame->SaveLineAdjustment();
}

void CAppFrameOperations::EnterOrder()
{
    if (CMainFrame* frame = Frame())
        frame->EnterOrder();
}

int CAppFrameOperations::CurrentStopInvoiceCount()
{
    CMainFrame* frame = Frame();
    return frame ? frame->CurrentStopInvoiceCount() : 0;
}

bool CAppFrameOperations::IsCurrentInvoiceOpen()
{
    CMainFrame* frame = Frame();
    return frame && frame->IsCurrentInvoiceOpen();
}

void CAppFrameOperations::CommitPendingInventory()
{
    // The frame's success flag is not passed on, since the interface returns nothing; when saving
    // fails, the frame itself shows the warning and keeps the change pending.
    if (CMainFrame* frame = Frame())
        frame->CommitPendingInventory();
}

int CAppFrameOperations::AskAddAnotherProduct()
{
    CMainFrame* frame = Frame();
    // The frame answers 1 for yes and 2 for no, while the fallback is 0; only 1 asks for another
    // product.
    return frame ? frame->AskAddAnotherProduct() : FrameOperations::AskAddAnotherProduct();
}

void CAppFrameOperations::ResetWearerSelection()
{
    if (CMainFrame* frame = Frame())
        frame->ResetWearerSelection();
}

void CAppFrameOperations::ConfirmDeleteFlatGood()
{
    if (CMainFrame* frame = Frame())
        frame->ConfirmDeleteFlatGood();
}

void CAppFrameOperations::RequestEndNavigator(const std::string& localRequest, const std::string& remoteRequest)
{
    // The object made at exit has no window: nothing is cleared or raised.
    CNavigationRemote navigation;
    navigation.RequestEndNavigator(localRequest, remoteRequest);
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

void CAppFrameOperations::ExportIfDue()
{
    CMainFrame* frame = m_app.GetMainWnd();
    // The frame takes the document by reference here, so both pointers are tested, whereas
    // OnDataExchange hands the document on as a pointer.
    if (frame && m_app.GetDoc())
        frame->ExportIfDue(*m_app.GetDoc());
}
