// Changing the quantity of a wearer's product line and exchanging it, on
// route 501's stop 61 (customer 7001), through the frame's commands from
// the wearer list to the file the change is written to.
#include "StopScreenFixture.h"
#include "app/RealKeys.h"
#include "app/WindowInput.h"

#include "app/controls/SoftKeyBar.h"
#include "app/document/ScreenIds.h"
#include "app/document/TMateDoc.h"
#include "app/frame/MainFrame.h"
#include "app/providers/AppWearerProvider.h"
#include "data/SelectedProduct.h"
#include "platform/FaultInjection.h"
#include "screens/wearer/WearerView.h"
#include "support/LayoutCheck.h"
#include "support/WriteFailureTold.h"
#include "transactions/Inventory.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTreeWidget>

#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {

const char kInventory[] = "KELXmlV2/Work/InventoryTransaction_61_7001_501.xml";
// Kahl's trousers as the wearer list shows them.
const char kTrousersRow[] = " TR 48";
// Wearer 3 added a jacket in S at this stop earlier.
const char kEarlierChange[] = "<Transactions><Transaction><Code>3</Code><WID>W-3</WID><Nr>3</Nr><Inventory><Product>"
                              "<PID>101</PID><SID>1</SID><Qty>1</Qty></Product></Inventory></Transaction>"
                              "</Transactions>";

class WearerLineScreensTest : public StopScreenFixture {
protected:
    void SetUp() override
    {
        StopScreenFixture::SetUp();
        LoadLanguage("lblYes=Yes\nlblNo=No\nmsgInvData=Invalid data\nlblChangeQty=Change Quantity\n"
                     "lblExchangeProduct=Exchange\ntitleWorkOrder=Work Order\nmsgQtyDiff=Same quantity\n"
                     "msgWearerInvQtyInc=Only less\nmsgExchangeProdSize=Has this product\nmiSave=Save\n"
                     "lblWorkOrder=Work Order\nmsgInvPrice=Invalid price\nmsgDec=At most %d decimals\n"
                     "msgPriceTooBig=Highest price \n");
        doc->m_language.Load();
        UsePriceEntry("Y");
        PutFile("KELXmlV2/Wearer_7001_501.xml",
                "<Wearers><Wea ID=\"W-3\" Nr=\"3\" FM=\"Kahl\" FN=\"Udo\" A=\"Y\"><I><G I=\"102\" S=\"48\" SC=\"48\" "
                "Q=\"2\" C=\"1\" T=\"4\" F=\"1\" R=\"12.5\"/></I></Wea></Wearers>");
        PutFile("KELXmlV2/Products_501.xml",
                "<Products><P PID=\"101\" C=\"KJ\" D=\"Jacket\"><Ss><S I=\"1\" C=\"S\"/><S I=\"2\" C=\"M\"/></Ss></P>"
                "<P PID=\"102\" C=\"TR\" D=\"Trousers\"><Ss><S I=\"48\" C=\"48\"/><S I=\"50\" C=\"50\"/></Ss></P>"
                "</Products>");
        PutFile("KELXmlV2/CustomerProduct_7001_501.xml",
                "<CustProducts><P ID=\"101\"><FMS><F I=\"2\"/></FMS></P><P ID=\"102\"/></CustProducts>");
        PutFile("KELXmlV2/FinishingMethods_501.xml",
                "<FMS><FM I=\"1\" D=\"Folded\"/><FM I=\"2\" D=\"On hanger\"/></FMS>");
        PutFile("KELXmlV2/EmblemTemplate_7001_501.xml",
                "<T><E ID=\"4\" Des=\"Logo\" A=\"Y\"/><E ID=\"5\" Des=\"Old\" A=\"N\"/></T>");
        PutFile("KELXmlV2/AdjReason_501.xml",
                "<AdjRns><AR RC=\"30\" RD=\"Size\" UR=\"N\" LCR=\"N\" BAR=\"N\"/></AdjRns>");
        PutFile(kInventory, kEarlierChange);
        Stop(0).SetLMFlag('N');
        doc->m_wearers.SetFolder("");
        doc->m_wearers.Load(7001, "501");
        doc->m_inventoryChanges.SetFolder("");
        doc->m_inventoryChanges.ResetLoadedKey();
        doc->m_inventoryChanges.Load(7001, "501", "61");
        frame->Providers().Install<WearerProvider>(std::make_shared<CAppWearerProvider>(*frame));
    }
    void TearDown() override
    {
        FaultInjection::Reset();
        StopScreenFixture::TearDown();
    }

    void UsePriceEntry(const std::string& on)
    {
        UseConfigXml("PriceDecimals=\"2\" ProductSelect=\"1\" WearerInventoryPrice=\"" + on + "\"");
    }

    // The wearer list with Kahl's trousers row tapped (or Kahl's own row),
    // then the command. A `pid` other than the trousers' stands for a
    // product the catalogue no longer sells.
    void Open(int command, double pid = 102, bool withLine = true)
    {
        frame->SwitchView(cmd::kWearerList);
        ASSERT_EQ(Shown(), "CWearerView");
        TapRow("Kahl");
        if (withLine) {
            if (RowWith(kTrousersRow) < 0)
                TapRow("Kahl");  // the tap closed the products it had open
            TapRow(kTrousersRow);
            ASSERT_NE(doc->m_pCurrentEntry, nullptr);
            doc->m_pCurrentEntry->productId = pid;
        }
        frame->SwitchView(command);
    }
    CWearerView& WearerList() const { return dynamic_cast<CWearerView&>(*frame->GetActiveView()); }
    int RowWith(const std::string& part) const
    {
        const CWearerView& list = WearerList();
        for (int row = 0; row < list.RowCount(); ++row)
            if (list.RowText(row).find(part) != std::string::npos)
                return row;
        return -1;
    }
    // A tap on the first row that shows `part`, after a pause.
    void TapRow(const std::string& part)
    {
        const int row = RowWith(part);
        ASSERT_GE(row, 0) << part;
        QTreeWidget* list = WearerList().List();
        QTreeWidgetItem* item = list->topLevelItem(row);
        list->scrollToItem(item);
        PassTime(1000);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(item).center());
    }

    QLineEdit* Edit(int id) const { return Find<QLineEdit>(id); }
    QComboBox* Combo(int id) const { return Find<QComboBox>(id); }
    std::string Text(int id) const { return Edit(id)->text().toStdString(); }
    void Type(int id, const std::string& text)
    {
        QLineEdit* field = Edit(id);
        field->selectAll();
        for (const QChar c : QString::fromStdString(text)) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(field, &press);
        }
    }
    void Leave(int id)
    {
        QFocusEvent out(QEvent::FocusOut);
        QApplication::sendEvent(Find<QWidget>(id), &out);
    }
    void Choose(int id, const std::string& text)
    {
        QComboBox* list = Combo(id);
        const int at = list->findText(QString::fromStdString(text));
        ASSERT_GE(at, 0) << text;
        list->setCurrentIndex(at);
    }
    std::string InventoryFile() const { return FileBytes(kInventory); }
    // The Actions item of Next as the soft-key menu shows it.
    std::string NextCaption()
    {
        frame->UpdateMenuItems(frame->GetActionsMenu());
        const QAction* item = FindMenuCommand(frame->GetActionsMenu(), cmd::kChangeQtyNext);
        return item ? item->text().toStdString() : "?";
    }
    static std::vector<std::string> Names(const std::map<std::string, std::string>& files)
    {
        std::vector<std::string> names;
        for (const auto& [name, bytes] : files)
            names.push_back(name);
        return names;
    }
    static int Occurrences(const std::string& text, const std::string& part)
    {
        int count = 0;
        for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
            ++count;
        return count;
    }
    void SaveWorkOrder()
    {
        ASSERT_EQ(Shown(), "CWorkOrderView");
        Choose(1298, "Size");
        frame->SwitchView(cmd::kWorkOrderSave);
        EXPECT_EQ(Shown(), "CWearerView");
    }
};

TEST_F(WearerLineScreensTest, ChangeQuantityShowsTheLineAndFollowsTheQuantityWithChanges)
{
    Open(cmd::kChangeQty);
    ASSERT_EQ(Shown(), "CChangeQtyView");
    EXPECT_EQ(TextOf(1292), "3 Kahl");
    EXPECT_EQ(TextOf(1293), "TR 48");
    EXPECT_EQ(TextOf(1073), "2");
    EXPECT_EQ(TextOf(1315), "1");
    EXPECT_EQ(TextOf(1320), "12");
    EXPECT_EQ(TextOf(1321), ".50");
    EXPECT_FALSE(ActionEnabled(screen::kChangeQty, 0));
    const std::pair<std::string, std::string> cases[] = {{"9", "4"}, {"1", "1"}, {"0", "0"}, {"6", "3"}};
    for (const auto& [quantity, changes] : cases) {
        Type(1117, "7");
        Type(1082, quantity);
        EXPECT_EQ(Text(1117), changes) << quantity;
    }
    // "02" is the current quantity: no change to record.
    Type(1318, "3");
    Type(1082, "02");
    EXPECT_FALSE(ActionEnabled(screen::kChangeQty, 0));
    Type(1082, "1");
    EXPECT_TRUE(ActionEnabled(screen::kChangeQty, 0));
    // Price entry on: no price, no Next.
    Edit(1318)->clear();
    Type(1117, "1");
    EXPECT_FALSE(ActionEnabled(screen::kChangeQty, 0));
}

TEST_F(WearerLineScreensTest, LeavingTheQuantityUnchangedOrRaisingAnUnsoldProductIsRefused)
{
    struct Case {
        const char* name;
        double pid;
        const char* typed;
        bool leave;
        const char* message;
    };
    const Case cases[] = {
        {"same quantity", 102, "2", true, "msgQtyDiff"},
        {"same quantity with a leading zero", 102, "02", true, "msgQtyDiff"},
        {"raise of a product no longer sold", 999, "3", false, "msgWearerInvQtyInc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DialogScript dialogs(&doc->m_language);
        dialogs.Expect(c.message, DialogAnswer::Ok);
        Open(cmd::kChangeQty, c.pid);
        ASSERT_EQ(Shown(), "CChangeQtyView");
        Type(1318, "3");
        Type(1082, c.typed);
        if (c.leave)
            Leave(1082);
        EXPECT_EQ(Text(1082), "");
        EXPECT_EQ(Text(1117), "");
        EXPECT_FALSE(ActionEnabled(screen::kChangeQty, 0));
        EXPECT_TRUE(dialogs.Failures().empty());
    }
    // A product no longer sold may still be reduced.
    Type(1082, "1");
    EXPECT_TRUE(ActionEnabled(screen::kChangeQty, 0));
}

// A reduction is saved at once; a failed write keeps the screen and the
// change, and the next Next stores it once.
TEST_F(WearerLineScreensTest, AReductionIsSavedAtOnceAndAFailedWriteKeepsTheScreen)
{
    DialogScript dialogs(&doc->m_language);
    Open(cmd::kChangeQty);
    Type(1082, "1");
    Type(1318, "4");
    EXPECT_TRUE(ActionEnabled(screen::kChangeQty, 0));
    EXPECT_EQ(NextCaption(), "Save");
    dialogs.Expect("msgStepNotSaved", DialogAnswer::Ok);
    FaultInjection::FillDisk();
    frame->SwitchView(cmd::kChangeQtyNext);
    FaultInjection::Reset();
    ExpectWriteFailureTold(dialogs, kStorageFull, kInventory, root_);
    EXPECT_EQ(Shown(), "CChangeQtyView");
    EXPECT_EQ(InventoryFile(), kEarlierChange);
    ASSERT_NE(doc->m_pPendingInventory, nullptr);

    frame->SwitchView(cmd::kChangeQtyNext);
    EXPECT_EQ(Shown(), "CWearerView");
    const std::string file = InventoryFile();
    EXPECT_EQ(Occurrences(file, "<Code>6</Code>"), 1) << file;
    EXPECT_NE(file.find("<WID>W-3</WID>"), std::string::npos) << file;
    EXPECT_NE(file.find("<PID>102</PID><SID>48</SID><FID>1</FID><Qty>1</Qty><Chg>1</Chg><TID>0</TID><Price>4.00"),
              std::string::npos)
        << file;
    EXPECT_EQ(doc->m_pPendingInventory, nullptr);
    EXPECT_TRUE(dialogs.Failures().empty());
}

// An increase goes on to the work order; Back shows the recorded values
// and Next records the line once again.
TEST_F(WearerLineScreensTest, AnIncreaseGoesThroughTheWorkOrderAndBackRestoresItOnce)
{
    Open(cmd::kChangeQty);
    Type(1082, "4");
    Type(1318, "12.5");
    EXPECT_EQ(NextCaption(), "Work Order");
    frame->SwitchView(cmd::kChangeQtyNext);
    ASSERT_EQ(Shown(), "CWorkOrderView");
    ASSERT_NE(doc->m_pPendingInventory, nullptr);
    EXPECT_EQ(doc->m_pPendingInventory->GetCode(), 7);

    frame->SwitchView(cmd::kBack);
    ASSERT_EQ(Shown(), "CChangeQtyView");
    EXPECT_EQ(Text(1082), "4");
    EXPECT_EQ(Text(1117), "2");
    EXPECT_EQ(Text(1318), "12.50");
    EXPECT_TRUE(ActionEnabled(screen::kChangeQty, 0));
    frame->SwitchView(cmd::kChangeQtyNext);
    SaveWorkOrder();
    const std::string file = InventoryFile();
    EXPECT_EQ(Occurrences(file, "<Code>7</Code>"), 1) << file;
    EXPECT_EQ(Occurrences(file, "<PID>102</PID>"), 1) << file;
    EXPECT_NE(file.find("<ReasonCode>30</ReasonCode>"), std::string::npos) << file;
}

// Next tapped twice saves the reduction once: the second tap, on the wearer
// list's button now under the finger, starts no make-alike.
TEST_F(WearerLineScreensTest, ADoubleTapOnNextSavesTheReductionOnce)
{
    Open(cmd::kChangeQty);
    Type(1082, "1");
    Type(1318, "4");
    EXPECT_NE(DoubleTap(*frame, *Find<QWidget>(1317), 100), nullptr);
    EXPECT_EQ(Shown(), "CWearerView");
    EXPECT_FALSE(frame->m_bMakeALike);
    EXPECT_EQ(Occurrences(InventoryFile(), "<Code>6</Code>"), 1);
}

TEST_F(WearerLineScreensTest, BackDropsTheChangeAndWithoutALineNothingStarts)
{
    Open(cmd::kChangeQty);
    Type(1082, "4");
    frame->SwitchView(cmd::kBack);
    EXPECT_EQ(Shown(), "CWearerView");
    EXPECT_EQ(doc->m_pPendingInventory, nullptr);

    for (const int command : {cmd::kChangeQty, cmd::kExchange}) {
        Open(command, 102, false);
        EXPECT_EQ(Shown(), "CWearerView") << command;
        EXPECT_EQ(doc->m_pPendingInventory, nullptr);
    }
}

// The line screens' keys as the driver presses them: Enter only lowers the
// input panel and keeps the screen; Escape is the Back button and drops
// what was begun.
TEST_F(WearerLineScreensTest, EnterKeepsTheLineScreensAndEscapeIsBack)
{
    struct Case {
        const char* what;
        int command;
        int field;  // focused when the keys come
        const char* screen;
    };
    const Case cases[] = {
        {"change quantity", cmd::kChangeQty, 1082, "CChangeQtyView"},
        {"exchange", cmd::kExchange, 1312, "CExchangeProdView"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open(c.command);
        ASSERT_EQ(Shown(), c.screen);
        PressRow(*frame, {"Enter", Qt::Key_Return, c.field, 1000, c.screen});
        EXPECT_EQ(Shown(), c.screen);
        PressRow(*frame, {"Escape", Qt::Key_Escape, c.field, 1000, "CWearerView"});
        EXPECT_EQ(Shown(), "CWearerView");
        EXPECT_EQ(doc->m_pPendingInventory, nullptr);
    }
}

// A wearer row offers the wearer actions and a product row the product
// actions; the other row's actions are refused and change nothing. Kahl
// has no change at this stop, so that he may be quit.
TEST_F(WearerLineScreensTest, EachRowOffersItsOwnActionsOnly)
{
    const std::string noChanges = "<Transactions></Transactions>";
    PutFile(kInventory, noChanges);
    doc->m_inventoryChanges.ResetLoadedKey();
    doc->m_inventoryChanges.Load(7001, "501", "61");
    struct Case {
        bool productRow;
        int command;
        const char* shown;
        bool asksToQuit;
    };
    const Case cases[] = {
        {true, cmd::kAddWearer, "CWearerView", false},      {true, cmd::kMakeALike, "CWearerView", false},
        {true, cmd::kAddProduct, "CWearerView", false},     {true, cmd::kQuitWearer, "CWearerView", false},
        {true, cmd::kExchange, "CExchangeProdView", false}, {true, cmd::kChangeQty, "CChangeQtyView", false},
        {true, cmd::kQuitProduct, "CWearerView", true},     {false, cmd::kExchange, "CWearerView", false},
        {false, cmd::kChangeQty, "CWearerView", false},     {false, cmd::kQuitProduct, "CWearerView", false},
        {false, cmd::kAddWearer, "CAddWearerView", false},  {false, cmd::kMakeALike, "CAddWearerView", false},
        {false, cmd::kAddProduct, "CAddProductView", false}, {false, cmd::kQuitWearer, "CWearerView", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.productRow ? "product row, " : "wearer row, ") + std::to_string(c.command));
        DialogScript dialogs(&doc->m_language);
        if (c.asksToQuit)
            dialogs.Expect("msgQuit", DialogAnswer::No);
        Open(c.command, 102, c.productRow);
        EXPECT_EQ(Shown(), c.shown);
        EXPECT_EQ(dialogs.ShownDialogs().size(), c.asksToQuit ? 1U : 0U);
        EXPECT_TRUE(dialogs.Failures().empty());
        EXPECT_EQ(InventoryFile(), noChanges);
        if (Shown() != "CWearerView")
            frame->SwitchView(cmd::kBack);
    }
}

TEST_F(WearerLineScreensTest, ExchangeStartsFromTheLineBeingExchanged)
{
    Open(cmd::kExchange);
    ASSERT_EQ(Shown(), "CExchangeProdView");
    EXPECT_EQ(TextOf(1292), "3 Kahl");
    EXPECT_EQ(TextOf(1293), "TR 48");
    EXPECT_EQ(Combo(1312)->currentText(), "TR");
    EXPECT_EQ(Combo(1294)->currentIndex(), -1);
    EXPECT_EQ(Combo(1295)->currentText(), "Logo");
    // No methods named for the trousers: every method, the line's chosen.
    EXPECT_EQ(Combo(1330)->count(), 2);
    EXPECT_EQ(Combo(1330)->currentText(), "Folded");
    EXPECT_EQ(Text(1313), "12.50");
    EXPECT_EQ(TextOf(1328), "TR Trousers");
    EXPECT_FALSE(ActionEnabled(screen::kExchangeProd, 0));
    Choose(1294, "50");
    EXPECT_TRUE(ActionEnabled(screen::kExchangeProd, 0));

    // Another product: its own methods, the empty template.
    Choose(1312, "KJ");
    EXPECT_EQ(Combo(1330)->count(), 1);
    EXPECT_EQ(Combo(1330)->currentText(), "On hanger");
    EXPECT_EQ(Combo(1295)->currentText(), "");
    EXPECT_FALSE(ActionEnabled(screen::kExchangeProd, 0));
    Choose(1294, "M");
    EXPECT_TRUE(ActionEnabled(screen::kExchangeProd, 0));
    Edit(1313)->clear();
    Type(1313, "0");
    EXPECT_FALSE(ActionEnabled(screen::kExchangeProd, 0));
}

// Values the screen puts into the line's fields are typed over after a tap,
// and the line records what was typed: the changes that follow a typed
// quantity ("3", a tap and 2 is 2, never 23), the price the exchange starts
// from ("12.50", a tap and "2,55" is 2.55, never refused for its decimals)
// and the price shown again on the way back from the work order ("3.00", a
// tap and 7.25 is 7.25, never 3.007).
TEST_F(WearerLineScreensTest, ValuesTheScreenPutsThereAreTypedOverAfterATapKeys)
{
    const auto tapAndType = [this](int id, const char* text) {
        TapField(*Edit(id));
        TypeIntoWindow(*frame, text);
    };
    const struct {
        const char* what;
        int command;
        std::function<void()> bringIn;  // what makes the screen show the value
        int field;
        const char* shown;
        const char* typed;
        const char* after;
        int next;
        const char* recorded;
    } cases[] = {
        {"Change Quantity's changes", cmd::kChangeQty,
         [&] {
             tapAndType(1318, "3");
             tapAndType(1082, "6");
         },
         1117, "3", "2", "2", cmd::kChangeQtyNext, "<Qty>6</Qty><Chg>2</Chg><TID>0</TID><Price>3.00</Price>"},
        {"the exchange's price", cmd::kExchange, [this] { Choose(1294, "50"); }, 1313, "12.50", "2,55", "2.55",
         cmd::kExchangeWorkOrder, "<Price>2.55</Price>"},
        {"Change Quantity's price after Back", cmd::kChangeQty,
         [&] {
             tapAndType(1082, "4");
             tapAndType(1318, "3");
             frame->SwitchView(cmd::kChangeQtyNext);
             ASSERT_EQ(Shown(), "CWorkOrderView");
             frame->SwitchView(cmd::kBack);
             ASSERT_EQ(Shown(), "CChangeQtyView");
         },
         1318, "3.00", "7.25", "7.25", cmd::kChangeQtyNext, "<Qty>4</Qty><Chg>2</Chg><TID>0</TID><Price>7.25</Price>"},
    };
    QApplication::setActiveWindow(frame.get());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PutFile(kInventory, kEarlierChange);
        doc->m_inventoryChanges.ResetLoadedKey();
        doc->m_inventoryChanges.Load(7001, "501", "61");
        doc->m_wearerIndex.ClearAll();
        DialogScript dialogs(&doc->m_language);
        Open(c.command);
        c.bringIn();
        EXPECT_EQ(Text(c.field), c.shown);
        tapAndType(c.field, c.typed);
        EXPECT_EQ(Text(c.field), c.after);
        frame->SwitchView(c.next);
        SaveWorkOrder();
        const std::string file = InventoryFile();
        EXPECT_NE(file.find(c.recorded), std::string::npos) << file;
        EXPECT_TRUE(dialogs.Failures().empty()) << dialogs.Failures().front();
    }
}

// The same line, or a product and size the wearer has pending: refused,
// the screen starts again and nothing is recorded.
TEST_F(WearerLineScreensTest, AnExchangeToWhatTheWearerHasIsRefused)
{
    const std::pair<std::string, std::string> cases[] = {{"TR", "48"}, {"KJ", "S"}};
    for (const auto& [product, size] : cases) {
        SCOPED_TRACE(product + size);
        DialogScript dialogs(&doc->m_language);
        dialogs.Expect("msgExchangeProdSize", DialogAnswer::Ok);
        Open(cmd::kExchange);
        Choose(1312, product);
        Choose(1294, size);
        QWidget* before = frame->GetActiveView();
        frame->SwitchView(cmd::kExchangeWorkOrder);
        EXPECT_EQ(Shown(), "CExchangeProdView");
        EXPECT_NE(frame->GetActiveView(), before);
        EXPECT_EQ(doc->m_pPendingInventory, nullptr);
        EXPECT_TRUE(dialogs.Failures().empty());
        frame->SwitchView(cmd::kBack);
    }
    EXPECT_EQ(InventoryFile(), kEarlierChange);
}

// With prices entered the typed price goes on the line; without, the
// garment's own price.
TEST_F(WearerLineScreensTest, TheExchangeIsWrittenOnceByTheWorkOrder)
{
    const std::pair<std::string, std::string> cases[] = {{"Y", "<Price>3.25"}, {"N", "<Price>12.50"}};
    for (const auto& [priceEntry, price] : cases) {
        SCOPED_TRACE(priceEntry);
        PutFile(kInventory, kEarlierChange);
        doc->m_inventoryChanges.ResetLoadedKey();
        doc->m_inventoryChanges.Load(7001, "501", "61");
        // The list shows the changes as they are on file again.
        doc->m_wearerIndex.ClearAll();
        UsePriceEntry(priceEntry);
        Open(cmd::kExchange);
        EXPECT_EQ(Edit(1313)->isVisible(), priceEntry == "Y");
        Choose(1312, "KJ");
        Choose(1294, "M");
        if (priceEntry == "Y")
            Type(1313, "3.25");
        frame->SwitchView(cmd::kExchangeWorkOrder);
        // Back from the work order drops the exchange; doing it again
        // records it once.
        frame->SwitchView(cmd::kBack);
        ASSERT_EQ(Shown(), "CExchangeProdView");
        Choose(1312, "KJ");
        Choose(1294, "M");
        if (priceEntry == "Y")
            Type(1313, "3.25");
        frame->SwitchView(cmd::kExchangeWorkOrder);
        SaveWorkOrder();
        const std::string file = InventoryFile();
        EXPECT_EQ(Occurrences(file, "<Code>5</Code>"), 1) << file;
        EXPECT_NE(file.find("<PID>101</PID><SID>2</SID><FID>2</FID><Qty>2</Qty><Chg>1</Chg><TID>0</TID>" + price),
                  std::string::npos)
            << file;
        EXPECT_NE(file.find("<OrgPID>102</OrgPID><OrgSID>48</OrgSID>"), std::string::npos) << file;
    }
}

// An exchange whose work order cannot be written: the driver is told why
// and which file of the device, the work order stays with the exchange and
// the Work folder is as it was; Save once the storage takes it records the
// exchange once.
TEST_F(WearerLineScreensTest, AnExchangeTheWorkOrderCannotWriteIsToldAndKept)
{
    struct Case {
        const char* what;
        std::function<void()> fail;
        const char* reason;
    };
    const Case cases[] = {
        {"a full storage", [] { FaultInjection::FillDiskAtWrite(1); }, kStorageFull},
        {"a file that cannot be written", [] { FaultInjection::FailWriteAt(1); }, "The data could not be written."},
        {"a storage turned read-only", [] { FaultInjection::MakeReadOnlyAtWrite(1); },
         "The data folder cannot be written."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PutFile(kInventory, kEarlierChange);
        doc->m_inventoryChanges.ResetLoadedKey();
        doc->m_inventoryChanges.Load(7001, "501", "61");
        doc->m_wearerIndex.ClearAll();
        Open(cmd::kExchange);
        Choose(1312, "KJ");
        Choose(1294, "M");
        Type(1313, "3.25");
        frame->SwitchView(cmd::kExchangeWorkOrder);
        ASSERT_EQ(Shown(), "CWorkOrderView");
        Choose(1298, "Size");
        const auto before = Names(FilesUnder("KELXmlV2/Work"));
        DialogScript dialogs(&doc->m_language);
        dialogs.Expect("msgStepNotSaved", DialogAnswer::Ok);
        c.fail();
        frame->SwitchView(cmd::kWorkOrderSave);
        FaultInjection::Reset();
        EXPECT_TRUE(dialogs.Failures().empty()) << dialogs.Failures().front();
        ExpectWriteFailureTold(dialogs, c.reason, kInventory, root_);
        EXPECT_EQ(Shown(), "CWorkOrderView");
        // No file left half-written beside it, and the inventory file, as
        // it may be written back after a failed write, without the exchange.
        EXPECT_EQ(Names(FilesUnder("KELXmlV2/Work")), before);
        EXPECT_EQ(Occurrences(InventoryFile(), "<Code>5</Code>"), 0) << InventoryFile();
        EXPECT_EQ(Occurrences(InventoryFile(), "<Code>3</Code><"), 1) << InventoryFile();
        EXPECT_NE(InventoryFile().find("<PID>101</PID><SID>1</SID>"), std::string::npos) << InventoryFile();
        ASSERT_NE(doc->m_pPendingInventory, nullptr);
        EXPECT_EQ(doc->m_pPendingInventory->GetCode(), 5);
        EXPECT_EQ(doc->m_inventoryChanges.GetCount(), 1);

        frame->SwitchView(cmd::kWorkOrderSave);
        EXPECT_EQ(Shown(), "CWearerView");
        const std::string file = InventoryFile();
        EXPECT_EQ(Occurrences(file, "<Code>5</Code>"), 1) << file;
        EXPECT_NE(file.find("<PID>101</PID><SID>2</SID><FID>2</FID><Qty>2</Qty><Chg>1</Chg><TID>0</TID><Price>3.25"),
                  std::string::npos)
            << file;
        EXPECT_EQ(doc->m_pPendingInventory, nullptr);
    }
}

// A double tap on Work Order, through the window, acts once: an exchange
// taken shows the work order once, the second tap falling on its Save,
// which waits for a reason; one refused is told once, the second tap
// falling on the Work Order of the exchange shown anew.
TEST_F(WearerLineScreensTest, ADoubleTapOnWorkOrderActsOnce)
{
    const struct {
        const char* product;
        const char* size;
        const char* refusal;  // "" none
        const char* shownAfter;
    } cases[] = {
        {"TR", "48", "msgExchangeProdSize", "CExchangeProdView"},
        {"KJ", "M", "", "CWorkOrderView"},
    };
    frame->show();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.product) + " " + c.size);
        DialogScript dialogs(&doc->m_language);
        if (*c.refusal)
            dialogs.Expect(c.refusal, DialogAnswer::Ok);
        Open(cmd::kExchange);
        ASSERT_EQ(Shown(), "CExchangeProdView");
        Choose(1312, c.product);
        Choose(1294, c.size);
        DoubleTapInWindow(*Find<QWidget>(1311));
        FlushDeletes();
        EXPECT_EQ(Shown(), c.shownAfter);
        EXPECT_TRUE(dialogs.Failures().empty()) << dialogs.Failures().front();
        EXPECT_TRUE(dialogs.Unused().empty());
        EXPECT_EQ(dialogs.ShownDialogs().size(), *c.refusal ? 1u : 0u);
        EXPECT_EQ(InventoryFile(), kEarlierChange);
        if (*c.refusal) {
            EXPECT_EQ(doc->m_pPendingInventory, nullptr);
            frame->SwitchView(cmd::kBack);
            continue;
        }
        ASSERT_NE(doc->m_pPendingInventory, nullptr);
        EXPECT_EQ(doc->m_pPendingInventory->GetCode(), 5);
        SaveWorkOrder();
        EXPECT_EQ(Occurrences(InventoryFile(), "<Code>5</Code>"), 1) << InventoryFile();
    }
}

}  // namespace

namespace {

// Kahl wears trousers in 48 and got a jacket in S and trousers in 50 at
// this stop; Berg is made like him.
class SelectSizeScreenTest : public WearerLineScreensTest {
protected:
    void SetUp() override
    {
        WearerLineScreensTest::SetUp();
        PutFile("KELXmlV2/Department_7001_501.xml", "<Departments><Dept ID=\"2\" D=\"Shop\" A=\"Y\"/></Departments>");
        PutFile("KELXmlV2/Function_7001_501.xml", "<Functions><Fun I=\"5\" D=\"Baker\"/></Functions>");
        PutFile(kInventory, kAdded);
        doc->m_inventoryChanges.ResetLoadedKey();
        doc->m_inventoryChanges.Load(7001, "501", "61");
        doc->m_dHighestWearerNr = 7;
    }

    void ToSizes()
    {
        ToPageTwo();
        frame->SwitchView(cmd::kSelectSize);
        ASSERT_EQ(Shown(), "CSelectSizeView");
    }
    void ToPageTwo()
    {
        Open(cmd::kMakeALike, 102, false);
        ASSERT_EQ(Shown(), "CAddWearerView");
        Edit(1285)->clear();
        Type(1285, "10");
        Type(1117, "Berg");
        Type(1118, "Ina");
        Choose(1216, "Shop");
        frame->SwitchView(cmd::kWearerPage2);
        ASSERT_EQ(Shown(), "CAddNextWearerView");
    }
    std::string Row(int row) const
    {
        return TextOf(1306 + row) + " " + TextOf(1310 + row) + " " + TextOf(1314 + row) + " " +
               Combo(1216 + row)->currentText().toStdString();
    }

    static constexpr const char* kAdded =
        "<Transactions><Transaction><Code>3</Code><WID>W-3</WID><Nr>3</Nr><Inventory><Product><PID>101</PID>"
        "<SID>1</SID><Qty>1</Qty></Product><Product><PID>102</PID><SID>50</SID><Qty>1</Qty></Product></Inventory>"
        "</Transaction></Transactions>";
};

// Page 2 of a make-alike goes on to the sizes, not to a product of its
// own, whichever way Next is given: its button, Enter, its Actions item or
// the Next soft key.
TEST_F(SelectSizeScreenTest, EveryWayOnFromPageTwoOfAMakeALikeLeadsToTheSizes)
{
    const struct {
        const char* what;
        std::function<void()> goOn;
    } ways[] = {
        {"the Next button", [this] { TapButton(*Find<QWidget>(1290)); }},
        {"Enter", [this] {
             FocusControl(*frame, 1291);
             // The key before, which the frame timed, after a look at the page.
             PassTime(1000);
             frame->CheckKeyInterval();
             PressKey(*frame, Qt::Key_Return, 100);
         }},
        {"the Actions item", [this] { frame->OnCommand(cmd::kNextWearerAddProduct); }},
        {"the Next soft key", [this] { frame->OnCommand(cmd::kNext); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.what);
        DialogScript dialogs(&doc->m_language);
        ToPageTwo();
        way.goOn();
        FlushDeletes();
        EXPECT_EQ(Shown(), "CSelectSizeView");
        EXPECT_TRUE(dialogs.ShownDialogs().empty());
    }
}

TEST_F(SelectSizeScreenTest, EveryProductOfTheModelGetsOneSizeOfItsOwn)
{
    DialogScript dialogs(&doc->m_language);
    ToSizes();
    EXPECT_EQ(TextOf(1292), "10 Ina Berg");
    EXPECT_EQ(Row(0), "Jacket KJ 1 ");
    EXPECT_EQ(Row(1), "Trousers TR 2 ");
    EXPECT_EQ(Row(2), "Trousers TR 1 ");
    EXPECT_FALSE(Find<QWidget>(1219)->isVisible());
    EXPECT_FALSE(Find<QWidget>(1194)->isVisible());
    ASSERT_NE(doc->m_pPendingInventory, nullptr);
    EXPECT_EQ(doc->m_pPendingInventory->GetProducts().size(), 3u);
    EXPECT_FALSE(ActionEnabled(screen::kSelectSize, 0));

    Choose(1217, "50");
    dialogs.Expect("msgSameSizeProduct", DialogAnswer::Ok);
    Choose(1218, "50");
    EXPECT_EQ(Combo(1218)->currentIndex(), -1);
    Choose(1216, "M");
    EXPECT_FALSE(ActionEnabled(screen::kSelectSize, 0));
    Choose(1218, "48");
    EXPECT_TRUE(ActionEnabled(screen::kSelectSize, 0));

    // Back from the add-product screen: the same rows, nothing copied
    // again, the sizes asked for anew.
    dialogs.Expect("msgAddProd", DialogAnswer::Yes);
    frame->SwitchView(cmd::kSizeAddProduct);
    ASSERT_EQ(Shown(), "CAddProductView");
    frame->SwitchView(cmd::kBack);
    ASSERT_EQ(Shown(), "CSelectSizeView");
    EXPECT_EQ(Row(1), "Trousers TR 2 ");
    EXPECT_EQ(doc->m_pPendingInventory->GetProducts().size(), 3u);
    EXPECT_FALSE(ActionEnabled(screen::kSelectSize, 0));
    Choose(1216, "M");
    Choose(1217, "50");
    Choose(1218, "48");
    dialogs.Expect("msgAddProd", DialogAnswer::No);
    frame->SwitchView(cmd::kSizeAddProduct);
    SaveWorkOrder();
    const std::string file = InventoryFile();
    ASSERT_EQ(Occurrences(file, "<Code>1</Code>"), 1) << file;
    const std::string added = file.substr(file.find("<Code>1</Code>"));
    for (const char* line : {"<PID>101</PID><SID>2</SID>", "<PID>102</PID><SID>50</SID>", "<PID>102</PID><SID>48</SID>"})
        EXPECT_EQ(Occurrences(added, line), 1) << line << " " << added;
    EXPECT_TRUE(dialogs.Failures().empty());
}

// The headings over the rows and the rows themselves, as the driver reads
// them (CTest runs this at scale 1 and 2).
TEST_F(SelectSizeScreenTest, LayoutShowsHeadingsAndRowsWhole)
{
    // The shipped texts, whose widths the screen was laid out for.
    std::ifstream english(std::string(TMATE_FIXTURES_DIR) + "/../../resources/KELTM_English.txt", std::ios::binary);
    LoadLanguage(std::string(std::istreambuf_iterator<char>(english), {}));
    doc->m_language.Load();
    DialogScript dialogs(&doc->m_language);
    ToSizes();
    for (const std::string& cut : layout_check::CutTexts(*frame, "CSelectSizeView"))
        ADD_FAILURE() << cut;
    EXPECT_EQ(Find<QTreeWidget>(1305)->header()->count(), 3);
}

// The size choice's keys: Enter only lowers the input panel, also with Add
// Product offered, so no product is added unasked; Escape goes back to the
// first page of the make-alike.
TEST_F(SelectSizeScreenTest, EnterAddsNothingAndEscapeGoesBack)
{
    const KeyRow rows[] = {
        {"Enter on a size", Qt::Key_Return, 1216, 1000, "CSelectSizeView"},
        {"a quick Enter", Qt::Key_Return, 1217, 100, "CSelectSizeView"},
        {"Escape on a size", Qt::Key_Escape, 1218, 1000, "CAddWearerView"},
    };
    for (const KeyRow& row : rows) {
        SCOPED_TRACE(row.what);
        ToSizes();
        Choose(1216, "M");
        Choose(1217, "50");
        Choose(1218, "48");
        ASSERT_TRUE(ActionEnabled(screen::kSelectSize, 0));
        DialogScript dialogs(&doc->m_language);
        PressRow(*frame, row);
        FlushDeletes();
        EXPECT_EQ(ShownScreen(*frame), row.shownAfter);
        EXPECT_TRUE(dialogs.ShownDialogs().empty());
        frame->SwitchView(cmd::kWearerList);
        FlushDeletes();
    }
}

// Six products scroll four rows at a time; a size chosen after scrolling
// goes on the line of the row's entry.
TEST_F(SelectSizeScreenTest, RowsScrollAndKeepTheirEntries)
{
    PutFile("KELXmlV2/Products_501.xml",
            "<Products><P PID=\"101\" C=\"KJ\" D=\"Jacket\"><Ss><S I=\"1\" C=\"S\"/><S I=\"2\" C=\"M\"/></Ss></P>"
            "<P PID=\"102\" C=\"TR\" D=\"Trousers\"><Ss><S I=\"48\" C=\"48\"/><S I=\"50\" C=\"50\"/></Ss></P>"
            "<P PID=\"103\" C=\"AP\" D=\"Apron\"><Ss><S I=\"1\" C=\"S\"/></Ss></P>"
            "<P PID=\"104\" C=\"CP\" D=\"Cap\"><Ss><S I=\"1\" C=\"S\"/></Ss></P>"
            "<P PID=\"106\" C=\"ZZ\" D=\"Zip coat\"><Ss><S I=\"1\" C=\"S\"/><S I=\"2\" C=\"M\"/></Ss></P></Products>");
    PutFile("KELXmlV2/Wearer_7001_501.xml",
            "<Wearers><Wea ID=\"W-3\" Nr=\"3\" FM=\"Kahl\" A=\"Y\"><I><G I=\"102\" S=\"48\" Q=\"2\"/><G I=\"103\" S=\"1\" "
            "Q=\"1\"/><G I=\"104\" S=\"1\" Q=\"1\"/><G I=\"106\" S=\"1\" Q=\"3\"/></I></Wea></Wearers>");
    doc->m_products.ResetLoadedKey();
    doc->m_wearers.ResetLoadedKey();
    doc->m_wearers.Load(7001, "501");
    ToSizes();
    EXPECT_TRUE(Find<QWidget>(1194)->isVisible());
    EXPECT_EQ(Row(0), "Apron AP 1 ");
    EXPECT_EQ(Row(3), "Trousers TR 2 ");
    QWidget* sizes = Combo(1216);
    PassTime(1000);
    QKeyEvent pageDown(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
    QApplication::sendEvent(sizes, &pageDown);
    EXPECT_EQ(Row(0), "Trousers TR 2 ");
    EXPECT_EQ(Row(2), "Zip coat ZZ 3 ");
    EXPECT_FALSE(Combo(1219)->isVisible());
    Choose(1218, "M");
    bool zipHasM = false;
    for (const auto& line : doc->m_pPendingInventory->GetProducts())
        zipHasM = zipHasM || (line->PID == 106 && line->SID == 2);
    EXPECT_TRUE(zipHasM);
}

}  // namespace
