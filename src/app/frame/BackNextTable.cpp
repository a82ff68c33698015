// Back and Next: the checks and actions they run on the way, then the table.
#include "app/frame/BackNextTable.h"

#include "app/document/ScreenIds.h"
#include "app/frame/InvoiceProvider.h"
#include "app/frame/MainFrame.h"
#include "app/frame/ScreenOperations.h"
#include "app/frame/WearerProvider.h"

namespace {

// Back from the route screens chooses the screen itself: no command's
// check runs.
int PresetStartScreen(CMainFrame& frame)
{
    // Back on this screen still resolves to cmd::kBack; the preset made here, before that command
    // is returned, is what names the screen to open.
    frame.PresetNextScreen(ScreenClass::TMateView);
    return 1;
}

int PresetRouteManager(CMainFrame& frame)
{
    frame.PresetNextScreen(ScreenClass::RoutemanView);
    return 1;
}

// Runs while the stop actions are still the active screen, before cmd::kSelectStop replaces them.
// The answer is 1 in every case, so the refresh cannot hold the key back.
int RefreshOnReturn(CMainFrame& frame)
{
    frame.ActiveScreen().RefreshOnReturn();
    return 1;
}

// With no invoice or one there is nothing to choose from, so Back leads to the stop actions. With
// two the answer is 0 and the row's other command opens the invoice list.
int AtMostOneInvoice(CMainFrame& frame)
{
    return frame.Providers().Get<InvoiceProvider>().CurrentStopInvoiceCount() <= 1;
}

// Next settles an open invoice only; for another the row falls to kNone and the key stays
// unresolved.
int CurrentInvoiceOpen(CMainFrame& frame)
{
    return frame.Providers().Get<InvoiceProvider>().IsCurrentInvoiceOpen();
}

// Dropping the stop's only call entry has gone back to the stop actions
// already: then Back has nothing left to do.
int LeaveContact(CMainFrame& frame)
{
    // Remembered before the question, because answering it may already switch the view. Afterwards
    // the pointer is only compared, not dereferenced, as the old view may be gone.
    const QWidget* contact = frame.GetActiveView();
    return frame.ConfirmLeaveContact() && frame.GetActiveView() == contact;
}

int ResetWearerSelection(CMainFrame& frame)
{
    frame.Providers().Get<WearerProvider>().ResetWearerSelection();
    return 1;
}

// Shared by the first wearer page, the exchange and the quantity change: leaving any of them by
// Back gives up the change that was being built.
int ClearPendingChange(CMainFrame& frame)
{
    frame.ClearPendingInventory();
    return 1;
}

// The number returned is itself the command, since the row holds kAnswer; a 0 from here would make
// the key do nothing.
int BackFromDeliveryProducts(CMainFrame& frame) { return frame.BackFromDeliveryProducts(); }
// Answers the command noted when the way to the open hours began, for example
// cmd::kChangeStopOrder set by NoteStopOrderReturn in the command table.
int OpenHoursReturn(CMainFrame& frame) { return frame.GetOpenHoursReturnCommand(); }
int ConfirmBack(CMainFrame& frame) { return frame.ActiveScreen().ConfirmBack(); }

// Next on the delivery products confirms the line and stays: the answer 1 selects the row's
// command, which is 0.
int ConfirmLine(CMainFrame& frame)
{
    frame.ActiveScreen().ConfirmLine();
    return 1;
}

// ---- The wearer and product sequences ----------------------------------------
// A step back within a flow: the wearer list's checks were made when it
// started and do not refuse the way back.

int StepBack(CMainFrame& frame)
{
    // StartMakeALike, StartExchange and StartChangeQty read this flag to skip their check of the
    // wearer list, so it has to be set before the resolved command runs.
    frame.m_bFlowStepBack = true;
    return 1;
}

// From page 2 back to page 1: cmd::kMakeALike when making alike, otherwise cmd::kAddWearer. Both
// open the same view, but each sets up the flags of its own flow.
int StepBackInMakeALike(CMainFrame& frame)
{
    StepBack(frame);
    return frame.m_bMakeALike;
}

// The page before the products: page 2 or, making alike, the sizes; it is
// not saved again on the way forward.
int PageBeforeProducts(CMainFrame& frame)
{
    // Both commands returned below normally save the page before the one they open. With the flag
    // set, SaveWearerPage1 and SaveWearerPage2ForSizes skip that save, then clear the flag.
    frame.SetWearerBackFlag(true);
    return frame.m_bMakeALike ? cmd::kSelectSize : cmd::kWearerPage2;
}

int AddProductBack(CMainFrame& frame)
{
    if (!frame.m_bProductFromList)
        return PageBeforeProducts(frame);
    // Products opened straight from the wearer list have no wearer page before them, so Back drops
    // the pending change and returns to the list.
    frame.ClearPendingInventory();
    return cmd::kWearerList;
}

// The work order is reached from several flows and the flow flags tell which one. The exchange is
// tested first, so a flag left over from it would win over the quantity change.
int WorkOrderBack(CMainFrame& frame)
{
    StepBack(frame);
    // Clearing the flag makes StartExchange treat the return as a new entry and drop the pending
    // inventory. The quantity flag below stays set, so StartChangeQty keeps what is pending.
    if (frame.m_bExchangeFlow) {
        frame.m_bExchangeFlow = false;
        return cmd::kExchange;
    }
    if (frame.m_bChangeQtyFlow)
        return cmd::kChangeQty;
    // With the flag set, cmd::kAddProductSave adds nothing: AddProduct answers 0 and opens the
    // product screen. Likewise cmd::kSelectSize opens the sizes without saving page 2.
    frame.SetWearerBackFlag(true);
    return frame.m_bMakeALike ? cmd::kSelectSize : cmd::kAddProductSave;
}

int InMakeALikeFlow(CMainFrame& frame) { return frame.m_bMakeALike; }

// A flag still set here would make AddProduct take Next for a return by Back and show a fresh
// product screen instead of adding the product.
int ClearWearerBack(CMainFrame& frame)
{
    frame.SetWearerBackFlag(false);
    return 1;
}

// ---- The table -----------------------------------------------------------------
// screen, key, check (none: goes on), command, otherwise, when it applies.

constexpr int kBack = cmd::kBack;
constexpr int kNext = cmd::kNext;
constexpr int kAnswer = BackNextRow::kCheckAnswers;
constexpr int kNone = BackNextRow::kUnresolved;
// The gate is looked at before the check, so a row whose first action is disabled leaves the key
// unresolved and runs none of its check's side effects.
constexpr BackNextGate kFirstAction = BackNextGate::FirstActionEnabled;

// The first row that fits screen and key is taken, so a pair belongs here once. A row that leaves
// out the other command gets kUnresolved, while an explicit 0 resolves the key to doing nothing.
const BackNextRow kRows[] = {
    // Back.
    {screen::kRouteman, kBack, PresetStartScreen, cmd::kBack},
    {screen::kRouteSelect, kBack, PresetRouteManager, cmd::kStart},
    {screen::kStopSelect, kBack, nullptr, cmd::kRoutemanStart},
    {screen::kStopActions, kBack, RefreshOnReturn, cmd::kSelectStop},
    {screen::kInvDetails, kBack, AtMostOneInvoice, cmd::kStopActions, cmd::kInvoiceList},
    {screen::kInvAdjInvLine, kBack, nullptr, cmd::kSettlement},
    {screen::kContact, kBack, LeaveContact, cmd::kStopActions, 0},
    {screen::kSafety, kBack, nullptr, cmd::kRoutemanStart},
    {screen::kContactPerson, kBack, nullptr, cmd::kStopActions},
    {screen::kStopInstruction, kBack, nullptr, cmd::kStopActions},
    {screen::kInvSelect, kBack, nullptr, cmd::kStopActions},
    {screen::kScan, kBack, nullptr, cmd::kStopActions},
    {screen::kWearer, kBack, ResetWearerSelection, cmd::kStopActions},
    {screen::kWearerSecondSet, kBack, ResetWearerSelection, cmd::kStopActions},
    {screen::kAddWearer, kBack, ClearPendingChange, cmd::kWearerList},
    {screen::kAddNextWearer, kBack, StepBackInMakeALike, cmd::kMakeALike, cmd::kAddWearer},
    {screen::kAddProduct, kBack, AddProductBack, kAnswer},
    {screen::kWorkOrder, kBack, WorkOrderBack, kAnswer},
    {screen::kSelectSize, kBack, StepBack, cmd::kMakeALike},
    {screen::kExchangeProd, kBack, ClearPendingChange, cmd::kWearerList},
    {screen::kChangeQty, kBack, ClearPendingChange, cmd::kWearerList},
    {screen::kNewServices, kBack, nullptr, cmd::kSettlement},
    {screen::kInvQUVDetail, kBack, nullptr, cmd::kSettlement},
    {screen::kInventoryChange, kBack, nullptr, cmd::kOrder},
    {screen::kCountClean, kBack, nullptr, cmd::kSettlement},
    {screen::kContractsProduct, kBack, nullptr, cmd::kStopActions},
    {screen::kAddContractProdPg1, kBack, nullptr, cmd::kContracts},
    {screen::kAddContractProdPg2, kBack, nullptr, cmd::kAddProductContract},
    {screen::kQuitContractProduct, kBack, nullptr, cmd::kContracts},
    {screen::kContractTempDelStop, kBack, nullptr, cmd::kContracts},
    {screen::kRouteStart, kBack, nullptr, cmd::kRouteStartCancel},
    {screen::kDelProducts, kBack, BackFromDeliveryProducts, kAnswer},
    {screen::kOpenHours, kBack, OpenHoursReturn, kAnswer},
    {screen::kStopChangeOrder, kBack, ConfirmBack, cmd::kRoutemanStart, 0},
    {screen::kSoilScan, kBack, nullptr, cmd::kSoilScanBack},
    {screen::kSoilCount, kBack, nullptr, cmd::kSoilCountCancel},
    // Next.
    {screen::kStart, kNext, nullptr, cmd::kStart},
    {screen::kRouteman, kNext, nullptr, cmd::kRoutemanStart},
    {screen::kRouteSelect, kNext, nullptr, cmd::kStartRoute},
    {screen::kStopSelect, kNext, nullptr, cmd::kSelectStop},
    {screen::kInvDetails, kNext, CurrentInvoiceOpen, cmd::kInvoiceOk, kNone},
    {screen::kInvAdjInvLine, kNext, nullptr, cmd::kAdjustOk},
    {screen::kAddWearer, kNext, nullptr, cmd::kWearerPage2, kNone, kFirstAction},
    {screen::kAddNextWearer, kNext, InMakeALikeFlow, cmd::kSelectSize, cmd::kNextWearerAddProduct, kFirstAction},
    {screen::kAddProduct, kNext, ClearWearerBack, cmd::kAddProductSave, kNone, kFirstAction},
    {screen::kWorkOrder, kNext, nullptr, cmd::kWorkOrderSave, kNone, kFirstAction},
    {screen::kSelectSize, kNext, nullptr, cmd::kSizeAddProduct, kNone, kFirstAction},
    {screen::kExchangeProd, kNext, nullptr, cmd::kExchangeWorkOrder, kNone, kFirstAction},
    {screen::kChangeQty, kNext, nullptr, cmd::kChangeQtyNext, kNone, kFirstAction},
    {screen::kContractsProduct, kNext, nullptr, cmd::kAddProductContract, kNone, kFirstAction},
    {screen::kRouteStart, kNext, nullptr, cmd::kRouteStartOk},
    {screen::kRouteEnd, kNext, nullptr, cmd::kRouteEndOk},
    {screen::kDelProducts, kNext, ConfirmLine, 0},
};

}  // namespace

std::span<const BackNextRow> BackNextTable::Rows()
{
    return kRows;
}
