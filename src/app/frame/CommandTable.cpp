// The screen commands: the checks and actions they run, then the table.
// A check answers 1 to go on and 0 to stay unless its row names other
// answers; an action that keeps the screen answers 0.
#include "app/frame/CommandTable.h"

#include "app/controls/WaitCursor.h"
#include "app/dialogs/DialogSeam.h"
#include "app/dialogs/MessageDlg.h"
#include "app/document/ScreenIds.h"
#include "app/document/TMateDoc.h"
#include "app/frame/DeliveryProvider.h"
#include "app/frame/ExchangeProvider.h"
#include "app/frame/InvoiceProvider.h"
#include "app/frame/MainFrame.h"
#include "app/frame/ProgramProvider.h"
#include "app/frame/RouteChoiceProvider.h"
#include "app/frame/ScreenOperations.h"
#include "app/frame/WearerProvider.h"
#include "foundation/DataFolderDump.h"
#include "foundation/Log.h"
#include "transactions/InvoiceRowRules.h"

#include <algorithm>
#include <iterator>

namespace {

using SC = ScreenClass;

template <class P>
P& Provider(CommandRun& run)
{
    return run.frame.Providers().Get<P>();
}

// ---- Start, settings and routes ------------------------------------------

int CheckStart(CommandRun& run) { return run.frame.CheckStart(); }
int AskSettingsPassword(CommandRun& run) { return Provider<ProgramProvider>(run).AskSettingsPassword(); }
int SaveSettings(CommandRun& run) { return run.shown.SaveSettings(); }
// The answer 0 fits the row, which has no branches: the test runs on the settings screen and the
// screen stays.
int TestConnection(CommandRun& run) { run.shown.TestConnection(); return 0; }

int ReloadConfig(CommandRun& run)
{
    // The defaults must come first; the other way round they would overwrite what was just loaded.
    run.frame.m_pDoc->m_config.SetDefaults();
    run.frame.m_pDoc->m_config.Load();
    return 1;
}

// Where a chosen route leads: the stop list, the safety checks, the route
// start.
enum RouteAnswer { kToStops, kToSafety, kToRouteStart };

// Decides between three screens. Here 0 is a real answer, kToStops, so this check has no way to
// stay on the route list.
int ChooseRouteScreen(CommandRun& run)
{
    auto& routes = Provider<RouteChoiceProvider>(run);
    // A route that was neither just chosen nor is new was begun before, so it goes to its stops
    // without the safety question.
    if (!run.frame.m_bRouteChosen && !routes.IsSelectedRouteNew())
        return kToStops;
    // The safety question comes before the route start. A new route with the question declined
    // gives kToRouteStart; one that is not new gives kToStops.
    const int answer = routes.AskSafetyCheck() ? kToSafety : routes.IsSelectedRouteNew() ? kToRouteStart : kToStops;
    // Used up here, so that choosing the same route again does not ask the safety question a
    // second time unless the route is new.
    run.frame.m_bRouteChosen = false;
    return answer;
}

// The data exchange: the route manager when it failed, else the route
// list, or the safety checks first for a route just chosen.
enum ExchangeAnswer { kExchangeFailed, kToRouteList, kExchangeToSafety };

// Runs the exchange and picks the next screen. Even a failure opens a screen, the route manager,
// because kExchangeFailed is 0 and has its own branch in the table.
int ExchangeData(CommandRun& run)
{
    if (run.frame.m_pDoc->GetEnableDebugMode() != 0) {
        // The wait cursor covers only the copying of the folder and is ended before the exchange
        // begins.
        WaitCursor::Begin();
        // A snapshot of the data before the exchange, for diagnosis.
        DumpDataFolder("\\DumpKELXmlV2", "\\DumpKELXmlV2\\");
        WaitCursor::End();
    }
    // Returning here leaves m_bRouteChosen as it is, so the safety question can still come after a
    // later exchange that succeeds.
    if (!Provider<ExchangeProvider>(run).OnDataExchange())
        return kExchangeFailed;
    if (!run.frame.m_bRouteChosen)
        return kToRouteList;
    const int answer = Provider<RouteChoiceProvider>(run).AskSafetyCheck() ? kExchangeToSafety : kToRouteList;
    run.frame.m_bRouteChosen = false;
    return answer;
}

int CheckEndRoute(CommandRun& run) { return run.frame.CheckEndRoute(); }
// Saving and reloading the checks both go on to the route list whatever the screen did, since the
// answer is a fixed 1.
int SaveChecks(CommandRun& run) { run.shown.SaveChecks(); return 1; }
int ReloadChecks(CommandRun& run) { run.shown.ReloadChecks(); return 1; }
int EditSafetyRemarks(CommandRun& run) { Provider<RouteChoiceProvider>(run).EditSafetyRemarks(); return 0; }
int StartRoute(CommandRun& run) { return run.shown.StartRoute(); }
int EndRoute(CommandRun& run) { return run.shown.EndRoute(); }

int NoteStopOrderReturn(CommandRun& run)
{
    // Back on the open hours resolves to the command stored here, so from the stop order screen
    // the way back leads to the stop order again.
    run.frame.SetOpenHoursReturnCommand(cmd::kChangeStopOrder);
    return 1;
}

// Cancel (a negative answer) keeps the stop order screen.
int AskSaveOrder(CommandRun& run) { return run.shown.AskSaveOrder() >= 0; }
int MoveStopUp(CommandRun& run) { Provider<RouteChoiceProvider>(run).MoveSelectedStop(true); return 0; }
int MoveStopDown(CommandRun& run) { Provider<RouteChoiceProvider>(run).MoveSelectedStop(false); return 0; }

// ---- Stops -------------------------------------------------------------

int NoteUndeliverableFromStop(CommandRun& run)
{
    // Two commands open the undeliverable screen. Only this one sets the flag, which lets Cancel
    // there return to the stop actions instead of the stop list.
    run.frame.m_bUndeliverableFromStop = true;
    return 1;
}

// The result of the scan question is dropped and the stop list stays; ConfirmLocationScan below
// passes the same call's answer on instead.
int StartNavigation(CommandRun& run) { run.frame.ConfirmLocationScan(screen::kStopSelect); return 0; }
int Depart(CommandRun& run) { return run.frame.DepartCurrentStop(); }
int ConfirmUndeliverable(CommandRun& run) { return run.frame.ConfirmUndeliverable(); }

// 1 when the undeliverable screen came from the stop actions.
int TakeUndeliverableFromStop(CommandRun& run)
{
    // Read and cleared in one go, so that opening the undeliverable screen from the stop list next
    // time does not inherit the return to the stop actions.
    const bool fromStop = run.frame.m_bUndeliverableFromStop;
    run.frame.m_bUndeliverableFromStop = false;
    return fromStop;
}

int Arrive(CommandRun& run) { return run.shown.Arrive(); }

// Selecting a stop starts it with the soil count not yet opened, whatever happened at the stop
// before.
int ForgetSoilCountOpened(CommandRun& run)
{
    run.frame.m_pDoc->m_bSoilCountOpened = false;
    return 1;
}

// ---- Invoices ------------------------------------------------------------

// Only a line of the invoice that may be adjusted: an invoice without rows,
// or a tax row, keeps the details screen.
int CanAdjustLine(CommandRun& run)
{
    const CTMateDoc& doc = *run.frame.m_pDoc;
    return CanOpenAdjustment(doc.m_invoice.GetRow(doc.m_nInvoiceLine), doc.m_config.GetPDADelPickUp());
}

// Where a settlement leads: a new details screen when nothing was settled
// there, the stop actions, or the invoice list while others stay open.
enum SettleAnswer { kSettleAgain, kToStopActions, kToInvoiceList };

// Saves the settlement and chooses the screen from its result, from the screen the driver was on
// and from whether invoices remain open.
int Settle(CommandRun& run)
{
    auto& invoices = Provider<InvoiceProvider>(run);
    // Kept in the run and not just tested here, so that the caller of the check can read it
    // afterwards.
    run.settlementResult = invoices.SaveSettlement();
    const bool onDetails = run.frame.m_nCurrentScreen == screen::kInvDetails;
    // -1 means nothing was settled: the details screen is opened anew, any other screen leads to
    // the stop actions.
    if (run.settlementResult == -1)
        return onDetails ? kSettleAgain : kToStopActions;
    // The condition groups as (all settled or not on details). With one of two invoices settled on
    // the details screen the answer is kToInvoiceList; settled from elsewhere it is
    // kToStopActions.
    return invoices.AreAllInvoicesSettled() || !onDetails ? kToStopActions : kToInvoiceList;
}

// 0 for the order quantities of the QUV laundry; 1 after the order entry.
int Order(CommandRun& run)
{
    // This laundry gets its own quantity screen, and EnterOrder is not run for it.
    if (run.frame.m_pDoc->m_config.GetLaundryCode() == "QUV")
        return 0;
    Provider<InvoiceProvider>(run).EnterOrder();
    return 1;
}

// Ends the wait of a saved line adjustment.
int EndWait(CommandRun&)
{
    WaitCursor::End();
    return 1;
}

// Shared by saving and cancelling an adjustment. Both land on the invoice details, so the
// settlement line is logged here as if that command had been run.
int EndAdjustment(CommandRun& run)
{
    CommandTable::Log(*run.frame.m_pDoc, cmd::kSettlement);
    return EndWait(run);
}

// On success the wait begun here runs on until EndAdjustment ends it. The debug log then holds
// three lines in a row: the adjustment's own from the engine, the cancel line and the settlement
// line.
int SaveLineAdjustment(CommandRun& run)
{
    WaitCursor::Begin();
    // A failed save does not reach EndAdjustment, so the wait has to be ended here or the cursor
    // would stay.
    if (!Provider<InvoiceProvider>(run).SaveLineAdjustment()) {
        WaitCursor::End();
        return 0;
    }
    CommandTable::Log(*run.frame.m_pDoc, cmd::kAdjustCancel);
    return EndAdjustment(run);
}

int ClearSelectedFutureInv(CommandRun& run) { run.shown.ClearSelectedFutureInv(); return 0; }
int SaveInventoryChange(CommandRun& run) { return run.shown.SaveInventoryChange(); }
int NextCleanLine(CommandRun& run) { run.shown.NextLine(); return 0; }

// ---- Deliveries ------------------------------------------------------------

// 1 when the stop's only consumption point is already the current one.
int ChooseDeliveryScreen(CommandRun& run)
{
    // The provider answers with a command, but only cmd::kStopActions is told apart: it gives 1
    // and opens the products. Any other command gives 0 and opens the choice of the delivery
    // point.
    return Provider<DeliveryProvider>(run).ChooseDeliveryScreen() == cmd::kStopActions;
}

// A scan that is not confirmed answers 0 and keeps the driver on the choice of the delivery point.
int ConfirmLocationScan(CommandRun& run) { return run.frame.ConfirmLocationScan(screen::kDelProducts); }
int ConfirmAllCounted(CommandRun& run) { return run.shown.ConfirmAllCounted(); }
// The stop's delivery state after the products were accepted.
int AcceptAll(CommandRun& run) { return run.shown.AcceptAll(); }

// ---- Contacts and garments ------------------------------------------------

int SaveCall(CommandRun& run) { run.shown.SaveCall(); return 0; }
// This and the actions after it, down to the flag mode, work inside the shown screen. Their rows
// have no branches, so the answer 0 just keeps the screen.
int CancelNewCall(CommandRun& run) { run.shown.CancelNewCall(); return 0; }
int StartNewCall(CommandRun& run) { run.shown.StartNewCall(); return 0; }
int OpenVoiceRecorder(CommandRun& run) { run.shown.OpenVoiceRecorder(); return 0; }
int InsertSpeedWord(CommandRun& run) { run.shown.InsertSpeedWord(); return 0; }
int RecordGarment(CommandRun& run) { run.shown.RecordGarment(); return 0; }
int ClearEntry(CommandRun& run) { run.shown.ClearEntry(); return 0; }
// Serves both the flag and the replace command: each of them toggles the one mode.
int ToggleFlagMode(CommandRun& run) { run.shown.ToggleFlagMode(); return 0; }

// ---- Wearers: the flows and their flags ------------------------------------
// The wearer list's checks were made when a flow started: a step back
// within it is not refused.

int OpenWearerList(CommandRun& run)
{
    // Opening the list gives up an unfinished change, by whichever way the list is reached.
    run.frame.ClearPendingInventory();
    run.frame.m_bProductFromList = false;
    return 1;
}

// Resets what an earlier flow may have left. With m_bMakeALike still set, Next on page 2 would
// lead to the sizes instead of the products.
int StartAddWearer(CommandRun& run)
{
    run.frame.m_bMakeALike = false;
    run.frame.m_bProductFromList = false;
    // A flag left set would make SaveWearerPage1 skip the validation and the saving of the new
    // wearer.
    run.frame.SetWearerBackFlag(false);
    return 1;
}

int StartMakeALike(CommandRun& run)
{
    // Stepping back from page 2 or the sizes comes through here too; the list is then not the
    // shown screen, so its selection is not checked again.
    if (!run.frame.m_bFlowStepBack && !run.shown.CheckWearerSelected())
        return 0;
    // From here on this flag steers the flow: Next on page 2 and Back from the products and the
    // work order all look at it.
    run.frame.m_bMakeALike = true;
    run.frame.m_bProductFromList = false;
    return 1;
}

int StartAddProduct(CommandRun& run)
{
    if (!run.shown.CanAddProduct())
        return 0;
    CMainFrame& frame = run.frame;
    // Lets Back on the product screen return to the wearer list instead of a wearer page.
    frame.m_bProductFromList = true;
    frame.m_bMakeALike = false;
    // WorkOrderBack tests these two flags first. If one stayed set, Back from this product's work
    // order would open the exchange or the quantity change.
    frame.m_bExchangeFlow = false;
    frame.m_bChangeQtyFlow = false;
    return 1;
}

int QuitWearer(CommandRun& run) { run.shown.QuitWearer(); return 0; }
int QuitProduct(CommandRun& run) { run.shown.QuitProduct(); return 0; }
int CancelTransaction(CommandRun& run) { run.shown.CancelTransaction(); return 0; }

int StartExchange(CommandRun& run)
{
    if (!run.frame.m_bFlowStepBack && !run.shown.CanChangeProduct(false))
        return 0;
    // Pending inventory is dropped on entering the flow, not when the flow is already running.
    // WorkOrderBack clears the flag first, so coming back from the work order counts as entering.
    if (!run.frame.m_bExchangeFlow)
        run.frame.ClearPendingInventory();
    run.frame.m_bExchangeFlow = true;
    return 1;
}

int StartChangeQty(CommandRun& run)
{
    // The same check as for an exchange, but called with true. A step back skips it, because the
    // wearer list is no longer the shown screen.
    if (!run.frame.m_bFlowStepBack && !run.shown.CanChangeProduct(true))
        return 0;
    // WorkOrderBack leaves this flag set, so a return from the work order finds the flow running
    // and keeps the pending change.
    if (!run.frame.m_bChangeQtyFlow)
        run.frame.ClearPendingInventory();
    // Must be cleared, because WorkOrderBack tests the exchange before the quantity change and
    // would otherwise lead back to the wrong screen.
    run.frame.m_bExchangeFlow = false;
    run.frame.m_bChangeQtyFlow = true;
    return 1;
}

// Page 1 of a new wearer; a page returned to by Back is not saved again.
int SaveWearerPage1(CommandRun& run)
{
    // A page that fails validation answers 0 and stays. With the back flag set, neither the
    // validation nor the saving runs, since page 2 is only being shown again.
    if (!run.frame.GetWearerBackFlag() && !run.shown.ValidateAndSave())
        return 0;
    // The flag counts for one pass only; the next time forward from page 1 validates and saves
    // again.
    run.frame.SetWearerBackFlag(false);
    return 1;
}

// Page 2 on to the products; the make-alike flow has nothing to save there.
int SaveWearerPage2(CommandRun& run)
{
    // Tests the flow and not the back flag, so outside the make-alike flow page 2 is saved each
    // time the driver goes on from it.
    if (!run.frame.m_bMakeALike)
        run.shown.SaveToTransaction();
    run.frame.SetWearerBackFlag(false);
    return 1;
}

// Page 2 on to the sizes of the make-alike flow.
int SaveWearerPage2ForSizes(CommandRun& run)
{
    // Back from the products or the work order also runs this command to show the sizes. The back
    // flag tells that case from Next on page 2, which has to save.
    if (!run.frame.GetWearerBackFlag())
        run.shown.SaveToTransaction();
    run.frame.SetWearerBackFlag(false);
    return 1;
}

// 1 when a product was added (on to the work order); 0 for a fresh
// add-product screen, also when it was returned to by Back.
int AddProduct(CommandRun& run)
{
    // For example, Back from the work order sets the flag and runs cmd::kAddProductSave: the flag
    // is cleared, 0 is answered and the product screen opens with nothing added. Next from there
    // then adds normally.
    if (run.frame.GetWearerBackFlag()) {
        run.frame.SetWearerBackFlag(false);
        return 0;
    }
    // Only a positive result counts as added; zero or a negative one gives 0 and a new product
    // screen.
    return run.shown.AddProduct() > 0;
}

// 1 for another product, else 2.
int AskAddAnotherProduct(CommandRun& run) { return Provider<WearerProvider>(run).AskAddAnotherProduct() == 1 ? 1 : 2; }
// The screen's own number is the answer: 1 returns to the wearer list, and one without a branch
// keeps the work order open.
int FinishWorkOrder(CommandRun& run) { return run.shown.FinishWorkOrder(); }

// 1 on to the work order, 0 for another exchange.
int SaveExchange(CommandRun& run)
{
    const bool saved = run.shown.SaveExchange() > 0;
    // Set whether or not the exchange was saved, so that Back from the work order finds the
    // exchange and not an earlier quantity change.
    run.frame.m_bExchangeFlow = true;
    run.frame.m_bChangeQtyFlow = false;
    return saved;
}

// 0 for another change, 1 on to the work order, 2 written and done; a
// change that was not written keeps the screen.
int SaveChangeQty(CommandRun& run)
{
    // The screen's result has three cases: zero or less shows the change screen anew, 1 leads to
    // the work order, and more than 1 needs no work order and is written at once.
    const int result = run.shown.SaveChange();
    run.frame.m_bChangeQtyFlow = true;
    if (result <= 0)
        return 0;
    if (result == 1)
        return 1;
    // The table has no branch for -1, so when the writing fails the engine finds nothing to open
    // and the screen stays. The flow flag is still set then.
    if (!Provider<WearerProvider>(run).CommitPendingInventory())
        return -1;
    // The flow ends only once the change is written, so the next quantity change starts as a new
    // entry and drops what is pending.
    run.frame.m_bChangeQtyFlow = false;
    return 2;
}

// ---- Contracts, services and soil tickets -----------------------------------

int ConfirmDeleteFlatGood(CommandRun& run) { Provider<WearerProvider>(run).ConfirmDeleteFlatGood(); return 0; }
// Here the screen reports success as 0, so the comparison turns it round: 0 becomes the 1 that
// opens the services list, and any other number keeps the screen.
int SaveService(CommandRun& run) { return run.shown.SaveService() == 0; }
// These answers are handed on unchanged and the engine compares them for equality. A screen
// therefore has to return exactly the value of its branch; another nonzero number would not go on.
int CreateTransaction(CommandRun& run) { return run.shown.CreateTransaction(); }
int SaveTransaction(CommandRun& run) { return run.shown.SaveTransaction(); }
int SaveQuit(CommandRun& run) { return run.shown.SaveQuit(); }
int SaveTempStop(CommandRun& run) { return run.shown.SaveTempStop(); }
int UndoSelectedChange(CommandRun& run) { run.shown.UndoSelectedChange(); return 0; }
int AcceptScans(CommandRun& run) { return run.shown.AcceptScans(); }
int CancelScans(CommandRun& run) { return run.shown.CancelScans(); }
int AcceptSoilCount(CommandRun& run) { return run.shown.Accept(); }

// Changed soil counts are dropped only when the driver agrees.
int MayDropSoilCount(CommandRun& run)
{
    // Without changes there is nothing to lose, so no question is asked.
    if (!run.frame.m_pDoc->m_bSoilCountChanged)
        return 1;
    const CMainFrame& frame = run.frame;
    CMessageDlg dialog(nullptr, 0);
    dialog.SetTexts(frame.Translate("msgSoiltCountErased"), frame.Translate("lblTrekMate"), frame.Translate("lblYes"),
                    frame.Translate("lblNo"));
    // Any result other than IDOK counts as a no and keeps the soil count open.
    return dialog.DoModal() == IDOK;
}

// ---- The table ---------------------------------------------------------------
// command, check (none: answers 1), then {answer, screen it opens, command
// recorded in its place, what runs after the switch}.

constexpr int kPass = CommandRow::kPass;

// The first row for a command is used, and its branches are compared with the answer one by one.
// An answer without a branch, or an empty list, keeps the screen. For example, cmd::kStartRoute
// with kToSafety opens the safety checks and records cmd::kPreparation, the command that opens
// them directly; cmd::kDelProductsOk with 2 opens the stop actions and then captures the
// signature.
const CommandRow kRows[] = {
    // Start and settings.
    {cmd::kStart, CheckStart, {{kPass, SC::RoutemanView}}},
    {cmd::kSettings, AskSettingsPassword, {{kPass, SC::SettingView}}},
    {cmd::kSettingsOk, SaveSettings, {{kPass, SC::TMateView}}},
    {cmd::kSettingsCancel, nullptr, {{kPass, SC::TMateView}}},
    {cmd::kTestCommunication, TestConnection, {}},
    // Routes and safety checks.
    {cmd::kPreparation, nullptr, {{kPass, SC::SafetyView}}},
    {cmd::kRoutemanStart, ReloadConfig, {{kPass, SC::RouteSelectView}}},
    {cmd::kStartRoute, ChooseRouteScreen,
     {{kToStops, SC::StopSelectView, cmd::kRoutemanStart},
      {kToSafety, SC::SafetyView, cmd::kPreparation},
      {kToRouteStart, SC::RouteStartView}}},
    {cmd::kEndRoute, CheckEndRoute, {{kPass, SC::RouteEndView}}},
    {cmd::kSafetySave, SaveChecks, {{kPass, SC::RouteSelectView}}},
    {cmd::kSafetyCancel, ReloadChecks, {{kPass, SC::RouteSelectView}}},
    {cmd::kSafetyRemarks, EditSafetyRemarks, {}},
    {cmd::kDataExchange, ExchangeData,
     {{kExchangeFailed, SC::RoutemanView},
      {kToRouteList, SC::RouteSelectView},
      {kExchangeToSafety, SC::SafetyView, cmd::kPreparation}}},
    {cmd::kRouteStartOk, StartRoute, {{kPass, SC::StopSelectView}}},
    {cmd::kRouteStartCancel, nullptr, {{kPass, SC::RouteSelectView}}},
    {cmd::kRouteEndCancel, nullptr, {{kPass, SC::RouteSelectView}}},
    {cmd::kRouteEndOk, EndRoute, {{kPass, SC::RoutemanView, cmd::kStart}}},
    {cmd::kChangeStopOrder, NoteStopOrderReturn, {{kPass, SC::StopChangeOrderView}}},
    {cmd::kStopOrderSave, AskSaveOrder, {{kPass, SC::RouteSelectView}}},
    {cmd::kStopUp, MoveStopUp, {}},
    {cmd::kStopDown, MoveStopDown, {}},
    {cmd::kOpenHours, nullptr, {{kPass, SC::OpenHoursView}}},
    // Stop list and stop.
    {cmd::kStopActions, nullptr, {{kPass, SC::StopActionsView}}},
    {cmd::kUndeliverable, nullptr, {{kPass, SC::MarkUndeliverableView}}},
    {cmd::kStopCancel, NoteUndeliverableFromStop, {{kPass, SC::MarkUndeliverableView}}},
    {cmd::kInstructions, StartNavigation, {}},
    {cmd::kGarmentScan, nullptr, {{kPass, SC::ScanView}}},
    {cmd::kContact, nullptr, {{kPass, SC::ContactView}}},
    {cmd::kInvoiceList, nullptr, {{kPass, SC::InvSelectView}}},
    {cmd::kStopInstruction, nullptr, {{kPass, SC::StopInstructionView}}},
    {cmd::kAgingInfo, nullptr, {{kPass, SC::AgingInfView}}},
    {cmd::kContactPerson, nullptr, {{kPass, SC::ContactPersonView}}},
    {cmd::kDeparted, Depart, {{kPass, SC::StopSelectView, cmd::kStartRoute}}},
    {cmd::kUndeliverableOk, ConfirmUndeliverable, {{kPass, SC::StopSelectView, cmd::kStartRoute}}},
    {cmd::kUndeliverableCancel, TakeUndeliverableFromStop,
     {{0, SC::StopSelectView, cmd::kStartRoute}, {1, SC::StopActionsView}}},
    {cmd::kStopArrival, Arrive, {{kPass, SC::StopActionsView}}},
    {cmd::kArrivalCancel, nullptr, {{kPass, SC::StopSelectView, cmd::kStartRoute}}},
    {cmd::kSelectStop, ForgetSoilCountOpened, {{kPass, SC::StopsArrivalView}}},
    // Invoices.
    {cmd::kAdjustLine, CanAdjustLine, {{kPass, SC::InvAdjInvLineView}}},
    {cmd::kInvoiceOk, Settle,
     {{kSettleAgain, SC::InvDetailsView, cmd::kSettlement},
      {kToStopActions, SC::StopActionsView},
      {kToInvoiceList, SC::InvSelectView}}},
    {cmd::kOrder, Order, {{0, SC::InvQUVDetailView}, {1, SC::InvDetailsView, cmd::kSettlement}}},
    {cmd::kAdjustOk, SaveLineAdjustment, {{kPass, SC::InvDetailsView}}},
    {cmd::kAdjustCancel, EndAdjustment, {{kPass, SC::InvDetailsView}}},
    {cmd::kSettlement, EndWait, {{kPass, SC::InvDetailsView}}},
    {cmd::kQuvSave, nullptr, {{kPass, SC::InventoryChangeView}}},
    {cmd::kQuvCancel, ClearSelectedFutureInv, {}},
    {cmd::kInventoryChangeSave, SaveInventoryChange, {{kPass, SC::InvQUVDetailView}}},
    {cmd::kInventoryChangeCancel, nullptr, {{kPass, SC::InvQUVDetailView}}},
    {cmd::kCleanCount, nullptr, {{kPass, SC::CountCleanView}}},
    {cmd::kSaveClean, NextCleanLine, {}},
    {cmd::kNewServicesList, nullptr, {{kPass, SC::NewServicesView}}},
    // Deliveries.
    {cmd::kDelivery, ChooseDeliveryScreen, {{0, SC::DeliveryDeptSelView}, {1, SC::DelProductsView}}},
    {cmd::kDeptSelOk, ConfirmLocationScan, {{kPass, SC::DelProductsView}}},
    {cmd::kDeptSelCancel, ConfirmAllCounted, {{kPass, SC::StopActionsView}}},
    {cmd::kDelProductsOk, AcceptAll,
     {{1, SC::DeliveryDeptSelView},
      {2, SC::StopActionsView, 0, AfterSwitch::CaptureSignature},
      {3, SC::StopActionsView, 0, AfterSwitch::Depart}}},
    // Contacts and garments.
    {cmd::kContactSave, SaveCall, {}},
    {cmd::kContactCancel, CancelNewCall, {}},
    {cmd::kContactAdd, StartNewCall, {}},
    {cmd::kVoiceRecorder, OpenVoiceRecorder, {}},
    {cmd::kCommonPhrases, InsertSpeedWord, {}},
    {cmd::kScanOk, RecordGarment, {}},
    {cmd::kScanCancel, ClearEntry, {}},
    {cmd::kFlagMode, ToggleFlagMode, {}},
    {cmd::kReplaceMode, ToggleFlagMode, {}},
    // Wearers.
    {cmd::kWearerList, OpenWearerList, {{kPass, SC::WearerView}}},
    {cmd::kAddWearer, StartAddWearer, {{kPass, SC::AddWearerView}}},
    {cmd::kMakeALike, StartMakeALike, {{kPass, SC::AddWearerView}}},
    {cmd::kAddProduct, StartAddProduct, {{kPass, SC::AddProductView}}},
    {cmd::kQuitWearer, QuitWearer, {}},
    {cmd::kQuitProduct, QuitProduct, {}},
    {cmd::kCancelTransaction, CancelTransaction, {}},
    {cmd::kExchange, StartExchange, {{kPass, SC::ExchangeProdView}}},
    {cmd::kChangeQty, StartChangeQty, {{kPass, SC::ChangeQtyView}}},
    {cmd::kWearerPage2, SaveWearerPage1, {{kPass, SC::AddNextWearerView}}},
    {cmd::kNextWearerAddProduct, SaveWearerPage2, {{kPass, SC::AddProductView}}},
    {cmd::kSelectSize, SaveWearerPage2ForSizes, {{kPass, SC::SelectSizeView}}},
    {cmd::kAddProductSave, AddProduct, {{0, SC::AddProductView}, {1, SC::WorkOrderView}}},
    {cmd::kSizeAddProduct, AskAddAnotherProduct, {{1, SC::AddProductView}, {2, SC::WorkOrderView}}},
    {cmd::kWorkOrderSave, FinishWorkOrder, {{kPass, SC::WearerView}}},
    {cmd::kExchangeWorkOrder, SaveExchange, {{0, SC::ExchangeProdView}, {1, SC::WorkOrderView}}},
    {cmd::kChangeQtyNext, SaveChangeQty, {{0, SC::ChangeQtyView}, {1, SC::WorkOrderView}, {2, SC::WearerView}}},
    // Contracts and services.
    {cmd::kContracts, nullptr, {{kPass, SC::ContractsProductView}}},
    {cmd::kAddService, nullptr, {{kPass, SC::AddNewServiceView}}},
    {cmd::kDeleteService, ConfirmDeleteFlatGood, {}},
    {cmd::kServiceSave, SaveService, {{kPass, SC::NewServicesView}}},
    {cmd::kServiceCancel, nullptr, {{kPass, SC::NewServicesView}}},
    {cmd::kAddProductContract, nullptr, {{kPass, SC::AddContractProdPg1View}}},
    {cmd::kContractPg1Next, CreateTransaction, {{kPass, SC::AddContractProdPg2View}}},
    {cmd::kQuitProductContract, nullptr, {{kPass, SC::QuitContractProductView}}},
    {cmd::kAddTempDelStop, nullptr, {{kPass, SC::ContractTempDelStopView}}},
    {cmd::kContractPg2Save, SaveTransaction, {{kPass, SC::ContractsProductView}}},
    {cmd::kQuitContractSave, SaveQuit, {{kPass, SC::ContractsProductView}}},
    {cmd::kTempDelStopSave, SaveTempStop, {{kPass, SC::ContractsProductView}}},
    {cmd::kContractCancel, UndoSelectedChange, {}},
    // Soil tickets.
    {cmd::kSoilScan, nullptr, {{kPass, SC::SoilScanView}}},
    {cmd::kSoilScanAccept, AcceptScans, {{kPass, SC::StopActionsView}}},
    {cmd::kSoilScanCancel, CancelScans, {{kPass, SC::StopActionsView}}},
    {cmd::kSoilScanBack, nullptr, {{kPass, SC::StopActionsView}}},
    {cmd::kSoilCount, nullptr, {{kPass, SC::SoilCountView}}},
    {cmd::kSoilCountOk, AcceptSoilCount, {{kPass, SC::StopActionsView}}},
    {cmd::kSoilCountCancel, MayDropSoilCount, {{kPass, SC::StopActionsView}}},
};

// Commands that may be repeated at once: settle the next invoice, exchange
// data again, another product, another work order.
const int kRepeatable[] = {cmd::kInvoiceOk, cmd::kDataExchange, cmd::kAddProductSave, cmd::kExchangeWorkOrder};

struct LogLine {
    int command;
    const char* line;
};

// A command that is not listed here writes no line when it is run. The order of the entries does
// not matter as long as each command appears once.
const LogLine kLogLines[] = {
    {cmd::kAdjustLine, "=====================Press Adjustment from Action Bar from Invoice Details Dlg"},
    {cmd::kSettlement, "=====================Settlement Actions bar from Invoice Details Dlg"},
    {cmd::kDeparted, "=====================Press Depart from Action Bar from Invoice Details Dlg"},
    {cmd::kOrder, "=====================Press Order from Action Bar from Invoice Details Dlg"},
    {cmd::kAdjustOk, "=====================Save Adjustment Actions bar"},
    {cmd::kAdjustCancel, "=====================Cancel Adjustment Actions bar"},
    {cmd::kUndeliverableOk, "=====================Press OK from action bar on Mark Undeliverable Dlg "},
    {cmd::kUndeliverableCancel, "=====================Press Cancel from action bar on Mark Undeliverable Dlg "},
    {cmd::kStopArrival, "=====================Stop Arrival Actions bar"},
    {cmd::kArrivalCancel, "=====================Back from stop arrival Actions bar"},
};

}  // namespace

// The span points at the table itself, which lasts as long as the program, so callers may keep it.
std::span<const CommandRow> CommandTable::Rows()
{
    return kRows;
}

// Answers false for every command not listed in kRepeatable, so a new command cannot be repeated
// until it is added there.
bool CommandTable::MayRepeat(int command)
{
    return std::find(std::begin(kRepeatable), std::end(kRepeatable), command) != std::end(kRepeatable);
}

// Null when the command has no line, so the result must be tested before use, as Log does.
const char* CommandTable::LogLine(int command)
{
    for (const auto& [logged, line] : kLogLines) {
        if (logged == command)
            return line;
    }
    return nullptr;
}

// Writes only in debug mode and only for commands with a line, so callers need no test of their
// own. The engine calls it for each command it runs; the adjustment checks add the lines of
// commands that they stand in for.
void CommandTable::Log(const CTMateDoc& doc, int command)
{
    const char* line = LogLine(command);
    if (line != nullptr && doc.GetEnableDebugMode() != 0)
        WriteDebugLog(line, true);
}
