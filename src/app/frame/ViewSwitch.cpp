// The view switch of the main frame: Back and Next resolution, the repeat
// guard, and the replacement of the shown view.
#include "app/document/ActionBarTables.h"
#include "app/document/ScreenIds.h"
#include "app/document/TMateDoc.h"
#include "app/frame/InvoiceProvider.h"
#include "app/frame/KeyRouter.h"
#include "app/frame/MainFrame.h"
#include "app/frame/ScreenOperations.h"
#include "app/frame/WearerProvider.h"

#include <QWidget>

namespace {

// Commands that may be repeated at once: settle the next invoice, exchange
// data again, another product, another work order.
bool PassesRepeatGuard(int command)
{
    return command == cmd::kInvoiceOk || command == cmd::kDataExchange || command == cmd::kAddProductSave ||
           command == cmd::kExchangeWorkOrder;
}

// The steps that the stop actions count as done once their screen has
// opened. A placeholder stands for a screen the driver cannot work yet, so
// opening it must leave the step owed.
void ForgetPlaceholderStep(CTMateDoc& doc, int screenIndex)
{
    switch (screenIndex) {
    case screen::kContact:
        doc.m_bContactOpened = false;
        break;
    case screen::kSoilScan:
        doc.m_bSoilScanOpened = false;
        break;
    case screen::kSoilCount:
        doc.m_bSoilCountOpened = false;
        break;
    default:
        break;
    }
}

}  // namespace

void CMainFrame::SwitchView(int command)
{
    m_bNextScreenPreset = false;
    afterSwitch_ = AfterSwitch::None;
    settlementResult_ = 0;
    if (LeavePlaceholder(command))
        return;
    if (command == m_nLastCommand && !PassesRepeatGuard(command))
        return;
    m_bArrowNavigation = true;
    m_pNextScreenClass.reset();
    const int asked = command;
    if (IsCommandRefused(command))
        return;
    if (command == cmd::kBack) {
        command = MapBackCommand(command);
        if (command == 0)
            return;
    } else if (command == cmd::kNext) {
        command = MapNextCommand(command);
        if (command == 0)
            return;
    }
    if (command != asked && IsCommandRefused(command))
        return;
    recordCommand_ = command;
    if (!m_bNextScreenPreset)
        HandleCommand(command);
    m_bFlowStepBack = false;
    if (!m_pNextScreenClass)
        return;
    // A nested switch of the automatic departure starts afresh.
    const int settlementResult = settlementResult_;
    const AfterSwitch after = afterSwitch_;
    if (!ShowNextView())
        return;
    RunAfterSwitch(settlementResult, after);
}

void CMainFrame::OnBack()
{
    SwitchView(cmd::kBack);
}

void CMainFrame::Open(int screenIndex)
{
    ScreenClass cls{};
    if (!DefaultScreenClass(screenIndex, cls))
        return;
    m_pNextScreenClass = cls;
    m_nNextScreen = screenIndex;
}

void CMainFrame::Open(ScreenClass cls)
{
    m_pNextScreenClass = cls;
    m_nNextScreen = ScreenIndexOf(cls);
}

bool CMainFrame::ShowNextView()
{
    std::unique_ptr<QWidget> created = views_.Create(*m_pNextScreenClass, *m_pDoc, *this);
    if (!created)
        return false;
    NoteShownView(*m_pNextScreenClass, m_nNextScreen);
    BuildActionsMenu(m_nNextScreen);
    QPointer<QWidget> old = activeView_;
    QWidget* view = created.release();
    view->setParent(pane_);
    view->move(0, 0);
    view->show();
    // Active before its set-up, so that the layout helpers it calls work on it.
    activeView_ = view;
    keyRouter_->NoteScreenSwitch();
    if (auto* screenOps = dynamic_cast<ScreenOperations*>(view))
        screenOps->InitialUpdate();
    m_nLastCommand = recordCommand_;
    if (old) {
        // The old view may be the one whose handler asked for this switch:
        // it goes when control is back in the event loop.
        old->hide();
        old->deleteLater();
    }
    return true;
}

void CMainFrame::NoteShownView(ScreenClass cls, int screenIndex)
{
    const std::optional<ShownScreen> came = shown_;
    shown_ = ShownScreen{cls, screenIndex};
    if (!views_.IsPlaceholder(cls)) {
        placeholderReturn_.reset();
        return;
    }
    ForgetPlaceholderStep(*m_pDoc, screenIndex);
    // From one placeholder to the next the way back stays the real screen.
    if (!came || !views_.IsPlaceholder(came->cls))
        placeholderReturn_ = came;
}

bool CMainFrame::IsLeaveCommand(int command) const
{
    if (command == cmd::kBack)
        return true;
    if (m_nCurrentScreen < 0 || m_nCurrentScreen >= screen::kCount)
        return false;
    for (const ActionBarItem& item : m_pDoc->m_pActionItems[static_cast<std::size_t>(m_nCurrentScreen)]) {
        if (item.command != command)
            continue;
        const std::string caption = ActionCaptionText(item.captionId);
        return caption == "Cancel" || caption == "Back";
    }
    return false;
}

bool CMainFrame::LeavePlaceholder(int command)
{
    if (!placeholderReturn_ || !IsLeaveCommand(command))
        return false;
    const ShownScreen target = *placeholderReturn_;
    m_pNextScreenClass = target.cls;
    m_nNextScreen = target.index;
    // Recorded as no command, so the driver can give the one that led to the
    // placeholder again.
    recordCommand_ = 0;
    ShowNextView();
    return true;
}

void CMainFrame::RunAfterSwitch(int settlementResult, AfterSwitch after)
{
    const bool depart = settlementResult == 1 || after == AfterSwitch::Depart;
    if (m_pDoc->m_bAutoDeparture && depart && m_nCurrentScreen == screen::kStopActions)
        SwitchView(DepartCurrentStop() ? cmd::kStartRoute : cmd::kStopActions);
    if (after == AfterSwitch::CaptureSignature)
        ActiveScreen().CaptureSignature();
}

bool CMainFrame::IsFirstActionEnabled() const
{
    if (m_nCurrentScreen < 0 || m_nCurrentScreen >= screen::kCount)
        return false;
    const auto& items = m_pDoc->m_pActionItems[static_cast<std::size_t>(m_nCurrentScreen)];
    return !items.empty() && items.front().enabled;
}

int CMainFrame::MapBackCommand(int command)
{
    switch (m_nCurrentScreen) {
    case screen::kRouteman:
        m_bNextScreenPreset = true;
        Open(ScreenClass::TMateView);
        return command;
    case screen::kRouteSelect:
        m_bNextScreenPreset = true;
        Open(ScreenClass::RoutemanView);
        return cmd::kStart;
    case screen::kStopSelect:
    case screen::kSafety:
        return cmd::kRoutemanStart;
    case screen::kStopActions:
        ActiveScreen().RefreshOnReturn();
        return cmd::kSelectStop;
    case screen::kInvDetails:
        return providers_.Get<InvoiceProvider>().CurrentStopInvoiceCount() <= 1 ? cmd::kStopActions : cmd::kInvoiceList;
    case screen::kInvAdjInvLine:
    case screen::kNewServices:
    case screen::kInvQUVDetail:
    case screen::kCountClean:
        return cmd::kSettlement;
    case screen::kContact: {
        const QWidget* contact = activeView_;
        if (!ConfirmLeaveContact())
            return 0;
        // Dropping the stop's only call entry has gone back to the stop
        // actions already.
        return activeView_ == contact ? cmd::kStopActions : 0;
    }
    case screen::kContactPerson:
    case screen::kStopInstruction:
    case screen::kInvSelect:
    case screen::kScan:
    case screen::kContractsProduct:
        return cmd::kStopActions;
    case screen::kWearer:
    case screen::kWearerSecondSet:
        providers_.Get<WearerProvider>().ResetWearerSelection();
        return cmd::kStopActions;
    case screen::kInventoryChange:
        return cmd::kOrder;
    case screen::kAddContractProdPg1:
    case screen::kQuitContractProduct:
    case screen::kContractTempDelStop:
        return cmd::kContracts;
    case screen::kAddContractProdPg2:
        return cmd::kAddProductContract;
    case screen::kRouteStart:
        return cmd::kRouteStartCancel;
    case screen::kDelProducts:
        return BackFromDeliveryProducts();
    case screen::kOpenHours:
        return m_nOpenHoursReturn;
    case screen::kStopChangeOrder:
        return ActiveScreen().ConfirmBack() ? cmd::kRoutemanStart : 0;
    case screen::kSoilScan:
        return cmd::kSoilScanBack;
    case screen::kSoilCount:
        return cmd::kSoilCountCancel;
    default: {
        const int wearerCommand = MapWearerBack();
        return wearerCommand != 0 ? wearerCommand : command;
    }
    }
}

// Back on the pages of the wearer and product sequences; 0 elsewhere.
int CMainFrame::MapWearerBack()
{
    switch (m_nCurrentScreen) {
    case screen::kAddWearer:
    case screen::kExchangeProd:
    case screen::kChangeQty:
        ClearPendingInventory();
        return cmd::kWearerList;
    case screen::kAddNextWearer:
        m_bFlowStepBack = true;
        return m_bMakeALike ? cmd::kMakeALike : cmd::kAddWearer;
    case screen::kAddProduct:
        if (m_bProductFromList) {
            ClearPendingInventory();
            return cmd::kWearerList;
        }
        SetWearerBackFlag(true);
        return m_bMakeALike ? cmd::kSelectSize : cmd::kWearerPage2;
    case screen::kWorkOrder:
        m_bFlowStepBack = true;
        if (m_bExchangeFlow) {
            m_bExchangeFlow = false;
            return cmd::kExchange;
        }
        if (m_bChangeQtyFlow)
            return cmd::kChangeQty;
        SetWearerBackFlag(true);
        return m_bMakeALike ? cmd::kSelectSize : cmd::kAddProductSave;
    case screen::kSelectSize:
        m_bFlowStepBack = true;
        return cmd::kMakeALike;
    default:
        return 0;
    }
}

int CMainFrame::MapNextCommand(int command)
{
    switch (m_nCurrentScreen) {
    case screen::kStart:
        return cmd::kStart;
    case screen::kRouteman:
        return cmd::kRoutemanStart;
    case screen::kRouteSelect:
        return cmd::kStartRoute;
    case screen::kStopSelect:
        return cmd::kSelectStop;
    case screen::kInvDetails:
        return providers_.Get<InvoiceProvider>().IsCurrentInvoiceOpen() ? cmd::kInvoiceOk : command;
    case screen::kInvAdjInvLine:
        return cmd::kAdjustOk;
    case screen::kRouteStart:
        return cmd::kRouteStartOk;
    case screen::kRouteEnd:
        return cmd::kRouteEndOk;
    case screen::kDelProducts:
        ActiveScreen().ConfirmLine();
        return 0;
    default: {
        const int firstAction = MapFirstActionNext();
        return firstAction != 0 ? firstAction : command;
    }
    }
}

// Next on the screens whose first action stands for it; 0 elsewhere or
// while that action is disabled.
int CMainFrame::MapFirstActionNext()
{
    switch (m_nCurrentScreen) {
    case screen::kAddWearer:
    case screen::kAddNextWearer:
    case screen::kAddProduct:
    case screen::kWorkOrder:
    case screen::kSelectSize:
    case screen::kExchangeProd:
    case screen::kChangeQty:
    case screen::kContractsProduct:
        break;
    default:
        return 0;
    }
    if (!IsFirstActionEnabled())
        return 0;
    switch (m_nCurrentScreen) {
    case screen::kAddWearer:
        return cmd::kWearerPage2;
    case screen::kAddNextWearer:
        return m_bMakeALike ? cmd::kSelectSize : cmd::kNextWearerAddProduct;
    case screen::kAddProduct:
        SetWearerBackFlag(false);
        return cmd::kAddProductSave;
    case screen::kWorkOrder:
        return cmd::kWorkOrderSave;
    case screen::kSelectSize:
        return cmd::kSizeAddProduct;
    case screen::kExchangeProd:
        return cmd::kExchangeWorkOrder;
    case screen::kChangeQty:
        return cmd::kChangeQtyNext;
    default:
        return cmd::kAddProductContract;
    }
}
