// The frame's actions of the wearer, new-services, stop order and delivery
// screens: the pending inventory change, the wearer selection, the two
// confirmation questions, moving a stop and the choice of the delivery
// screen.
#include "app/MainFrame.h"
#include "app/MessageDlg.h"
#include "app/ScreenIds.h"
#include "app/ScreenOperations.h"
#include "app/TMateDoc.h"
#include "data/Wearer.h"
#include "foundation/TextConvert.h"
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

void CMainFrame::CommitPendingInventory()
{
    CTMateDoc& doc = *m_pDoc;
    const CStop* stop = doc.GetCurrentStop();
    if (!doc.m_pPendingInventory || !stop)
        return;
    const int code = doc.m_pPendingInventory->GetCode();
    doc.m_pPendingProduct = nullptr;
    doc.m_inventoryChanges.Add(std::move(doc.m_pPendingInventory));
    doc.m_inventoryChanges.SetFolder(doc.GetStorageLocation());
    doc.m_inventoryChanges.Save(stop->GetCustomerID(), doc.m_config.GetPriceDecimals(),
                                doc.m_currentRoute.GetRouteIDText(), stop->GetStopID());
    doc.m_wearerIndex.ClearPairs();
    doc.m_bWearerTransPending = true;
    if (code >= kFirstWearerChangeCode && doc.m_pCurrentWearer) {
        const std::string number = FormatDecimal(doc.m_pCurrentWearer->GetNr(), 0);
        const int width = doc.m_nWearerColumnWidth - static_cast<int>(utf8::Length(number));
        doc.m_strCurrentProduct = PadRightBlanks(number, width) + doc.m_pCurrentWearer->GetFamilyName();
    }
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
