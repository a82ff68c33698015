// The checks and actions of the screen commands that the frame runs itself,
// mostly by asking the shown screen.
#include "app/dialogs/DialogSeam.h"
#include "app/dialogs/MessageDlg.h"
#include "app/document/ScreenIds.h"
#include "app/document/TMateDoc.h"
#include "app/frame/DeliveryProvider.h"
#include "app/frame/MainFrame.h"
#include "app/frame/ScreenOperations.h"
#include "app/frame/StepWriteWatch.h"
#include "transactions/Inventory.h"

bool CMainFrame::CheckStart()
{
    return ActiveScreen().CheckStart();
}

bool CMainFrame::DepartCurrentStop()
{
    return ActiveScreen().Depart();
}

bool CMainFrame::ConfirmUndeliverable()
{
    ScreenOperations& shown = ActiveScreen();
    // The order matters: an entry that does not validate is never marked undeliverable.
    return shown.ValidateEntry() && shown.MarkUndeliverable();
}

// Gives the command chosen by the provider, or 0 when the counts are not confirmed; the focus then
// goes to the quantity field.
int CMainFrame::BackFromDeliveryProducts()
{
    ScreenOperations& shown = ActiveScreen();
    if (shown.ConfirmAllCounted())
        return providers_.Get<DeliveryProvider>().ChooseDeliveryScreen();
    shown.FocusQtyEdit();
    return 0;
}

bool CMainFrame::ConfirmLocationScan(int screenIndex)
{
    ScreenOperations& shown = ActiveScreen();
    // Only kDelProducts needs a checked scan. Any other index just starts navigation and succeeds.
    if (screenIndex != screen::kDelProducts) {
        shown.StartNavigation();
        return true;
    }
    if (!shown.CheckLocationScan())
        return false;
    const std::string location = shown.GetScannedLocation();
    // Without a scanned location there is nothing to write, and the products may open.
    if (location.empty())
        return true;
    const StepWriteWatch watch;
    if (providers_.Get<DeliveryProvider>().WriteLocationScanTransaction(location, shown.GetScanTime(),
                                                                       shown.GetScanFlag()))
        return true;
    // Without its record the visit is not proven: the products stay shut.
    watch.Tell(this, m_pDoc->m_language, false);
    return false;
}

bool CMainFrame::ConfirmLeaveContact()
{
    ScreenOperations& shown = ActiveScreen();
    if (!shown.HasUnsavedChanges())
        return true;
    CMessageDlg question(this, 2);
    question.SetTexts(Translate("msgSaveChanges"), Translate("msgConfirmSave"), Translate("lblYes"), Translate("lblNo"));
    // Any answer but IDOK drops the new call and lets the driver leave. After IDOK the result of
    // SaveCall decides.
    if (question.DoModal() == IDOK)
        return shown.SaveCall();
    shown.CancelNewCall();
    return true;
}

bool CMainFrame::CheckEndRoute()
{
    if (m_pDoc->m_bSafetyDone)
        return true;
    DialogSeam::MessageBox(this, Translate("msgSafety"), Translate("msgWarning"), MessageIcon::None, "msgSafety");
    return false;
}

void CMainFrame::ClearPendingInventory()
{
    // Cleared before the reset, so that it never points into a change that is gone.
    m_pDoc->m_pPendingProduct = nullptr;  // a line of the change forgotten here
    m_pDoc->m_pPendingInventory.reset();
}

// A flow flag left set would carry over: with m_bExchangeFlow or m_bChangeQtyFlow still true, the
// next kExchange or kChangeQty would keep the old pending inventory.
void CMainFrame::ResetWearerFlowState()
{
    m_bMakeALike = false;
    m_bProductFromList = false;
    m_bExchangeFlow = false;
    m_bChangeQtyFlow = false;
    m_bWearerBack = false;
}
