// The view switch: which screen a command opens, what it records, the
// repeat guard, refusals and failed view creation.
#include "app/ShellFixture.h"
#include "app/controls/WaitCursor.h"
#include "app/dialogs/MessageDlg.h"
#include "platform/DeviceFile.h"
#include "transactions/Inventory.h"

#include <gtest/gtest.h>

#include <QPointer>

#include <vector>

namespace {

// Runs the frame with test screens that log their calls in script.calls and take their results
// from script.answers. A check such as CheckStart refuses until a test gives it an answer, so a
// test scripts just the steps it wants to pass.
class ViewSwitchTest : public ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        UseTestScreens();
    }

    // Counts how often a view was set up since the calls were last cleared. The whole entry is
    // compared, so a view whose name merely begins the same is not counted.
    int InitialUpdates(const std::string& viewName) const
    {
        int count = 0;
        for (const std::string& call : script.calls)
            count += call == "InitialUpdate " + viewName ? 1 : 0;
        return count;
    }
};

TEST_F(ViewSwitchTest, BackFromTheRouteScreensRunsNoCommand)
{
    ShowScreen(screen::kRouteSelect);
    // Going back opens the routeman screen and records cmd::kStart, as if that command had led
    // there, yet its check must not run again. The next Back, to the start screen, is recorded as
    // itself.
    frame->SwitchView(cmd::kBack);
    EXPECT_EQ(Shown(), "CRoutemanView");
    EXPECT_EQ(frame->m_nCurrentScreen, screen::kRouteman);
    EXPECT_EQ(frame->m_nLastCommand, cmd::kStart);
    EXPECT_FALSE(script.Called("CheckStart"));

    frame->SwitchView(cmd::kBack);
    EXPECT_EQ(Shown(), "CTMateView");
    EXPECT_EQ(frame->m_nLastCommand, cmd::kBack);
}

TEST_F(ViewSwitchTest, TheOldViewGoesAndTheNewOneIsSetUp)
{
    ShowScreen(screen::kStopSelect);
    // A QPointer turns null when its widget is destroyed, which lets the test tell a hidden view
    // from a deleted one.
    QPointer<QWidget> old = frame->GetActiveView();
    frame->SwitchView(cmd::kSelectStop);
    EXPECT_EQ(Shown(), "CStopsArrivalview");
    EXPECT_EQ(InitialUpdates("CStopsArrivalview"), 1);
    // The old view is still alive right after the switch, because its deletion is deferred. A
    // command raised from within that view can therefore return into it; it goes only when the
    // pending deletions run.
    ASSERT_TRUE(old);
    EXPECT_TRUE(old->isHidden());
    FlushDeletes();
    EXPECT_FALSE(old);
}

TEST_F(ViewSwitchTest, RepeatGuard)
{
    ShowScreen(screen::kStopSelect);
    frame->SwitchView(cmd::kSelectStop);
    // The same command was recorded a moment ago, so this one is dropped and no second view is
    // built.
    frame->SwitchView(cmd::kSelectStop);
    EXPECT_EQ(InitialUpdates("CStopsArrivalview"), 1);

    // A dropped request leaves arrow navigation as the screen set it.
    frame->m_bArrowNavigation = false;
    frame->SwitchView(cmd::kSelectStop);
    EXPECT_FALSE(frame->m_bArrowNavigation);
    // Another command passes and sets it again, even one that does nothing.
    frame->SwitchView(cmd::kBack);
    EXPECT_TRUE(frame->m_bArrowNavigation);
    EXPECT_EQ(Shown(), "CStopsArrivalview");
}

TEST_F(ViewSwitchTest, CommandsThatPassTheRepeatGuard)
{
    struct Case {
        int shownIndex;
        int command;
        std::string opened;
    };
    // These answers let each command below open a view both times it is given.
    script.answers["SaveSettlement"] = -1;
    script.answers["OnDataExchange"] = 1;
    script.answers["AddProduct"] = 0;
    script.answers["SaveExchange"] = 0;
    const Case cases[] = {
        {screen::kStopActions, cmd::kInvoiceOk, "CStopActionsView"},
        {screen::kRouteman, cmd::kDataExchange, "CRouteSelectView"},
        {screen::kAddProduct, cmd::kAddProductSave, "CAddProductView"},
        {screen::kExchangeProd, cmd::kExchangeWorkOrder, "CExchangeProdView"},
    };
    for (const Case& c : cases) {
        ShowScreen(c.shownIndex);
        // Cleared after ShowScreen, so that the count covers only the views built by the two
        // commands.
        script.calls.clear();
        frame->SwitchView(c.command);
        // The guard would drop this repeat for other commands; these four must build their view
        // again, hence the expected 2.
        frame->SwitchView(c.command);
        EXPECT_EQ(InitialUpdates(c.opened), 2) << c.command;
    }
}

TEST_F(ViewSwitchTest, ARefusedCheckCanBeGivenAgainAtOnce)
{
    ShowScreen(screen::kStart);
    frame->SwitchView(cmd::kStart);
    EXPECT_EQ(Shown(), "CTMateView");
    // A refusal records nothing. If it did, the guard would take the next attempt for a repeat and
    // the user could not try again.
    EXPECT_EQ(frame->m_nLastCommand, 0);

    script.answers["CheckStart"] = 1;
    frame->SwitchView(cmd::kStart);
    EXPECT_EQ(Shown(), "CRoutemanView");
    EXPECT_EQ(frame->m_nLastCommand, cmd::kStart);
}

TEST_F(ViewSwitchTest, ACommandThatStaysIsNotRecorded)
{
    ShowScreen(screen::kScan);
    frame->SwitchView(cmd::kScanOk);
    // Scanning keeps the same view and records no command, so the guard lets the second scan
    // through and both garments are recorded.
    frame->SwitchView(cmd::kScanOk);
    EXPECT_EQ(std::count(script.calls.begin(), script.calls.end(), "RecordGarment"), 2);
    EXPECT_EQ(frame->m_nLastCommand, 0);
}

TEST_F(ViewSwitchTest, AFailedViewCreationKeepsTheOldScreen)
{
    script.answers["CheckStart"] = 1;
    ShowScreen(screen::kStart);
    QWidget* start = frame->GetActiveView();
    // Register returns the factory it replaces, which is kept and put back below. The replacement
    // returns no widget, standing for a view that cannot be created.
    auto previous = frame->GetViewRegistry().Register(ScreenClass::RoutemanView,
                                                      [](CTMateDoc&, CMainFrame&) { return std::unique_ptr<QWidget>(); });
    frame->SwitchView(cmd::kStart);
    EXPECT_EQ(frame->GetActiveView(), start);
    // isVisible is false for any child of a hidden window, so the check counts only when the frame
    // itself is shown.
    EXPECT_TRUE(start->isVisible() || !frame->isVisible());
    EXPECT_EQ(frame->m_nCurrentScreen, screen::kStart);
    // The actions must still be those of the start screen, or the visible view and its commands
    // would no longer match.
    EXPECT_EQ(ActionCommands(), (std::vector<int>{32801, 32800}));
    EXPECT_EQ(frame->m_nLastCommand, 0);

    frame->GetViewRegistry().Register(ScreenClass::RoutemanView, previous);
    // Since the failed attempt was not recorded, the same command works as soon as the factory is
    // back.
    frame->SwitchView(cmd::kStart);
    EXPECT_EQ(Shown(), "CRoutemanView");
}

// Where each command ends, and what it records in its place.
TEST_F(ViewSwitchTest, RecordedCommands)
{
    // One command given on one screen: the scripted answers, the view it should end on and the
    // command that should be recorded, which is often not the one given.
    struct Case {
        const char* name;
        int shownIndex;
        int command;
        std::map<std::string, int> answers;
        std::string opened;
        int recorded;
    };
    // The answers pick the branch. For 32819 on screen 5, a settlement result of -1 stays on the
    // invoice details and records 32814, while 2 opens the invoice selection. A result of 1 with
    // all invoices settled opens the stop actions. Likewise 32805 on screen 2 ends on the stop
    // list and records 32804, unless the route is new or the safety question sends it elsewhere.
    const Case cases[] = {
        {"departed", 4, 32818, {{"Depart", 1}}, "CStopSelectView", 32805},
        {"undeliverable ok", 36, 32907, {{"ValidateEntry", 1}, {"MarkUndeliverable", 1}}, "CStopSelectView", 32805},
        {"undeliverable cancel", 36, 32908, {}, "CStopSelectView", 32805},
        {"arrival back", 37, 32910, {}, "CStopSelectView", 32805},
        {"started route", 2, 32805, {}, "CStopSelectView", 32804},
        {"new route", 2, 32805, {{"IsSelectedRouteNew", 1}}, "CRouteStartView", 32805},
        {"safety detour", 2, 32805, {{"IsSelectedRouteNew", 1}, {"AskSafetyCheck", 1}}, "CSafetyView", 32802},
        {"route end", 35, 32905, {{"EndRoute", 1}}, "CRoutemanView", 32800},
        {"order", 5, 32821, {}, "CInvDetailsView", 32814},
        {"settled nothing", 5, 32819, {{"SaveSettlement", -1}}, "CInvDetailsView", 32814},
        {"settled, others open", 5, 32819, {{"SaveSettlement", 2}}, "CInvSelectView", 32819},
        {"settled from stop actions", 4, 32819, {{"SaveSettlement", 2}}, "CStopActionsView", 32819},
        {"all settled", 5, 32819, {{"SaveSettlement", 1}, {"AreAllInvoicesSettled", 1}}, "CStopActionsView", 32819},
        {"department cancel", 38, 32912, {{"ConfirmAllCounted", 1}}, "CStopActionsView", 32912},
        {"line adjusted", 6, 32822, {{"SaveLineAdjustment", 1}}, "CInvDetailsView", 32822},
        {"adjust cancel", 6, 32823, {}, "CInvDetailsView", 32823},
        {"instructions", 4, 32817, {}, "CStopInstructionView", 32817},
        {"aging", 4, 32839, {}, "CAgingInfView", 32839},
        {"delivery, one point", 4, 32918, {{"ChooseDeliveryScreen", 32808}}, "CDelProductsView", 32918},
        {"delivery", 4, 32918, {}, "CDeliveryDeptSelView", 32918},
        {"settings ok", 9, 32836, {{"SaveSettings", 1}}, "CTMateView", 32836},
        {"settings", 0, 32801, {{"AskSettingsPassword", 1}}, "CSettingView", 32801},
        {"exchange failed", 1, 32835, {}, "CRoutemanView", 32835},
        {"stop order saved", 41, 32922, {{"AskSaveOrder", 0}}, "CRouteSelectView", 32922},
        {"new service saved", 24, 32863, {{"SaveService", 0}}, "CNewServicesView", 32863},
        {"quit contract", 32, 32899, {{"SaveQuit", 1}}, "CContractsProductView", 32899},
        {"soil count ok", 43, 32930, {}, "CStopActionsView", 32930},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The whole map is replaced, so no answer from an earlier case can steer this one.
        script.answers = c.answers;
        ShowScreen(c.shownIndex);
        frame->SwitchView(c.command);
        EXPECT_EQ(Shown(), c.opened);
        EXPECT_EQ(frame->m_nLastCommand, c.recorded);
    }
}

// Each check that refuses keeps the screen.
TEST_F(ViewSwitchTest, RefusedChecksStay)
{
    // Pairs of screen index and command. Nothing is scripted here, so every check behind these
    // commands gives its refusing default.
    const std::pair<int, int> cases[] = {
        {0, 32800}, {0, 32801}, {9, 32836}, {34, 32903}, {35, 32905}, {4, 32818}, {36, 32907}, {38, 32911},
        {38, 32912}, {39, 32913}, {14, 32845}, {14, 32846}, {14, 32848}, {14, 32849}, {16, 32851}, {24, 32863},
        {30, 32897}, {31, 32898}, {32, 32899}, {33, 32900}, {27, 32869}, {41, 32922},
    };
    for (const auto& [index, command] : cases) {
        ShowScreen(index);
        const std::string before = Shown();
        frame->SwitchView(command);
        EXPECT_EQ(Shown(), before) << command;
        // Nothing may be recorded either, so that the same command can be given again once its
        // check passes.
        EXPECT_EQ(frame->m_nLastCommand, 0) << command;
    }
}

TEST_F(ViewSwitchTest, StartRouteAsksTheSafetyQuestionOnlyForAChosenRoute)
{
    ShowScreen(screen::kRouteSelect);
    // Without m_bRouteChosen the route opens directly, with no question asked.
    frame->SwitchView(cmd::kStartRoute);
    EXPECT_EQ(Shown(), "CStopSelectView");
    EXPECT_FALSE(script.Called("AskSafetyCheck"));

    // A started route, just chosen: the question comes first.
    ShowScreen(screen::kRouteSelect);
    // Set by hand after the screen is shown, to stand for a route the user has just picked. The
    // question is then asked, and as its default answer asks for no check, the stop list still
    // opens.
    frame->m_bRouteChosen = true;
    frame->SwitchView(cmd::kStartRoute);
    EXPECT_TRUE(script.Called("AskSafetyCheck"));
    EXPECT_EQ(Shown(), "CStopSelectView");
    // The flag is used up by the command, so one choice of a route leads to one question.
    EXPECT_FALSE(frame->m_bRouteChosen);
}

TEST_F(ViewSwitchTest, DataExchange)
{
    ShowScreen(screen::kRouteman);
    script.answers["OnDataExchange"] = 1;
    frame->m_bRouteChosen = true;
    // With a route just chosen, a successful exchange turns off to the safety screen and is
    // recorded as cmd::kPreparation instead of as the exchange.
    script.answers["AskSafetyCheck"] = 1;
    frame->SwitchView(cmd::kDataExchange);
    EXPECT_EQ(Shown(), "CSafetyView");
    EXPECT_EQ(frame->m_nLastCommand, cmd::kPreparation);
    EXPECT_FALSE(frame->m_bRouteChosen);

    ShowScreen(screen::kRouteman);
    // AskSafetyCheck would still answer 1, but the flag was cleared by the first exchange, so this
    // one goes straight to the route selection.
    frame->SwitchView(cmd::kDataExchange);
    EXPECT_EQ(Shown(), "CRouteSelectView");
}

TEST_F(ViewSwitchTest, DataExchangeWithDebugModeDumpsTheDataFolderFirst)
{
    // Gives the dump a file to copy, so its presence in the dump folder proves that the subfolders
    // are included.
    PutFile("KELXmlV2/Work/StopTransaction_1_7.xml", "<x/>");
    doc->SetEnableDebugMode(1);
    ShowScreen(screen::kRouteman);
    frame->SwitchView(cmd::kDataExchange);
    EXPECT_TRUE(HostExists("DumpKELXmlV2/Work/StopTransaction_1_7.xml"));
    // The exchange has no scripted answer and so fails, which leaves the routeman screen open; the
    // dump does not depend on its success.
    EXPECT_EQ(Shown(), "CRoutemanView");
}

TEST_F(ViewSwitchTest, ConfigIsReadAgainForTheRouteSelection)
{
    // A value held only in memory. It disappears when the switch reads the configuration again,
    // which shows that old settings do not survive into the route selection.
    doc->m_config.SetFileVersion("25.31");
    ShowScreen(screen::kRouteman);
    frame->SwitchView(cmd::kRoutemanStart);
    EXPECT_EQ(doc->m_config.GetFileVersion(), "");  // no Config.xml on the device
    EXPECT_EQ(Shown(), "CRouteSelectView");
}

TEST_F(ViewSwitchTest, EndRouteNeedsTheSafetyCheck)
{
    ShowScreen(screen::kRouteSelect);
    {
        // The script lives only inside this block, so it covers the refused attempt and is gone
        // before the second one, which should raise no message.
        DialogScript dialogs(&language);
        dialogs.Expect("msgSafety", DialogAnswer::Ok);
        frame->SwitchView(cmd::kEndRoute);
    }
    EXPECT_EQ(Shown(), "CRouteSelectView");
    doc->m_bSafetyDone = true;
    // The refusal above was not recorded, so the same command passes once the safety check is
    // marked as done.
    frame->SwitchView(cmd::kEndRoute);
    EXPECT_EQ(Shown(), "CRouteEndView");
}

TEST_F(ViewSwitchTest, UndeliverableCancelReturnsWhereItCameFrom)
{
    ShowScreen(screen::kStopActions);
    frame->SwitchView(cmd::kStopCancel);
    // The flag remembers that the screen was opened from the stop actions. Cancel goes back there
    // when it is set and to the stop list when it is not, then clears it so that a later cancel is
    // not misled.
    EXPECT_TRUE(frame->m_bUndeliverableFromStop);
    frame->SwitchView(cmd::kUndeliverableCancel);
    EXPECT_EQ(Shown(), "CStopActionsView");
    EXPECT_FALSE(frame->m_bUndeliverableFromStop);
}

TEST_F(ViewSwitchTest, SelectStopClearsTheSoilCountFlag)
{
    // The flag belongs to the document and outlives the screen, so choosing a stop has to clear
    // it, or the value from one stop would carry over to the next.
    doc->m_bSoilCountOpened = true;
    ShowScreen(screen::kStopSelect);
    frame->SwitchView(cmd::kSelectStop);
    EXPECT_FALSE(doc->m_bSoilCountOpened);
}

TEST_F(ViewSwitchTest, BusinessHoursReturnToTheStopOrder)
{
    ShowScreen(screen::kRouteSelect);
    frame->SwitchView(cmd::kChangeStopOrder);
    EXPECT_EQ(Shown(), "CStopChangeOrderView");
    frame->SwitchView(cmd::kOpenHours);
    EXPECT_EQ(Shown(), "COpenHoursView");
    // Back returns to the stop order, the screen the opening hours were reached from.
    frame->SwitchView(cmd::kBack);
    EXPECT_EQ(Shown(), "CStopChangeOrderView");
}

TEST_F(ViewSwitchTest, OrderWithTheQuvLaundryOpensTheOrderQuantities)
{
    // This code alone diverts the order command to a separate quantity view. EnterOrder must then
    // not run, since the quantities are entered on that view.
    doc->m_config.SetLaundryCode("QUV");
    ShowScreen(screen::kInvDetails);
    frame->SwitchView(cmd::kOrder);
    EXPECT_EQ(Shown(), "CInvQUVDetailView");
    EXPECT_FALSE(script.Called("EnterOrder"));
}

TEST_F(ViewSwitchTest, DeliveryAcceptedWithDeparture)
{
    // departs is the scripted answer of Depart, which matters only when autoDeparture is on.
    struct Case {
        bool autoDeparture;
        int departs;
        std::string ends;
        int recorded;
    };
    // All three accept the delivery with result 3. A departure that succeeds ends on the stop
    // list, and one that is refused leaves the stop actions open but records cmd::kStopActions.
    // Without automatic departure, the accepted command itself is recorded.
    const Case cases[] = {
        // The departure's 32805 ends on the stop list and records 32804.
        {true, 1, "CStopSelectView", cmd::kRoutemanStart},
        {true, 0, "CStopActionsView", cmd::kStopActions},
        {false, 1, "CStopActionsView", cmd::kDelProductsOk},
    };
    for (const Case& c : cases) {
        doc->m_bAutoDeparture = c.autoDeparture;
        script.answers = {{"AcceptAll", 3}, {"Depart", c.departs}};
        // Called searches every logged call, so a Depart left over from an earlier case would
        // spoil the last check.
        script.calls.clear();
        ShowScreen(screen::kDelProducts);
        frame->SwitchView(cmd::kDelProductsOk);
        EXPECT_EQ(Shown(), c.ends);
        EXPECT_EQ(frame->m_nLastCommand, c.recorded);
        // Depart must be tried exactly when automatic departure is on, whatever it then answers.
        EXPECT_EQ(script.Called("Depart"), c.autoDeparture);
    }
}

TEST_F(ViewSwitchTest, SettlingTheLastInvoiceDepartsAutomatically)
{
    doc->m_bAutoDeparture = true;
    // Three steps follow from one command: the settlement is saved, no invoice is left open, and
    // the departure succeeds. Without automatic departure the same settlement would end on the
    // stop actions.
    script.answers = {{"SaveSettlement", 1}, {"AreAllInvoicesSettled", 1}, {"Depart", 1}};
    ShowScreen(screen::kInvDetails);
    frame->SwitchView(cmd::kInvoiceOk);
    EXPECT_EQ(Shown(), "CStopSelectView");
}

TEST_F(ViewSwitchTest, DeliveryWithSignatureCapturesItOnTheNewScreen)
{
    doc->m_bAutoDeparture = true;
    // Result 2 asks for a signature. It is captured after the switch, as the view name in the
    // logged call shows, and no departure is tried although automatic departure is on.
    script.answers = {{"AcceptAll", 2}};
    ShowScreen(screen::kDelProducts);
    frame->SwitchView(cmd::kDelProductsOk);
    EXPECT_EQ(Shown(), "CStopActionsView");
    EXPECT_TRUE(script.Called("CaptureSignature CStopActionsView"));
    EXPECT_FALSE(script.Called("Depart"));

    // Result 1 leads back to the department selection instead of to the stop actions.
    script.answers = {{"AcceptAll", 1}};
    ShowScreen(screen::kDelProducts);
    frame->SwitchView(cmd::kDelProductsOk);
    EXPECT_EQ(Shown(), "CDeliveryDeptSelView");
}

TEST_F(ViewSwitchTest, LocationScanIsRecordedOnlyWithALocation)
{
    // The check passes but HasLocation is left unanswered, so the products open and no scan is
    // written.
    script.answers = {{"CheckLocationScan", 1}};
    ShowScreen(screen::kDeliveryDeptSel);
    frame->SwitchView(cmd::kDeptSelOk);
    EXPECT_EQ(Shown(), "CDelProductsView");
    // Logged calls of this kind carry their arguments, so each entry is compared by its beginning
    // and not as a whole.
    for (const std::string& call : script.calls)
        EXPECT_EQ(call.rfind("WriteLocationScanTransaction", 0), std::string::npos);

    script.answers["HasLocation"] = 1;
    ShowScreen(screen::kDeliveryDeptSel);
    frame->SwitchView(cmd::kDeptSelOk);
    EXPECT_TRUE(script.Called("WriteLocationScanTransaction LOC-7 101500 Y"));
    EXPECT_EQ(Shown(), "CDelProductsView");

    // A scan that was not written proves no visit: the selection stays.
    script.answers["WriteLocationScanTransaction"] = 0;
    ShowScreen(screen::kDeliveryDeptSel);
    DialogScript dialogs;
    dialogs.Expect("msgStepNotSaved", DialogAnswer::Ok);
    frame->SwitchView(cmd::kDeptSelOk);
    // Confirms that the message really appeared; the unchanged screen alone would not show that
    // the user was told.
    EXPECT_TRUE(dialogs.Failures().empty());
    EXPECT_EQ(Shown(), "CDeliveryDeptSelView");
}

TEST_F(ViewSwitchTest, NavigationStaysOnTheStopList)
{
    ShowScreen(screen::kStopSelect);
    frame->SwitchView(cmd::kInstructions);
    // On the stop list this command starts the navigation and opens no view of its own.
    EXPECT_TRUE(script.Called("StartNavigation"));
    EXPECT_EQ(Shown(), "CStopSelectView");
}

TEST_F(ViewSwitchTest, SoilCountCancelAsksWhenCountsChanged)
{
    ShowScreen(screen::kSoilCount);
    doc->m_bSoilCountChanged = true;
    {
        DialogScript dialogs(&language);
        // Cancel must keep the changed counts and the screen. The callback looks at the message
        // while it is open, checking its type, its layout and that it has no parent.
        dialogs.Expect("msgSoiltCountErased", DialogAnswer::Cancel, [](QDialog& dialog) {
            const auto* message = dynamic_cast<CMessageDlg*>(&dialog);
            ASSERT_NE(message, nullptr);
            EXPECT_EQ(message->GetLayoutType(), 0);
            EXPECT_EQ(message->parent(), nullptr);
        });
        frame->SwitchView(cmd::kSoilCountCancel);
    }
    EXPECT_EQ(Shown(), "CSoilCountView");
    {
        DialogScript dialogs(&language);
        dialogs.Expect("msgSoiltCountErased", DialogAnswer::Ok);
        // The first cancel was refused and not recorded, so the guard lets it through again; this
        // time Ok gives the counts up.
        frame->SwitchView(cmd::kSoilCountCancel);
    }
    EXPECT_EQ(Shown(), "CStopActionsView");

    ShowScreen(screen::kSoilCount);
    doc->m_bSoilCountChanged = false;
    // No dialog script is active at this point, because unchanged counts are dropped without
    // asking.
    frame->SwitchView(cmd::kSoilCountCancel);  // no question
    EXPECT_EQ(Shown(), "CStopActionsView");
}

TEST_F(ViewSwitchTest, WearerFlowFlags)
{
    // All the wearer list's checks pass, so the test sees only which flow flags each command sets
    // and clears.
    script.answers = {{"CheckWearerSelected", 1}, {"CanAddProduct", 1}, {"CanExchange", 1}, {"CanChangeQuantity", 1}};
    ShowScreen(screen::kWearer);
    frame->SwitchView(cmd::kMakeALike);
    EXPECT_EQ(Shown(), "CAddWearerView");
    EXPECT_TRUE(frame->m_bMakeALike);

    ShowScreen(screen::kWearer);
    frame->SwitchView(cmd::kAddProduct);
    EXPECT_EQ(Shown(), "CAddProductView");
    EXPECT_TRUE(frame->m_bProductFromList);
    // Starting another flow has to clear the flag of the one before, since Back uses these flags
    // to find its way.
    EXPECT_FALSE(frame->m_bMakeALike);

    ShowScreen(screen::kWearer);
    // Set up as if an exchange were already under way with a change pending, so that the command
    // continues it instead of starting afresh.
    frame->m_bExchangeFlow = true;
    doc->m_pPendingInventory = std::make_unique<CInventory>();
    frame->SwitchView(cmd::kExchange);
    EXPECT_EQ(Shown(), "CExchangeProdView");
    EXPECT_NE(doc->m_pPendingInventory, nullptr);  // the running exchange keeps its change

    ShowScreen(screen::kWearer);
    frame->SwitchView(cmd::kChangeQty);
    // Starting a quantity change drops the pending exchange and swaps the flow flags, so a change
    // from one flow cannot be committed by the other.
    EXPECT_EQ(doc->m_pPendingInventory, nullptr);
    EXPECT_FALSE(frame->m_bExchangeFlow);
    EXPECT_TRUE(frame->m_bChangeQtyFlow);
}

TEST_F(ViewSwitchTest, ChangeQuantityCompleteReturnsToTheWearerList)
{
    // Result 2 means the change is complete: the pending inventory is committed, the flow flag is
    // cleared and the wearer list returns.
    script.answers = {{"SaveChange", 2}};
    ShowScreen(screen::kChangeQty);
    frame->SwitchView(cmd::kChangeQtyNext);
    EXPECT_EQ(Shown(), "CWearerView");
    EXPECT_TRUE(script.Called("CommitPendingInventory"));
    EXPECT_FALSE(frame->m_bChangeQtyFlow);

    script.answers = {{"SaveChange", 1}};
    ShowScreen(screen::kChangeQty);
    frame->SwitchView(cmd::kChangeQtyNext);
    EXPECT_EQ(Shown(), "CWorkOrderView");
    // With result 1 the flow goes on to the work order, and the flag must stay set because Back
    // from there needs it to find the quantity screen.
    EXPECT_TRUE(frame->m_bChangeQtyFlow);
}

TEST_F(ViewSwitchTest, WearerBackSkipsTheSaveStepOnce)
{
    ShowScreen(screen::kAddProduct);
    frame->SwitchView(cmd::kBack);  // to page 2 of the new wearer
    EXPECT_EQ(Shown(), "CAddNextWearerView");
    EXPECT_FALSE(frame->GetWearerBackFlag());  // cleared by the switch to page 2
    // Going back must not store a half-entered wearer, so the page's save step is skipped.
    EXPECT_FALSE(script.Called("ValidateAndSave"));

    ShowScreen(screen::kWorkOrder);
    frame->SwitchView(cmd::kBack);
    // With no flow flag set, Back from a work order leads to the product screen; the flags tried
    // in the next test send it elsewhere.
    EXPECT_EQ(Shown(), "CAddProductView");
    EXPECT_FALSE(script.Called("AddProduct"));
    EXPECT_FALSE(frame->GetWearerBackFlag());
}

// The wearer list's checks were made when the flow started: they refuse
// neither the way back within it nor (given again) a later start.
TEST_F(ViewSwitchTest, BackWithinAWearerFlowIsNotRefusedByTheListsChecks)
{
    // A screen within a wearer flow, the flags of that flow, and the view Back should open.
    struct Case {
        int screen;
        bool makeALike;
        bool exchange;
        bool changeQty;
        const char* shown;
    };
    // The work order appears twice because only the flag decides where Back leads: the exchange
    // screen for one, the quantity screen for the other.
    const std::vector<Case> cases = {
        {screen::kAddNextWearer, true, false, false, "CAddWearerView"},
        {screen::kSelectSize, true, false, false, "CAddWearerView"},
        {screen::kWorkOrder, false, true, false, "CExchangeProdView"},
        {screen::kWorkOrder, false, false, true, "CChangeQtyView"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        script.calls.clear();
        ShowScreen(c.screen);
        // All three flags are assigned in every case, so none is left over from the case before.
        frame->m_bMakeALike = c.makeALike;
        frame->m_bExchangeFlow = c.exchange;
        frame->m_bChangeQtyFlow = c.changeQty;
        frame->SwitchView(cmd::kBack);
        EXPECT_EQ(Shown(), c.shown);
        // None of these checks has an answer here and each would refuse, so the way back works
        // only because they are not consulted.
        EXPECT_FALSE(script.Called("CheckWearerSelected"));
        EXPECT_FALSE(script.Called("CanExchange"));
        EXPECT_FALSE(script.Called("CanChangeQuantity"));
    }
    // From the list itself the checks still decide.
    ShowScreen(screen::kWearer);
    frame->SwitchView(cmd::kMakeALike);
    EXPECT_EQ(Shown(), "CWearerView");
    EXPECT_TRUE(script.Called("CheckWearerSelected"));
}

// A work order whose change was not written stays for another Save.
TEST_F(ViewSwitchTest, AWorkOrderNotSavedStays)
{
    ShowScreen(screen::kWorkOrder);
    // FinishWorkOrder has no answer yet and so reports failure. The screen stays and nothing is
    // recorded, which lets the same command through below.
    frame->SwitchView(cmd::kWorkOrderSave);
    EXPECT_EQ(Shown(), "CWorkOrderView");
    script.answers = {{"FinishWorkOrder", 1}};
    frame->SwitchView(cmd::kWorkOrderSave);
    EXPECT_EQ(Shown(), "CWearerView");
}

TEST_F(ViewSwitchTest, UnknownCommandsDoNothing)
{
    ShowScreen(screen::kStopActions);
    // These codes have no action in the switch. They must leave both the screen and the recorded
    // command as they were, so that they cannot disturb the repeat guard.
    for (int command : {32803, 32811, 32914, 32915, 32925, 32990})
        frame->SwitchView(command);
    EXPECT_EQ(Shown(), "CStopActionsView");
    EXPECT_EQ(frame->m_nLastCommand, 0);
}

TEST_F(ViewSwitchTest, LineAdjustmentWaitsOnlyWhileItSaves)
{
    ShowScreen(screen::kInvAdjInvLine);
    frame->SwitchView(cmd::kAdjustOk);
    EXPECT_EQ(Shown(), "CInvAdjInvLineView");
    // The level must be back at 0 after a refused save as well as after a successful one;
    // otherwise the wait cursor would stay on.
    EXPECT_EQ(WaitCursor::Level(), 0);
    script.answers["SaveLineAdjustment"] = 1;
    frame->SwitchView(cmd::kAdjustOk);
    EXPECT_EQ(Shown(), "CInvDetailsView");
    EXPECT_EQ(WaitCursor::Level(), 0);
}

TEST_F(ViewSwitchTest, DebugLinesOfTheInvoiceCommands)
{
    doc->SetEnableDebugMode(1);
    script.answers["SaveLineAdjustment"] = 1;
    ShowScreen(screen::kInvAdjInvLine);
    // One successful save writes all three lines, in the order checked below. The cancel line in
    // such a log is therefore no sign that the user cancelled.
    frame->SwitchView(cmd::kAdjustOk);
    const std::string log = FileBytes("KELXmlV2/Log/trekmate.log");
    const auto save = log.find("=====================Save Adjustment Actions bar");
    const auto cancel = log.find("=====================Cancel Adjustment Actions bar");
    const auto settlement = log.find("=====================Settlement Actions bar from Invoice Details Dlg");
    // A missing line gives npos, the largest possible value, so the order checks alone could pass
    // without the settlement line. The asserts rule that out first.
    ASSERT_NE(save, std::string::npos);
    ASSERT_NE(cancel, std::string::npos);
    ASSERT_NE(settlement, std::string::npos);
    EXPECT_LT(save, cancel);
    EXPECT_LT(cancel, settlement);
}

}  // namespace
