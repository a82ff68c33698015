// The frame's actions of the wearer, new-services, stop order and delivery
// screens: the pending inventory change, the wearer selection, the two
// confirmation questions, moving a stop and the choice of the delivery
// screen.
#include "app/DialogSeam.h"
#include "app/MainFrame.h"
#include "app/MessageDlg.h"
#include "app/ScreenIds.h"
#include "app/ScreenOperations.h"
#include "app/TMateDoc.h"
#include "data/Wearer.h"
#include "foundation/TextConvert.h"
#include "platform/FileResult.h"
#include "platform/Utf8.h"
#include "route/DelDept.h"
#include "transactions/Inventory.h"

namespace {

// The frame's yes/no question: true for yes.
bool AskYesNo(CMainFrame& frame, int layoutType, const std::string& text, const std::string& title)
{
    CMessageDlg dialog(&frame, layoutType);
    dialog.SetTexts(frame.Translate(text), frame.Translate(title), frame.Translate("lblYes"),
                    frame.Translate("lblNo"));
    return dialog.DoModal() == IDOK;
}

// Exchanges and quantity changes (codes 5 and up) name their wearer.
constexpr int kFirstWearerChangeCode = 5;

}  // namespace

bool CMainFrame::CommitPendingInventory()
{
    CTMateDoc& doc = *m_pDoc;
    if (!doc.m_pPendingInventory)
        return true;
    const CStop* stop = doc.GetCurrentStop();
    if (!stop)
        return false;
    const int code = doc.m_pPendingInventory->GetCode();
    CInventory* pending = doc.m_pPendingInventory.get();
    doc.m_inventoryChanges.Add(std::move(doc.m_pPendingInventory));
    doc.m_inventoryChanges.SetFolder(doc.GetStorageLocation());
    LastFileFailure().clear();
    if (!doc.m_inventoryChanges.Save(stop->GetCustomerID(), doc.m_config.GetPriceDecimals(),
                                     doc.m_currentRoute.GetRouteIDText(), stop->GetStopID())) {
        // The change stays pending, as the driver left it, and is not in
        // the list that the next write would store.
        if (const auto at = doc.m_inventoryChanges.IndexOf(pending))
            doc.m_pPendingInventory = doc.m_inventoryChanges.Release(*at);
        // A write can fail after the new file took the old one's place: the
        // file goes back to the list without the change.
        const std::string why = LastFileFailure().empty() ? "InventoryTransaction" : LastFileFailure();
        doc.m_inventoryChanges.Save(stop->GetCustomerID(), doc.m_config.GetPriceDecimals(),
                                    doc.m_currentRoute.GetRouteIDText(), stop->GetStopID());
        DialogSeam::MessageBox(this, Translate("msg1File") + why + Translate("msg2File"), Translate("msgWarning"),
                               MessageIcon::Exclamation, "msg1File");
        return false;
    }
    doc.m_pPendingProduct = nullptr;
    doc.m_wearerIndex.ClearPairs();
    doc.m_bWearerTransPending = true;
    if (code >= kFirstWearerChangeCode && doc.m_pCurrentWearer) {
        const std::string number = FormatDecimal(doc.m_pCurrentWearer->GetNr(), 0);
        const int width = doc.m_nWearerMode - static_cast<int>(utf8::Length(number));
        doc.m_strCurrentProduct = PadRightBlanks(number, width) + doc.m_pCurrentWearer->GetFamilyName();
    }
    return true;
}

int CMainFrame::AskAddAnotherProduct()
{
    return AskYesNo(*this, 2, "msgAddProd", "lblTitleQuesMsg") ? 1 : 2;
}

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
    ScreenOperations& shown = ActiveScreen();
    if (AskYesNo(*this, 0, "msgDeleteFlatGood", "msgConfirmCancel"))
        shown.DeleteSelectedService();
    else
        shown.FocusServiceList();
}

void CMainFrame::MoveSelectedStop(bool up)
{
    ScreenOperations& shown = ActiveScreen();
    const int position = shown.GetSelectedStopIndex();
    if (position < 0)
        return;
    shown.MoveStop(position, up ? position - 1 : position + 1);
}

int CMainFrame::ChooseDeliveryScreen()
{
    CTMateDoc& doc = *m_pDoc;
    CDelPoint* delPoint = doc.m_deliveryStop.GetCount() == 1 ? doc.m_deliveryStop.GetAt(0) : nullptr;
    if (!delPoint || delPoint->GetDepts().size() != 1)
        return cmd::kDelivery;
    const CDelDept& dept = *delPoint->GetDepts().front();
    if (dept.GetConsPoints().size() != 1)
        return cmd::kDelivery;
    CConsPoint* consPoint = dept.GetConsPoints().front().get();
    if (!consPoint->GetProofOfVisit().empty())
        return cmd::kDelivery;
    // The department selection has nothing to choose: its only consumption
    // point, at its only delivery point, is the current one.
    doc.m_pCurrentDelPoint = delPoint;
    doc.m_pCurrentConsPoint = consPoint;
    return cmd::kStopActions;
}
