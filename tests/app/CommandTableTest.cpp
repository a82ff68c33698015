// Every screen command through the frame's command table: with each check
// letting it pass, the screen it opens and the command it records.
#include "app/ShellFixture.h"

#include <gtest/gtest.h>

namespace {

// Drives the frame's SwitchView with one table row at a time and checks two results: the class
// name of the screen on show and the command left in m_nLastCommand. The fixture installs test
// screens, so ShowScreen can put up a row's starting screen directly, without the commands that
// would normally lead there. Before each command the test gives the script a full set of passing
// answers and clears the frame state that an earlier row may have left. The document is shared by
// all rows, because the fixture is set up once for the whole table.
class CommandTableTest : public ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        UseTestScreens();
    }
};

// One row: the screen to start from, the command to send and the two expected results. For
// example, kStartRoute sent from kRouteSelect must open CSafetyView and leave kPreparation as the
// last command, while kSettings sent from kStart has 0 in the last column and so must leave
// kSettings itself.
struct Case {
    int shown;
    int command;
    const char* opened;  // "" keeps the shown screen
    // Not consulted when opened is "": such a row expects the last command to stay 0.
    int recorded;        // 0: the command itself, where a screen opens
};

// Where a row opens a class that is already on show, the screen name alone cannot tell a reopened
// screen from a command that did nothing; the recorded command then makes the difference. The
// scripted answers are common to all rows, so a row cannot ask for a refused check.
const Case kCases[] = {
    // Start and settings.
    {screen::kStart, cmd::kStart, "CRoutemanView", 0},
    {screen::kStart, cmd::kSettings, "CSettingView", 0},
    {screen::kSettings, cmd::kSettingsOk, "CTMateView", 0},
    {screen::kSettings, cmd::kSettingsCancel, "CTMateView", 0},
    {screen::kSettings, cmd::kTestCommunication, "", 0},
    // Routes and safety checks.
    {screen::kRouteSelect, cmd::kPreparation, "CSafetyView", 0},
    {screen::kRouteman, cmd::kRoutemanStart, "CRouteSelectView", 0},
    {screen::kRouteSelect, cmd::kStartRoute, "CSafetyView", cmd::kPreparation},
    {screen::kRouteSelect, cmd::kEndRoute, "CRouteEndView", 0},
    {screen::kSafety, cmd::kSafetySave, "CRouteSelectView", 0},
    {screen::kSafety, cmd::kSafetyCancel, "CRouteSelectView", 0},
    {screen::kRouteSelect, cmd::kSafetyRemarks, "", 0},
    {screen::kRouteman, cmd::kDataExchange, "CRouteSelectView", 0},
    {screen::kRouteStart, cmd::kRouteStartOk, "CStopSelectView", 0},
    {screen::kRouteStart, cmd::kRouteStartCancel, "CRouteSelectView", 0},
    {screen::kRouteEnd, cmd::kRouteEndOk, "CRoutemanView", cmd::kStart},
    {screen::kRouteEnd, cmd::kRouteEndCancel, "CRouteSelectView", 0},
    {screen::kRouteSelect, cmd::kChangeStopOrder, "CStopChangeOrderView", 0},
    {screen::kStopChangeOrder, cmd::kStopOrderSave, "CRouteSelectView", 0},
    {screen::kStopChangeOrder, cmd::kStopUp, "", 0},
    {screen::kStopChangeOrder, cmd::kStopDown, "", 0},
    {screen::kStopChangeOrder, cmd::kOpenHours, "COpenHoursView", 0},
    // Stop list and stop.
    {screen::kStopSelect, cmd::kStopActions, "CStopActionsView", 0},
    {screen::kStopSelect, cmd::kUndeliverable, "CMarkUndeliverableView", 0},
    {screen::kStopActions, cmd::kStopCancel, "CMarkUndeliverableView", 0},
    {screen::kStopSelect, cmd::kInstructions, "", 0},
    {screen::kStopActions, cmd::kGarmentScan, "CScanView", 0},
    {screen::kStopActions, cmd::kContact, "CContactView", 0},
    {screen::kStopActions, cmd::kInvoiceList, "CInvSelectView", 0},
    {screen::kStopActions, cmd::kStopInstruction, "CStopInstructionView", 0},
    {screen::kStopActions, cmd::kAgingInfo, "CAgingInfView", 0},
    {screen::kStopActions, cmd::kContactPerson, "CContactPersonView", 0},
    {screen::kStopActions, cmd::kDeparted, "CStopSelectView", cmd::kStartRoute},
    {screen::kMarkUndeliverable, cmd::kUndeliverableOk, "CStopSelectView", cmd::kStartRoute},
    {screen::kMarkUndeliverable, cmd::kUndeliverableCancel, "CStopSelectView", cmd::kStartRoute},
    {screen::kStopsArrival, cmd::kStopArrival, "CStopActionsView", 0},
    {screen::kStopsArrival, cmd::kArrivalCancel, "CStopSelectView", cmd::kStartRoute},
    {screen::kStopSelect, cmd::kSelectStop, "CStopsArrivalview", 0},
    // Invoices; the details of an invoice without rows have no line to adjust.
    {screen::kInvDetails, cmd::kAdjustLine, "", 0},
    {screen::kInvDetails, cmd::kSettlement, "CInvDetailsView", 0},
    {screen::kInvDetails, cmd::kInvoiceOk, "CStopActionsView", 0},
    {screen::kInvDetails, cmd::kOrder, "CInvDetailsView", cmd::kSettlement},
    {screen::kInvAdjInvLine, cmd::kAdjustOk, "CInvDetailsView", 0},
    {screen::kInvAdjInvLine, cmd::kAdjustCancel, "CInvDetailsView", 0},
    {screen::kInvQUVDetail, cmd::kQuvSave, "CInventoryChangeView", 0},
    {screen::kInvQUVDetail, cmd::kQuvCancel, "", 0},
    {screen::kInventoryChange, cmd::kInventoryChangeSave, "CInvQUVDetailView", 0},
    {screen::kInventoryChange, cmd::kInventoryChangeCancel, "CInvQUVDetailView", 0},
    {screen::kInvQUVDetail, cmd::kCleanCount, "CCountCleanView", 0},
    {screen::kCountClean, cmd::kSaveClean, "", 0},
    {screen::kInvDetails, cmd::kNewServicesList, "CNewServicesView", 0},
    // Deliveries.
    {screen::kStopActions, cmd::kDelivery, "CDeliveryDeptSelView", 0},
    {screen::kDeliveryDeptSel, cmd::kDeptSelOk, "CDelProductsView", 0},
    {screen::kDeliveryDeptSel, cmd::kDeptSelCancel, "CStopActionsView", 0},
    {screen::kDelProducts, cmd::kDelProductsOk, "CDeliveryDeptSelView", 0},
    // Contacts and garments.
    {screen::kContact, cmd::kContactSave, "", 0},
    {screen::kContact, cmd::kContactCancel, "", 0},
    {screen::kContact, cmd::kContactAdd, "", 0},
    {screen::kContact, cmd::kVoiceRecorder, "", 0},
    {screen::kContact, cmd::kCommonPhrases, "", 0},
    {screen::kScan, cmd::kScanOk, "", 0},
    {screen::kScan, cmd::kScanCancel, "", 0},
    {screen::kScan, cmd::kFlagMode, "", 0},
    {screen::kScan, cmd::kReplaceMode, "", 0},
    // Wearers.
    {screen::kWearer, cmd::kWearerList, "CWearerView", 0},
    {screen::kWearer, cmd::kAddWearer, "CAddWearerView", 0},
    {screen::kWearer, cmd::kMakeALike, "CAddWearerView", 0},
    {screen::kWearer, cmd::kAddProduct, "CAddProductView", 0},
    {screen::kWearer, cmd::kQuitWearer, "", 0},
    {screen::kWearer, cmd::kQuitProduct, "", 0},
    {screen::kWearer, cmd::kCancelTransaction, "", 0},
    {screen::kWearer, cmd::kExchange, "CExchangeProdView", 0},
    {screen::kWearer, cmd::kChangeQty, "CChangeQtyView", 0},
    {screen::kAddWearer, cmd::kWearerPage2, "CAddNextWearerView", 0},
    {screen::kAddNextWearer, cmd::kNextWearerAddProduct, "CAddProductView", 0},
    {screen::kAddNextWearer, cmd::kSelectSize, "CSelectSizeView", 0},
    {screen::kAddProduct, cmd::kAddProductSave, "CWorkOrderView", 0},
    {screen::kSelectSize, cmd::kSizeAddProduct, "CAddProductView", 0},
    {screen::kWorkOrder, cmd::kWorkOrderSave, "CWearerView", 0},
    {screen::kExchangeProd, cmd::kExchangeWorkOrder, "CWorkOrderView", 0},
    {screen::kChangeQty, cmd::kChangeQtyNext, "CWorkOrderView", 0},
    // Contracts and services.
    {screen::kAddContractProdPg1, cmd::kContracts, "CContractsProductView", 0},
    {screen::kNewServices, cmd::kAddService, "CAddNewServiceView", 0},
    {screen::kNewServices, cmd::kDeleteService, "", 0},
    {screen::kAddNewService, cmd::kServiceSave, "CNewServicesView", 0},
    {screen::kAddNewService, cmd::kServiceCancel, "CNewServicesView", 0},
    {screen::kContractsProduct, cmd::kAddProductContract, "CAddContractProd_Pg1View", 0},
    {screen::kAddContractProdPg1, cmd::kContractPg1Next, "CAddContractProd_Pg2View", 0},
    {screen::kContractsProduct, cmd::kQuitProductContract, "CQuitContractProductView", 0},
    {screen::kContractsProduct, cmd::kAddTempDelStop, "CContractTempDelStopView", 0},
    {screen::kAddContractProdPg2, cmd::kContractPg2Save, "CContractsProductView", 0},
    {screen::kQuitContractProduct, cmd::kQuitContractSave, "CContractsProductView", 0},
    {screen::kContractTempDelStop, cmd::kTempDelStopSave, "CContractsProductView", 0},
    {screen::kContractsProduct, cmd::kContractCancel, "", 0},
    // Soil tickets.
    {screen::kStopActions, cmd::kSoilScan, "CSoilScanView", 0},
    {screen::kSoilScan, cmd::kSoilScanAccept, "CStopActionsView", 0},
    {screen::kSoilScan, cmd::kSoilScanCancel, "CStopActionsView", 0},
    {screen::kSoilScan, cmd::kSoilScanBack, "CStopActionsView", 0},
    {screen::kStopActions, cmd::kSoilCount, "CSoilCountView", 0},
    {screen::kSoilCount, cmd::kSoilCountOk, "CStopActionsView", 0},
    {screen::kSoilCount, cmd::kSoilCountCancel, "CStopActionsView", 0},
    // A command without a row does nothing.
    {screen::kStopActions, 32826, "", 0},
};

// The checks are EXPECT, not ASSERT, so one failing row does not hide the results of those after
// it.
TEST_F(CommandTableTest, EveryCommandWithItsChecksPassing)
{
    // Set once before the loop and not restored per row, so a row that changed it would affect the
    // rows that follow.
    doc->m_bSafetyDone = true;
    for (const Case& c : kCases) {
        // All rows fail at the same two lines; the trace tells which command was being run.
        SCOPED_TRACE("command " + std::to_string(c.command));
        // The map is assigned as a whole for each row, so no answer changed during an earlier row
        // survives. Passing is not 1 for every check: AskSaveOrder and SaveService answer 0 and
        // SaveSettlement answers 2, and the expected screens are written for those values.
        script.answers = {
            {"CheckStart", 1}, {"AskSettingsPassword", 1}, {"SaveSettings", 1}, {"IsSelectedRouteNew", 1},
            {"AskSafetyCheck", 1}, {"OnDataExchange", 1}, {"StartRoute", 1}, {"EndRoute", 1},
            {"AskSaveOrder", 0}, {"Depart", 1}, {"ValidateEntry", 1}, {"MarkUndeliverable", 1},
            {"Arrive", 1}, {"SaveSettlement", 2}, {"AreAllInvoicesSettled", 1}, {"SaveLineAdjustment", 1},
            {"SaveInventoryChange", 1}, {"CheckLocationScan", 1}, {"ConfirmAllCounted", 1}, {"AcceptAll", 1},
            {"CheckWearerSelected", 1}, {"CanAddProduct", 1}, {"CanExchange", 1}, {"CanChangeQuantity", 1}, {"ValidateAndSave", 1},
            {"AddProduct", 1}, {"AskAddAnotherProduct", 1}, {"FinishWorkOrder", 1}, {"SaveExchange", 1},
            {"SaveChange", 1}, {"SaveService", 0}, {"CreateTransaction", 1}, {"SaveTransaction", 1},
            {"SaveQuit", 1}, {"SaveTempStop", 1}, {"AcceptScans", 1}, {"CancelScans", 1}, {"Accept", 1},
        };
        ShowScreen(c.shown);
        // Read after ShowScreen and before the command, so that a row with "" is compared with the
        // class really on show and the table need not repeat its name.
        const std::string before = Shown();
        // A command that does nothing must leave this 0. Without the reset the command recorded by
        // an earlier row would still stand here and a row with "" would fail.
        frame->m_nLastCommand = 0;
        // The rows that open the undeliverable screen come before those that confirm or cancel it,
        // so a flag left set by them could change where the later ones lead.
        frame->m_bUndeliverableFromStop = false;
        // Several wearer rows reach the same product and work order screens from different
        // starting points; clearing the flow state keeps their results independent of the order of
        // the table.
        frame->ResetWearerFlowState();
        frame->SwitchView(c.command);
        const bool stays = std::string(c.opened).empty();
        // One branch is a std::string, so the other is converted to one and the comparison is by
        // text, not by pointer.
        EXPECT_EQ(Shown(), stays ? before : c.opened);
        // The nested conditional reads from left to right. kQuvCancel keeps its screen and expects
        // 0; kDeparted opens one and has kStartRoute in its row, so that is expected; kDelivery
        // opens one with 0 in its row and expects kDelivery.
        EXPECT_EQ(frame->m_nLastCommand, stays ? 0 : c.recorded != 0 ? c.recorded : c.command);
    }
}

}  // namespace
