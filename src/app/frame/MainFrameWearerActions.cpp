// The frame's actions of the wearer, new-services, stop order and delivery
// screens: the pending inventory change, the wearer selection, the two
// confirmation questions, moving a stop and the choice of the delivery
// screen.
#include "app/dialogs/MessageDlg.h"
#include "app/document/ScreenIds.h"
#include "app/document/TMateDoc.h"
#include "app/frame/MainFrame.h"
#include "app/frame/ScreenOperations.h"
#include "app/frame/StepWriteWatch.h"
#include "data/Wearer.h"
#include "foundation/TextConvert.h"
#include "platform/FileResult.h"
#include "platform/Utf8.h"
#include "route/DelDept.h"
#include "transactions/Inventory.h"
#include "transactions/WearerChangeCommit.h"

namespace {

// The frame's yes/no question: true for yes.
bool AskYesNo(CMainFrame& frame, int layoutType, const std::string& text, const std::string& title)
{
    // Both texts are translation keys, not finished text; they are translated here.
    CMessageDlg dialog(&frame, layoutType);
    dialog.SetTexts(frame.Translate(text), frame.Translate(title), frame.Translate("lblYes"),
                    frame.Translate("lblNo"));
    // Any result other than IDOK counts as no, so the actions behind these questions need an
    // explicit yes.
    return dialog.DoModal() == IDOK;
}

}  // namespace

// True also when nothing is pending, so callers can ask for the commit without checking first.
// False means the change was not committed, either because there is no current stop or because the
// commit failed.
bool CMainFrame::CommitPendingInventory()
{
    CTMateDoc& doc = *m_pDoc;
    if (!doc.m_pPendingInventory)
        return true;
    const CStop* stop = doc.GetCurrentStop();
    if (!stop)
        return false;
    doc.m_inventoryChanges.SetFolder(doc.GetStorageLocation());
    const InventoryFileKey file{stop->GetCustomerID(), static_cast<double>(doc.m_config.GetPriceDecimals()),
                                doc.m_currentRoute.GetRouteIDText(), stop->GetStopID()};
    WearerListState list{doc.m_wearerIndex,       doc.m_nWearerMode, doc.m_dHighestWearerNr,
                         doc.m_strCurrentProduct, doc.m_pSelTrans,   doc.m_pCurrentWearer,
                         doc.m_bWearerTransPending};
    // Created before the commit so that it is already in place while the files are written; the
    // message after a failure comes from it.
    const StepWriteWatch watch;
    if (!CommitWearerChange(doc.m_pPendingInventory, doc.m_inventoryChanges, file, list)) {
        watch.Tell(this, doc.m_language, false);
        return false;
    }
    // Reached only after a successful commit. After a failure the pending product stays set.
    doc.m_pPendingProduct = nullptr;
    return true;
}

// Answers 1 for yes and 2 for no, not a truth value: testing the result as a bool would take both
// as yes.
int CMainFrame::AskAddAnotherProduct()
{
    return AskYesNo(*this, 2, "msgAddProd", "lblTitleQuesMsg") ? 1 : 2;
}

// Clears the index and the selections made from it together, so that none outlives the list. The
// pending inventory change is not touched; CommitPendingInventory still finds it afterwards.
void CMainFrame::ResetWearerSelection()
{
    CTMateDoc& doc = *m_pDoc;
    doc.m_wearerIndex.ClearAll();
    doc.m_pPendingProduct = nullptr;
    doc.m_pCurrentWearer = nullptr;
    doc.m_pSelTrans = nullptr;
    doc.m_pCurrentEntry.reset();
    doc.m_strCurrentProduct.clear();
    doc.m_bWearerTransPending = false;
}

void CMainFrame::ConfirmDeleteFlatGood()
{
    // Taken before the question, so the answer goes to the screen that was active when it was
    // asked.
    ScreenOperations& shown = ActiveScreen();
    if (AskYesNo(*this, 0, "msgDeleteFlatGood", "msgConfirmCancel"))
        shown.DeleteSelectedService();
    else
        shown.FocusServiceList();
}

void CMainFrame::MoveSelectedStop(bool up)
{
    ScreenOperations& shown = ActiveScreen();
    // A negative index means no stop is selected. From index 3, up moves to 2 and down to 4.
    const int position = shown.GetSelectedStopIndex();
    if (position < 0)
        return;
    shown.MoveStop(position, up ? position - 1 : position + 1);
}

// Skips the department selection only when one delivery point has one department with one
// consumption point and no proof of visit yet. Two departments, for example, already lead to the
// delivery screen.
int CMainFrame::ChooseDeliveryScreen()
{
    CTMateDoc& doc = *m_pDoc;
    CDelPoint* delPoint = doc.m_deliveryStop.GetCount() == 1 ? doc.m_deliveryStop.GetAt(0) : nullptr;
    if (!delPoint || delPoint->GetDepts().size() != 1)
        return cmd::kDelivery;
    const CDelDept& dept = *delPoint->GetDepts().front();
    if (dept.GetConsPoints().size() != 1)
        return cmd::kDelivery;
    // Borrowed from the department, which keeps ownership.
    CConsPoint* consPoint = dept.GetConsPoints().front().get();
    if (!consPoint->GetProofOfVisit().empty())
        return cmd::kDelivery;
    // The department selection has nothing to choose: its only consumption
    // point, at its only delivery point, is the current one.
    doc.m_pCurrentDelPoint = delPoint;
    // Both current points are set only on this path; the earlier returns leave them as they were.
    // WriteLocationScanTransaction reads them later.
    doc.m_pCurrentConsPoint = consPoint;
    return cmd::kStopActions;
}
