// From the invoice details: the clean count, the future inventory with its
// change, the order entry and the new services, on the route-day fixture
// (route 502, started, its stop 71 arrived at 10:50).
#include "RouteDayFixture.h"
#include "app/ActionsMenuCheck.h"
#include "app/RealKeys.h"
#include "app/WindowInput.h"

#include "app/document/ScreenIds.h"
#include "app/document/TMateDoc.h"
#include "app/frame/MainFrame.h"
#include "app/providers/AppInvoiceProvider.h"
#include "app/providers/AppWearerProvider.h"
#include "platform/FaultInjection.h"
#include "route/Stop.h"
#include "screens/account/AddNewServiceView.h"
#include "screens/account/NewServicesView.h"
#include "screens/account/OrderEnterDlg.h"
#include "screens/delivery/CountCleanView.h"
#include "screens/delivery/InvDetailsView.h"
#include "screens/delivery/InvQUVDetailView.h"
#include "screens/route/RouteChoice.h"
#include "screens/wearer/InventoryChangeView.h"
#include "support/WriteFailureTold.h"
#include "transactions/Invoice.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>
#include <QTreeWidget>

#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace {

// The supplied path of the invoice. SetUp writes the invoice here, and InvoiceBytes falls back to
// this path for as long as no copy exists under Work.
constexpr char kInvoiceFile[] = "KELXmlV2/Inv_880101_502.xml";

// Four rows that tell the list rules apart. Towel (T 2) and Mat (T 1) have no size and appear in
// the future inventory. Jacket is left out for its size L and Soap for its type 3. Only Towel
// starts with a future: 14 against 10 in stock, a change of 4. Mat has 6 in stock and no future,
// so both starting states are covered. A new row here shifts the row numbers and counts the tests
// check.
constexpr char kRows[] =
    R"(<IIS_ROW ID="a" N="1" T="2" C="TOW" DSC="Towel" SC="" E="Y" IQ="10" FutureInv="14" />)"
    R"(<IIS_ROW ID="b" N="2" T="1" C="MAT" DSC="Mat" SC="" E="Y" IQ="6" />)"
    R"(<IIS_ROW ID="c" N="3" T="1" C="JAC" DSC="Jacket" SC="L" E="Y" IQ="3" />)"
    R"(<IIS_ROW ID="d" N="4" T="3" C="SAL" DSC="Soap" SC="" E="Y" IQ="1" />)";

// Puts one stop with one invoice in place and opens its screens the way the driver does, through
// commands sent to the frame. The checks compare three things: what the list shows, what doc holds
// in memory and what a fresh read of the file gives. The laundry code in the configuration decides
// what the order command opens on the invoice details, so derived fixtures change it in their own
// SetUp after calling this one.
class ServicesScreensTest : public RouteDayFixture {
protected:
    void SetUp() override
    {
        // The base set-up has to run first, because the lines after it already use frame and doc.
        RouteDayFixture::SetUp();
        frame->Providers().Install<InvoiceProvider>(std::make_shared<CAppInvoiceProvider>(*frame));
        frame->Providers().Install<WearerProvider>(std::make_shared<CAppWearerProvider>(*frame));
        // With QUV the order command opens the future inventory; with ABC, which the later
        // fixtures set, it opens the order dialog.
        UseLaundry("QUV");
        doc->m_nCurrentRoute = 1;
        route_choice::MakeCurrentRoute(*doc, *doc->m_routes.GetAt(1));
        // The route and the stop index must both be set before the first use of Stop(), which
        // dereferences whatever the document gives as its current stop.
        doc->m_nCurrentStop = 0;
        Stop().SetArrivalTime("10:50");
        // One adjustment reason (R1, OR "N") and two ordering reasons (O1 and O2, OR "Y"). The
        // order dialog must offer only the last two, so index 1 in its box is O2.
        PutFile("KELXmlV2/AdjReason_502.xml",
                R"(<AdjRns><AR RC="R1" RD="Customer closed" UR="Y" OR="N"/>)"
                R"(<AR RC="O1" RD="Extra need" OR="Y"/><AR RC="O2" RD="Event" OR="Y"/></AdjRns>)");
        doc->m_adjReasons.Load("502");
        PutFile(kInvoiceFile, "<Invoice ID=\"880101\" COD=\"Y\" PAM=\"16.20\" PAY=\"16.20\" DAT=\"20240106\" STA=\"\">"
                              "<INVS_ROWS>" + std::string(kRows) + "</INVS_ROWS></Invoice>");
        // The stop's invoice number must match the ID and the file name above, as InvoiceOnFile
        // loads the same 880101.
        Stop().SetInvoiceNumbers({"880101"});
        // Kept as text because the clean count and the new services each have a file named after
        // the customer.
        customer_ = WholeNumber(Stop().GetCustomerID());
    }

    // Cuts a customer number held as a double down to its whole part. A number such as 12.0 gives
    // "12", where std::to_string on the double would give "12.000000" and so a wrong file name.
    static std::string WholeNumber(double value) { return std::to_string(static_cast<long long>(value)); }

    // Writes a new configuration file and loads it into the document. The defaults are set first,
    // so that an attribute missing from the file does not keep its value from the configuration
    // loaded before. Call it before opening a screen that is to follow the new code.
    void UseLaundry(const std::string& code)
    {
        PutFile("KELXmlV2/Config.xml", "<Config FileVersion=\"25.31\" SettlementActive=\"Y\" AllowInvoiceAdjust=\"Y\" "
                                       "LaundryCode=\"" + code + "\" PriceDecimals=\"2\"/>");
        doc->m_config.SetDefaults();
        doc->m_config.Load();
    }

    // Needs a current stop; there is no check for null.
    CStop& Stop() { return *doc->GetCurrentStop(); }

    // Goes through the invoice selection to the details, as the driver would. A failed ASSERT here
    // ends only this helper and not the calling test, so the helpers built on it return the shown
    // view for the test to assert on.
    void OpenDetails()
    {
        ASSERT_TRUE(frame->OpenScreen(ScreenClass::InvSelectView));
        frame->SwitchView(cmd::kSettlement);
        ASSERT_NE(dynamic_cast<CInvDetailsView*>(frame->GetActiveView()), nullptr);
        FlushDeletes();
    }

    // Gives the active view if it is of the asked type, otherwise null, so tests use it both to
    // prove a screen came and to prove it did not. Deferred deletes run first, so that a view just
    // left is gone before controls are looked up by their id.
    template <class View>
    View* Shown()
    {
        FlushDeletes();
        return dynamic_cast<View*>(frame->GetActiveView());
    }

    // The control must exist on the shown screen, since the pointer is dereferenced unchecked. The
    // reference ends with its view: after a change of screen the control has to be looked up
    // again.
    QTreeWidget& List(int id) { return *Find<QTreeWidget>(id); }
    // topLevelItem gives null for a row that is not there, so a test should first assert the
    // number of rows when it may vary.
    std::string Cell(int id, int row, int column) { return List(id).topLevelItem(row)->text(column).toStdString(); }
    QLineEdit& Edit(int id) { return *Find<QLineEdit>(id); }

    // Sends the key straight to the widget, whether it has the focus or not, and returns once it
    // has been handled. The event carries no text, so it suits Enter, Escape and the arrows but
    // types nothing into a field. The clock moves on by 1000 ms first, so this key does not count
    // as a quick one.
    static void Key(QWidget& widget, int key)
    {
        // After a look at the screen.
        Clock::Advance(1000);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(&widget, &press);
    }
    // A tap on the list's empty part below its rows, or on a row.
    void TapBelowRows(int id) { TapRowAt(id, QPointF(5, List(id).viewport()->height() - 2)); }
    // visualItemRect is in viewport coordinates, the same ones TapRowAt expects, so the centre can
    // be passed on unchanged.
    void TapRow(int id, int row) { TapRowAt(id, List(id).visualItemRect(List(id).topLevelItem(row)).center()); }
    // Sends only the press, without a release, to the viewport and not to the tree widget itself,
    // because the viewport is what receives mouse events in a Qt item view.
    void TapRowAt(int id, QPointF at)
    {
        // A tap of its own, not the second half of the tap that opened the screen.
        PassTime(1000);
        QWidget* viewport = List(id).viewport();
        QMouseEvent press(QEvent::MouseButtonPress, at, viewport->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(viewport, &press);
    }
    // Reads the invoice into an object of its own. Checks made on it show what was really written,
    // where doc->m_invoice could hold a change that never reached the file.
    static std::unique_ptr<CInvoice> InvoiceOnFile()
    {
        auto invoice = std::make_unique<CInvoice>();
        invoice->SetFolder("");
        invoice->Load(880101, "502");
        return invoice;
    }
    // Takes the copy under Work if there is one, otherwise the supplied file. A test that compares
    // the bytes before and after thus also notices a first save that creates the Work copy with
    // other content.
    std::string InvoiceBytes() const
    {
        return HostExists("KELXmlV2/Work/Inv_880101_502.xml") ? FileBytes("KELXmlV2/Work/Inv_880101_502.xml")
                                                               : FileBytes(kInvoiceFile);
    }

    std::string customer_;
};

// ---- Clean count ----------------------------------------------------------

class CleanCountScreenTest : public ServicesScreensTest {
protected:
    // Valid only once the base SetUp has filled customer_.
    std::string CountFile() const { return "KELXmlV2/CleanCounts_" + customer_ + ".xml"; }
    // Three lines: P1 and P3 without a delivered quantity, P2 with 7 already entered. Tests that
    // loop call it again in each pass to undo what the pass before stored.
    void PutCounts()
    {
        // Windows-1252 on file: the description holds an é.
        PutFile(CountFile(), "<CleanCounts><prod><Code>P1</Code><Desc>Serviette \xE9t\xE9</Desc><BillQty>5</BillQty>"
                             "<DelQty></DelQty></prod><prod><Code>P2</Code><Desc>Towel</Desc><BillQty>7</BillQty>"
                             "<DelQty>7</DelQty></prod><prod><Code>P3</Code><Desc>Mat</Desc><BillQty>2</BillQty>"
                             "<DelQty></DelQty></prod>\r\n</CleanCounts>");
    }
    CCountCleanView* OpenCount()
    {
        OpenDetails();
        frame->SwitchView(cmd::kCleanCount);
        return Shown<CCountCleanView>();
    }
    // Loads the counts afresh from the file, past the document's own copy. A line that does not
    // exist gives "?", which keeps it apart from a line whose quantity is empty.
    std::string Stored(int line)
    {
        CCleanCountMgr counts;
        counts.SetFolder("");
        counts.Load(Stop().GetCustomerID());
        return counts.GetAt(line) ? counts.GetAt(line)->GetDelQty() : "?";
    }
};

// Walks down and up the three lines and stores 4, 6 and 3 in turn. The cells and m_nCleanCountRow
// follow each key at once, while the file is read only after Escape, since leaving the screen is
// what writes it. Lines and rows count from 0.
TEST_F(CleanCountScreenTest, TypedQuantitiesAreStoredLineByLineAndWrittenOnLeaving)
{
    PutCounts();
    ASSERT_NE(OpenCount(), nullptr);
    ASSERT_EQ(List(CCountCleanView::kListId).topLevelItemCount(), 3);
    EXPECT_EQ(Cell(CCountCleanView::kListId, 0, 0), "Serviette \u00e9t\u00e9");
    EXPECT_EQ(Cell(CCountCleanView::kListId, 1, 1), "7");
    EXPECT_TRUE(ActionEnabled(screen::kCountClean, 0));

    QLineEdit& quantity = Edit(CCountCleanView::kQuantityId);
    {
        // The script must exist before setText, because the message comes up inside that call and
        // needs its answer there. The refused letter is dropped and the valid start "1" stays.
        DialogScript dialogs(&doc->m_language);
        dialogs.Expect("msgCharNotAllowed", DialogAnswer::Ok);
        quantity.setText("1a");
        EXPECT_EQ(quantity.text().toStdString(), "1");
        EXPECT_TRUE(dialogs.Failures().empty());
    }
    quantity.setText("04");
    EXPECT_EQ(quantity.text().toStdString(), "4") << "leading zeros go without a word";
    Key(quantity, Qt::Key_Return);
    EXPECT_EQ(Cell(CCountCleanView::kListId, 0, 2), "4");
    EXPECT_EQ(doc->m_nCleanCountRow, 1);

    // Typed and left by Down or Up: kept all the same.
    quantity.setText("6");
    Key(quantity, Qt::Key_Down);
    EXPECT_EQ(Cell(CCountCleanView::kListId, 1, 2), "6");
    EXPECT_EQ(doc->m_nCleanCountRow, 2);
    quantity.setText("3");
    Key(quantity, Qt::Key_Up);
    EXPECT_EQ(Cell(CCountCleanView::kListId, 2, 2), "3");

    // "Save Clean" is Enter; on the last line it stays there.
    frame->SwitchView(cmd::kSaveClean);
    frame->SwitchView(cmd::kSaveClean);
    EXPECT_EQ(doc->m_nCleanCountRow, 2);

    Key(quantity, Qt::Key_Escape);
    EXPECT_NE(Shown<CInvDetailsView>(), nullptr) << "back on the invoice details";
    EXPECT_EQ(Stored(0), "4");
    EXPECT_EQ(Stored(1), "6");
    EXPECT_EQ(Stored(2), "3");
    // \xE9 is the single Windows-1252 byte for é. A file written back in UTF-8 would hold \xC3\xA9
    // in its place and the search would fail, although the screen would look the same.
    EXPECT_NE(FileBytes(CountFile()).find("Serviette \xE9t\xE9"), std::string::npos) << "é survives";
}

// The quantity a line shows is typed over after a tap ("7", a tap and 6 is
// 6, never 67 nor 76), and Enter stores it.
TEST_F(CleanCountScreenTest, TheLinesQuantityIsTypedOverAfterATapKeys)
{
    PutCounts();
    // Keys sent through the window reach a control only by way of the focus, and Qt gives a widget
    // the focus only in an active window.
    QApplication::setActiveWindow(frame.get());
    ASSERT_NE(OpenCount(), nullptr);
    QLineEdit& quantity = Edit(CCountCleanView::kQuantityId);
    quantity.setFocus();
    KeyIntoWindow(quantity, Qt::Key_Down);
    ASSERT_EQ(quantity.text().toStdString(), "7");
    TapField(quantity);
    TypeIntoWindow(quantity, "6");
    EXPECT_EQ(quantity.text().toStdString(), "6");
    KeyIntoWindow(quantity, Qt::Key_Return);
    EXPECT_EQ(Cell(CCountCleanView::kListId, 1, 2), "6");
}

// A quantity typed and not stored by Enter is kept whichever way the
// driver leaves: the soft key Back as the screen's own Back and Escape.
TEST_F(CleanCountScreenTest, ATypedQuantityIsKeptWhicheverWayTheScreenIsLeft)
{
    // The ways are stored as functions and called once the screen is open, because the button, the
    // menu command and the field they use belong to the view shown at that moment.
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"soft key Back",
         [this] { FindMenuCommand(frame->GetSoftKeyBar()->GetMenu(CSoftKeyBar::kApp), cmd::kBack)->trigger(); }},
        {"Save-and-back button", [this] { Click(CCountCleanView::kSaveBackId); }},
        {"Escape", [this] { Key(Edit(CCountCleanView::kQuantityId), Qt::Key_Escape); }},
    };
    for (const auto& [way, leave] : ways) {
        SCOPED_TRACE(way);
        // The pass before has written its 8 to the file, so the counts are put back; otherwise the
        // later ways would succeed without storing anything.
        PutCounts();
        ASSERT_NE(OpenCount(), nullptr);
        QLineEdit& quantity = Edit(CCountCleanView::kQuantityId);
        quantity.selectAll();
        // This event carries the text "8", which the line edit inserts. It is followed by no
        // Enter, so the count is still only in the field when the screen is left.
        QKeyEvent typed(QEvent::KeyPress, Qt::Key_8, Qt::NoModifier, QStringLiteral("8"));
        QApplication::sendEvent(&quantity, &typed);
        ASSERT_EQ(quantity.text().toStdString(), "8");
        leave();
        EXPECT_NE(Shown<CInvDetailsView>(), nullptr) << "back on the invoice details";
        EXPECT_EQ(Stored(0), "8");
        EXPECT_EQ(Stored(1), "7");
    }
}

// The screen's keys, however quick after the previous key: Enter in the
// quantity stores the line and moves on, Up and Down move, Enter on the
// Save-and-back button and Escape anywhere save and go back.
TEST_F(CleanCountScreenTest, KeysOfTheCleanCount)
{
    struct Case {
        KeyRow row;
        int lineAfter;  // -1: the screen is gone
        const char* stored;  // the first line's quantity on file afterwards (nullptr: not written yet)
    };
    const int quantity = CCountCleanView::kQuantityId;
    // The number in each row is the time in ms since the key before: 1000 after a pause, 100 for a
    // quick key. The rows that stay on the screen check the line moved to; the rows that leave it
    // check the "3" on file, which is written only then.
    const Case cases[] = {
        {{"Enter in the quantity", Qt::Key_Return, quantity, 1000, "CCountCleanView"}, 1, nullptr},
        {{"a quick Enter in the quantity", Qt::Key_Return, quantity, 100, "CCountCleanView"}, 1, nullptr},
        {{"Down in the quantity", Qt::Key_Down, quantity, 1000, "CCountCleanView"}, 1, nullptr},
        {{"Down in the list", Qt::Key_Down, CCountCleanView::kListId, 1000, "CCountCleanView"}, 1, nullptr},
        {{"Enter on Save-and-back", Qt::Key_Return, CCountCleanView::kSaveBackId, 1000, "CInvDetailsView"}, -1, "3"},
        {{"Escape in the quantity", Qt::Key_Escape, quantity, 1000, "CInvDetailsView"}, -1, "3"},
        {{"a quick Escape in the list", Qt::Key_Escape, CCountCleanView::kListId, 100, "CInvDetailsView"}, -1, "3"},
    };
    frame->show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row.what);
        PutCounts();
        ASSERT_NE(OpenCount(), nullptr);
        // Typed but not stored by any key, so a "3" on file afterwards can only come from the key
        // under test.
        Edit(quantity).setText("3");
        // A pause, and then a key which the frame times, so that the interval given in the row is
        // counted from a known moment and not from whatever opened the screen.
        PassTime(1000);
        frame->CheckKeyInterval();
        PressRow(*frame, c.row);
        FlushDeletes();
        EXPECT_EQ(ShownScreen(*frame), c.row.shownAfter);
        if (c.lineAfter >= 0) {
            EXPECT_EQ(doc->m_nCleanCountRow, c.lineAfter);
        }
        if (c.stored) {
            EXPECT_EQ(Stored(0), c.stored);
        }
        // Leaves whichever screen the key led to, so that the next pass opens the count from the
        // same place.
        frame->SwitchView(cmd::kStopActions);
        FlushDeletes();
    }
}

// A count typed on a line is kept whichever key or tap leaves the line,
// at the list's ends too, where the line stays shown; a tap below the rows
// leaves the line as it is, to be kept when the screen is left.
TEST_F(CleanCountScreenTest, TheKeysAndTapsThatLeaveALineKeepItsTypedCount)
{
    // The ways off a line, with the tap below the rows as the one that does not leave it. The
    // switch below turns each into real input through the window.
    enum class Leave { Up, Down, Enter, TapRow0, TapRow2, TapBelowRows };
    const struct {
        const char* what;
        int line;  // the line the count is typed on
        Leave leave;
        int lineAfter;
    } cases[] = {
        {"Up on the first line", 0, Leave::Up, 0},
        {"Down on the last line", 2, Leave::Down, 2},
        {"Up from the middle", 1, Leave::Up, 0},
        {"Down from the middle", 1, Leave::Down, 2},
        {"Enter on the last line", 2, Leave::Enter, 2},
        {"a tap on another row", 2, Leave::TapRow0, 0},
        {"a tap on its own row", 2, Leave::TapRow2, 2},
        {"a tap below the rows", 0, Leave::TapBelowRows, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PutCounts();
        ASSERT_NE(OpenCount(), nullptr);
        QTreeWidget& list = List(CCountCleanView::kListId);
        QWidget& rows = *list.viewport();
        const auto tapRow = [&](int row) {
            TapAt(rows, list.visualItemRect(list.topLevelItem(row)).center(), 1000);
        };
        if (c.line != 0)
            tapRow(c.line);
        ASSERT_EQ(doc->m_nCleanCountRow, c.line);
        QLineEdit& quantity = Edit(CCountCleanView::kQuantityId);
        // The typing below goes to the window, so the test stops here if opening or tapping did
        // not leave the focus in the quantity.
        ASSERT_EQ(frame->focusWidget(), &quantity);
        TypeIntoWindow(quantity, "9");
        ASSERT_EQ(quantity.text().toStdString(), "9");
        switch (c.leave) {
        case Leave::Up:
            KeyIntoWindow(quantity, Qt::Key_Up);
            break;
        case Leave::Down:
            KeyIntoWindow(quantity, Qt::Key_Down);
            break;
        case Leave::Enter:
            KeyIntoWindow(quantity, Qt::Key_Return);
            break;
        case Leave::TapRow0:
            tapRow(0);
            break;
        case Leave::TapRow2:
            tapRow(2);
            break;
        case Leave::TapBelowRows:
            TapAt(rows, QPoint(5, rows.height() - 2), 1000);
            break;
        }
        EXPECT_EQ(doc->m_nCleanCountRow, c.lineAfter);
        // After a tap below the rows the count is still only in the field. Its place on file is
        // checked further down, once Escape has left the screen.
        if (c.leave != Leave::TapBelowRows) {
            EXPECT_EQ(Cell(CCountCleanView::kListId, c.line, 2), "9");
        }
        KeyIntoWindow(*frame, Qt::Key_Escape);
        EXPECT_NE(Shown<CInvDetailsView>(), nullptr) << "back on the invoice details";
        EXPECT_EQ(Stored(c.line), "9");
        EXPECT_EQ(Stored(1), c.line == 1 ? "9" : "7") << "the other lines as they were";
    }
}

// Escape on the clean count stores it and goes back to the invoice; a
// second Escape within the key interval after the invoice came does not
// leave the invoice too, one after the interval does. Keys through the
// window system.
TEST_F(CleanCountScreenTest, TwoQuickEscapeKeysGoBackOneScreen)
{
    frame->show();
    for (const SecondInput& second : kSecondInputs) {
        SCOPED_TRACE(std::to_string(second.sinceMs) + " ms after");
        PutCounts();
        ASSERT_NE(OpenCount(), nullptr);
        FocusControl(*frame, CCountCleanView::kQuantityId);
        KeyIntoWindow(*frame, Qt::Key_Escape);
        ASSERT_NE(Shown<CInvDetailsView>(), nullptr);
        KeyIntoWindow(*frame, Qt::Key_Escape, second.sinceMs);
        // acts says whether the second Escape counts at its distance from the first. If it does,
        // the invoice details must be gone too; if not, they must still be shown.
        EXPECT_EQ(Shown<CInvDetailsView>() == nullptr, second.acts) << ShownScreen(*frame);
        frame->SwitchView(cmd::kStopActions);
        FlushDeletes();
        // A pause, so that the second Escape of this pass is not taken as the quick key before the
        // first one of the next.
        PassTime(1000);
    }
}

// A key refused with a message never leaves a shorter count to be stored
// unseen: the quantity is selected for typing it anew.
TEST_F(CleanCountScreenTest, KeysTypedDuringARefusalRetypeTheQuantity)
{
    PutCounts();
    ASSERT_NE(OpenCount(), nullptr);
    QApplication::setActiveWindow(frame.get());
    QLineEdit& quantity = Edit(CCountCleanView::kQuantityId);
    // Types "1a" and, while the refusal is shown, "2". The empty list means that nothing went
    // wrong on the way. The 2 must not end up in the field, so the text is still "1".
    EXPECT_EQ(TypeThroughRefusal(quantity, doc->m_language, "1a", "msgCharNotAllowed", "2"),
              std::vector<std::string>{});
    EXPECT_EQ(quantity.text().toStdString(), "1");
    EXPECT_EQ(frame->focusWidget(), &quantity);
    EXPECT_TRUE(WholeTextSelected(quantity));
    // With the kept "1" selected, typing 12 gives "12". Without the selection the digits would be
    // added to it and give "112".
    QTest::keyClicks(&quantity, "12");
    EXPECT_EQ(quantity.text().toStdString(), "12");
}

// The screen has nothing it could rightly write in two cases: no file at all, and a file that ends
// in the middle of a tag. Leaving must not create the first nor touch a byte of the second,
// because a rewrite would destroy counts that may still be recoverable.
TEST_F(CleanCountScreenTest, AMissingOrUnreadableFileIsNeverReplaced)
{
    // PutCounts is left out on purpose here: the screen opens without a file, with its field and
    // its first action off.
    ASSERT_NE(OpenCount(), nullptr);
    EXPECT_FALSE(Enabled(CCountCleanView::kQuantityId));
    EXPECT_FALSE(ActionEnabled(screen::kCountClean, 0));
    frame->SwitchView(cmd::kBack);
    EXPECT_NE(Shown<CInvDetailsView>(), nullptr);
    EXPECT_FALSE(HostExists(CountFile())) << "no empty file in place of a missing one";

    const std::string torn = "<CleanCounts><prod><Code>P1</Co";
    PutFile(CountFile(), torn);
    frame->SwitchView(cmd::kCleanCount);
    ASSERT_NE(Shown<CCountCleanView>(), nullptr);
    frame->SwitchView(cmd::kBack);
    FlushDeletes();
    EXPECT_EQ(FileBytes(CountFile()), torn);
}

// The typed 9 is taken over in memory first; the write comes only with the Save-and-back button.
// The disk therefore fills between the two, and the failure is told at the moment of leaving.
TEST_F(CleanCountScreenTest, AFailedWriteIsReported)
{
    PutCounts();
    const std::string before = FileBytes(CountFile());
    ASSERT_NE(OpenCount(), nullptr);
    Edit(CCountCleanView::kQuantityId).setText("9");
    frame->SwitchView(cmd::kSaveClean);
    DialogScript dialogs(&doc->m_language);
    dialogs.Expect("msgStepNotSaved", DialogAnswer::Ok);
    FaultInjection::FillDisk();
    Click(CCountCleanView::kSaveBackId);
    FlushDeletes();
    // The fault is set through static calls and does not end with the view, so it is lifted before
    // the checks go on to read files.
    FaultInjection::Reset();
    EXPECT_TRUE(dialogs.Failures().empty());
    ExpectWriteFailureTold(dialogs, kStorageFull, CountFile(), root_);
    // A failed write must leave the old counts whole, not an empty or half-written file.
    EXPECT_EQ(FileBytes(CountFile()), before);
}

// ---- Future inventory and its change ----------------------------------------

class FutureInventoryScreenTest : public ServicesScreensTest {
protected:
    // The order command leads here because the base fixture sets the laundry QUV. Gives null if
    // another screen came.
    CInvQUVDetailView* OpenFuture()
    {
        OpenDetails();
        frame->SwitchView(cmd::kOrder);
        return Shown<CInvQUVDetailView>();
    }
};

// Column 1 is the present stock and column 2 the future. The selection lives in
// doc->m_pSelInvoiceRow, which the change screen works from, so the test follows the pointer along
// with the buttons: Towel on opening, Mat after Down, null after a tap below the rows.
TEST_F(FutureInventoryScreenTest, ListsRentAndWashRowsWithoutSize)
{
    ASSERT_NE(OpenFuture(), nullptr);
    const int list = CInvQUVDetailView::kListId;
    ASSERT_EQ(List(list).topLevelItemCount(), 2) << "no sized row, no sales row";
    EXPECT_EQ(Cell(list, 0, 0), "Towel");
    EXPECT_EQ(Cell(list, 0, 1), "10");
    EXPECT_EQ(Cell(list, 0, 2), "14");
    EXPECT_EQ(Cell(list, 1, 2), "");
    EXPECT_TRUE(Enabled(CInvQUVDetailView::kClearId));
    // Compared as a pointer: the selection refers to the document's own row and is not a copy, so
    // a change made through it changes the invoice.
    EXPECT_EQ(doc->m_pSelInvoiceRow, doc->m_invoice.GetRow(0));

    Key(List(list), Qt::Key_Down);
    EXPECT_FALSE(Enabled(CInvQUVDetailView::kClearId)) << "nothing to clear";
    EXPECT_TRUE(Enabled(CInvQUVDetailView::kChangeId));

    TapBelowRows(list);
    // Without a row the button and the menu entry must both go off, or the change screen could be
    // opened with no row behind it.
    EXPECT_FALSE(Enabled(CInvQUVDetailView::kChangeId));
    EXPECT_FALSE(ActionEnabled(screen::kInvQUVDetail, 0));
    EXPECT_EQ(doc->m_pSelInvoiceRow, nullptr);
    Key(List(list), Qt::Key_Return);
    EXPECT_NE(Shown<CInvQUVDetailView>(), nullptr) << "Enter without a row opens nothing";
}

// The screen's keys, however quick after the previous key: Enter changes
// the selected row's future inventory (nothing without a row), Escape goes
// back to the invoice details.
TEST_F(FutureInventoryScreenTest, KeysOfTheFutureInventory)
{
    struct Case {
        KeyRow row;
        bool rowSelected;
    };
    // The row selected on opening is enough for Enter. The case without one first taps below the
    // rows, and then Enter must stay on the screen.
    const int list = CInvQUVDetailView::kListId;
    const Case cases[] = {
        {{"Enter", Qt::Key_Return, list, 1000, "CInventoryChangeView"}, true},
        {{"a quick Enter", Qt::Key_Return, list, 100, "CInventoryChangeView"}, true},
        {{"Enter without a row", Qt::Key_Return, list, 1000, "CInvQUVDetailView"}, false},
        {{"Escape", Qt::Key_Escape, list, 1000, "CInvDetailsView"}, true},
        {{"a quick Escape", Qt::Key_Escape, list, 100, "CInvDetailsView"}, true},
        {{"a quick Escape on Clear", Qt::Key_Escape, CInvQUVDetailView::kClearId, 100, "CInvDetailsView"}, true},
    };
    frame->show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row.what);
        ASSERT_NE(OpenFuture(), nullptr);
        if (!c.rowSelected)
            TapBelowRows(list);
        PassTime(1000);
        frame->CheckKeyInterval();
        PressRow(*frame, c.row);
        FlushDeletes();
        EXPECT_EQ(ShownScreen(*frame), c.row.shownAfter);
        frame->SwitchView(cmd::kStopActions);
        FlushDeletes();
    }
}

// The answer No must leave the file byte for byte as it was. After Yes the future is gone from the
// list and from the file while the screen is still open, so the write does not wait for leaving
// it.
TEST_F(FutureInventoryScreenTest, ClearAsksAndWritesTheInvoiceAtOnce)
{
    ASSERT_NE(OpenFuture(), nullptr);
    const std::string before = InvoiceBytes();
    {
        DialogScript dialogs(&doc->m_language);
        dialogs.Expect("msgCancel", DialogAnswer::No);
        frame->SwitchView(cmd::kQuvCancel);
        EXPECT_TRUE(dialogs.Failures().empty());
    }
    EXPECT_EQ(InvoiceBytes(), before);
    {
        DialogScript dialogs(&doc->m_language);
        dialogs.Expect("msgCancel", DialogAnswer::Yes);
        frame->SwitchView(cmd::kQuvCancel);
        EXPECT_TRUE(dialogs.Failures().empty());
    }
    EXPECT_EQ(Cell(CInvQUVDetailView::kListId, 0, 2), "");
    // With its future cleared the row has nothing more to clear, so the button goes off, as it
    // does for Mat.
    EXPECT_FALSE(Enabled(CInvQUVDetailView::kClearId));
    EXPECT_EQ(InvoiceOnFile()->GetRow(0)->GetFutureInv(), "");
}

// The question comes first and the failure message second. As the write failed, the 14 must be
// back in the list and in memory; otherwise the driver would see a cleared row that is still
// filled on file.
TEST_F(FutureInventoryScreenTest, AFailedClearIsReportedAndTheRowKeepsItsValue)
{
    ASSERT_NE(OpenFuture(), nullptr);
    DialogScript dialogs(&doc->m_language);
    dialogs.Expect("msgCancel", DialogAnswer::Yes);
    dialogs.Expect("msgStepNotSaved", DialogAnswer::Ok);
    FaultInjection::FillDisk();
    frame->SwitchView(cmd::kQuvCancel);
    FaultInjection::Reset();
    EXPECT_TRUE(dialogs.Failures().empty());
    EXPECT_EQ(Cell(CInvQUVDetailView::kListId, 0, 2), "14");
    EXPECT_EQ(doc->m_invoice.GetRow(0)->GetFutureInv(), "14");
}

// The change is the future less the present stock: 14 - 10 = 4 for Towel on opening. Typing a
// change moves the shown future at once, and only Ok or the save command writes it. The test goes
// through the refused values, then the ways out that write nothing, then a change to a row that
// had no future.
TEST_F(FutureInventoryScreenTest, ChangeStoresTheFutureOfTheChosenRow)
{
    ASSERT_NE(OpenFuture(), nullptr);
    Click(CInvQUVDetailView::kChangeId);
    ASSERT_NE(Shown<CInventoryChangeView>(), nullptr);
    QLineEdit& change = Edit(CInventoryChangeView::kChangeId);
    EXPECT_EQ(TextOf(CInventoryChangeView::kCurrentId), "10");
    EXPECT_EQ(change.text().toStdString(), "4");
    EXPECT_EQ(TextOf(CInventoryChangeView::kFutureId), "14");

    struct Refusal {
        const char* text;
        const char* message;
    };
    // -12 is a proper number, but 10 - 12 would give a future of -2, which shows only on saving.
    // 100000 has a digit too many and "1x" a letter, so these two are already told while typing.
    for (const Refusal& r : {Refusal{"-12", "msgFutureInv"}, Refusal{"100000", "msgEnterValidNr99999"},
                             Refusal{"1x", "msgEnterNr"}}) {
        DialogScript dialogs(&doc->m_language);
        dialogs.Expect(r.message, DialogAnswer::Ok);
        if (std::string(r.message) != "msgFutureInv")
            dialogs.Expect(r.message, DialogAnswer::Ok);  // told while typing and again on Ok
        change.setText(r.text);
        frame->SwitchView(cmd::kInventoryChangeSave);
        EXPECT_NE(Shown<CInventoryChangeView>(), nullptr) << r.text;
        EXPECT_TRUE(dialogs.Failures().empty()) << r.text;
        EXPECT_EQ(InvoiceOnFile()->GetRow(0)->GetFutureInv(), "14") << r.text;
    }

    change.setText("-3");
    // 10 in stock and a change of -3 give 7.
    EXPECT_EQ(TextOf(CInventoryChangeView::kFutureId), "7");
    Key(change, Qt::Key_Return);
    ASSERT_NE(Shown<CInventoryChangeView>(), nullptr) << "Enter only lowers the input panel";
    frame->SwitchView(cmd::kInventoryChangeCancel);
    ASSERT_NE(Shown<CInvQUVDetailView>(), nullptr);
    EXPECT_EQ(InvoiceOnFile()->GetRow(0)->GetFutureInv(), "14") << "Cancel writes nothing";
    Click(CInvQUVDetailView::kChangeId);
    ASSERT_NE(Shown<CInventoryChangeView>(), nullptr);
    // Looked up anew: the earlier reference belongs to the view that Cancel closed.
    Edit(CInventoryChangeView::kChangeId).setText("-3");
    Key(Edit(CInventoryChangeView::kChangeId), Qt::Key_Escape);
    ASSERT_NE(Shown<CInvQUVDetailView>(), nullptr);
    EXPECT_EQ(InvoiceOnFile()->GetRow(0)->GetFutureInv(), "14") << "Escape writes nothing";

    Key(List(CInvQUVDetailView::kListId), Qt::Key_Down);
    Key(List(CInvQUVDetailView::kListId), Qt::Key_Return);
    ASSERT_NE(Shown<CInventoryChangeView>(), nullptr);
    // Mat has 6 in stock and no future. The screen proposes 0 and not -6, so a missing future is
    // not taken for a future of 0.
    EXPECT_EQ(Edit(CInventoryChangeView::kChangeId).text().toStdString(), "0") << "no future yet";
    Edit(CInventoryChangeView::kChangeId).setText("2");
    Click(CInventoryChangeView::kOkId);
    ASSERT_NE(Shown<CInvQUVDetailView>(), nullptr);
    // 6 in stock and a change of 2 give 8, shown in the list and written to Mat alone.
    EXPECT_EQ(Cell(CInvQUVDetailView::kListId, 1, 2), "8");
    EXPECT_EQ(InvoiceOnFile()->GetRow(1)->GetFutureInv(), "8");
    EXPECT_EQ(InvoiceOnFile()->GetRow(0)->GetFutureInv(), "14");
}

// The change the screen proposes is typed over after a tap ("4", a tap and
// -3 is -3), and Ok stores the future it gives.
TEST_F(FutureInventoryScreenTest, TheProposedChangeIsTypedOverAfterATapKeys)
{
    QApplication::setActiveWindow(frame.get());
    ASSERT_NE(OpenFuture(), nullptr);
    Click(CInvQUVDetailView::kChangeId);
    ASSERT_NE(Shown<CInventoryChangeView>(), nullptr);
    QLineEdit& change = Edit(CInventoryChangeView::kChangeId);
    ASSERT_EQ(change.text().toStdString(), "4");
    TapField(change);
    // Sent to the frame and not to the field, so it arrives there only because the tap gave the
    // field the focus.
    TypeIntoWindow(*frame, "-3");
    EXPECT_EQ(change.text().toStdString(), "-3");
    EXPECT_EQ(TextOf(CInventoryChangeView::kFutureId), "7");
    Click(CInventoryChangeView::kOkId);
    ASSERT_NE(Shown<CInvQUVDetailView>(), nullptr);
    EXPECT_EQ(InvoiceOnFile()->GetRow(0)->GetFutureInv(), "7");
}

// ---- Order entry -------------------------------------------------------------

class OrderEntryScreenTest : public ServicesScreensTest {
protected:
    // ABC makes the order command open the order dialog over the invoice details. The base SetUp
    // has to come first, since it sets QUV itself.
    void SetUp() override
    {
        ServicesScreensTest::SetUp();
        UseLaundry("ABC");
    }
    // Makes the action that fills in the dialog; it does not close it, which is left to the
    // scripted answer or a key. The action runs long after this call has returned, so the lambda
    // keeps copies of the reason and the quantity. The controls are found by their object names,
    // "c" and the id.
    static DialogScript::Action Enter(int reason, const std::string& quantity)
    {
        return [=](QDialog& dialog) {
            dialog.findChild<QComboBox*>(QStringLiteral("c%1").arg(COrderEnterDlg::kReasonId))->setCurrentIndex(reason);
            dialog.findChild<QLineEdit*>(QStringLiteral("c%1").arg(COrderEnterDlg::kQuantityId))
                ->setText(QString::fromStdString(quantity));
        };
    }
};

// Down picks row 1, and the dialog's values must go to that row alone. The opening state is
// checked before anything is entered: quantity 0, already selected, and two reasons. Index 1
// stands for O2, so a file with O1 or R1 would mean that the box and the reasons are out of step.
TEST_F(OrderEntryScreenTest, OkWritesTheReasonAndQuantityIntoTheChosenRow)
{
    OpenDetails();
    Key(List(1057), Qt::Key_Down);
    DialogScript dialogs(&doc->m_language);
    dialogs.Expect(COrderEnterDlg::kSeamKey, DialogAnswer::Ok, [](QDialog& dialog) {
        auto* quantity = dialog.findChild<QLineEdit*>(QStringLiteral("c%1").arg(COrderEnterDlg::kQuantityId));
        EXPECT_EQ(quantity->text().toStdString(), "0");
        EXPECT_EQ(quantity->selectedText().toStdString(), "0");
        EXPECT_EQ(dialog.findChild<QComboBox*>(QStringLiteral("c%1").arg(COrderEnterDlg::kReasonId))->count(), 2)
            << "ordering reasons only";
        Enter(1, "5")(dialog);
    });
    frame->SwitchView(cmd::kOrder);
    EXPECT_TRUE(dialogs.Failures().empty());
    EXPECT_NE(Shown<CInvDetailsView>(), nullptr);
    const auto file = InvoiceOnFile();
    EXPECT_EQ(file->GetRow(1)->GetORC(), "O2");
    EXPECT_EQ(file->GetRow(1)->GetOQ(), 5);
    EXPECT_EQ(file->GetRow(0)->GetORC(), "");
}

// Two ways to store nothing: a filled-in dialog that is cancelled, and an emptied quantity on
// which Enter must not close the dialog. The bytes of the invoice are compared, so even a rewrite
// with a changed attribute elsewhere would be noticed.
TEST_F(OrderEntryScreenTest, CancelOrNothingToConfirmStoresNothing)
{
    OpenDetails();
    const std::string before = InvoiceBytes();
    {
        DialogScript dialogs(&doc->m_language);
        dialogs.Expect(COrderEnterDlg::kSeamKey, DialogAnswer::Cancel, Enter(0, "7"));
        frame->SwitchView(cmd::kOrder);
        EXPECT_TRUE(dialogs.Failures().empty());
    }
    EXPECT_EQ(InvoiceBytes(), before);
    {
        // Enter with the quantity emptied (OK disabled) does nothing; Escape ends.
        DialogScript dialogs(&doc->m_language);
        dialogs.Expect(COrderEnterDlg::kSeamKey, DialogAnswer::Cancel, [](QDialog& dialog) {
            auto* quantity = dialog.findChild<QLineEdit*>(QStringLiteral("c%1").arg(COrderEnterDlg::kQuantityId));
            quantity->clear();
            Key(*quantity, Qt::Key_Return);
            // The dialog must still be open here; the scripted Cancel ends it afterwards.
            EXPECT_TRUE(dialog.isVisible());
        });
        frame->SwitchView(cmd::kOrder);
        EXPECT_TRUE(dialogs.Failures().empty());
    }
    EXPECT_EQ(InvoiceBytes(), before);
}

// The order entry keeps its own keys, however quick: Enter confirms what OK
// would, Escape cancels and writes nothing.
TEST_F(OrderEntryScreenTest, EnterConfirmsAndEscapeCancelsTheOrder)
{
    struct Case {
        const char* what;
        Qt::Key key;
        const char* quantity;
        double storedQuantity;  // row 1's OQ on file afterwards
    };
    // The order of the cases matters, because they share one invoice: Escape expects the 5 that
    // Enter stored just before, which shows that its own 7 was dropped.
    const Case cases[] = {
        {"Enter", Qt::Key_Return, "5", 5},
        {"Escape", Qt::Key_Escape, "7", 5},
        {"keypad Enter", Qt::Key_Enter, "8", 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OpenDetails();
        // Row 1, whichever row the details remember from the last order.
        for (int up = 0; up < 3; ++up)
            Key(List(1057), Qt::Key_Up);
        // The invoice has four rows, so three Ups reach the top from any of them, and one Down
        // then gives row 1.
        Key(List(1057), Qt::Key_Down);
        DialogScript dialogs(&doc->m_language);
        // The key sent in the action is what should end the dialog. Cancel stands as the answer so
        // that an Enter without effect would not be hidden: the dialog would then be cancelled and
        // the file would not show the new quantity.
        dialogs.Expect(COrderEnterDlg::kSeamKey, DialogAnswer::Cancel, [&c](QDialog& dialog) {
            Enter(1, c.quantity)(dialog);
            // There may be no focused control, in which case the key goes to the dialog itself.
            QWidget* focus = dialog.focusWidget();
            PassTime(1000);
            QTest::keyClick(focus ? focus : &dialog, c.key);
        });
        frame->SwitchView(cmd::kOrder);
        EXPECT_TRUE(dialogs.Failures().empty());
        // Makes sure that the dialog really opened; without this check a dialog that never came
        // could pass for a cancelled one.
        EXPECT_TRUE(dialogs.Unused().empty());
        EXPECT_NE(Shown<CInvDetailsView>(), nullptr);
        EXPECT_EQ(InvoiceOnFile()->GetRow(1)->GetOQ(), c.storedQuantity);
    }
}

// Each text is set in one go in a dialog that is then cancelled. ABC takes a minus, also alone as
// the start of a number, while XAF refuses it. Both keep four digits and refuse 10000, each with
// its own message.
TEST_F(OrderEntryScreenTest, QuantityRulesPerLaundry)
{
    struct Case {
        const char* laundry;
        const char* typed;
        const char* message;  // "" when kept
    };
    const Case cases[] = {
        {"ABC", "-", ""},     {"ABC", "-9999", ""},  {"ABC", "10000", "msgEnterValidNr99999"},
        {"ABC", "5x", "msgEnterNrNotAlfaNumeric"},   {"XAF", "9999", ""},
        {"XAF", "-", "msgEnterNr"},                  {"XAF", "10000", "msgEnterValidNr9999"},
    };
    for (const Case& c : cases) {
        UseLaundry(c.laundry);
        OpenDetails();
        DialogScript dialogs(&doc->m_language);
        if (*c.message)
            dialogs.Expect(c.message, DialogAnswer::Ok);
        dialogs.Expect(COrderEnterDlg::kSeamKey, DialogAnswer::Cancel, [&](QDialog& dialog) {
            auto* quantity = dialog.findChild<QLineEdit*>(QStringLiteral("c%1").arg(COrderEnterDlg::kQuantityId));
            quantity->setText(c.typed);
            // A refused quantity is emptied as a whole here, unlike the clean count, which keeps
            // the valid part.
            EXPECT_EQ(quantity->text().toStdString(), *c.message ? "" : c.typed) << c.laundry << " " << c.typed;
        });
        frame->SwitchView(cmd::kOrder);
        EXPECT_TRUE(dialogs.Failures().empty()) << c.laundry << " " << c.typed;
    }
}

// The quantity the dialog opens with ("0") is typed over after a tap: 5
// is ordered, never 50.
TEST_F(OrderEntryScreenTest, TheQuantityIsTypedOverAfterATapKeys)
{
    OpenDetails();
    Key(List(1057), Qt::Key_Down);
    DialogScript dialogs(&doc->m_language);
    dialogs.Expect(COrderEnterDlg::kSeamKey, DialogAnswer::Ok, [](QDialog& dialog) {
        auto* quantity = dialog.findChild<QLineEdit*>(QStringLiteral("c%1").arg(COrderEnterDlg::kQuantityId));
        TapField(*quantity);
        TypeIntoWindow(*quantity, "5");
        EXPECT_EQ(quantity->text().toStdString(), "5");
    });
    frame->SwitchView(cmd::kOrder);
    EXPECT_TRUE(dialogs.Failures().empty());
    EXPECT_EQ(InvoiceOnFile()->GetRow(1)->GetOQ(), 5);
}

// ---- New services ------------------------------------------------------------

class NewServicesScreenTest : public ServicesScreensTest {
protected:
    std::string ServicesFile() const { return "KELXmlV2/FlatGoodTransactions_" + customer_ + ".xml"; }
    // Two services are put on file: N1, which the catalogue knows, and T7, which it does not, so
    // that the list can be checked with and without a description. A failed ASSERT in a SetUp
    // keeps the test body from running.
    void SetUp() override
    {
        ServicesScreensTest::SetUp();
        UseLaundry("ABC");
        PutFile("KELXmlV2/Flatgoodproducts.xml",
                "<FlatGoods><group><pgdesc>Tables</pgdesc><products><product><pcode>N1</pcode><pdesc>Napkin white</pdesc>"
                "<prices><price><fcode>W1</fcode><price>3.50</price></price></prices></product></products></group>"
                "</FlatGoods>");
        // Written by the program's own class and not as a text in the test, so the file is in the
        // form a later save gives and can be compared byte for byte with ToXml.
        CFlatGoodTransMgr services;
        services.SetFolder("");
        for (const char* code : {"N1", "T7"}) {
            auto record = std::make_unique<CFlatGoodTrans>();
            record->SetProdcode(code);
            record->SetFreqcode("W1");
            record->SetQty(12);
            record->SetPrice(3.5);
            services.Add(std::move(record));
        }
        ASSERT_TRUE(services.Save(Stop().GetCustomerID(), 2));
        // The bytes that must still be there after a refused, cancelled or failed step.
        onFile_ = FileBytes(ServicesFile());
    }
    // Goes through the invoice details, because Back must lead there. Gives null if the list did
    // not come.
    CNewServicesView* OpenServices()
    {
        OpenDetails();
        frame->SwitchView(cmd::kNewServicesList);
        return Shown<CNewServicesView>();
    }
    std::string onFile_;
};

// The columns are code, description, frequency, quantity and price. The price 3.5 is shown as
// 3.50, with the two configured decimals.
TEST_F(NewServicesScreenTest, ReachedFromTheInvoiceDetailsAndBackThere)
{
    ASSERT_NE(OpenServices(), nullptr);
    const int list = CNewServicesView::kListId;
    ASSERT_EQ(List(list).topLevelItemCount(), 2);
    EXPECT_EQ(Cell(list, 0, 3), "12");
    EXPECT_EQ(Cell(list, 0, 4), "3.50");
    EXPECT_EQ(Cell(list, 0, 1), "Napkin white");
    EXPECT_EQ(Cell(list, 1, 1), "") << "a product outside the catalogue has no description";
    EXPECT_TRUE(ActionEnabled(screen::kNewServices, 1));
    frame->SwitchView(cmd::kBack);
    EXPECT_NE(Shown<CInvDetailsView>(), nullptr);
}

// Three tries with the same command: with no row chosen, with the answer No, and with Yes. The
// first two must leave the file's bytes alone. Yes stands ready in the first try, so only the
// missing choice can keep the services there.
TEST_F(NewServicesScreenTest, DeleteTakesOnlyTheChosenServiceAndWritesAtOnce)
{
    ASSERT_NE(OpenServices(), nullptr);
    const int list = CNewServicesView::kListId;
    {
        DialogScript dialogs(&doc->m_language);
        dialogs.Expect("msgDeleteFlatGood", DialogAnswer::Yes);
        TapBelowRows(list);
        frame->SwitchView(cmd::kDeleteService);
        EXPECT_TRUE(dialogs.Failures().empty());
    }
    EXPECT_EQ(List(list).topLevelItemCount(), 2) << "a tap outside the rows chose nothing";
    EXPECT_EQ(FileBytes(ServicesFile()), onFile_);
    {
        DialogScript dialogs(&doc->m_language);
        dialogs.Expect("msgDeleteFlatGood", DialogAnswer::No);
        TapRow(list, 1);
        frame->SwitchView(cmd::kDeleteService);
    }
    EXPECT_EQ(FileBytes(ServicesFile()), onFile_);
    {
        DialogScript dialogs(&doc->m_language);
        dialogs.Expect("msgDeleteFlatGood", DialogAnswer::Yes);
        // No new tap is needed: the answer No left row 1 chosen, so T7 goes and N1 stays.
        frame->SwitchView(cmd::kDeleteService);
    }
    ASSERT_EQ(List(list).topLevelItemCount(), 1);
    EXPECT_EQ(Cell(list, 0, 0), "N1");
    // List, memory and file must agree after the delete; here the file is held against the memory.
    EXPECT_EQ(FileBytes(ServicesFile()), doc->m_flatGoodTrans.ToXml(2));
}

// No row is tapped, so the command works on the service chosen when the list opens. When the write
// fails, the service must be back in the list and in memory, for otherwise a later save would
// carry out the delete that the driver was told had failed.
TEST_F(NewServicesScreenTest, AFailedDeleteIsReportedAndTheListIsWhatIsOnFile)
{
    ASSERT_NE(OpenServices(), nullptr);
    DialogScript dialogs(&doc->m_language);
    dialogs.Expect("msgDeleteFlatGood", DialogAnswer::Yes);
    dialogs.Expect("msgStepNotSaved", DialogAnswer::Ok);
    FaultInjection::FillDisk();
    frame->SwitchView(cmd::kDeleteService);
    FaultInjection::Reset();
    EXPECT_TRUE(dialogs.Failures().empty());
    ExpectWriteFailureTold(dialogs, kStorageFull, ServicesFile(), root_);
    EXPECT_EQ(List(CNewServicesView::kListId).topLevelItemCount(), 2);
    EXPECT_EQ(FileBytes(ServicesFile()), onFile_);
    EXPECT_EQ(doc->m_flatGoodTrans.ToXml(2), onFile_);
}

// ---- Add new service ---------------------------------------------------------

class AddNewServiceScreenTest : public NewServicesScreenTest {
protected:
    // Replaces the catalogue with one that has two groups, which is why the base SetUp, writing
    // its smaller one to the same path, must run before. N1 has a price for both frequencies, T8
    // and K1 only for W1, so a missing price can be tried as well.
    void SetUp() override
    {
        NewServicesScreenTest::SetUp();
        PutFile("KELXmlV2/Flatgoodproducts.xml",
                "<FlatGoods><group><pgdesc>Tables</pgdesc><products>"
                "<product><pcode>N1</pcode><pdesc>Napkin white</pdesc><prices><price><fcode>W1</fcode>"
                "<price>3.50</price></price><price><fcode>W2</fcode><price>4</price></price></prices></product>"
                "<product><pcode>T8</pcode><pdesc>Tablecloth</pdesc><prices><price><fcode>W1</fcode>"
                "<price>2.1</price></price></prices></product></products></group>"
                "<group><pgdesc>Kitchen</pgdesc><products><product><pcode>K1</pcode><pdesc>Dish towel</pdesc>"
                "<prices><price><fcode>W1</fcode><price>0.35</price></price></prices></product></products></group>"
                "</FlatGoods>");
        PutFile("KELXmlV2/Frequency.xml",
                "<Frequencies><F code=\"W1\" desc=\"weekly\"/><F code=\"W2\" desc=\"every two weeks\"/></Frequencies>");
    }
    // Stops with null if the list itself did not open, as the add command is meant for that
    // screen.
    CAddNewServiceView* OpenAdd()
    {
        if (!OpenServices())
            return nullptr;
        frame->SwitchView(cmd::kAddService);
        return Shown<CAddNewServiceView>();
    }
    QComboBox& Box(int id) { return *Find<QComboBox>(id); }
    // Picks an entry by its text, so the tests do not depend on the order of the entries. A text
    // that is not there fails here and leaves the box as it was. Qt reports a change of index only
    // when it differs, so choosing the entry already shown sets off nothing.
    void Choose(int id, const char* text)
    {
        const int index = Box(id).findText(QString::fromUtf8(text));
        ASSERT_GE(index, 0) << text;
        Box(id).setCurrentIndex(index);
    }
    // The order counts: the group fills the product box, so a product cannot be found before it,
    // and the product together with the frequency sets the price. Whoever wants a price of their
    // own must type it after this call.
    void Fill(const char* group, const char* product, const char* frequency, const char* quantity)
    {
        Choose(CAddNewServiceView::kGroupId, group);
        Choose(CAddNewServiceView::kProductId, product);
        Choose(CAddNewServiceView::kFrequencyId, frequency);
        Edit(CAddNewServiceView::kQuantityId).setText(quantity);
    }
    // Entry 0 of the form's Actions menu is Save, entry 1 is Cancel.
    bool SaveOffered() { return ActionEnabled(screen::kAddNewService, 0); }
    std::string Price() { return Edit(CAddNewServiceView::kPriceId).text().toStdString(); }
};

// Follows one service from the empty form to the list and the file. The catalogue holds T8 at 2.1,
// and the form and the list show 2.10. The service comes after the two from SetUp, so it is row 2
// of three.
TEST_F(AddNewServiceScreenTest, SavedServiceIsTheListsLastRowAndOnFile)
{
    ASSERT_NE(OpenAdd(), nullptr);
    EXPECT_EQ(Box(CAddNewServiceView::kGroupId).count(), 2);
    EXPECT_EQ(Box(CAddNewServiceView::kGroupId).currentIndex(), -1);
    EXPECT_EQ(Box(CAddNewServiceView::kFrequencyId).currentText().toStdString(), "weekly") << "the first is chosen";
    EXPECT_FALSE(SaveOffered());

    Fill("Tables", "Tablecloth", "weekly", "4");
    EXPECT_EQ(Price(), "2.10") << "the catalogue's price with the configured decimals";
    EXPECT_TRUE(SaveOffered());
    frame->SwitchView(cmd::kServiceSave);

    ASSERT_NE(Shown<CNewServicesView>(), nullptr);
    const int list = CNewServicesView::kListId;
    ASSERT_EQ(List(list).topLevelItemCount(), 3);
    EXPECT_EQ(Cell(list, 2, 0), "T8");
    EXPECT_EQ(Cell(list, 2, 1), "Tablecloth");
    EXPECT_EQ(Cell(list, 2, 2), "W1");
    EXPECT_EQ(Cell(list, 2, 3), "4");
    EXPECT_EQ(Cell(list, 2, 4), "2.10");
    // Searched for as one run of elements, so the code, the frequency and the quantity are shown
    // to belong to the same record.
    EXPECT_NE(FileBytes(ServicesFile()).find("<Prodcode>T8</Prodcode><Freqcode>W1</Freqcode><Qty>4</Qty>"),
              std::string::npos);
    EXPECT_EQ(FileBytes(ServicesFile()), doc->m_flatGoodTrans.ToXml(2));

    // The next visit starts empty.
    frame->SwitchView(cmd::kAddService);
    ASSERT_NE(Shown<CAddNewServiceView>(), nullptr);
    EXPECT_EQ(Box(CAddNewServiceView::kGroupId).currentIndex(), -1);
    EXPECT_TRUE(Edit(CAddNewServiceView::kQuantityId).text().isEmpty());
    EXPECT_FALSE(SaveOffered());
}

// The catalogue's price is typed over after a tap, the comma taken as the
// point: "2.10", a tap and "2,35" is 2.35, never refused for its decimals.
TEST_F(AddNewServiceScreenTest, TheCataloguesPriceIsTypedOverAfterATapKeys)
{
    QApplication::setActiveWindow(frame.get());
    ASSERT_NE(OpenAdd(), nullptr);
    Fill("Tables", "Tablecloth", "weekly", "4");
    ASSERT_EQ(Price(), "2.10");
    DialogScript dialogs(&doc->m_language);
    TapField(Edit(CAddNewServiceView::kPriceId));
    TypeIntoWindow(*frame, "2,35");
    EXPECT_EQ(Price(), "2.35");
    frame->SwitchView(cmd::kServiceSave);
    EXPECT_TRUE(dialogs.Failures().empty());
    EXPECT_NE(FileBytes(ServicesFile()).find("<Qty>4</Qty><Price>2.35</Price>"), std::string::npos)
        << FileBytes(ServicesFile());
}

// Product and frequency together identify a service. N1 with W1 is on file from SetUp and is
// refused, whatever its quantity; N1 with W2 is a service of its own.
TEST_F(AddNewServiceScreenTest, SameProductAndFrequencyIsRefusedAnotherFrequencyIsSaved)
{
    ASSERT_NE(OpenAdd(), nullptr);
    Fill("Tables", "Napkin white", "weekly", "2");
    {
        DialogScript dialogs(&doc->m_language);
        dialogs.Expect("msgProdFreq", DialogAnswer::Ok);
        frame->SwitchView(cmd::kServiceSave);
        EXPECT_TRUE(dialogs.Failures().empty());
    }
    ASSERT_NE(Shown<CAddNewServiceView>(), nullptr) << "the screen stays with its entries";
    EXPECT_EQ(Edit(CAddNewServiceView::kQuantityId).text().toStdString(), "2");
    EXPECT_EQ(FileBytes(ServicesFile()), onFile_);

    Choose(CAddNewServiceView::kFrequencyId, "every two weeks");
    // The new frequency brings its own price from the catalogue, 4 shown as 4.00, without the
    // product being chosen again.
    EXPECT_EQ(Price(), "4.00");
    frame->SwitchView(cmd::kServiceSave);
    ASSERT_NE(Shown<CNewServicesView>(), nullptr);
    ASSERT_EQ(List(CNewServicesView::kListId).topLevelItemCount(), 3);
    EXPECT_EQ(Cell(CNewServicesView::kListId, 2, 2), "W2");
}

// Starts from an otherwise complete entry and changes one field at a time, so each answer of
// SaveOffered belongs to that field. A quantity must be at least 1 and is cut to five digits,
// 123456 to 12345; a price may be 0 but not empty.
TEST_F(AddNewServiceScreenTest, SaveIsOfferedOnlyForCompleteEntries)
{
    ASSERT_NE(OpenAdd(), nullptr);
    Fill("Tables", "Tablecloth", "weekly", "");
    QLineEdit& quantity = Edit(CAddNewServiceView::kQuantityId);
    const struct {
        const char* typed;
        const char* shown;
        bool offered;
    } quantities[] = {{"", "", false}, {"0", "0", false}, {"1", "1", true}, {"99999", "99999", true},
                      {"123456", "12345", true}};
    for (const auto& c : quantities) {
        quantity.setText(c.typed);
        EXPECT_EQ(quantity.text().toStdString(), c.shown) << c.typed;
        EXPECT_EQ(SaveOffered(), c.offered) << c.typed;
    }
    QLineEdit& price = Edit(CAddNewServiceView::kPriceId);
    price.setText("");
    EXPECT_FALSE(SaveOffered()) << "an empty price";
    price.setText("0");
    EXPECT_TRUE(SaveOffered()) << "a price of 0 is allowed";

    // Another group empties the products; the price stays until a product
    // is chosen again.
    Choose(CAddNewServiceView::kGroupId, "Kitchen");
    // Kitchen has one product, yet it is not chosen by itself, and so Save goes off.
    EXPECT_EQ(Box(CAddNewServiceView::kProductId).count(), 1);
    EXPECT_TRUE(Box(CAddNewServiceView::kProductId).currentText().isEmpty());
    EXPECT_FALSE(SaveOffered());
    EXPECT_EQ(Price(), "0");
    Choose(CAddNewServiceView::kProductId, "Dish towel");
    EXPECT_EQ(Price(), "0.35");
    EXPECT_TRUE(SaveOffered());
    // A product without a price for the frequency costs 0.
    Choose(CAddNewServiceView::kFrequencyId, "every two weeks");
    // K1 has a price for W1 only, so under W2 the 0.35 gives way to 0.00 and does not stay on.
    EXPECT_EQ(Price(), "0.00");

    // Save from the soft key while it is off stores nothing.
    quantity.setText("");
    // The command is sent straight to the frame, past the grayed entry, so the form itself has to
    // refuse it.
    frame->SwitchView(cmd::kServiceSave);
    EXPECT_NE(Shown<CAddNewServiceView>(), nullptr);
    EXPECT_EQ(FileBytes(ServicesFile()), onFile_);
}

TEST_F(AddNewServiceScreenTest, TypedQuantityAndPriceAreRepairedWithTheirMessage)
{
    ASSERT_NE(OpenAdd(), nullptr);
    {
        DialogScript dialogs(&doc->m_language);
        dialogs.Expect("msgCharAllow", DialogAnswer::Ok);
        Edit(CAddNewServiceView::kQuantityId).setText("12a");
        EXPECT_EQ(Edit(CAddNewServiceView::kQuantityId).text().toStdString(), "12");
        EXPECT_TRUE(dialogs.Failures().empty());
        EXPECT_EQ(dialogs.ShownDialogs().size(), 1u);
    }
    // Each case sets a text that is accepted, then the text to be repaired. A leading point goes
    // (.5 gives 5), and so does a second one (1.2.3 gives 1.23). A price that is too big falls
    // back to the text before, 1234. Decimals beyond the second are cut, with a message for 0.505
    // but silently for 1.500, where only a zero is lost.
    const struct {
        const char* before;
        const char* typed;
        const char* shown;
        const char* message;  // "" when none
        const char* text;     // part of the message's text
    } prices[] = {
        {"", "007", "7", "", ""},
        {"", "0.5", "0.5", "", ""},
        {"", ".5", "5", "msgInvPrice", ""},
        {"", "1.2.3", "1.23", "msgInvPrice", ""},
        {"1234", "12345", "1234", "msgPriceTooBig", " 9999.99!"},
        {"", "0.505", "0.50", "msgDec", ""},
        {"", "1.500", "1.50", "", ""},
    };
    QLineEdit& price = Edit(CAddNewServiceView::kPriceId);
    for (const auto& c : prices) {
        // Set before the script for this case exists, so that it counts only the messages of the
        // typed text. It also clears away the result of the case before.
        price.setText(c.before);
        DialogScript dialogs(&doc->m_language);
        if (*c.message)
            dialogs.Expect(c.message, DialogAnswer::Ok);
        price.setText(c.typed);
        EXPECT_EQ(price.text().toStdString(), c.shown) << c.typed;
        EXPECT_TRUE(dialogs.Failures().empty()) << c.typed;
        EXPECT_EQ(dialogs.ShownDialogs().size(), *c.message ? 1u : 0u) << c.typed;
        // The EXPECT on the count does not stop the test, so the list is checked for an entry
        // before the first one is read.
        if (*c.text && !dialogs.ShownDialogs().empty()) {
            EXPECT_NE(dialogs.ShownDialogs()[0].text.find(c.text), std::string::npos) << c.typed;
        }
    }
}

// The configuration is written here because UseLaundry always sets two decimals, and it is loaded
// before the form opens. From 12.5 only the 5 is cut: the text stays "12." with its point.
TEST_F(AddNewServiceScreenTest, NoDecimalsKeepThePointAndReportTheCut)
{
    PutFile("KELXmlV2/Config.xml", "<Config FileVersion=\"25.31\" LaundryCode=\"ABC\" PriceDecimals=\"0\"/>");
    doc->m_config.SetDefaults();
    doc->m_config.Load();
    ASSERT_NE(OpenAdd(), nullptr);
    DialogScript dialogs(&doc->m_language);
    dialogs.Expect("msgDec", DialogAnswer::Ok);
    Edit(CAddNewServiceView::kPriceId).setText("12.5");
    EXPECT_EQ(Price(), "12.");
    EXPECT_TRUE(dialogs.Failures().empty());
}

// Tries what could wrongly leave or save with a complete entry: Back and Enter keep the form,
// Escape and Cancel return to the list. The form opens empty each time, so it is filled again
// before Cancel; otherwise there would be nothing that could have been saved.
TEST_F(AddNewServiceScreenTest, EscapeAndCancelLeaveWithoutSavingBackDoesNothing)
{
    ASSERT_NE(OpenAdd(), nullptr);
    Fill("Tables", "Tablecloth", "weekly", "4");
    frame->SwitchView(cmd::kBack);
    ASSERT_NE(Shown<CAddNewServiceView>(), nullptr) << "Back has no action here";
    Key(Edit(CAddNewServiceView::kQuantityId), Qt::Key_Return);
    ASSERT_NE(Shown<CAddNewServiceView>(), nullptr) << "Enter only lowers the input panel";
    Key(Edit(CAddNewServiceView::kQuantityId), Qt::Key_Escape);
    ASSERT_NE(Shown<CNewServicesView>(), nullptr);
    EXPECT_EQ(List(CNewServicesView::kListId).topLevelItemCount(), 2);
    frame->SwitchView(cmd::kAddService);
    ASSERT_NE(Shown<CAddNewServiceView>(), nullptr);
    Fill("Tables", "Tablecloth", "weekly", "4");
    frame->SwitchView(cmd::kServiceCancel);
    ASSERT_NE(Shown<CNewServicesView>(), nullptr);
    EXPECT_EQ(FileBytes(ServicesFile()), onFile_);
}

// The file from SetUp is removed before the form opens. Fill cannot be used, since Choose would
// fail on the empty frequency box, so the other fields are set one by one. Save must stay off even
// though they are complete.
TEST_F(AddNewServiceScreenTest, WithoutFrequenciesNothingCanBeSaved)
{
    std::filesystem::remove(Host("KELXmlV2/Frequency.xml"));
    ASSERT_NE(OpenAdd(), nullptr);
    EXPECT_EQ(Box(CAddNewServiceView::kFrequencyId).count(), 0);
    Choose(CAddNewServiceView::kGroupId, "Tables");
    Choose(CAddNewServiceView::kProductId, "Tablecloth");
    Edit(CAddNewServiceView::kQuantityId).setText("4");
    EXPECT_FALSE(SaveOffered());
}

// A save that failed must not leave the new service in memory. If it stayed, the second try with
// the same entries would meet its own product and frequency and be refused as a duplicate, though
// nothing is on file.
TEST_F(AddNewServiceScreenTest, AFailedWriteIsReportedAndNothingIsKeptThatIsNotOnFile)
{
    ASSERT_NE(OpenAdd(), nullptr);
    Fill("Tables", "Tablecloth", "weekly", "4");
    {
        DialogScript dialogs(&doc->m_language);
        dialogs.Expect("msgStepNotSaved", DialogAnswer::Ok);
        FaultInjection::FillDisk();
        frame->SwitchView(cmd::kServiceSave);
        FaultInjection::Reset();
        EXPECT_TRUE(dialogs.Failures().empty());
        ExpectWriteFailureTold(dialogs, kStorageFull, ServicesFile(), root_);
    }
    ASSERT_NE(Shown<CAddNewServiceView>(), nullptr) << "the driver can try again";
    EXPECT_EQ(FileBytes(ServicesFile()), onFile_);
    EXPECT_EQ(doc->m_flatGoodTrans.ToXml(2), onFile_);
    // The entries are still in the form and the fault is lifted, so the same command now succeeds
    // and gives three services, not four.
    frame->SwitchView(cmd::kServiceSave);
    ASSERT_NE(Shown<CNewServicesView>(), nullptr);
    EXPECT_EQ(List(CNewServicesView::kListId).topLevelItemCount(), 3);
}

// The customer's orders cut short: the new order is not written over them,
// the driver is told which file cannot be read, and no order is listed that
// is not on file.
TEST_F(AddNewServiceScreenTest, OrdersCutShortAreToldAndNotWrittenOver)
{
    // Half of the bytes is no longer a complete document. The list and the form still open on it;
    // only saving brings the message.
    const std::string cutShort = onFile_.substr(0, onFile_.size() / 2);
    PutFile(ServicesFile(), cutShort);
    ASSERT_NE(OpenAdd(), nullptr);
    Fill("Tables", "Tablecloth", "weekly", "4");
    {
        DialogScript dialogs(&doc->m_language);
        dialogs.Expect("msgStepNotSaved", DialogAnswer::Ok);
        frame->SwitchView(cmd::kServiceSave);
        EXPECT_TRUE(dialogs.Failures().empty());
        ExpectWriteFailureTold(dialogs, "A file of this step cannot be read. It is kept as it is.", ServicesFile(),
                               root_);
    }
    ASSERT_NE(Shown<CAddNewServiceView>(), nullptr);
    EXPECT_EQ(FileBytes(ServicesFile()), cutShort);
    // Neither a service read from the part that is left nor the new one may remain in memory,
    // where it would be listed as if it were stored.
    EXPECT_EQ(doc->m_flatGoodTrans.GetCount(), 0);
}

}  // namespace

// Save tapped twice adds the service once: the second tap, on the list's
// button now under the finger, opens no empty add form.
TEST_F(AddNewServiceScreenTest, ADoubleTapOnSaveAddsOneService)
{
    // The clock is fixed so that the 100 ms between the two taps do not depend on how fast the
    // machine runs.
    Clock::SetFixed(QDateTime(QDate(2024, 1, 6), QTime(11, 0)), 100000);
    ASSERT_NE(OpenAdd(), nullptr);
    Fill("Tables", "Tablecloth", "weekly", "4");
    EXPECT_NE(DoubleTap(*frame, *Find<QWidget>(CAddNewServiceView::kSaveId), 100), nullptr);
    ASSERT_NE(Shown<CNewServicesView>(), nullptr);
    EXPECT_EQ(List(CNewServicesView::kListId).topLevelItemCount(), 3);
}

// The add form's keys: Enter only lowers the input panel, also with Save
// offered, and Escape cancels the form at once, before the frame's key
// interval is asked; neither saves a service.
TEST_F(AddNewServiceScreenTest, EnterSavesNothingAndEscapeCancels)
{
    // The list is opened once; each pass starts from it and has to end on it again.
    ASSERT_NE(OpenServices(), nullptr);
    const KeyRow rows[] = {
        {"Enter in the quantity", Qt::Key_Return, CAddNewServiceView::kQuantityId, 1000, "CAddNewServiceView"},
        {"a quick Enter", Qt::Key_Return, CAddNewServiceView::kQuantityId, 100, "CAddNewServiceView"},
        {"Enter in the price", Qt::Key_Enter, CAddNewServiceView::kPriceId, 1000, "CAddNewServiceView"},
        {"Escape in the quantity", Qt::Key_Escape, CAddNewServiceView::kQuantityId, 1000, "CNewServicesView"},
        {"a quick Escape", Qt::Key_Escape, CAddNewServiceView::kPriceId, 100, "CNewServicesView"},
    };
    for (const KeyRow& row : rows) {
        SCOPED_TRACE(row.what);
        frame->SwitchView(cmd::kAddService);
        ASSERT_NE(Shown<CAddNewServiceView>(), nullptr);
        Fill("Tables", "Tablecloth", "weekly", "4");
        // Save must be on, otherwise an Enter that saves nothing would prove nothing.
        ASSERT_TRUE(SaveOffered());
        DialogScript dialogs(&doc->m_language);
        // The key before, which the frame timed, after a look at the form.
        PassTime(1000);
        frame->CheckKeyInterval();
        PressRow(*frame, row);
        FlushDeletes();
        EXPECT_EQ(ShownScreen(*frame), row.shownAfter);
        EXPECT_TRUE(dialogs.ShownDialogs().empty());
        // After the Enter rows the form is still open and is cancelled here; the Escape rows are
        // already back on the list.
        if (Shown<CAddNewServiceView>())
            frame->SwitchView(cmd::kServiceCancel);
        ASSERT_NE(Shown<CNewServicesView>(), nullptr);
        EXPECT_EQ(List(CNewServicesView::kListId).topLevelItemCount(), 2);
    }
}

// A typo in the quantity is refused and leaves what was kept selected, so
// that "4o" meant as 40 does not quietly become 4: the next digit types the
// quantity anew.
TEST_F(AddNewServiceScreenTest, ARefusedKeyLeavesTheQuantitySelected)
{
    ASSERT_NE(OpenAdd(), nullptr);
    Fill("Tables", "Tablecloth", "weekly", "");
    QLineEdit& quantity = Edit(CAddNewServiceView::kQuantityId);
    // The letter o is refused, and the 0 typed during the message must not be added, so the text
    // is "4" and not "40" put together by chance.
    EXPECT_EQ(TypeThroughRefusal(quantity, doc->m_language, "4o", "msgCharAllow", "0"), std::vector<std::string>{});
    EXPECT_EQ(quantity.text().toStdString(), "4");
    EXPECT_EQ(frame->focusWidget(), &quantity);
    EXPECT_TRUE(WholeTextSelected(quantity));
    // Replaces the selected 4. If the selection were missing, the result would be 440.
    QTest::keyClicks(&quantity, "40");
    EXPECT_EQ(quantity.text().toStdString(), "40");
}

// Ok tapped twice stores the change once and stays on the future inventory:
// the second tap, on its Change button now under the finger, does not open
// the change again.
TEST_F(FutureInventoryScreenTest, ADoubleTapOnOkStoresTheChangeOnce)
{
    Clock::SetFixed(QDateTime(QDate(2024, 1, 6), QTime(11, 0)), 100000);
    ASSERT_NE(OpenFuture(), nullptr);
    Click(CInvQUVDetailView::kChangeId);
    ASSERT_NE(Shown<CInventoryChangeView>(), nullptr);
    // Stock 10 and a change of -3 give the 7 that is checked on file at the end.
    Edit(CInventoryChangeView::kChangeId).setText("-3");
    EXPECT_NE(DoubleTap(*frame, *Find<QWidget>(CInventoryChangeView::kOkId), 100), nullptr);
    ASSERT_NE(Shown<CInvQUVDetailView>(), nullptr);
    EXPECT_EQ(InvoiceOnFile()->GetRow(0)->GetFutureInv(), "7");
}

// The new services list leaves its keys to the frame: Enter and Right (Next)
// do nothing, Escape after the key interval and Left go back to the invoice
// details; the inventory change keeps Enter (nothing stored) and leaves with
// Escape at once.
TEST_F(AddNewServiceScreenTest, TheListLeavesItsKeysToTheFrameTheChangeKeepsThem)
{
    // One step on one of two screens. shownAfter in the row names the view that must be there
    // after the key.
    struct Step {
        bool change;  // the inventory change of the towel's row, else the new services list
        KeyRow row;
    };
    const Step steps[] = {
        {false, {"Enter on the list", Qt::Key_Return, CNewServicesView::kListId, 1000, "CNewServicesView"}},
        {false, {"Right on the list", Qt::Key_Right, CNewServicesView::kListId, 1000, "CNewServicesView"}},
        {false, {"a quick Escape", Qt::Key_Escape, CNewServicesView::kListId, 100, "CNewServicesView"}},
        {false, {"Escape", Qt::Key_Escape, CNewServicesView::kListId, 1000, "CInvDetailsView"}},
        {false, {"a quick Left", Qt::Key_Left, CNewServicesView::kListId, 100, "CInvDetailsView"}},
        {true, {"Enter in the change", Qt::Key_Return, CInventoryChangeView::kChangeId, 1000, "CInventoryChangeView"}},
        {true, {"a quick Enter", Qt::Key_Enter, CInventoryChangeView::kChangeId, 100, "CInventoryChangeView"}},
        {true, {"a quick Escape", Qt::Key_Escape, CInventoryChangeView::kChangeId, 100, "CInvQUVDetailView"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.row.what);
        // The change screen is reached by the order command only under QUV, so the code is set
        // anew in every pass before anything is opened.
        UseLaundry(step.change ? "QUV" : "ABC");
        if (step.change) {
            OpenDetails();
            frame->SwitchView(cmd::kOrder);
            ASSERT_NE(Shown<CInvQUVDetailView>(), nullptr);
            Click(CInvQUVDetailView::kChangeId);
            ASSERT_NE(Shown<CInventoryChangeView>(), nullptr);
            Edit(CInventoryChangeView::kChangeId).setText("-3");
        } else {
            ASSERT_NE(OpenServices(), nullptr);
        }
        // Taken after the screen is open and the -3 is typed, so any difference afterwards comes
        // from the key alone.
        const std::string invoice = InvoiceBytes();
        DialogScript dialogs(&doc->m_language);
        PassTime(1000);
        frame->CheckKeyInterval();
        PressRow(*frame, step.row);
        FlushDeletes();
        EXPECT_EQ(ShownScreen(*frame), step.row.shownAfter);
        EXPECT_TRUE(dialogs.ShownDialogs().empty());
        EXPECT_EQ(InvoiceBytes(), invoice);
        EXPECT_EQ(FileBytes(ServicesFile()), onFile_);
    }
}

// The Actions menus of the new services list, the add form and the
// inventory change as their state allows: Delete only with a service to
// delete, Save only for a whole entry; grayed they are refused however sent.
TEST_F(AddNewServiceScreenTest, TheServiceMenusOfferWhatMayBeDone)
{
    // The labels come from the test's own language file, so the expected texts below do not depend
    // on the program's wording.
    LoadLanguage("miAdd=Neu\nmiDelete=Loeschen\nmiSave=Sichern\nmiCancel=Abbrechen\n");
    doc->m_language.Load();
    const MenuItem add{cmd::kAddService, "Neu", true};
    const MenuItem cancel{cmd::kServiceCancel, "Abbrechen", true};
    // open brings up the screen in the state to be checked, and items lists its menu in order,
    // with command, label and whether it can be chosen. refused names a grayed command that is
    // then sent all the same.
    const struct {
        const char* name;
        std::function<void()> open;
        std::vector<MenuItem> items;
        int refused;  // 0: none
    } cases[] = {
        {"list with services", [this] { ASSERT_NE(OpenServices(), nullptr); },
         {add, {cmd::kDeleteService, "Loeschen", true}}, 0},
        {"list without services",
         [this] {
             // Loaded once, emptied in memory as a last delete leaves it.
             ASSERT_NE(OpenServices(), nullptr);
             // The first opening has to come before this, because it loads the two services from
             // the file. The second shows the emptied memory; if it read the file again, Delete
             // would be on and the case would fail.
             doc->m_flatGoodTrans.DeleteAll();
             ASSERT_NE(OpenServices(), nullptr);
         },
         {add, {cmd::kDeleteService, "Loeschen", false}}, cmd::kDeleteService},
        {"add form, nothing chosen", [this] { ASSERT_NE(OpenAdd(), nullptr); },
         {{cmd::kServiceSave, "Sichern", false}, cancel}, cmd::kServiceSave},
        {"add form, a whole entry",
         [this] {
             ASSERT_NE(OpenAdd(), nullptr);
             Fill("Tables", "Tablecloth", "weekly", "4");
         },
         {{cmd::kServiceSave, "Sichern", true}, cancel}, 0},
        {"inventory change",
         [this] {
             // Overrides the ABC that the loop sets just before calling open, since the change
             // screen needs QUV.
             UseLaundry("QUV");
             OpenDetails();
             frame->SwitchView(cmd::kOrder);
             Click(CInvQUVDetailView::kChangeId);
             ASSERT_NE(Shown<CInventoryChangeView>(), nullptr);
         },
         {{cmd::kInventoryChangeSave, "Sichern", true}, {cmd::kInventoryChangeCancel, "Abbrechen", true}}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UseLaundry("ABC");
        // A failed ASSERT inside one of these functions ends only that function; the loop goes on
        // and the comparison of the menu then fails too.
        c.open();
        EXPECT_EQ(OpenedActionsMenu(*frame), c.items);
        if (c.refused != 0)
            ExpectCommandRefused(*frame, root_, doc->m_language, c.refused);
        FlushDeletes();
    }
}
