// The contract screens on the route-day fixture: route 502, its stop 71
// (customer 7003), opened with Contract on the stop actions. What each
// screen writes is checked in the stop's contract-change file.
#include "RouteDayFixture.h"

#include "app/ActionsMenuCheck.h"
#include "app/RealKeys.h"
#include "app/controls/ColorEdit.h"
#include "app/controls/SoftKeyBar.h"
#include "app/document/ScreenIds.h"
#include "app/document/TMateDoc.h"
#include "app/frame/MainFrame.h"
#include "platform/Clock.h"
#include "platform/FaultInjection.h"
#include "screens/account/AddContractProd_Pg1View.h"
#include "screens/account/AddContractProd_Pg2View.h"
#include "screens/account/ContractDateField.h"
#include "screens/account/ContractTempDelStopView.h"
#include "screens/account/ContractsProductView.h"
#include "screens/account/QuitContractProductView.h"
#include "screens/route/RouteChoice.h"
#include "screens/route/StopActionsView.h"
#include "support/WriteFailureTold.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QMenu>
#include <QTreeWidget>

#include <string>
#include <vector>

namespace {

// The name carries stop 71, customer 7003 and route 502, the same ids that a record inside holds
// in SI, CI and RI. A test that puts this file before opening the screen plays an earlier visit.
const std::string kChanges = "KELXmlV2/Work/Transaction_71_7003_502.xml";

// The tests lean on the sizes here. Product 102 has the single size 48, so one pending record uses
// it up. Product 101 has S and M, so M can still be added while S is under contract. Product 201
// is alone in group FW and already under contract, which leaves that group with nothing to offer.
const char kCatalogue[] =
    "<CRP><INIT>Y</INIT><PG PGC=\"BK\" PGD=\"Workwear\"><PL>"
    "<P PI=\"101\" PC=\"KJ-WS\" PD=\"Chef jacket\" T=\"1\" PR=\"1.85\"><S><SZ SI=\"1\" SC=\"S\"/><SZ SI=\"2\" "
    "SC=\"M\"/></S><F><FM FI=\"2\" FC=\"HANG\"/></F></P>"
    "<P PI=\"102\" PC=\"KH-PE\" PD=\"Chef trousers\" T=\"1\" PR=\"1.60\"><S><SZ SI=\"48\" SC=\"48\"/></S><F>"
    "<FM FI=\"1\" FC=\"STD\"/></F></P></PL></PG>"
    "<PG PGC=\"FW\" PGD=\"Flat goods\"><PL><P PI=\"201\" PC=\"HT-50\" PD=\"Hand towel\" T=\"2\" PR=\"0.45\"><S>"
    "<SZ SI=\"0\" SC=\"-\"/></S><F><FM FI=\"1\" FC=\"STD\"/></F></P></PL></PG></CRP>";

const char kContracts[] =
    "<CustomerContracts>"
    "<CC PLI=\"11\" CI=\"7003\" CN=\"1\" PI=\"201\" PC=\"HT-50\" PD=\"Hand towel\" BM=\"1\" CQ=\"10\" SZC=\"-\" "
    "SZI=\"0\" FMI=\"1\" FMC=\"STD\" DA=\"20260101\"><SDLS><SD SDI=\"1\" DSC=\"W1\" FQ=\"3\" OQ=\"0\"/></SDLS></CC>"
    "<CC PLI=\"12\" CI=\"7003\" CN=\"1\" PI=\"101\" PC=\"KJ-WS\" PD=\"Chef jacket\" BM=\"2\" CQ=\"4\" SZC=\"S\" "
    "SZI=\"1\" FMI=\"2\" FMC=\"HANG\" DA=\"20260101\"></CC></CustomerContracts>";

// A pending quit of line 11, as an earlier visit left it.
const char kPendingQuit[] =
    "<T><TR><CI>7003</CI><RI>502</RI><SI>71</SI><PI>201</PI><SZI>0</SZI><FI>1</FI><PLI>11</PLI><TDL><TD><TT>2</TT>"
    "<QD>20260110</QD></TD></TDL></TR></T>";

// Reads the top-level rows in the order shown, so comparing with a full vector checks the number
// and order of the rows as well as their texts.
std::vector<std::string> Column(const QTreeWidget& list, int column)
{
    std::vector<std::string> texts;
    for (int row = 0; row < list.topLevelItemCount(); ++row)
        texts.push_back(list.topLevelItem(row)->text(column).toStdString());
    return texts;
}

// The file's text without its line breaks and indentation.
std::string Flat(std::string text)
{
    // Spaces stay, since values such as product texts may hold them. A file written on one line
    // comes through unchanged.
    std::erase_if(text, [](char c) { return c == '\r' || c == '\n' || c == '\t'; });
    return text;
}

}  // namespace

// Each test starts at 14:00 on 5 January 2026 with two contract lines, one delivery scheme and
// both contract switches on. The helpers go through the real frame and its commands, so a test
// follows the same path as the driver: stop actions, contract list, form, and back to the list.
class ContractScreensTest : public RouteDayFixture {
protected:
    void SetUp() override
    {
        RouteDayFixture::SetUp();
        // Save and Next get German words on purpose. When the menu shows "Sichern" or "Weiter",
        // the text must have come from this table and not from an English default in the code.
        LoadLanguage("lblYes=Yes\nlblNo=No\nmsgWarning=Warning\nmsgInvData=Invalid data\n"
                     "msgExistTransactionProduct=Already there\nmsgValidFutureDate=must be after today\n"
                     "msgValidFutureTodayDate=must be today or later\nmsgValidStartEndDate=Start before end\n"
                     "lblStartDate=Start\nlblEndDate=End\nlblQuitDate=Quit date\nmsgCharAllow=Digits only\n"
                     "msgMaxLength=At most\nmsgMaxPrice=Price too high\nmsgEnterValidNr100=0 to 100\n"
                     "msg1File=The file \nmsg2File= could not be written.\nlblBillMethod1=Rent\n"
                     "lblBillMethod2=Usage\nlblBillMethod3=Fixed\nlblBillMethod4=Other\nmiSave=Sichern\n"
                     "lblNext=Weiter\n");
        doc->m_language.Load();
        // The fixed time decides the expected dates: tomorrow is 20260106. The hour matters too,
        // because the midnight test moves the clock on by 11 hours and must land on the next day.
        Clock::SetFixed(QDateTime(QDate(2026, 1, 5), QTime(14, 0, 0)));
        UseSwitches('Y', 'Y');
        PutFile("KELXmlV2/ContractProduct.xml", kCatalogue);
        PutFile("KELXmlV2/Contracts_7003_502.xml", kContracts);
        // This is the one scheme there is. Its id 1 is what a wizard record is expected to carry
        // as DSI.
        PutFile("KELXmlV2/DeliverySchemes_502.xml", "<DSS><DS I=\"1\" C=\"W1\" D=\"Weekly\"/></DSS>");
        // The route index is set and the route made current before the stop index, because
        // GetCurrentStop below is meant to give a stop of this route.
        doc->m_nCurrentRoute = 1;
        route_choice::MakeCurrentRoute(*doc, *doc->m_routes.GetAt(1));
        doc->m_nCurrentStop = 0;
        doc->GetCurrentStop()->SetStatus(0);
        doc->GetCurrentStop()->SetArrivalTime("10:50");
    }
    void TearDown() override
    {
        // The disk fault and the clock are set through static calls and would outlast the test.
        // They are undone here because TearDown also runs when a failed ASSERT ends a test before
        // its own Reset.
        FaultInjection::Reset();
        Clock::UseSystem();
        RouteDayFixture::TearDown();
    }

    // Writes the whole configuration file anew with the two switches as Y or N and loads it. Call
    // it before opening the list, whose buttons and menu are checked against these switches.
    void UseSwitches(char quit, char tempStop)
    {
        PutFile("KELXmlV2/Config.xml", std::string("<Config FileVersion=\"25.31\" ContractModule=\"Y\" ProductSelect=\"1\" "
                                                   "QuitContract=\"") +
                                           quit + "\" TempStop=\"" + tempStop + "\" AutoSyncStop=\"N\"/>");
        // Defaults come first so that nothing from the configuration loaded before can show
        // through in a second call within one test.
        doc->m_config.SetDefaults();
        doc->m_config.Load();
    }
    // Goes by way of the stop actions from whatever screen is open, so a test may call it again to
    // play a new visit. The checks inside are EXPECT, as ASSERT cannot be used in a function that
    // returns a value; callers test the result for null instead.
    CContractsProductView* OpenContracts()
    {
        frame->SwitchView(cmd::kStopActions);
        EXPECT_EQ(Shown(), "CStopActionsView");
        Click(CStopActionsView::kContract);
        EXPECT_EQ(Shown(), "CContractsProductView");
        return dynamic_cast<CContractsProductView*>(frame->GetActiveView());
    }
    template <class View>
    View* Active() const
    {
        // Null when another screen is showing, so the tests use this both to reach a view and to
        // check which one is open.
        return dynamic_cast<View*>(frame->GetActiveView());
    }
    // Chooses the row, opens the quit or temporary stop screen with its button.
    template <class View>
    View* OpenForRow(int row, int button)
    {
        CContractsProductView* list = OpenContracts();
        list->UpdateSelection(row);
        Click(button);
        return Active<View>();
    }
    // The tests take an empty result to mean that nothing has been written for this stop.
    std::string Changes() const { return Flat(FileBytes(kChanges)); }
    static void Pick(CContractDateField& field, const QDate& date)
    {
        // The click gives an empty field its date. It is skipped when a date is there already,
        // since another click would toggle the box back.
        if (!field.HasDate())
            field.Box()->click();
        // Setting the date by code does not end the editing. The form judges the new date at once
        // for its menu item, but the message about a wrong date waits for Leave.
        field.Edit()->setDate(date);
    }
    // Sends the signal that Qt gives when an edit loses the focus or gets Enter. This is the
    // moment at which a wrong date brings up its message.
    static void Leave(CContractDateField& field) { emit field.Edit()->editingFinished(); }
    static void ChooseProduct(CAddContractProd_Pg1View& page, const char* product, const char* size)
    {
        // The product is set before the size, because the sizes on offer belong to the product.
        // The group is left as it stands, so the page must already show the group that holds the
        // product. A text that is not found gives index -1, which clears the choice.
        QComboBox& products = *page.Combo(CAddContractProd_Pg1View::kProductId);
        products.setCurrentIndex(products.findText(product));
        QComboBox& sizes = *page.Combo(CAddContractProd_Pg1View::kSizeId);
        sizes.setCurrentIndex(sizes.findText(size));
    }
    // The soft-key menu's texts without the mark of a missing translation.
    std::vector<std::string> ActionTexts() const
    {
        // Everything from the mark to the end of the text is cut; a text without the mark stays
        // whole.
        std::vector<std::string> texts = MenuTexts(CSoftKeyBar::kActions);
        for (std::string& text : texts)
            if (const auto mark = text.find("Not translated"); mark != std::string::npos)
                text.erase(mark);
        return texts;
    }
    // Counts from the fixture's start date and not from the clock: Day(1) is 20260106 even after a
    // test has advanced the time.
    static QDate Day(int fromToday) { return QDate(2026, 1, 5).addDays(fromToday); }
};

TEST_F(ContractScreensTest, TheListShowsEachLineOrItsPendingChangeAndTheActionsFollowTheRow)
{
    // The file must be there before the screen opens, since the list picks up earlier changes on
    // opening.
    PutFile(kChanges, kPendingQuit);
    CContractsProductView* view = OpenContracts();
    ASSERT_NE(view, nullptr);
    const QTreeWidget& list = *view->List();
    // Line 11 shows as its pending quit, in red; line 12 as it is.
    EXPECT_EQ(Column(list, 0), (std::vector<std::string>{"HT-50", "KJ-WS"}));
    // Column 10 holds the type of the pending change, the TT of its record: 2 for a quit, 0 for a
    // line without a change.
    EXPECT_EQ(Column(list, 10), (std::vector<std::string>{"2", "0"}));
    EXPECT_EQ(list.topLevelItem(0)->foreground(0).color(), QColor(255, 51, 51));
    EXPECT_EQ(Column(list, 7), (std::vector<std::string>{"", "Usage"}));

    // The list opens with row 0 selected. Actions 1, 2 and 3 are quit, temporary stop and undo: a
    // line with a pending change can be undone but takes no second change from here.
    EXPECT_EQ(doc->m_nContractRow, 0);
    EXPECT_FALSE(ActionEnabled(screen::kContractsProduct, 1));
    EXPECT_FALSE(ActionEnabled(screen::kContractsProduct, 2));
    EXPECT_TRUE(ActionEnabled(screen::kContractsProduct, 3));

    // Selecting a row also hands its line over to the document: the line id, the contract quantity
    // (CQ 4) and the product text. The forms opened from here work on that line.
    view->UpdateSelection(1);
    EXPECT_EQ(doc->m_nContractLineId, 12);
    EXPECT_EQ(doc->m_strContractText1, "4");
    EXPECT_EQ(doc->m_strContractText2, "Chef jacket");
    EXPECT_TRUE(ActionEnabled(screen::kContractsProduct, 1));
    EXPECT_TRUE(ActionEnabled(screen::kContractsProduct, 2));
    EXPECT_FALSE(ActionEnabled(screen::kContractsProduct, 3));
}

TEST_F(ContractScreensTest, TheLaundrysSwitchesDecideTheButtonsAndTheActionsMenu)
{
    struct Case {
        char quit;
        char tempStop;
        bool quitShown;
        bool tempStopShown;
        std::vector<std::string> menu;
        // Not offered, so refused however they come.
        std::vector<int> refused;
    };
    // The menus are compared in their exact order. Add Product Contract leads when both switches
    // have the same value, but comes last, after Cancel, when just one of them is off.
    const Case cases[] = {
        {'Y', 'Y', true, true,
         {"Add Product Contract", "Quit Product Contract", "Add Temporary Delivery Stop", "Cancel"},
         {}},
        {'N', 'Y', false, true, {"Add Temporary Delivery Stop", "Cancel", "Add Product Contract"},
         {cmd::kQuitProductContract}},
        {'Y', 'N', true, false, {"Quit Product Contract", "Cancel", "Add Product Contract"}, {cmd::kAddTempDelStop}},
        {'N', 'N', false, false, {"Add Product Contract", "Cancel"},
         {cmd::kQuitProductContract, cmd::kAddTempDelStop}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, c.quit) + c.tempStop);
        // The switches are loaded before the list opens, so each case sees a list built from its
        // own configuration.
        UseSwitches(c.quit, c.tempStop);
        ASSERT_NE(OpenContracts(), nullptr);
        EXPECT_EQ(Find<QWidget>(CContractsProductView::kQuitId)->isVisible(), c.quitShown);
        EXPECT_EQ(Find<QWidget>(CContractsProductView::kTempStopId)->isVisible(), c.tempStopShown);
        EXPECT_EQ(ActionTexts(), c.menu);
        // A hidden button is not enough: the command is sent straight to the frame, and the list
        // must stay open.
        for (int command : c.refused) {
            frame->SwitchView(command);
            EXPECT_EQ(Shown(), "CContractsProductView") << command;
        }
        FlushDeletes();
    }
}

TEST_F(ContractScreensTest, UndoTakesThePendingChangeOutOfTheFileForGood)
{
    PutFile(kChanges, kPendingQuit);
    ASSERT_NE(OpenContracts(), nullptr);
    // No row is chosen first: the list has opened on row 0, which is the pending quit.
    frame->SwitchView(cmd::kContractCancel);
    // The quit was the record's one detail, so the whole TR goes with it and the bare root stays.
    EXPECT_EQ(Changes(), "<T></T>");
    auto* view = Active<CContractsProductView>();
    EXPECT_EQ(Column(*view->List(), 10), (std::vector<std::string>{"0", "0"}));
    // The row is the contract line again, still selected, and can be quit anew.
    EXPECT_EQ(doc->m_nContractLineId, 11);
    EXPECT_TRUE(ActionEnabled(screen::kContractsProduct, 1));

    // The next visit reads the file again: the quit stays gone.
    view = OpenContracts();
    EXPECT_EQ(Column(*view->List(), 10), (std::vector<std::string>{"0", "0"}));
}

TEST_F(ContractScreensTest, UndoingTheLastRowLeavesAValidSelection)
{
    // A pending new product, type 1. It has no contract line yet, so its PLI is -1. The list is
    // ordered by product code, which puts KH-PE at row 1, between the two contract lines.
    PutFile(kChanges,
            "<T><TR><CI>7003</CI><RI>502</RI><SI>71</SI><PI>102</PI><SZI>48</SZI><FI>1</FI><PLI>-1</PLI><TDL><TD>"
            "<TT>1</TT></TD></TDL></TR></T>");
    CContractsProductView* view = OpenContracts();
    ASSERT_EQ(Column(*view->List(), 0), (std::vector<std::string>{"HT-50", "KH-PE", "KJ-WS"}));
    view->UpdateSelection(1);
    // An added product shows in green, a pending quit in red.
    EXPECT_EQ(view->List()->topLevelItem(1)->foreground(0).color(), QColor(51, 153, 51));
    frame->SwitchView(cmd::kContractCancel);
    EXPECT_EQ(Column(*view->List(), 0), (std::vector<std::string>{"HT-50", "KJ-WS"}));
    EXPECT_EQ(Changes(), "<T></T>");
    // The row number stays 1 while the rows close up, so row 1 is now the chef jacket. The
    // document's line id has to follow to 12; left at -1 it would point at the product just
    // removed.
    EXPECT_EQ(doc->m_nContractRow, 1);
    EXPECT_EQ(doc->m_nContractLineId, 12);
}

TEST_F(ContractScreensTest, TheWizardAddsOneProductWhateverTheWayBackAndForth)
{
    ASSERT_NE(OpenContracts(), nullptr);
    frame->SwitchView(cmd::kAddProductContract);
    auto* page1 = Active<CAddContractProd_Pg1View>();
    ASSERT_NE(page1, nullptr);
    QComboBox& group = *page1->Combo(CAddContractProd_Pg1View::kGroupId);
    QComboBox& product = *page1->Combo(CAddContractProd_Pg1View::kProductId);
    QComboBox& size = *page1->Combo(CAddContractProd_Pg1View::kSizeId);
    // An entry of the group box is the group's code, a space and its text.
    group.setCurrentIndex(group.findText("FW Flat goods"));
    EXPECT_EQ(product.count(), 0);  // the hand towel is under contract already
    group.setCurrentIndex(group.findText("BK Workwear"));
    // The chef jacket still counts although its size S is under contract, because it comes in M as
    // well.
    ASSERT_EQ(product.count(), 2);
    product.setCurrentIndex(product.findText("KH-PE"));
    EXPECT_EQ(size.currentText(), "48");
    EXPECT_FALSE(size.isEnabled());  // one size only
    QComboBox& billing = *page1->Combo(CAddContractProd_Pg1View::kBillMethodId);
    // setCurrentIndex does not send activated, which Qt keeps for a choice made by the user. It is
    // sent by hand so that the page takes the choice. Index 1 is "Usage", written to the file as
    // BM 2.
    billing.setCurrentIndex(1);
    emit billing.activated(1);

    frame->SwitchView(cmd::kContractPg1Next);
    ASSERT_NE(Active<CAddContractProd_Pg2View>(), nullptr);
    // Back shows page 1 with the choices, and Next again replaces the record.
    frame->SwitchView(cmd::kBack);
    // Page 1 is fetched from the frame again, and so are its boxes, because the earlier pointers
    // belong to the page that was left.
    page1 = Active<CAddContractProd_Pg1View>();
    ASSERT_NE(page1, nullptr);
    EXPECT_EQ(page1->Combo(CAddContractProd_Pg1View::kProductId)->currentText(), "KH-PE");
    EXPECT_EQ(page1->Combo(CAddContractProd_Pg1View::kBillMethodId)->currentText(), "Usage");
    frame->SwitchView(cmd::kContractPg1Next);
    auto* page2 = Active<CAddContractProd_Pg2View>();
    ASSERT_NE(page2, nullptr);
    EXPECT_TRUE(page2->Edit(CAddContractProd_Pg2View::kMinPercentageId)->isEnabled());
    EXPECT_TRUE(page2->Edit(CAddContractProd_Pg2View::kFixedQtyId)->isEnabled());  // Weekly chosen
    page2->Edit(CAddContractProd_Pg2View::kCircInventoryId)->setText("6");
    page2->Edit(CAddContractProd_Pg2View::kPriceId)->setText("1.5");
    // Tomorrow is the earliest start date the page takes; it must show up in the file as DA
    // 20260106.
    Pick(*page2->StartField(), Day(1));
    frame->SwitchView(cmd::kContractPg2Save);
    ASSERT_NE(Active<CContractsProductView>(), nullptr);
    const std::string file = Changes();
    // PLI -1 marks a product that is not a contract line yet. Type 1 below is an addition, DSI 1
    // the Weekly scheme and BM 2 the billing method chosen at index 1.
    EXPECT_NE(file.find("<PI>102</PI><SZI>48</SZI><FI>1</FI><PLI>-1</PLI>"), std::string::npos) << file;
    EXPECT_NE(file.find("<TT>1</TT><DSI>1</DSI><BM>2</BM>"), std::string::npos) << file;
    EXPECT_NE(file.find("<CQ>6</CQ>"), std::string::npos) << file;
    EXPECT_NE(file.find("<DA>20260106</DA>"), std::string::npos) << file;
    // Next was sent twice, yet there is one record. The record in the making is held apart from
    // the saved ones, and the document must let go of it once it is saved.
    EXPECT_EQ(doc->m_contractTrans.GetCount(), 1);
    EXPECT_EQ(doc->m_pPendingContractTrans, nullptr);

    // A product with nothing left to choose is not offered again.
    frame->SwitchView(cmd::kAddProductContract);
    page1 = Active<CAddContractProd_Pg1View>();
    ASSERT_NE(page1, nullptr);
    // Size 48 was the one size of KH-PE and is now pending.
    EXPECT_EQ(page1->Combo(CAddContractProd_Pg1View::kProductId)->findText("KH-PE"), -1);
    ChooseProduct(*page1, "KJ-WS", "M");
    frame->SwitchView(cmd::kContractPg1Next);
    // Save is sent with nothing typed on page 2: the quantity, the price and the start date may be
    // left empty.
    frame->SwitchView(cmd::kContractPg2Save);
    ASSERT_NE(Active<CContractsProductView>(), nullptr);
    EXPECT_EQ(doc->m_contractTrans.GetCount(), 2);

    // The chef jacket in S is under contract, in M pending now: both refused.
    for (const char* refused : {"S", "M"}) {
        SCOPED_TRACE(refused);
        // The script lives for one round, so each size must bring up its own message.
        DialogScript dialogs(&doc->m_language);
        dialogs.Expect("msgExistTransactionProduct", DialogAnswer::Ok);
        frame->SwitchView(cmd::kAddProductContract);
        ChooseProduct(*Active<CAddContractProd_Pg1View>(), "KJ-WS", refused);
        frame->SwitchView(cmd::kContractPg1Next);
        EXPECT_NE(Active<CAddContractProd_Pg1View>(), nullptr);
        // Leaves page 1 for the list, so that the next round opens the wizard afresh.
        frame->SwitchView(cmd::kBack);
    }
    EXPECT_EQ(doc->m_contractTrans.GetCount(), 2);
}

TEST_F(ContractScreensTest, WizardFieldsAreCorrectedAsTypedAndOnePriceRuleDecidesSave)
{
    // The shown text is the one left in the field after any correction, and saveOffered tells
    // whether Save is enabled while that text stands.
    struct Case {
        int field;
        const char* typed;
        const char* message;  // "" for none
        const char* shown;
        bool saveOffered;
    };
    // There are two kinds of outcome. Some input is corrected and Save stays: 12345 becomes 1234,
    // and 0.1234567 is cut to six decimals. Input over a limit is left as typed, told, and takes
    // Save away. So 99999.9999999 keeps its seven decimals: it is refused for its size and not
    // trimmed into range.
    const Case cases[] = {
        {CAddContractProd_Pg2View::kCircInventoryId, "12a", "msgCharAllow", "12", true},
        {CAddContractProd_Pg2View::kCircInventoryId, "12345", "msgMaxLength", "1234", true},
        {CAddContractProd_Pg2View::kPriceId, "007", "", "7", true},
        {CAddContractProd_Pg2View::kPriceId, "0.1234567", "", "0.123456", true},
        {CAddContractProd_Pg2View::kPriceId, "12,5", "", "12.5", true},
        {CAddContractProd_Pg2View::kPriceId, "100000", "msgMaxPrice", "100000", false},
        {CAddContractProd_Pg2View::kPriceId, "99999.9999999", "msgMaxPrice", "99999.9999999", false},
        {CAddContractProd_Pg2View::kMinPercentageId, "101", "msgEnterValidNr100", "101", false},
    };
    // Set before the wizard opens, so that page 1 comes up with the second billing method. The
    // last case needs the minimum percentage field, which the wizard test expects to be enabled
    // with that method.
    doc->m_nContractBillMethodSel = 1;
    ASSERT_NE(OpenContracts(), nullptr);
    frame->SwitchView(cmd::kAddProductContract);
    frame->SwitchView(cmd::kContractPg1Next);
    auto* page2 = Active<CAddContractProd_Pg2View>();
    ASSERT_NE(page2, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        CColorEdit& edit = *page2->Edit(c.field);
        edit.clear();
        DialogScript dialogs(&doc->m_language);
        if (*c.message)
            dialogs.Expect(c.message, DialogAnswer::Ok);
        edit.setFocus();
        // Inserting over the selected text puts the whole input in as one edit, like a paste, and
        // lets the field's checks run as they do for typing.
        edit.selectAll();
        edit.insert(QString::fromLatin1(c.typed));
        EXPECT_EQ(edit.text().toStdString(), c.shown);
        EXPECT_EQ(ActionEnabled(screen::kAddContractProdPg2, 0), c.saveOffered);
        // clear() does not send textEdited, so it is sent by hand. Otherwise the form would go on
        // judging the refused text, and Save could stay disabled into the next case.
        edit.clear();
        emit edit.textEdited(QString());
    }
    // A start date of today is refused, tomorrow taken.
    {
        DialogScript dialogs(&doc->m_language);
        dialogs.Expect("msgValidFutureDate", DialogAnswer::Ok);
        // Picking today brings no message yet; leaving the field does.
        Pick(*page2->StartField(), Day(0));
        Leave(*page2->StartField());
        EXPECT_FALSE(ActionEnabled(screen::kAddContractProdPg2, 0));
    }
    // Picking a valid date is enough to bring Save back, without leaving the field.
    Pick(*page2->StartField(), Day(1));
    EXPECT_TRUE(ActionEnabled(screen::kAddContractProdPg2, 0));
}

TEST_F(ContractScreensTest, AQuitIsSavedOnceAndJoinsAPendingTemporaryStop)
{
    auto* quit = OpenForRow<CQuitContractProductView>(1, CContractsProductView::kQuitId);
    ASSERT_NE(quit, nullptr);
    EXPECT_EQ(TextOf(CQuitContractProductView::kProductId), "KJ-WS");
    EXPECT_EQ(quit->DateField()->Text(), "20260105");  // opens on today, which is allowed
    EXPECT_TRUE(ActionEnabled(screen::kQuitContractProduct, 0));
    // Yesterday is refused for a quit. The field is not left, so the item is grayed without a
    // message.
    quit->DateField()->Edit()->setDate(Day(-1));
    EXPECT_FALSE(ActionEnabled(screen::kQuitContractProduct, 0));
    quit->DateField()->Edit()->setDate(Day(3));
    frame->SwitchView(cmd::kQuitContractSave);
    ASSERT_NE(Active<CContractsProductView>(), nullptr);
    // Type 2 is a quit, and PLI names the contract line it ends. Its date is Day(3), 8 January.
    EXPECT_NE(Changes().find("<PLI>12</PLI><TDL><TD><TT>2</TT>"), std::string::npos) << Changes();
    EXPECT_NE(Changes().find("<QD>20260108</QD>"), std::string::npos);

    // The red row takes the line's place and offers no temporary stop; one
    // that comes for the line all the same joins the quit's record.
    auto* list = Active<CContractsProductView>();
    EXPECT_EQ(Column(*list->List(), 10), (std::vector<std::string>{"0", "2"}));
    frame->SwitchView(cmd::kAddTempDelStop);
    ASSERT_NE(Active<CContractsProductView>(), nullptr);
    // The line id is set and the screen opened directly, which goes round the refused command.
    // This reaches the form's own saving, which has to cope with a change already pending for the
    // line.
    doc->m_nContractLineId = 12;
    ASSERT_TRUE(frame->OpenScreen(ScreenClass::ContractTempDelStopView));
    auto* stop = Active<CContractTempDelStopView>();
    ASSERT_NE(stop, nullptr);
    Pick(*stop->StartField(), Day(1));
    Pick(*stop->EndField(), Day(4));
    stop->StopRent()->setChecked(true);
    frame->SwitchView(cmd::kTempDelStopSave);
    ASSERT_NE(Active<CContractsProductView>(), nullptr);
    // The dates are Day(1) and Day(4), and SR is Y because the rent box is ticked.
    EXPECT_NE(Changes().find("<SD>20260106</SD><ED>20260109</ED><SR>Y</SR>"), std::string::npos) << Changes();
    ASSERT_EQ(doc->m_contractTrans.GetCount(), 1);
    EXPECT_EQ((*doc->m_contractTrans.begin())->GetDetails().size(), 2u);

    // The red row offers no second quit; one that comes for line 12 all the
    // same, also from another row, is refused when saved.
    doc->m_nContractLineId = 12;
    // The form does open; the refusal comes at Save, which leaves the form open and the record
    // count at 1.
    ASSERT_TRUE(frame->OpenScreen(ScreenClass::QuitContractProductView));
    {
        DialogScript dialogs(&doc->m_language);
        dialogs.Expect("msgExistTransactionProduct", DialogAnswer::Ok);
        frame->SwitchView(cmd::kQuitContractSave);
    }
    EXPECT_NE(Active<CQuitContractProductView>(), nullptr);
    EXPECT_EQ(doc->m_contractTrans.GetCount(), 1);
}

TEST_F(ContractScreensTest, TemporaryStopDatesAreJudgedByTodayAtEachCheck)
{
    auto* stop = OpenForRow<CContractTempDelStopView>(1, CContractsProductView::kTempStopId);
    ASSERT_NE(stop, nullptr);
    // The form opens without dates, and a start date is the least it needs before Save is offered.
    EXPECT_FALSE(ActionEnabled(screen::kContractTempDelStop, 0));
    stop->StartField()->Box()->click();
    EXPECT_EQ(stop->StartField()->Text(), "20260106");  // today + 1
    // Save is offered without an end date. That gap is told when saving, as the next block checks.
    EXPECT_TRUE(ActionEnabled(screen::kContractTempDelStop, 0));
    {
        DialogScript dialogs(&doc->m_language);
        dialogs.Expect("msgValidFutureDate", DialogAnswer::Ok);  // no end date
        frame->SwitchView(cmd::kTempDelStopSave);
    }
    stop->EndField()->Box()->click();
    EXPECT_EQ(stop->EndField()->Text(), "20260107");  // today + 2
    // Equal dates are refused; the picked date stays as picked.
    stop->EndField()->Edit()->setDate(Day(1));
    EXPECT_FALSE(ActionEnabled(screen::kContractTempDelStop, 0));
    {
        DialogScript dialogs(&doc->m_language);
        dialogs.Expect("msgValidStartEndDate", DialogAnswer::Ok);
        // The message comes on leaving the field, and the date is not put right for the driver: it
        // still reads 20260106 afterwards.
        Leave(*stop->EndField());
    }
    EXPECT_EQ(stop->EndField()->Text(), "20260106");
    stop->EndField()->Edit()->setDate(Day(2));
    EXPECT_TRUE(ActionEnabled(screen::kContractTempDelStop, 0));

    // Midnight passes while the screen is open: the start is today now.
    Clock::Advance(11 * 3600 * 1000);
    {
        // 14:00 plus 11 hours is 01:00 on 6 January. The start date of 6 January was fine when
        // picked but is no longer after today, so Save has to judge it again and not rely on the
        // earlier check.
        DialogScript dialogs(&doc->m_language);
        dialogs.Expect("msgValidFutureDate", DialogAnswer::Ok);
        frame->SwitchView(cmd::kTempDelStopSave);
    }
    EXPECT_NE(Active<CContractTempDelStopView>(), nullptr);
    // Neither refused Save may leave a file behind, not even an empty one.
    EXPECT_FALSE(HostExists(kChanges));
}

TEST_F(ContractScreensTest, AFailedWriteIsToldAndNothingUnwrittenIsShown)
{
    auto* quit = OpenForRow<CQuitContractProductView>(1, CContractsProductView::kQuitId);
    ASSERT_NE(quit, nullptr);
    // The disk fills after the form is open, so the fault meets nothing but the saving.
    FaultInjection::FillDisk();
    {
        DialogScript dialogs(&doc->m_language);
        dialogs.Expect("msgStepNotSaved", DialogAnswer::Ok);
        frame->SwitchView(cmd::kQuitContractSave);
        ExpectWriteFailureTold(dialogs, kStorageFull, kChanges, root_);
    }
    FaultInjection::Reset();
    EXPECT_NE(Active<CQuitContractProductView>(), nullptr);
    // The quit must not stay in memory when it is not in the file, or the list would show a change
    // that is lost at the next start.
    EXPECT_TRUE(doc->m_contractTrans.IsEmpty());
    frame->SwitchView(cmd::kBack);
    auto* list = Active<CContractsProductView>();
    ASSERT_NE(list, nullptr);
    // Back on the list, both rows are plain contract lines, as the file has them.
    EXPECT_EQ(Column(*list->List(), 10), (std::vector<std::string>{"0", "0"}));
}

// The stop's contract changes cut short: the quit is not written over them,
// the driver is told which file cannot be read, and nothing unwritten shows.
TEST_F(ContractScreensTest, ChangesCutShortAreToldAndNotWrittenOver)
{
    // The array has 146 characters and its closing zero, so sizeof is 147 and the half is 73. The
    // text breaks off at "<FI>1<", inside a tag and before the line id and the quit itself.
    const std::string cutShort = std::string(kPendingQuit).substr(0, sizeof kPendingQuit / 2);
    PutFile(kChanges, cutShort);
    // The list still opens over the damaged file and shows the contract lines, so the form can be
    // reached. The fault is told at Save.
    auto* quit = OpenForRow<CQuitContractProductView>(1, CContractsProductView::kQuitId);
    ASSERT_NE(quit, nullptr);
    {
        DialogScript dialogs(&doc->m_language);
        dialogs.Expect("msgStepNotSaved", DialogAnswer::Ok);
        frame->SwitchView(cmd::kQuitContractSave);
        ExpectWriteFailureTold(dialogs, "A file of this step cannot be read. It is kept as it is.", kChanges, root_);
    }
    EXPECT_NE(Active<CQuitContractProductView>(), nullptr);
    EXPECT_TRUE(doc->m_contractTrans.IsEmpty());
    // The damaged text stays as it was, since writing the new quit would destroy what may still be
    // read from it.
    EXPECT_EQ(Changes(), cutShort);
}

TEST_F(ContractScreensTest, AnUndoThatIsNotWrittenKeepsTheChangeShown)
{
    PutFile(kChanges, kPendingQuit);
    CContractsProductView* view = OpenContracts();
    ASSERT_NE(view, nullptr);
    // Set after the list has read the file, so that just the writing of the undo fails.
    FaultInjection::FillDisk();
    {
        DialogScript dialogs(&doc->m_language);
        dialogs.Expect("msgStepNotSaved", DialogAnswer::Ok);
        frame->SwitchView(cmd::kContractCancel);
        ExpectWriteFailureTold(dialogs, kStorageFull, kChanges, root_);
    }
    FaultInjection::Reset();
    // File and list must agree after the failure: the quit is still in the file, its row still has
    // type 2, and undo stays on offer for another try.
    EXPECT_NE(Changes().find("<TT>2</TT>"), std::string::npos);
    EXPECT_EQ(Column(*view->List(), 10), (std::vector<std::string>{"2", "0"}));
    EXPECT_TRUE(ActionEnabled(screen::kContractsProduct, 3));
}


// The wizard's Next tapped twice opens page 2 once: the second tap, on page
// 2's Save now under the finger, saves nothing. On page 2 a price typed
// with a decimal comma is the price meant; a refused key leaves the price
// selected for typing anew.
TEST_F(ContractScreensTest, ADoubleTapOnNextAndAPriceTypedWithAComma)
{
    ASSERT_NE(OpenContracts(), nullptr);
    frame->SwitchView(cmd::kAddProductContract);
    auto* page1 = Active<CAddContractProd_Pg1View>();
    ASSERT_NE(page1, nullptr);
    ChooseProduct(*page1, "KJ-WS", "M");
    EXPECT_NE(DoubleTap(*frame, *page1->findChild<QWidget*>(QStringLiteral("c%1").arg(CAddContractProd_Pg1View::kNextId)),
                        100),
              nullptr);
    auto* page2 = Active<CAddContractProd_Pg2View>();
    ASSERT_NE(page2, nullptr);
    // Page 2 may be saved with nothing typed, so a second tap that got through would leave a
    // record at once. The empty count and the empty file show that it did not.
    EXPECT_EQ(doc->m_contractTrans.GetCount(), 0);
    EXPECT_EQ(Changes(), "");

    struct Case {
        const char* typed;
        const char* message;  // "" none
        const char* during;   // typed while the message shows
        const char* shown;
        bool selected;
    };
    // In the first case the comma turns into a point and typing goes on. In the second the letter
    // is refused, the 50 typed while the message shows is dropped, and the remaining 3 is
    // selected, so the next key replaces it.
    const Case cases[] = {
        {"3,50", "", "", "3.50", false},
        {"3a", "msgCharAllow", "50", "3", true},
    };
    CColorEdit& price = *page2->Edit(CAddContractProd_Pg2View::kPriceId);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(TypeThroughRefusal(price, doc->m_language, c.typed, c.message, c.during),
                  std::vector<std::string>{});
        EXPECT_EQ(price.text().toStdString(), c.shown);
        EXPECT_EQ(frame->focusWidget(), &price);
        EXPECT_EQ(WholeTextSelected(price), c.selected);
    }
}

// The wizard pages, the quit and the temporary stop leave their keys to the
// frame: Enter (Next) does nothing on them and saves nothing, Escape is Back
// after the key interval: to the contract products, from page 2 to page 1.
TEST_F(ContractScreensTest, TheContractFormsLeaveEnterAndEscapeToTheFrame)
{
    enum class Form { Page1, Page2, Quit, TempStop };
    struct Step {
        Form form;
        KeyRow row;
    };
    // The quick Escape has the wait of 100 where the other rows have 1000: it comes within the key
    // interval and leaves page 1 open. Rows for the quit and the temporary stop give 0 where the
    // wizard rows name a field.
    const Step steps[] = {
        {Form::Page1, {"Enter on page 1", Qt::Key_Return, CAddContractProd_Pg1View::kProductId, 1000,
                       "CAddContractProd_Pg1View"}},
        {Form::Page1, {"a quick Escape on page 1", Qt::Key_Escape, CAddContractProd_Pg1View::kProductId, 100,
                       "CAddContractProd_Pg1View"}},
        {Form::Page1, {"Escape on page 1", Qt::Key_Escape, CAddContractProd_Pg1View::kProductId, 1000,
                       "CContractsProductView"}},
        {Form::Page2, {"Enter on page 2", Qt::Key_Return, CAddContractProd_Pg2View::kPriceId, 1000,
                       "CAddContractProd_Pg2View"}},
        {Form::Page2, {"Escape on page 2", Qt::Key_Escape, CAddContractProd_Pg2View::kPriceId, 1000,
                       "CAddContractProd_Pg1View"}},
        {Form::Quit, {"Enter on the quit", Qt::Key_Return, 0, 1000, "CQuitContractProductView"}},
        {Form::Quit, {"Escape on the quit", Qt::Key_Escape, 0, 1000, "CContractsProductView"}},
        {Form::TempStop, {"Enter on the temporary stop", Qt::Key_Enter, 0, 1000, "CContractTempDelStopView"}},
        {Form::TempStop, {"Escape on the temporary stop", Qt::Key_Escape, 0, 1000, "CContractsProductView"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.row.what);
        if (step.form == Form::Quit) {
            ASSERT_NE(OpenForRow<CQuitContractProductView>(0, CContractsProductView::kQuitId), nullptr);
        } else if (step.form == Form::TempStop) {
            auto* form = OpenForRow<CContractTempDelStopView>(0, CContractsProductView::kTempStopId);
            ASSERT_NE(form, nullptr);
            // With a start date the form offers Save. Enter therefore has something it could set
            // off, and the check that nothing is written means more than on an empty form.
            Pick(*form->StartField(), Day(2));
        } else {
            ASSERT_NE(OpenContracts(), nullptr);
            frame->SwitchView(cmd::kAddProductContract);
            ChooseProduct(*Active<CAddContractProd_Pg1View>(), "KJ-WS", "M");
            if (step.form == Form::Page2)
                frame->SwitchView(cmd::kContractPg1Next);
        }
        frame->CheckKeyInterval();
        PressRow(*frame, step.row);
        FlushDeletes();
        EXPECT_EQ(Shown(), step.row.shownAfter);
        // The steps share one stop and its file, so a change written by an earlier step would show
        // here as well.
        EXPECT_EQ(Changes(), "");
    }
}

// The contract forms' one Actions item follows what may be saved; grayed it
// is refused however it is sent, and nothing is written.
TEST_F(ContractScreensTest, EachContractFormOffersItsItemOnlyWhenItMayGoOn)
{
    enum class Form { Page1, Page2, Quit, TempStop };
    // Each case opens its form, runs fill and then expects the item with this command, text and
    // state. The temporary stop is offered with a start date alone; a missing end date is told at
    // Save.
    const struct {
        const char* name;
        Form form;
        std::function<void()> fill;
        MenuItem item;
    } cases[] = {
        {"page 1, a product chosen", Form::Page1,
         [this] { ChooseProduct(*Active<CAddContractProd_Pg1View>(), "KJ-WS", "M"); },
         {cmd::kContractPg1Next, "Weiter", true}},
        {"page 1, no product left in the group", Form::Page1,
         [this] {
             // The hand towel is the one product in this group and is under contract, so no
             // product is left for Next to go on with.
             QComboBox& group = *Active<CAddContractProd_Pg1View>()->Combo(CAddContractProd_Pg1View::kGroupId);
             group.setCurrentIndex(group.findText("FW Flat goods"));
         },
         {cmd::kContractPg1Next, "Weiter", false}},
        {"page 2, nothing typed", Form::Page2, [] {}, {cmd::kContractPg2Save, "Sichern", true}},
        {"page 2, a start date of today", Form::Page2,
         [this] { Pick(*Active<CAddContractProd_Pg2View>()->StartField(), Day(0)); },
         {cmd::kContractPg2Save, "Sichern", false}},
        {"quit, opened on today", Form::Quit, [] {}, {cmd::kQuitContractSave, "Sichern", true}},
        {"quit, yesterday", Form::Quit,
         [this] { Pick(*Active<CQuitContractProductView>()->DateField(), Day(-1)); },
         {cmd::kQuitContractSave, "Sichern", false}},
        {"quit, opened again after leaving it with yesterday", Form::Quit,
         [this] {
             // The date left behind must not come back: opened again, the form stands on today, so
             // Save is offered.
             Pick(*Active<CQuitContractProductView>()->DateField(), Day(-1));
             frame->SwitchView(cmd::kBack);
             // A failed ASSERT in here ends the lambda and not the test, so the checks after fill
             // still run.
             ASSERT_NE(OpenForRow<CQuitContractProductView>(0, CContractsProductView::kQuitId), nullptr);
         },
         {cmd::kQuitContractSave, "Sichern", true}},
        {"temporary stop, opened", Form::TempStop, [] {}, {cmd::kTempDelStopSave, "Sichern", false}},
        {"temporary stop, a start tomorrow", Form::TempStop,
         [this] { Pick(*Active<CContractTempDelStopView>()->StartField(), Day(1)); },
         {cmd::kTempDelStopSave, "Sichern", true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.form == Form::Quit) {
            ASSERT_NE(OpenForRow<CQuitContractProductView>(0, CContractsProductView::kQuitId), nullptr);
        } else if (c.form == Form::TempStop) {
            ASSERT_NE(OpenForRow<CContractTempDelStopView>(0, CContractsProductView::kTempStopId), nullptr);
        } else {
            ASSERT_NE(OpenContracts(), nullptr);
            frame->SwitchView(cmd::kAddProductContract);
            if (c.form == Form::Page2) {
                ChooseProduct(*Active<CAddContractProd_Pg1View>(), "KJ-WS", "M");
                frame->SwitchView(cmd::kContractPg1Next);
            }
        }
        c.fill();
        // Compared as a whole list, so an additional item in the menu would fail too.
        EXPECT_EQ(OpenedActionsMenu(*frame), std::vector<MenuItem>{c.item});
        // Graying alone does not stop a command that comes another way, so it is sent all the same
        // and must change nothing.
        if (!c.item.enabled)
            ExpectCommandRefused(*frame, root_, doc->m_language, c.item.command);
        FlushDeletes();
    }
}

// A Save tapped twice records once and shows the contract products: the
// second tap, on the list's button now under the finger, opens nothing.
TEST_F(ContractScreensTest, ADoubleTapOnSaveRecordsOnce)
{
    enum class Form { Page2, Quit, TempStop };
    // Each form writes its own type: 1 for an addition, 2 for a quit, 4 for a temporary stop. The
    // cases share one file, so this lets each one count its own records.
    const struct {
        const char* name;
        Form form;
        int save;
        const char* recorded;  // in the stop's contract-change file afterwards
    } cases[] = {
        {"wizard page 2", Form::Page2, CAddContractProd_Pg2View::kSaveId, "<TT>1</TT>"},
        {"quit", Form::Quit, CQuitContractProductView::kSaveId, "<TT>2</TT>"},
        {"temporary stop", Form::TempStop, CContractTempDelStopView::kSaveId, "<TT>4</TT>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.form == Form::Page2) {
            ASSERT_NE(OpenContracts(), nullptr);
            frame->SwitchView(cmd::kAddProductContract);
            ChooseProduct(*Active<CAddContractProd_Pg1View>(), "KJ-WS", "M");
            frame->SwitchView(cmd::kContractPg1Next);
        } else if (c.form == Form::Quit) {
            ASSERT_NE(OpenForRow<CQuitContractProductView>(1, CContractsProductView::kQuitId), nullptr);
        } else {
            auto* form = OpenForRow<CContractTempDelStopView>(0, CContractsProductView::kTempStopId);
            ASSERT_NE(form, nullptr);
            Pick(*form->StartField(), Day(1));
            Pick(*form->EndField(), Day(4));
        }
        // Nothing is expected of this script: neither the saving nor the second tap may bring up a
        // message.
        DialogScript dialogs(&doc->m_language);
        EXPECT_NE(DoubleTap(*frame, *Find<QWidget>(c.save), 100), nullptr);
        FlushDeletes();
        EXPECT_EQ(Shown(), "CContractsProductView");
        EXPECT_TRUE(dialogs.ShownDialogs().empty());
        const std::string file = Changes();
        const std::size_t first = file.find(c.recorded);
        EXPECT_NE(first, std::string::npos) << file;
        // The search goes on one character after the first find, so a second record of the type
        // would be found. If there was no first one, npos + 1 wraps to 0 and the search again
        // finds nothing, which leaves the check above to report it.
        EXPECT_EQ(file.find(c.recorded, first + 1), std::string::npos) << file;
    }
}
