// Adding a wearer and products on route 501's stop 61 (customer 7001),
// through the frame's commands: both add-wearer pages, the add-product
// screen and the work order that writes the change.
#include "StopScreenFixture.h"

#include "app/ActionsMenuCheck.h"
#include "app/RealKeys.h"
#include "app/WindowInput.h"
#include "app/controls/InputPanel.h"
#include "app/document/ScreenIds.h"
#include "app/document/TMateDoc.h"
#include "app/frame/MainFrame.h"
#include "platform/FaultInjection.h"
#include "support/WriteFailureTold.h"
#include "transactions/Inventory.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <string>
#include <vector>

namespace {

const char kInventory[] = "KELXmlV2/Work/InventoryTransaction_61_7001_501.xml";
// A new wearer 9 recorded at this stop earlier, with one product.
const char kEarlierChange[] =
    "<Transactions><Transaction><Code>1</Code><ReasonCode>30</ReasonCode><WID></WID><Nr>9</Nr><FName>Eva "
    "Lund</FName><Inventory><Product><PID>101</PID><SID>1</SID><Qty>2</Qty><Chg>1</Chg></Product></Inventory>"
    "</Transaction></Transactions>";

void TypeInto(QWidget& field, const QString& text)
{
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(&field, &press);
    }
}

// A key after a look at the screen.
void Press(QWidget& target, int key)
{
    Clock::Advance(1000);
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(&target, &press);
}

class AddWearerScreensTest : public StopScreenFixture {
protected:
    void SetUp() override
    {
        StopScreenFixture::SetUp();
        LoadLanguage("lblYes=Yes\nlblNo=No\nmsgInvData=Invalid data\nmsgWarning=Warning\nlblAddWearer=Add Wearer\n"
                     "lblPage1=1/2\nlblPage2=2/2\nlblAddProduct=Add Product\ntitleWorkOrder=Work Order\n"
                     "msgWearerUsed=Number in use\nmsgProdSize=Has this product\nmsgAddProd=Another product?\n"
                     "msgInvPrice=Invalid price\nmsgDec=At most %d decimals\nmsgPriceTooBig=Highest price \n"
                     "msgInvFunct=No such function\nlblTitleQuesMsg=Question\nlblWearerPage2=Seite 2\n");
        doc->m_language.Load();
        UseWearerConfig("1");
        PutFile("KELXmlV2/Department_7001_501.xml",
                "<Departments><Dept ID=\"1\" D=\"Bakery\" A=\"Y\"/><Dept ID=\"2\" D=\"Shop\" A=\"Y\"/></Departments>");
        PutFile("KELXmlV2/Function_7001_501.xml",
                "<Functions><Fun I=\"5\" D=\"Baker\"/><Fun I=\"6\" D=\"Seller\"/></Functions>");
        PutFile("KELXmlV2/Wearer_7001_501.xml",
                "<Wearers><Wea ID=\"W-3\" Nr=\"3\" FM=\"Kahl\" FN=\"Udo\" A=\"Y\"><I><G I=\"102\" S=\"48\" Q=\"2\" "
                "C=\"1\" F=\"1\" R=\"1\"/></I></Wea><Wea ID=\"W-7\" Nr=\"7\" FM=\"Brandt\" FN=\"Lea\" A=\"Y\"/>"
                "</Wearers>");
        PutFile("KELXmlV2/Products_501.xml",
                "<Products><P PID=\"101\" C=\"KJ\" D=\"Jacket\"><Ss><S I=\"1\" C=\"S\"/><S I=\"2\" C=\"M\"/></Ss></P>"
                "<P PID=\"102\" C=\"TR\" D=\"Trousers\"><Ss><S I=\"48\" C=\"48\"/></Ss></P></Products>");
        // Product 150 has no product record and gets no entry.
        PutFile("KELXmlV2/CustomerProduct_7001_501.xml",
                "<CustProducts><P ID=\"101\"><FMS><F I=\"2\"/></FMS></P><P ID=\"102\"/><P ID=\"150\"/>"
                "</CustProducts>");
        PutFile("KELXmlV2/FinishingMethods_501.xml",
                "<FMS><FM I=\"1\" D=\"Folded\"/><FM I=\"2\" D=\"On hanger\"/></FMS>");
        PutFile("KELXmlV2/EmblemTemplate_7001_501.xml",
                "<T><E ID=\"4\" Des=\"Logo\" A=\"Y\"/><E ID=\"5\" Des=\"Old\" A=\"N\"/></T>");
        PutFile("KELXmlV2/AdjReason_501.xml",
                "<AdjRns><AR RC=\"02\" RD=\"Closed\" UR=\"Y\" LCR=\"N\" BAR=\"N\"/><AR RC=\"30\" RD=\"New staff\" "
                "UR=\"N\" LCR=\"N\" BAR=\"N\"/></AdjRns>");
        PutFile(kInventory, kEarlierChange);
        Stop(0).SetLMFlag('N');
        doc->m_dHighestWearerNr = 7;
        doc->m_dNextWearerNr = 1;
    }
    void TearDown() override
    {
        FaultInjection::Reset();
        StopScreenFixture::TearDown();
    }

    void UseWearerConfig(const std::string& defaultWearerNr, const std::string& extra = "")
    {
        UseConfigXml("PriceDecimals=\"2\" WearerInventoryPrice=\"Y\" ProductSelect=\"1\" DefaultWearernr=\"" +
                     defaultWearerNr + "\" " + extra);
    }

    QLineEdit* Edit(int id) const { return Find<QLineEdit>(id); }
    QComboBox* Combo(int id) const { return Find<QComboBox>(id); }
    std::string Text(int id) const { return Edit(id)->text().toStdString(); }
    void Type(int id, const std::string& text) { TypeInto(*Find<QWidget>(id), QString::fromStdString(text)); }
    void Choose(int id, const std::string& text)
    {
        QComboBox* list = Combo(id);
        const int at = list->findText(QString::fromStdString(text));
        ASSERT_GE(at, 0) << text;
        list->setCurrentIndex(at);
    }

    // Page 1 with a full wearer: number, names, the second department and
    // a bank and locker.
    void FillPageOne(const std::string& number)
    {
        Edit(1285)->clear();
        Type(1285, number);
        Type(1117, "Berg");
        Type(1118, "Ina");
        Choose(1216, "Shop");
        Type(1120, "B1");
        Type(1121, "12");
    }
    void ToProductScreen()
    {
        frame->SwitchView(cmd::kAddWearer);
        FillPageOne("10");
        frame->SwitchView(cmd::kWearerPage2);
        ASSERT_EQ(Shown(), "CAddNextWearerView");
        frame->SwitchView(cmd::kNextWearerAddProduct);
        ASSERT_EQ(Shown(), "CAddProductView");
    }
    // A product line of the given product and size, quantity 3, price 4.5.
    void ChooseLine(const std::string& product, const std::string& size, const std::string& price = "4.5")
    {
        Choose(1216, product);
        Choose(1293, size);
        Type(1082, "3");
        Type(1118, price);
    }
    // From the product screen on to the work order with one line.
    void ToWorkOrder(DialogScript& dialogs, const std::string& product = "KJ", const std::string& size = "M")
    {
        ChooseLine(product, size);
        ToWorkOrderWithTheLine(dialogs);
    }
    // The product screen's line as it stands, on to the work order.
    void ToWorkOrderWithTheLine(DialogScript& dialogs)
    {
        dialogs.Expect("msgAddProd", DialogAnswer::No);
        frame->SwitchView(cmd::kAddProductSave);
        ASSERT_EQ(Shown(), "CWorkOrderView");
    }
    std::string InventoryFile() const { return FileBytes(kInventory); }
    int Occurrences(const std::string& text, const std::string& part) const
    {
        int count = 0;
        for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
            ++count;
        return count;
    }
};

// Stored wearer 3, the earlier new wearer 9 of this stop and a free 10.
TEST_F(AddWearerScreensTest, AWearerNumberInUseByAStoredOrRecordedWearerIsRefused)
{
    struct Case {
        std::string number;
        bool refused;
    };
    for (const Case& c : std::vector<Case>{{"3", true}, {"9", true}, {"10", false}}) {
        SCOPED_TRACE("number " + c.number);
        doc->m_pPendingInventory.reset();
        DialogScript dialogs(&doc->m_language);
        if (c.refused)
            dialogs.Expect("msgWearerUsed", DialogAnswer::Ok);
        frame->SwitchView(cmd::kAddWearer);
        ASSERT_EQ(Shown(), "CAddWearerView");
        FillPageOne(c.number);
        ASSERT_TRUE(ActionEnabled(screen::kAddWearer, 0));
        frame->SwitchView(cmd::kWearerPage2);
        EXPECT_EQ(Shown(), c.refused ? "CAddWearerView" : "CAddNextWearerView");
        EXPECT_EQ(doc->m_pPendingInventory == nullptr, c.refused);
        EXPECT_TRUE(dialogs.Failures().empty());
        frame->SwitchView(cmd::kWearerList);
    }
}

TEST_F(AddWearerScreensTest, TheProposedNumberFollowsTheHighestNumberIncludingThisStopsChanges)
{
    UseWearerConfig("2");
    frame->SwitchView(cmd::kAddWearer);
    EXPECT_EQ(Text(1285), "10");
    EXPECT_EQ(doc->m_dHighestWearerNr, 9);
    // The emblem follows the first name until the driver types in it.
    Type(1118, "Ina");
    EXPECT_EQ(Text(1119), "Ina");
    Type(1119, "!");
    Type(1118, "s");
    EXPECT_EQ(Text(1119), "Ina!");
    // A bank without a locker keeps Next off.
    Type(1117, "Berg");
    EXPECT_TRUE(ActionEnabled(screen::kAddWearer, 0));
    Type(1120, "B1");
    EXPECT_FALSE(ActionEnabled(screen::kAddWearer, 0));
}

// The number the page proposes and the emblem that follows the first name
// are the program's: a tap and the driver's keys replace them.
TEST_F(AddWearerScreensTest, TheProposedNumberAndTheEmblemAreTypedOverAfterATapKeys)
{
    UseWearerConfig("2");
    QApplication::setActiveWindow(frame.get());
    frame->SwitchView(cmd::kAddWearer);
    ASSERT_EQ(Text(1285), "10");
    TapField(*Edit(1285));
    TypeIntoWindow(*frame, "41");
    EXPECT_EQ(Text(1285), "41");
    TapField(*Edit(1118));
    TypeIntoWindow(*frame, "Ina");
    ASSERT_EQ(Text(1119), "Ina");
    TapField(*Edit(1119));
    TypeIntoWindow(*frame, "Anna");
    EXPECT_EQ(Text(1119), "Anna");
    EXPECT_EQ(Text(1118), "Ina");
}

// What Back shows again is the program's, as are the changes that follow a
// typed quantity: a tap and the driver's keys replace each of them ("A-77",
// a tap and "B-12" is B-12, never A-77B-12), and the work order stores what
// was typed.
TEST_F(AddWearerScreensTest, ValuesShownAgainAfterBackAreTypedOverAfterATapKeys)
{
    const auto tapAndType = [this](int id, const char* text) {
        TapField(*Edit(id));
        TypeIntoWindow(*frame, text);
    };
    DialogScript dialogs(&doc->m_language);
    QApplication::setActiveWindow(frame.get());
    frame->SwitchView(cmd::kAddWearer);
    FillPageOne("10");
    frame->SwitchView(cmd::kWearerPage2);
    ASSERT_EQ(Shown(), "CAddNextWearerView");
    tapAndType(1291, "A-77");
    frame->SwitchView(cmd::kNextWearerAddProduct);
    ASSERT_EQ(Shown(), "CAddProductView");
    frame->SwitchView(cmd::kBack);
    ASSERT_EQ(Shown(), "CAddNextWearerView");
    ASSERT_EQ(Text(1291), "A-77");
    tapAndType(1291, "B-12");
    EXPECT_EQ(Text(1291), "B-12");
    // Next keeps page 2's values for the way back to page 1 and on again.
    frame->SwitchView(cmd::kNextWearerAddProduct);
    ASSERT_EQ(Shown(), "CAddProductView");
    frame->SwitchView(cmd::kBack);
    ASSERT_EQ(Shown(), "CAddNextWearerView");
    frame->SwitchView(cmd::kBack);
    ASSERT_EQ(Shown(), "CAddWearerView");
    const struct {
        int field;
        const char* shown;
        const char* typed;
    } pageOne[] = {{1285, "10", "11"}, {1117, "Berg", "Roth"}, {1118, "Ina", "Eva"},
                   {1119, "Ina", "Evi"}, {1120, "B1", "C2"},    {1121, "12", "34"}};
    for (const auto& c : pageOne) {
        SCOPED_TRACE(c.field);
        EXPECT_EQ(Text(c.field), c.shown);
        tapAndType(c.field, c.typed);
        EXPECT_EQ(Text(c.field), c.typed);
    }

    frame->SwitchView(cmd::kWearerPage2);
    ASSERT_EQ(Shown(), "CAddNextWearerView");
    frame->SwitchView(cmd::kNextWearerAddProduct);
    ASSERT_EQ(Shown(), "CAddProductView");
    Choose(1216, "KJ");
    Choose(1293, "M");
    tapAndType(1082, "6");
    ASSERT_EQ(Text(1117), "3");
    tapAndType(1117, "2");
    EXPECT_EQ(Text(1117), "2");
    tapAndType(1118, "4.5");
    ToWorkOrderWithTheLine(dialogs);
    Choose(1298, "New staff");
    frame->SwitchView(cmd::kWorkOrderSave);
    EXPECT_EQ(Shown(), "CWearerView");
    const std::string file = InventoryFile();
    for (const char* stored : {"<Nr>11</Nr>", "<FName>Eva Roth</FName>", "<FirstName>Eva</FirstName>",
                               "<EmblemName>Evi</EmblemName>", "<Admin>B-12</Admin>", "<Bank>C2</Bank>",
                               "<Lock>34</Lock>", "<Qty>6</Qty><Chg>2</Chg>"})
        EXPECT_NE(file.find(stored), std::string::npos) << stored << " in " << file;
    EXPECT_TRUE(dialogs.Failures().empty()) << dialogs.Failures().front();
}

// Back from the product screen and from page 2 shows every value stored on
// the way, the last name and a remark with "&" and "<" included; the file
// gets the remark escaped once.
TEST_F(AddWearerScreensTest, BackAndForthKeepsEveryFieldAndTheRemarkIsEscapedOnce)
{
    DialogScript dialogs(&doc->m_language);
    frame->SwitchView(cmd::kAddWearer);
    FillPageOne("10");
    Type(1119, " B.");
    frame->SwitchView(cmd::kWearerPage2);
    ASSERT_EQ(Shown(), "CAddNextWearerView");
    EXPECT_EQ(TextOf(1292), "10 Ina Berg");
    Type(1291, "A-77");
    Choose(1216, "Seller");
    TypeInto(*Find<QPlainTextEdit>(1275), "Keys & <locker>");
    frame->SwitchView(cmd::kNextWearerAddProduct);
    ASSERT_EQ(Shown(), "CAddProductView");
    EXPECT_EQ(TextOf(1292), "10 Ina Berg");

    frame->SwitchView(cmd::kBack);
    ASSERT_EQ(Shown(), "CAddNextWearerView");
    EXPECT_EQ(Text(1291), "A-77");
    EXPECT_EQ(Combo(1216)->currentText().toStdString(), "Seller");
    EXPECT_EQ(Find<QPlainTextEdit>(1275)->toPlainText().toStdString(), "Keys & <locker>");
    frame->SwitchView(cmd::kBack);
    ASSERT_EQ(Shown(), "CAddWearerView");
    EXPECT_EQ(Text(1285), "10");
    EXPECT_EQ(Text(1117), "Berg");
    EXPECT_EQ(Text(1118), "Ina");
    EXPECT_EQ(Text(1119), "Ina B.");
    EXPECT_EQ(Combo(1216)->currentText().toStdString(), "Shop");
    EXPECT_EQ(Text(1120), "B1");
    EXPECT_EQ(Text(1121), "12");

    // On again to the work order, which stores it.
    frame->SwitchView(cmd::kWearerPage2);
    frame->SwitchView(cmd::kNextWearerAddProduct);
    ToWorkOrder(dialogs);
    Choose(1298, "New staff");
    frame->SwitchView(cmd::kWorkOrderSave);
    EXPECT_EQ(Shown(), "CWearerView");
    const std::string file = InventoryFile();
    EXPECT_NE(file.find("<WearerRem>Keys &amp; &lt;locker&gt;</WearerRem>"), std::string::npos) << file;
    EXPECT_NE(file.find("<Admin>A-77</Admin>"), std::string::npos) << file;
    EXPECT_NE(file.find("<Fun>6</Fun>"), std::string::npos) << file;
    EXPECT_NE(file.find("<Dpt>2</Dpt>"), std::string::npos) << file;
    EXPECT_NE(file.find("<EmblemName>Ina B.</EmblemName>"), std::string::npos) << file;
    EXPECT_NE(file.find("<ReasonCode>30</ReasonCode>"), std::string::npos) << file;
    EXPECT_TRUE(dialogs.Failures().empty());
}

// A function or locker that matched on an earlier visit and no longer does
// must not leave its ID on the wearer.
TEST_F(AddWearerScreensTest, NoMatchingFunctionOrLockerClearsTheEarlierId)
{
    Stop(0).SetLMFlag('Y');
    PutFile("KELXmlV2/Locker_7001_501.xml", "<Lockers><L I=\"81\" B=\"12\" L=\"100\"/><L I=\"82\" B=\"12\" "
                                            "L=\"101\"/></Lockers>");
    DialogScript dialogs(&doc->m_language);
    frame->SwitchView(cmd::kAddWearer);
    Edit(1285)->clear();
    Type(1285, "10");
    Type(1117, "Berg");
    Type(1118, "Ina");
    Combo(1309)->setEditText("12");
    Combo(1310)->setEditText("101");
    frame->SwitchView(cmd::kWearerPage2);
    ASSERT_EQ(Shown(), "CAddNextWearerView");
    EXPECT_EQ(doc->m_pPendingInventory->GetLockID(), 82);
    Choose(1216, "Baker");
    frame->SwitchView(cmd::kNextWearerAddProduct);
    EXPECT_EQ(doc->m_pPendingInventory->GetFun(), 5);

    frame->SwitchView(cmd::kBack);
    ASSERT_EQ(Shown(), "CAddNextWearerView");
    EXPECT_EQ(Combo(1216)->currentText().toStdString(), "Baker");
    dialogs.Expect("msgInvFunct", DialogAnswer::Ok);
    Combo(1216)->setEditText(QString());
    Type(1216, "x");
    EXPECT_EQ(Combo(1216)->currentText().toStdString(), "");
    frame->SwitchView(cmd::kNextWearerAddProduct);
    EXPECT_EQ(doc->m_pPendingInventory->GetFun(), 0);

    frame->SwitchView(cmd::kBack);
    frame->SwitchView(cmd::kBack);
    ASSERT_EQ(Shown(), "CAddWearerView");
    EXPECT_EQ(Combo(1310)->currentText().toStdString(), "101");
    Combo(1310)->setEditText("10");
    frame->SwitchView(cmd::kWearerPage2);
    EXPECT_EQ(doc->m_pPendingInventory->GetLockID(), 0);
    EXPECT_TRUE(dialogs.Failures().empty());
}

TEST_F(AddWearerScreensTest, TheProductListOffersTheCustomersProductsWithTheirMethods)
{
    ToProductScreen();
    QComboBox* products = Combo(1216);
    ASSERT_EQ(products->count(), 2);
    EXPECT_EQ(products->itemText(1).toStdString(), "TR");
    EXPECT_EQ(Combo(1294)->count(), 2);  // no template, and the one active
    Choose(1216, "TR");
    EXPECT_EQ(Combo(1330)->count(), 2);  // every method: the customer names none
    EXPECT_EQ(TextOf(1328), "TR Trousers");
    Choose(1216, "KJ");
    EXPECT_EQ(Combo(1330)->count(), 1);
    EXPECT_EQ(Combo(1330)->currentText().toStdString(), "On hanger");
    // The quantity fills the changes until they hold text.
    Type(1082, "7");
    EXPECT_EQ(Text(1117), "3");
    Type(1082, "0");
    EXPECT_EQ(Text(1117), "3");
}

// What each price keystroke leaves and says, and that a price of 0 keeps
// Next off for a second line as for the first.
TEST_F(AddWearerScreensTest, PriceEntryRepairsTheFieldAndEveryLineNeedsAPrice)
{
    ToProductScreen();
    struct Case {
        std::string typed;
        std::string shown;
        std::string message;
    };
    const std::vector<Case> cases = {{"0012.5", "12.5", ""},
                                     {"12.345", "12.34", "At most 2 decimals"},
                                     {"12345", "1234", "Highest price 9999.99!"},
                                     {"1a", "1", "Invalid price"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        DialogScript dialogs(&doc->m_language);
        if (!c.message.empty())
            dialogs.Expect(c.message, DialogAnswer::Ok);
        Edit(1118)->clear();
        Type(1118, c.typed);
        EXPECT_EQ(Text(1118), c.shown);
        EXPECT_TRUE(dialogs.Failures().empty());
        EXPECT_TRUE(dialogs.Unused().empty());
    }

    DialogScript dialogs(&doc->m_language);
    for (const bool later : {false, true}) {
        SCOPED_TRACE(later ? "second line" : "first line");
        Choose(1216, later ? "TR" : "KJ");
        Choose(1293, later ? "48" : "M");
        Edit(1082)->clear();
        Type(1082, "2");
        Edit(1118)->clear();
        Type(1118, "0");
        EXPECT_FALSE(ActionEnabled(screen::kAddProduct, 0));
        Type(1118, ".5");
        EXPECT_TRUE(ActionEnabled(screen::kAddProduct, 0));
        if (!later) {
            dialogs.Expect("msgAddProd", DialogAnswer::Yes);
            frame->SwitchView(cmd::kAddProductSave);
            ASSERT_EQ(Shown(), "CAddProductView");
        }
    }
    ASSERT_EQ(doc->m_pPendingInventory->GetProducts().size(), 1u);
    EXPECT_EQ(doc->m_pPendingInventory->GetProducts()[0]->Price, 0.5);
    EXPECT_TRUE(dialogs.Failures().empty());
}

// The wearer's own garment, and a product already in another change of
// the same wearer at this stop.
TEST_F(AddWearerScreensTest, AProductTheWearerHasOrHasPendingIsRefused)
{
    doc->m_wearers.SetFolder("");
    doc->m_wearers.Load(7001, "501");
    PutFile(kInventory, "<Transactions><Transaction><Code>3</Code><WID>W-3</WID><Nr>3</Nr><Inventory><Product>"
                        "<PID>101</PID><SID>1</SID><Qty>1</Qty></Product></Inventory></Transaction></Transactions>");
    doc->m_inventoryChanges.SetFolder("");
    doc->m_inventoryChanges.ResetLoadedKey();
    doc->m_inventoryChanges.Load(7001, "501", "61");
    for (const auto& [product, size] : std::vector<std::pair<std::string, std::string>>{{"TR", "48"}, {"KJ", "S"}}) {
        SCOPED_TRACE(product);
        DialogScript dialogs(&doc->m_language);
        dialogs.Expect("msgProdSize", DialogAnswer::Ok);
        frame->SwitchView(cmd::kWearerList);
        doc->m_pCurrentWearer = doc->m_wearers.FindByNr(3);
        frame->SwitchView(cmd::kAddProduct);
        ASSERT_EQ(Shown(), "CAddProductView");
        EXPECT_EQ(TextOf(1292), "3 Kahl");
        ChooseLine(product, size);
        frame->SwitchView(cmd::kAddProductSave);
        EXPECT_EQ(Shown(), "CAddProductView");
        EXPECT_EQ(doc->m_pPendingInventory, nullptr);
        EXPECT_TRUE(dialogs.Failures().empty());
        frame->SwitchView(cmd::kWearerList);
    }
}

// Save waits for a reason; Enter and the button together write the change
// once.
TEST_F(AddWearerScreensTest, TheWorkOrderWritesTheChangeOnceWhateverSavesIt)
{
    DialogScript dialogs(&doc->m_language);
    ToProductScreen();
    ChooseLine("KJ", "M");
    dialogs.Expect("msgAddProd", DialogAnswer::No);
    frame->SwitchView(cmd::kAddProductSave);
    ASSERT_EQ(Shown(), "CWorkOrderView");
    EXPECT_EQ(TextOf(1292), "10 Ina Berg");
    ASSERT_EQ(Combo(1298)->count(), 1);
    EXPECT_FALSE(ActionEnabled(screen::kWorkOrder, 0));
    QWidget* view = frame->GetActiveView();
    Press(*Combo(1298), Qt::Key_Return);
    EXPECT_EQ(frame->GetActiveView(), view);

    Choose(1298, "New staff");
    EXPECT_TRUE(ActionEnabled(screen::kWorkOrder, 0));
    Type(1118, "PO-1");
    Press(*Edit(1118), Qt::Key_Return);
    frame->SwitchView(cmd::kWorkOrderSave);
    EXPECT_EQ(Shown(), "CWearerView");
    const std::string file = InventoryFile();
    EXPECT_EQ(Occurrences(file, "<Nr>10</Nr>"), 1) << file;
    EXPECT_EQ(Occurrences(file, "<Nr>9</Nr>"), 1) << file;
    EXPECT_NE(file.find("<Ref>PO-1</Ref>"), std::string::npos) << file;
    EXPECT_EQ(doc->m_pPendingInventory, nullptr);
    EXPECT_EQ(doc->m_inventoryChanges.GetCount(), 2);
    const std::string row = "10" + std::string(12, ' ') + "Ina Berg";
    EXPECT_EQ(doc->m_strCurrentProduct, row);
    EXPECT_EQ(doc->m_wearerIndex.FindMark(row, row), 1);
    EXPECT_TRUE(dialogs.Failures().empty());
}

TEST_F(AddWearerScreensTest, AFailedWriteKeepsTheWorkOrderAndTheChange)
{
    DialogScript dialogs(&doc->m_language);
    ToProductScreen();
    ChooseLine("KJ", "M");
    dialogs.Expect("msgAddProd", DialogAnswer::No);
    frame->SwitchView(cmd::kAddProductSave);
    Choose(1298, "New staff");
    dialogs.Expect("msgStepNotSaved", DialogAnswer::Ok);
    FaultInjection::FillDisk();
    frame->SwitchView(cmd::kWorkOrderSave);
    FaultInjection::Reset();
    ExpectWriteFailureTold(dialogs, kStorageFull, kInventory, root_);
    EXPECT_EQ(Shown(), "CWorkOrderView");
    ASSERT_NE(doc->m_pPendingInventory, nullptr);
    EXPECT_EQ(doc->m_pPendingInventory->GetNr(), 10);
    EXPECT_EQ(doc->m_inventoryChanges.GetCount(), 1);
    EXPECT_EQ(InventoryFile(), kEarlierChange);

    // Space again: the same Save now stores it.
    frame->SwitchView(cmd::kWorkOrderSave);
    EXPECT_EQ(Shown(), "CWearerView");
    EXPECT_EQ(Occurrences(InventoryFile(), "<Nr>10</Nr>"), 1);
    EXPECT_TRUE(dialogs.Failures().empty());
}

TEST_F(AddWearerScreensTest, BackFromTheFirstPageForgetsTheNewWearer)
{
    frame->SwitchView(cmd::kAddWearer);
    FillPageOne("10");
    frame->SwitchView(cmd::kWearerPage2);
    frame->SwitchView(cmd::kBack);
    ASSERT_EQ(Shown(), "CAddWearerView");
    frame->SwitchView(cmd::kBack);
    EXPECT_EQ(doc->m_pPendingInventory, nullptr);
    frame->SwitchView(cmd::kAddWearer);
    EXPECT_EQ(Text(1117), "");
    EXPECT_EQ(Text(1285), "1");
}

}  // namespace

namespace {

// The wearer chosen on the list is forgotten once its list is read anew:
// the add-wearer page must not leave a pointer into the old records.
TEST_F(AddWearerScreensTest, ASelectionOfAListReadAgainIsForgotten)
{
    doc->m_wearers.SetFolder("");
    doc->m_wearers.Load(7001, "501");
    doc->m_pCurrentWearer = doc->m_wearers.FindByNr(3);
    frame->SwitchView(cmd::kAddWearer);
    EXPECT_EQ(doc->m_pCurrentWearer, doc->m_wearers.FindByNr(3));  // the same list

    frame->SwitchView(cmd::kWearerList);
    doc->m_wearers.ResetLoadedKey();
    frame->SwitchView(cmd::kAddWearer);
    EXPECT_EQ(doc->m_pCurrentWearer, nullptr);
}

}  // namespace

// A double tap acts once: the second tap falls on the button that the next
// screen has in the same place and does nothing there. Add Wearer's Next
// does not skip page 2; the work order's Save does not start a make-alike.
TEST_F(AddWearerScreensTest, ADoubleTapOnNextOrSaveActsOnce)
{
    DialogScript dialogs(&doc->m_language);
    frame->SwitchView(cmd::kAddWearer);
    FillPageOne("10");
    QWidget* second = DoubleTap(*frame, *Find<QWidget>(1288), 100);
    EXPECT_EQ(Shown(), "CAddNextWearerView");
    EXPECT_EQ(second, Find<QWidget>(1290));
    frame->SwitchView(cmd::kNextWearerAddProduct);
    ToWorkOrder(dialogs);
    Choose(1298, "New staff");
    EXPECT_NE(DoubleTap(*frame, *Find<QWidget>(1300), 100), nullptr);
    EXPECT_EQ(Shown(), "CWearerView");
    EXPECT_FALSE(frame->m_bMakeALike);
    EXPECT_EQ(Occurrences(InventoryFile(), "<Nr>10</Nr>"), 1);
    EXPECT_TRUE(dialogs.Failures().empty()) << dialogs.Failures().front();
}

// The work order's keys: Escape is Back at once; Enter lowers the input
// panel and goes on to the frame, whose Next is Save while Save is offered
// and only after the key interval.
TEST_F(AddWearerScreensTest, TheWorkOrderTakesEscapeAndLeavesEnterToTheFrame)
{
    struct Step {
        KeyRow row;
        const char* product;  // the line added first when the product screen shows
        const char* size;
        const char* reason;  // chosen first (nullptr: as it is)
        int stored;          // changes of wearer 10 on file afterwards
    };
    const Step steps[] = {
        {{"a quick Escape", Qt::Key_Escape, 1118, 100, "CAddProductView"}, "KJ", "M", nullptr, 0},
        {{"Enter without a reason", Qt::Key_Return, 1298, 1000, "CWorkOrderView"}, "TR", "48", nullptr, 0},
        {{"a quick Enter", Qt::Key_Return, 1118, 100, "CWorkOrderView"}, "", "", "New staff", 0},
        {{"Enter after a pause", Qt::Key_Return, 1118, 1000, "CWearerView"}, "", "", "New staff", 1},
    };
    DialogScript dialogs(&doc->m_language);
    ToProductScreen();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.row.what);
        if (Shown() == "CAddProductView")
            ToWorkOrder(dialogs, step.product, step.size);
        if (step.reason)
            Choose(1298, step.reason);
        // The key before, which the frame timed, after a look at the screen.
        PassTime(1000);
        frame->CheckKeyInterval();
        PressRow(*frame, step.row);
        EXPECT_EQ(Shown(), step.row.shownAfter);
        EXPECT_EQ(Occurrences(InventoryFile(), "<Nr>10</Nr>"), step.stored);
    }
    EXPECT_TRUE(dialogs.Failures().empty()) << dialogs.Failures().front();
}

// A price typed as the driver types it: a decimal comma is the point; a
// refused key shows its message, the keys typed while it shows go to the
// message, and the field keeps the focus with its text selected, so the
// next key types the price anew instead of adding to a shorter one.
TEST_F(AddWearerScreensTest, APriceWithACommaAndKeysTypedDuringARefusal)
{
    ToProductScreen();
    struct Case {
        const char* typed;
        const char* message;  // "" none
        const char* during;   // typed while the message shows
        const char* shown;
        bool selected;
        const char* retyped;  // the field after typing "4" next (nullptr: not typed)
    };
    const Case cases[] = {
        {"2,35", "", "", "2.35", false, nullptr},
        {"1,5", "", "", "1.5", false, nullptr},
        {"2a", "Invalid price", "35", "2", true, "4"},
        {"12,345", "At most 2 decimals", "6", "12.34", true, "4"},
        {"2,3,", "Invalid price", "5", "2.3", true, "4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        QLineEdit& price = *Edit(1118);
        EXPECT_EQ(TypeThroughRefusal(price, doc->m_language, c.typed, c.message, c.during),
                  std::vector<std::string>{});
        EXPECT_EQ(Text(1118), c.shown);
        EXPECT_EQ(frame->focusWidget(), &price);
        EXPECT_EQ(WholeTextSelected(price), c.selected);
        if (c.retyped) {
            QTest::keyClicks(&price, "4");
            EXPECT_EQ(Text(1118), c.retyped);
        }
    }
}

// The add-wearer pages keep Enter and Escape: Enter is Next at once while
// Next is offered and nothing while it is not, Escape is Back. The product
// screen keeps Enter (no line is added by it) and leaves with Escape.
TEST_F(AddWearerScreensTest, ThePagesTakeEnterAndEscapeThemselves)
{
    struct Step {
        KeyRow row;
        bool fillPageOne;
        bool chooseLine;  // a whole product line first, so Next is offered
        bool panelAfter = false;  // the input panel, up before the key
    };
    const Step steps[] = {
        {{"Enter, Next not offered", Qt::Key_Return, 1118, 1000, "CAddWearerView"}, false, false, true},
        {{"a quick Enter, Next offered", Qt::Key_Return, 1118, 100, "CAddNextWearerView"}, true, false, false},
        {{"a quick Escape on page 2", Qt::Key_Escape, 1275, 100, "CAddWearerView"}, false, false},
        {{"a quick Enter in the last name", Qt::Key_Return, 1117, 100, "CAddNextWearerView"}, false, false},
        {{"a quick Enter in the remark", Qt::Key_Return, 1275, 100, "CAddProductView"}, false, false},
        {{"Enter after a pause, Next offered", Qt::Key_Return, 1118, 1000, "CAddProductView"}, false, true},
        {{"a quick Escape on the products", Qt::Key_Escape, 1118, 100, "CAddNextWearerView"}, false, false},
        {{"Escape after a pause on page 2", Qt::Key_Escape, 1291, 1000, "CAddWearerView"}, false, false},
        {{"a quick Escape on page 1", Qt::Key_Escape, 1285, 100, "CWearerView"}, false, false},
    };
    DialogScript dialogs(&doc->m_language);
    frame->SwitchView(cmd::kAddWearer);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.row.what);
        if (step.fillPageOne)
            FillPageOne("10");
        if (step.chooseLine)
            ChooseLine("KJ", "M");
        PassTime(1000);
        frame->CheckKeyInterval();
        FocusControl(*frame, step.row.focus);
        InputPanel::Instance().Show();
        PressKey(*frame, step.row.key, step.row.sinceMs);
        FlushDeletes();
        EXPECT_EQ(Shown(), step.row.shownAfter);
        if (step.row.key == Qt::Key_Return) {
            EXPECT_EQ(InputPanel::Instance().IsShown(), step.panelAfter);
        }
    }
    InputPanel::Instance().Hide();
    EXPECT_EQ(Occurrences(InventoryFile(), "<Nr>10</Nr>"), 0);
    EXPECT_TRUE(dialogs.Failures().empty()) << dialogs.Failures().front();
}

// The one Actions item of each add page follows its Next button; a QUV
// laundry calls page 1's item Add Product. Grayed it is refused however it
// is sent, and the page stays.
TEST_F(AddWearerScreensTest, EachAddPageOffersItsNextOnlyWhenItMayGoOn)
{
    const struct {
        const char* name;
        const char* extraConfig;
        bool fillPageOne;
        int page;            // 1, 2, or 3 for the add product screen
        bool chooseLine;
        MenuItem item;
    } cases[] = {
        {"page 1, empty", "", false, 1, false, {cmd::kWearerPage2, "Seite 2", false}},
        {"page 1, filled", "", true, 1, false, {cmd::kWearerPage2, "Seite 2", true}},
        {"page 1 of a QUV laundry", "LaundryCode=\"QUV\"", true, 1, false, {cmd::kWearerPage2, "Add Product", true}},
        {"page 2", "", true, 2, false, {cmd::kNextWearerAddProduct, "Add Product", true}},
        {"products, no line", "", true, 3, false, {cmd::kAddProductSave, "Add Product", false}},
        {"products, a whole line", "", true, 3, true, {cmd::kAddProductSave, "Add Product", true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UseWearerConfig("1", c.extraConfig);
        frame->SwitchView(cmd::kAddWearer);
        ASSERT_EQ(Shown(), "CAddWearerView");
        if (c.fillPageOne)
            FillPageOne("10");
        if (c.page >= 2)
            frame->SwitchView(cmd::kWearerPage2);
        if (c.page == 3)
            frame->SwitchView(cmd::kNextWearerAddProduct);
        if (c.chooseLine)
            ChooseLine("KJ", "M");
        EXPECT_EQ(OpenedActionsMenu(*frame), std::vector<MenuItem>{c.item});
        if (!c.item.enabled)
            ExpectCommandRefused(*frame, root_, doc->m_language, c.item.command);
        // Back page by page: the first page's Back forgets the new wearer.
        for (int page = c.page; page >= 1; --page) {
            frame->SwitchView(cmd::kBack);
            FlushDeletes();
        }
        ASSERT_EQ(Shown(), "CWearerView");
    }
}
