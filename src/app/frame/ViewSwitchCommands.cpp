// The screen commands: for each command id the check or action that runs
// and the screen that opens. A command that chooses no screen keeps the
// shown one and is not recorded, so it can be given again at once.
#include "app/controls/WaitCursor.h"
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

// The answer comes from the shown screen, so the same command can be refused on one screen and
// accepted on another.
bool CMainFrame::IsCommandRefused(int command)
{
    return !ActiveScreen().OffersCommand(command);
}

// Offers the command to one group after another until a group returns true. True means that the
// group knows the id, not that its action succeeded: a failed check also returns true and simply
// opens no screen. The soil group comes last, so its result is not needed, and an id that no group
// knows changes nothing.
void CMainFrame::HandleCommand(int command)
{
    LogCommand(command);
    if (HandleStartCommand(command) || HandleRouteCommand(command) || HandleStopCommand(command) ||
        HandleInvoiceCommand(command) || HandleDeliveryCommand(command) || HandleContactOrScanCommand(command) ||
        HandleWearerCommand(command) || HandleContractCommand(command))
        return;
    HandleSoilCommand(command);
}

// Writes one line for the listed commands when debug mode is on. Other ids leave through the
// default case, so the line is set whenever the write is reached. The adjustment cases of
// HandleInvoiceCommand call this again with other ids as they fall through.
void CMainFrame::LogCommand(int command) const
{
    if (m_pDoc->GetEnableDebugMode() == 0)
        return;
    const char* line = nullptr;
    switch (command) {
    case cmd::kAdjustLine:
        line = "=====================Press Adjustment from Action Bar from Invoice Details Dlg";
        break;
    case cmd::kSettlement:
        line = "=====================Settlement Actions bar from Invoice Details Dlg";
        break;
    case cmd::kDeparted:
        line = "=====================Press Depart from Action Bar from Invoice Details Dlg";
        break;
    case cmd::kOrder:
        line = "=====================Press Order from Action Bar from Invoice Details Dlg";
        break;
    case cmd::kAdjustOk:
        line = "=====================Save Adjustment Actions bar";
        break;
    case cmd::kAdjustCancel:
        line = "=====================Cancel Adjustment Actions bar";
        break;
    case cmd::kUndeliverableOk:
        line = "=====================Press OK from action bar on Mark Undeliverable Dlg ";
        break;
    case cmd::kUndeliverableCancel:
        line = "=====================Press Cancel from action bar on Mark Undeliverable Dlg ";
        break;
    case cmd::kStopArrival:
        line = "=====================Stop Arrival Actions bar";
        break;
    case cmd::kArrivalCancel:
        line = "=====================Back from stop arrival Actions bar";
        break;
    default:
        return;
    }
    WriteDebugLog(line, true);
}

// A check that fails still returns true, since the command belongs to this group. Without a call
// to Open the shown screen stays, for example when the settings password is not accepted.
bool CMainFrame::HandleStartCommand(int command)
{
    switch (command) {
    case cmd::kStart:
        if (CheckStart())
            Open(screen::kRouteman);
        return true;
    case cmd::kSettings:
        if (providers_.Get<ProgramProvider>().AskSettingsPassword())
            Open(screen::kSettings);
        return true;
    case cmd::kSettingsOk:
        if (ActiveScreen().SaveSettings())
            Open(screen::kStart);
        return true;
    case cmd::kSettingsCancel:
        Open(screen::kStart);
        return true;
    case cmd::kTestCommunication:
        ActiveScreen().TestConnection();
        return true;
    default:
        return false;
    }
}

bool CMainFrame::HandleRouteCommand(int command)
{
    switch (command) {
    case cmd::kPreparation:
        Open(screen::kSafety);
        return true;
    case cmd::kRoutemanStart:
        // The defaults must come before the load, or they would overwrite the values just read.
        m_pDoc->m_config.SetDefaults();
        m_pDoc->m_config.Load();
        Open(screen::kRouteSelect);
        return true;
    case cmd::kStartRoute:
        StartRouteCommand();
        return true;
    case cmd::kEndRoute:
        if (CheckEndRoute())
            Open(screen::kRouteEnd);
        return true;
    case cmd::kSafetySave:
        ActiveScreen().SaveChecks();
        Open(screen::kRouteSelect);
        return true;
    case cmd::kSafetyCancel:
        ActiveScreen().ReloadChecks();
        Open(screen::kRouteSelect);
        return true;
    case cmd::kSafetyRemarks:
        providers_.Get<RouteChoiceProvider>().EditSafetyRemarks();
        return true;
    case cmd::kDataExchange:
        DataExchangeCommand();
        return true;
    case cmd::kRouteStartOk:
        // The stop list opens only once the shown screen reports that the route was started.
        if (ActiveScreen().StartRoute())
            Open(screen::kStopSelect);
        return true;
    case cmd::kRouteStartCancel:
    case cmd::kRouteEndCancel:
        Open(screen::kRouteSelect);
        return true;
    case cmd::kRouteEndOk:
        if (ActiveScreen().EndRoute()) {
            Open(screen::kRouteman);
            // Recorded as kStart, the command that opens this same screen from the start screen,
            // instead of kRouteEndOk.
            Record(cmd::kStart);
        }
        return true;
    case cmd::kChangeStopOrder:
        SetOpenHoursReturnCommand(cmd::kChangeStopOrder);
        Open(screen::kStopChangeOrder);
        return true;
    case cmd::kStopOrderSave:
        // A negative answer keeps the order screen; 0 or more returns to the route selection.
        if (ActiveScreen().AskSaveOrder() >= 0)
            Open(screen::kRouteSelect);
        return true;
    case cmd::kStopUp:
    case cmd::kStopDown:
        // Both ids share this call: the comparison gives true for up and false for down. No screen
        // opens, so the list stays in view.
        providers_.Get<RouteChoiceProvider>().MoveSelectedStop(command == cmd::kStopUp);
        return true;
    case cmd::kOpenHours:
        Open(screen::kOpenHours);
        return true;
    default:
        return false;
    }
}

// With no route choice pending, a route that is not new goes straight to the stop list. Otherwise
// the safety question comes first: if it gives true, the safety screen opens; if not, a new route
// gets the route start screen and any other route the stop list.
void CMainFrame::StartRouteCommand()
{
    if (!m_bRouteChosen && !providers_.Get<RouteChoiceProvider>().IsSelectedRouteNew()) {
        Open(screen::kStopSelect);
        // Recorded under kRoutemanStart, so the repeat guard of SwitchView does not hold back a
        // later kStartRoute.
        Record(cmd::kRoutemanStart);
        return;
    }
    if (providers_.Get<RouteChoiceProvider>().AskSafetyCheck()) {
        Open(screen::kSafety);
        Record(cmd::kPreparation);
    } else if (providers_.Get<RouteChoiceProvider>().IsSelectedRouteNew()) {
        Open(screen::kRouteStart);
    } else {
        Open(screen::kStopSelect);
        Record(cmd::kRoutemanStart);
    }
    // The choice is used up once the safety question has been put. The next kStartRoute for a
    // route that is not new then takes the early return above and does not ask again.
    m_bRouteChosen = false;
}

// Runs the exchange and picks the next screen from its result and from m_bRouteChosen. The safety
// question is put only after a successful exchange with a route chosen; every other successful
// case ends at the route selection.
void CMainFrame::DataExchangeCommand()
{
    if (m_pDoc->GetEnableDebugMode() != 0) {
        WaitCursor::Begin();
        // A snapshot of the data before the exchange, for diagnosis.
        DumpDataFolder("\\DumpKELXmlV2", "\\DumpKELXmlV2\\");
        WaitCursor::End();
    }
    // This exit leaves m_bRouteChosen as it is, so a later exchange that succeeds can still put
    // the safety question for the chosen route.
    if (!providers_.Get<ExchangeProvider>().OnDataExchange()) {
        Open(screen::kRouteman);
        return;
    }
    if (!m_bRouteChosen) {
        Open(screen::kRouteSelect);
        return;
    }
    if (providers_.Get<RouteChoiceProvider>().AskSafetyCheck()) {
        Open(screen::kSafety);
        Record(cmd::kPreparation);
    } else {
        Open(screen::kRouteSelect);
    }
    m_bRouteChosen = false;
}

bool CMainFrame::HandleStopCommand(int command)
{
    switch (command) {
    case cmd::kStopActions:
        Open(screen::kStopActions);
        return true;
    case cmd::kUndeliverable:
        Open(screen::kMarkUndeliverable);
        return true;
    case cmd::kStopCancel:
        // Tells kUndeliverableCancel to go back to the stop actions instead of the stop list.
        m_bUndeliverableFromStop = true;
        Open(screen::kMarkUndeliverable);
        return true;
    case cmd::kInstructions:
        // Any index other than kDelProducts makes ConfirmLocationScan start navigation and return
        // true, so the result needs no test and no screen opens.
        ConfirmLocationScan(screen::kStopSelect);
        return true;
    case cmd::kGarmentScan:
        Open(screen::kScan);
        return true;
    case cmd::kContact:
        Open(screen::kContact);
        return true;
    case cmd::kInvoiceList:
        Open(screen::kInvSelect);
        return true;
    case cmd::kStopInstruction:
        // Opened by view class rather than by a screen index; Open then derives the index with
        // ScreenIndexOf.
        Open(ScreenClass::StopInstructionView);
        return true;
    case cmd::kAgingInfo:
        Open(ScreenClass::AgingInfView);
        return true;
    case cmd::kContactPerson:
        Open(screen::kContactPerson);
        return true;
    case cmd::kDeparted:
        // The stop list opens only when the shown screen has carried out the departure. It is
        // recorded as kStartRoute, not as kDeparted.
        if (DepartCurrentStop()) {
            Open(screen::kStopSelect);
            Record(cmd::kStartRoute);
        }
        return true;
    case cmd::kUndeliverableOk:
        if (ConfirmUndeliverable()) {
            Open(screen::kStopSelect);
            Record(cmd::kStartRoute);
        }
        return true;
    case cmd::kUndeliverableCancel: {
        // Copied before it is cleared, so the flag steers one cancel only. Set by kStopCancel, it
        // leads back to the stop actions; otherwise the stop list opens.
        const bool fromStop = m_bUndeliverableFromStop;
        m_bUndeliverableFromStop = false;
        if (fromStop) {
            Open(screen::kStopActions);
        } else {
            Open(screen::kStopSelect);
            Record(cmd::kStartRoute);
        }
        return true;
    }
    case cmd::kStopArrival:
        if (ActiveScreen().Arrive())
            Open(screen::kStopActions);
        return true;
    case cmd::kArrivalCancel:
        Open(screen::kStopSelect);
        Record(cmd::kStartRoute);
        return true;
    case cmd::kSelectStop:
        // Reset for the newly selected stop, so that the state of the stop before does not carry
        // over.
        m_pDoc->m_bSoilCountOpened = false;
        Open(screen::kStopsArrival);
        return true;
    default:
        return false;
    }
}

bool CMainFrame::HandleInvoiceCommand(int command)
{
    switch (command) {
    case cmd::kAdjustLine:
        // Only a line of the invoice that may be adjusted: an invoice
        // without rows, or a tax row, keeps the details screen.
        if (CanOpenAdjustment(m_pDoc->m_invoice.GetRow(m_pDoc->m_nInvoiceLine), m_pDoc->m_config.GetPDADelPickUp()))
            Open(screen::kInvAdjInvLine);
        return true;
    case cmd::kInvoiceOk:
        SettlementCommand();
        return true;
    case cmd::kOrder:
        // With the laundry code QUV the order continues on its own detail screen. For any other
        // code EnterOrder runs first, and then the invoice details open anew, recorded as
        // kSettlement.
        if (m_pDoc->m_config.GetLaundryCode() == "QUV") {
            Open(screen::kInvQUVDetail);
        } else {
            providers_.Get<InvoiceProvider>().EnterOrder();
            Open(screen::kInvDetails);
            Record(cmd::kSettlement);
        }
        return true;
    case cmd::kAdjustOk:
        // The wait begun here ends in one of two places: right below when the save fails, or in
        // the kSettlement case that a saved adjustment falls through to. A new exit between them
        // would need its own End.
        WaitCursor::Begin();
        if (!providers_.Get<InvoiceProvider>().SaveLineAdjustment()) {
            WaitCursor::End();
            return true;
        }
        // In debug mode a saved adjustment leaves three lines: the save line from HandleCommand,
        // the cancel line from this call and the settlement line from the next case.
        LogCommand(cmd::kAdjustCancel);
        [[fallthrough]];
    case cmd::kAdjustCancel:
        LogCommand(cmd::kSettlement);
        [[fallthrough]];
    case cmd::kSettlement:
        // Ends the wait of a saved line adjustment.
        WaitCursor::End();
        Open(screen::kInvDetails);
        return true;
    case cmd::kQuvSave:
        Open(screen::kInventoryChange);
        return true;
    case cmd::kQuvCancel:
        // Clears the selection on the shown screen without opening another one.
        ActiveScreen().ClearSelectedFutureInv();
        return true;
    case cmd::kInventoryChangeSave:
        if (ActiveScreen().SaveInventoryChange())
            Open(screen::kInvQUVDetail);
        return true;
    case cmd::kInventoryChangeCancel:
        Open(screen::kInvQUVDetail);
        return true;
    case cmd::kCleanCount:
        Open(screen::kCountClean);
        return true;
    case cmd::kSaveClean:
        ActiveScreen().NextLine();
        return true;
    case cmd::kNewServicesList:
        Open(screen::kNewServices);
        return true;
    default:
        return false;
    }
}

// A result of -1 reopens the invoice details if the command came from there, and otherwise opens
// the stop actions. Any other result opens the stop actions too, except when the details are shown
// and some invoice is still unsettled: then the driver gets the invoice list to pick the next one.
void CMainFrame::SettlementCommand()
{
    // Kept in a member because SwitchView reads it after the command has run. A result of 1 makes
    // RunAfterSwitch depart from the stop, provided that automatic departure is on and the stop
    // actions are the current screen.
    settlementResult_ = providers_.Get<InvoiceProvider>().SaveSettlement();
    const bool onDetails = m_nCurrentScreen == screen::kInvDetails;
    if (settlementResult_ == -1) {
        if (onDetails) {
            Open(screen::kInvDetails);
            Record(cmd::kSettlement);
        } else {
            Open(screen::kStopActions);
        }
        return;
    }
    if (providers_.Get<InvoiceProvider>().AreAllInvoicesSettled() || !onDetails)
        Open(screen::kStopActions);
    else
        Open(screen::kInvSelect);
}

bool CMainFrame::HandleDeliveryCommand(int command)
{
    switch (command) {
    case cmd::kDelivery:
        // The provider answers with the command that Back from the products would run. If that is
        // kStopActions, no department selection lies between, and the products open directly; any
        // other answer opens the department selection first.
        Open(providers_.Get<DeliveryProvider>().ChooseDeliveryScreen() == cmd::kStopActions ? screen::kDelProducts
                                                                      : screen::kDeliveryDeptSel);
        return true;
    case cmd::kDeptSelOk:
        // The products stay closed when the scan check fails or the scan record cannot be written.
        if (ConfirmLocationScan(screen::kDelProducts))
            Open(screen::kDelProducts);
        return true;
    case cmd::kDeptSelCancel:
        if (ActiveScreen().ConfirmAllCounted())
            Open(screen::kStopActions);
        return true;
    case cmd::kDelProductsOk:
        // The result chooses the way on: 1 returns to the department selection, 2 goes to the stop
        // actions and asks for a signature, 3 goes there and departs. Any other value keeps the
        // products screen.
        switch (ActiveScreen().AcceptAll()) {
        case 1:
            Open(screen::kDeliveryDeptSel);
            break;
        case 2:
            Open(screen::kStopActions);
            // Only noted here, because the signature is captured by the screen being opened;
            // RunAfterSwitch does it once that view is active.
            afterSwitch_ = AfterSwitch::CaptureSignature;
            break;
        case 3:
            Open(screen::kStopActions);
            // Takes effect only with automatic departure on; otherwise the driver stays on the
            // stop actions.
            afterSwitch_ = AfterSwitch::Depart;
            break;
        default:
            break;
        }
        return true;
    default:
        return false;
    }
}

// Each command here acts on the shown screen and opens none. The results of the calls are not
// looked at, so the screen itself has to tell the driver about a failure.
bool CMainFrame::HandleContactOrScanCommand(int command)
{
    ScreenOperations& shown = ActiveScreen();
    switch (command) {
    case cmd::kContactSave:
        shown.SaveCall();
        return true;
    case cmd::kContactCancel:
        shown.CancelNewCall();
        return true;
    case cmd::kContactAdd:
        shown.StartNewCall();
        return true;
    case cmd::kVoiceRecorder:
        shown.OpenVoiceRecorder();
        return true;
    case cmd::kCommonPhrases:
        shown.InsertSpeedWord();
        return true;
    case cmd::kScanOk:
        shown.RecordGarment();
        return true;
    case cmd::kScanCancel:
        shown.ClearEntry();
        return true;
    case cmd::kFlagMode:
    // Both ids run the same toggle, so either one switches the mode on or off.
    case cmd::kReplaceMode:
        shown.ToggleFlagMode();
        return true;
    default:
        return false;
    }
}

bool CMainFrame::HandleWearerCommand(int command)
{
    ScreenOperations& shown = ActiveScreen();
    // When this is set, kMakeALike, kExchange and kChangeQty skip the check of the shown screen.
    // SwitchView clears the flag after the command, so it holds for one command only.
    const bool stepBack = m_bFlowStepBack;
    switch (command) {
    case cmd::kWearerList:
        // Going to the wearer list gives up a change that is still pending.
        ClearPendingInventory();
        Open(screen::kWearer);
        m_bProductFromList = false;
        return true;
    case cmd::kAddWearer:
        Open(screen::kAddWearer);
        m_bMakeALike = false;
        m_bProductFromList = false;
        SetWearerBackFlag(false);
        return true;
    case cmd::kMakeALike:
        if (stepBack || shown.CheckWearerSelected()) {
            Open(screen::kAddWearer);
            // Makes kNextWearerAddProduct go on without calling SaveToTransaction.
            m_bMakeALike = true;
            m_bProductFromList = false;
        }
        return true;
    case cmd::kAddProduct:
        // This check also runs on a step back, unlike those of the commands around it.
        if (shown.CanAddProduct()) {
            Open(screen::kAddProduct);
            m_bProductFromList = true;
            m_bMakeALike = false;
            m_bExchangeFlow = false;
            m_bChangeQtyFlow = false;
        }
        return true;
    case cmd::kQuitWearer:
        shown.QuitWearer();
        return true;
    case cmd::kQuitProduct:
        shown.QuitProduct();
        return true;
    case cmd::kCancelTransaction:
        shown.CancelTransaction();
        return true;
    case cmd::kExchange:
        if (stepBack || shown.CanChangeProduct(false)) {
            // Entering the exchange from outside starts without a pending change. Coming back to
            // it within the flow keeps the change that is being worked on.
            if (!m_bExchangeFlow)
                ClearPendingInventory();
            Open(screen::kExchangeProd);
            m_bExchangeFlow = true;
        }
        return true;
    case cmd::kChangeQty:
        if (stepBack || shown.CanChangeProduct(true)) {
            if (!m_bChangeQtyFlow)
                ClearPendingInventory();
            // Changing the quantity ends an exchange flow, so a later kExchange starts afresh.
            m_bExchangeFlow = false;
            Open(screen::kChangeQty);
            m_bChangeQtyFlow = true;
        }
        return true;
    default:
        return HandleWearerPageCommand(command);
    }
}

// The pages of the add-wearer, add-product, exchange and change-quantity
// sequences.
bool CMainFrame::HandleWearerPageCommand(int command)
{
    ScreenOperations& shown = ActiveScreen();
    switch (command) {
    case cmd::kWearerPage2:
        // With the back flag set the page is only shown again, so nothing is validated or saved.
        // The flag is then cleared, and the next step forward runs ValidateAndSave as usual.
        if (GetWearerBackFlag() || shown.ValidateAndSave()) {
            Open(screen::kAddNextWearer);
            SetWearerBackFlag(false);
        }
        return true;
    case cmd::kNextWearerAddProduct:
        if (!m_bMakeALike)
            shown.SaveToTransaction();
        Open(screen::kAddProduct);
        SetWearerBackFlag(false);
        return true;
    case cmd::kSelectSize:
        // Coming back to the size selection must not save the transaction a second time; the flag
        // is used up below.
        if (!GetWearerBackFlag())
            shown.SaveToTransaction();
        Open(screen::kSelectSize);
        SetWearerBackFlag(false);
        return true;
    case cmd::kAddProductSave:
        // On the way back the product page is shown again without calling AddProduct, so no second
        // product is added.
        if (GetWearerBackFlag()) {
            Open(screen::kAddProduct);
            SetWearerBackFlag(false);
        } else {
            // A result above 0 leads to the work order; 0 or less opens the product page again.
            Open(shown.AddProduct() > 0 ? screen::kWorkOrder : screen::kAddProduct);
        }
        return true;
    case cmd::kSizeAddProduct:
        // Only the answer 1 leads to another product. The default provider answers 0, which opens
        // the work order.
        Open(providers_.Get<WearerProvider>().AskAddAnotherProduct() == 1 ? screen::kAddProduct : screen::kWorkOrder);
        return true;
    case cmd::kWorkOrderSave:
        if (shown.FinishWorkOrder())
            Open(screen::kWearer);
        return true;
    case cmd::kExchangeWorkOrder:
        Open(shown.SaveExchange() > 0 ? screen::kWorkOrder : screen::kExchangeProd);
        // Set whatever SaveExchange returned, so that a following kExchange keeps the pending
        // change.
        m_bExchangeFlow = true;
        m_bChangeQtyFlow = false;
        return true;
    case cmd::kChangeQtyNext: {
        // A result of 0 or less reopens the quantity screen and 1 opens the work order. From 2
        // upwards no work order is needed: the pending inventory is committed at once and the
        // wearer list opens.
        const int result = shown.SaveChange();
        // Set before the result is examined, so the flow also stays on when the commit below
        // fails. The pending change then survives a new kChangeQty.
        m_bChangeQtyFlow = true;
        if (result <= 0) {
            Open(screen::kChangeQty);
        } else if (result == 1) {
            Open(screen::kWorkOrder);
        } else {
            // A change that was not written keeps the screen.
            if (!providers_.Get<WearerProvider>().CommitPendingInventory())
                return true;
            Open(screen::kWearer);
            // Only a committed change ends the flow; the next kChangeQty then clears the pending
            // inventory first.
            m_bChangeQtyFlow = false;
        }
        return true;
    }
    default:
        return false;
    }
}

bool CMainFrame::HandleContractCommand(int command)
{
    ScreenOperations& shown = ActiveScreen();
    switch (command) {
    case cmd::kContracts:
        Open(screen::kContractsProduct);
        return true;
    case cmd::kAddService:
        Open(screen::kAddNewService);
        return true;
    case cmd::kDeleteService:
        providers_.Get<WearerProvider>().ConfirmDeleteFlatGood();
        return true;
    case cmd::kServiceSave:
        // Here 0 is the result that lets the screen close, while the other saves in this method go
        // on when their result is true.
        if (shown.SaveService() == 0)
            Open(screen::kNewServices);
        return true;
    case cmd::kServiceCancel:
        Open(screen::kNewServices);
        return true;
    case cmd::kAddProductContract:
        Open(screen::kAddContractProdPg1);
        return true;
    case cmd::kContractPg1Next:
        // Page 2 needs the transaction made here, so it opens only if that succeeded;
        // kContractPg2Save later saves it.
        if (shown.CreateTransaction())
            Open(screen::kAddContractProdPg2);
        return true;
    case cmd::kQuitProductContract:
        Open(screen::kQuitContractProduct);
        return true;
    case cmd::kAddTempDelStop:
        Open(screen::kContractTempDelStop);
        return true;
    case cmd::kContractPg2Save:
        if (shown.SaveTransaction())
            Open(screen::kContractsProduct);
        return true;
    case cmd::kQuitContractSave:
        if (shown.SaveQuit())
            Open(screen::kContractsProduct);
        return true;
    case cmd::kTempDelStopSave:
        if (shown.SaveTempStop())
            Open(screen::kContractsProduct);
        return true;
    case cmd::kContractCancel:
        shown.UndoSelectedChange();
        return true;
    default:
        return false;
    }
}

// Apart from the two commands that open the soil screens, each successful command here ends at the
// stop actions. Accepting or cancelling scans can be turned down by the shown screen, which then
// stays.
bool CMainFrame::HandleSoilCommand(int command)
{
    ScreenOperations& shown = ActiveScreen();
    switch (command) {
    case cmd::kSoilScan:
        Open(screen::kSoilScan);
        return true;
    case cmd::kSoilScanAccept:
        if (shown.AcceptScans())
            Open(screen::kStopActions);
        return true;
    case cmd::kSoilScanCancel:
        if (shown.CancelScans())
            Open(screen::kStopActions);
        return true;
    case cmd::kSoilScanBack:
        Open(screen::kStopActions);
        return true;
    case cmd::kSoilCount:
        Open(screen::kSoilCount);
        return true;
    case cmd::kSoilCountOk:
        if (shown.Accept())
            Open(screen::kStopActions);
        return true;
    case cmd::kSoilCountCancel:
        // An unchanged count is left without a question. The driver is asked only when there are
        // changes to erase, and a refusal keeps the count screen.
        if (!m_pDoc->m_bSoilCountChanged || ConfirmEraseSoilCount())
            Open(screen::kStopActions);
        return true;
    default:
        return false;
    }
}
