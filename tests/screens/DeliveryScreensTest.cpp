// The delivery department selection and the delivery products of route
// 501's first stop (61), on a delivery-note file with two delivery points:
// "Hof" (department K1 with the points C1, open, and C2, whose only line is
// confirmed) and "Lager" (C3, which wants the proof-of-visit code "LOC-3",
// on a note of kind 13). The location check and its scan record, the
// count of the products with Enter, "+" and "-", Back and Accept all with
// the stop's two files, and what a failed write does.
#include "StopScreenFixture.h"

#include "app/RealKeys.h"
#include "app/WindowInput.h"
#include "app/document/ScreenIds.h"
#include "app/providers/AppDeliveryProvider.h"
#include "platform/FaultInjection.h"
#include "screens/delivery/DelProductsView.h"
#include "screens/delivery/DeliveryDeptSelView.h"
#include "support/WriteFailureTold.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <utility>
#include <iterator>

namespace {

const char* const kNotes = "DeliveryStop_61_501.xml";
const char* const kTransactions = "DeliveryTransaction_61_501.xml";
const char* const kStopRecords = "StopTransaction_61_501.xml";

class DeliveryScreensTest : public StopScreenFixture {
protected:
    void SetUp() override
    {
        StopScreenFixture::SetUp();
        LoadLanguage("btnOK=OK\nlblYes=Yes\nlblNo=No\nmsgWarning=Warning\nmsgInvData=Invalid data\n"
                     "msgEnterNr=Enter a number\nmsgScanLoc=Not the code of this place\nbtnAccept=Accept\n"
                     "btnTryAgain=Try again\nlblInstr=Instructions\nlblStatusToDo=To do\n"
                     "lblStatusInProgress=Started\nlblStatusDone=Done\n"
                     "msgAllProdCounted_1=Not everything is counted.\nmsgAllProdCounted_2=Leave anyway?\n"
                     "msgAllProdCountedDept=Lines are not counted.\n");
        doc->m_language.SetFilePath(language.GetFilePath());
        doc->m_language.Load();
        UseConfigXml("EditDelQty=\"Y\" SettlementActive=\"N\" VEQBasisModule=\"N\"");
        LoadNotes();
        Stop(0).SetSignatureRequired('Y');
        frame->Providers().Install<DeliveryProvider>(std::make_shared<CAppDeliveryProvider>(*frame));
    }

    // The stop's delivery notes as they came, nothing counted or recorded.
    void LoadNotes()
    {
        std::ifstream in(std::string(TMATE_FIXTURES_DIR) + "/delivery/DeliveryStop_two_points.xml",
                         std::ios::binary);
        PutFile(std::string("KELXmlV2/") + kNotes, std::string(std::istreambuf_iterator<char>(in), {}));
        std::filesystem::remove(Host(std::string("KELXmlV2/Work/") + kTransactions));
        doc->m_deliveryStop.SetFolder("");
        doc->m_deliveryStop.ResetLoadedKeys();
        ASSERT_EQ(doc->m_deliveryStop.Load("61", "501"), 1);
        doc->m_deliveryTrans.DeleteAll();
        doc->m_deliveryTrans.ResetLoadedKey();
    }

    CDeliveryDeptSelView& OpenSelection()
    {
        frame->SwitchView(cmd::kDelivery);
        EXPECT_EQ(Shown(), "CDeliveryDeptSelView");
        return *dynamic_cast<CDeliveryDeptSelView*>(frame->GetActiveView());
    }
    // The products of the point at the row of the delivery point, opened
    // through the selection's OK (C1 shows its instructions first).
    CDelProductsView& OpenProducts(int delPoint = 0, int row = 0)
    {
        CDeliveryDeptSelView& selection = OpenSelection();
        selection.ChooseDelPoint(delPoint);
        selection.SelectConsPoint(row);
        Click(1125);
        EXPECT_EQ(Shown(), "CDelProductsView");
        return *dynamic_cast<CDelProductsView*>(frame->GetActiveView());
    }
    QLineEdit* Field(int id) const { return Find<QLineEdit>(id); }
    // The first point's products with every line counted (its first line
    // accepted before, unless asked otherwise, the second typed), so that
    // Accept all is offered.
    void CountEveryLine(bool firstAcceptedBefore = true)
    {
        if (firstAcceptedBefore)
            doc->m_deliveryStop.GetAt(1)->GetConsPointAt(0)->AcceptAllQuantities();
        DialogScript instructions(&doc->m_language);
        instructions.Expect("Tor 2", DialogAnswer::Ok);
        OpenProducts();
        frame->SwitchView(cmd::kNext);
        Field(1116)->setText("20");
        Field(1117)->setText("18");
        frame->SwitchView(cmd::kNext);
        frame->SwitchView(cmd::kNext);
        ASSERT_TRUE(Enabled(1529));
    }
    // Types the code one character at a time, msPerKey apart.
    void TypeLocation(const std::string& code, int msPerKey = 10)
    {
        Field(1122)->clear();
        for (std::size_t i = 1; i <= code.size(); ++i) {
            Clock::Advance(i > 1 ? msPerKey : 0);
            Field(1122)->setText(QString::fromStdString(code.substr(0, i)));
        }
    }
    void Key(QWidget* target, int key)
    {
        // After a look at the screen.
        Clock::Advance(1000);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(target, &press);
    }
    // Types digits into a quantity field over its whole text, key by key.
    void TypeDigits(int id, const std::string& digits)
    {
        Field(id)->selectAll();
        for (char digit : digits) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_0 + (digit - '0'), Qt::NoModifier, QString(QChar(digit)));
            QApplication::sendEvent(Field(id), &press);
        }
    }
    std::string Rows() const
    {
        std::string rows;
        auto* list = Find<QTreeWidget>(1283);
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            rows += list->topLevelItem(i)->text(0).toStdString() + "|" + list->topLevelItem(i)->text(1).toStdString() +
                    "|" + list->topLevelItem(i)->text(2).toStdString() + ";";
        return rows;
    }
    std::string ScanRecords() const
    {
        const std::string file = Work(kStopRecords);
        std::string records;
        for (std::size_t at = file.find("DelPoint="); at != std::string::npos; at = file.find("DelPoint=", at + 1))
            records += file.substr(at, file.find("/>", at) - at) + ";";
        return records;
    }
};

TEST_F(DeliveryScreensTest, TheSelectionListsThePointsOfTheFirstOpenDeliveryPoint)
{
    CDeliveryDeptSelView& selection = OpenSelection();
    EXPECT_EQ(Find<QComboBox>(1216)->count(), 2);
    EXPECT_EQ(Find<QComboBox>(1216)->currentIndex(), 0);
    EXPECT_EQ(Rows(), "K1-C1|Kueche Spuele|Started;K1-C2|Kueche|Done;");
    EXPECT_EQ(doc->m_pCurrentConsPoint->GetCode(), "C1");
    // No code is expected here: the field is hidden, OK is open at once.
    EXPECT_TRUE(Field(1122)->isHidden());
    EXPECT_TRUE(Enabled(1125));
    selection.ChooseDelPoint(1);
    EXPECT_EQ(Rows(), "L1-C3|Lager Regal|Started;");
    EXPECT_EQ(selection.ExpectedCode(), "LOC-3");
    EXPECT_FALSE(Field(1122)->isHidden());
    EXPECT_FALSE(Enabled(1125));
    EXPECT_FALSE(ActionEnabled(screen::kDeliveryDeptSel, 0));
}

TEST_F(DeliveryScreensTest, TheLocationCheckRecordsTheScanOrLetsTheDriverTryAgain)
{
    struct Case {
        const char* name;
        const char* typed;
        int msPerKey;
        const char* answer;  // of the mismatch question; null: none asked
        bool accepted;
        const char* record;
        ColorValue colour;
    };
    const Case cases[] = {
        {"match, scanned", "LOC-3", 10, nullptr, true,
         "DelPoint=\"Lager\" Dpt=\"L1\" Cons=\"C3\" Barcode=\"LOC-3\"  Time=\"20240108103000\"  Scan=\"Y\" ;",
         CDeliveryDeptSelView::kMatchColour},
        {"match, typed", "LOC-3", 400, nullptr, true,
         "DelPoint=\"Lager\" Dpt=\"L1\" Cons=\"C3\" Barcode=\"LOC-3\"  Time=\"20240108103001\"  Scan=\"N\" ;",
         CDeliveryDeptSelView::kMatchColour},
        {"mismatch accepted", "<A \"b\">", 10, "Accept", true,
         "DelPoint=\"Lager\" Dpt=\"L1\" Cons=\"C3\" Barcode=\"&lt;A &quot;b&quot;&gt;\"  Time=\"20240108103001\"  "
         "Scan=\"Y\" ;",
         CDeliveryDeptSelView::kMismatchColour},
        {"mismatch, try again", "LOC-4", 10, "Try again", false, "", CDeliveryDeptSelView::kEmptyColour},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(Host(std::string("KELXmlV2/Work/") + kStopRecords));
        CDeliveryDeptSelView& selection = OpenSelection();
        selection.ChooseDelPoint(1);
        TypeLocation(c.typed, c.msPerKey);
        EXPECT_TRUE(Enabled(1125));
        DialogScript dialogs(&doc->m_language);
        if (c.answer)
            dialogs.Expect("msgScanLoc", std::string(c.answer) == "Accept" ? DialogAnswer::Ok : DialogAnswer::Cancel);
        Click(1125);
        EXPECT_TRUE(dialogs.Failures().empty());
        EXPECT_EQ(ScanRecords(), c.record);
        if (c.accepted) {
            EXPECT_EQ(Shown(), "CDelProductsView");
            continue;
        }
        EXPECT_EQ(Shown(), "CDeliveryDeptSelView");
        EXPECT_EQ(Field(1122)->text(), "");
        EXPECT_EQ(selection.LocationColour(), c.colour);
        EXPECT_EQ(selection.GetScanFlag(), "N");
        EXPECT_FALSE(Enabled(1125));
    }
}

TEST_F(DeliveryScreensTest, AnEmptyFieldOrAPastedCodeIsNoScan)
{
    CDeliveryDeptSelView& selection = OpenSelection();
    selection.ChooseDelPoint(1);
    Key(Field(1122), Qt::Key_Return);
    EXPECT_EQ(Shown(), "CDeliveryDeptSelView");
    EXPECT_FALSE(HostExists(std::string("KELXmlV2/Work/") + kStopRecords));
    // The clipboard's text is the right code, but it was not scanned here.
    QApplication::clipboard()->setText(QStringLiteral("LOC-3"));
    QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
    QApplication::sendEvent(Field(1122), &paste);
    EXPECT_EQ(Field(1122)->text(), "LOC-3");
    EXPECT_EQ(selection.LocationColour(), CDeliveryDeptSelView::kMatchColour);
    Clock::Advance(1000);
    Key(Field(1122), Qt::Key_Return);
    EXPECT_EQ(Shown(), "CDelProductsView");
    EXPECT_NE(ScanRecords().find("Scan=\"N\""), std::string::npos);
}

TEST_F(DeliveryScreensTest, APointWithoutCodeShowsItsInstructionsAndRecordsNoScan)
{
    OpenSelection();
    DialogScript dialogs(&doc->m_language);
    dialogs.Expect("Tor 2 <hinten>", DialogAnswer::Ok);
    Click(1125);
    EXPECT_TRUE(dialogs.Failures().empty());
    EXPECT_EQ(Shown(), "CDelProductsView");
    EXPECT_FALSE(HostExists(std::string("KELXmlV2/Work/") + kStopRecords));
}

TEST_F(DeliveryScreensTest, AScanThatCannotBeWrittenKeepsTheSelection)
{
    CDeliveryDeptSelView& selection = OpenSelection();
    selection.ChooseDelPoint(1);
    TypeLocation("LOC-3");
    FaultInjection::FillDisk();
    DialogScript dialogs(&doc->m_language);
    dialogs.Expect("msgStepNotSaved", DialogAnswer::Ok);
    Click(1125);
    FaultInjection::Reset();
    EXPECT_TRUE(dialogs.Failures().empty());
    EXPECT_EQ(Shown(), "CDeliveryDeptSelView");
    EXPECT_EQ(ScanRecords(), "");
}

TEST_F(DeliveryScreensTest, CancelAsksWhilePointsOfTheDeliveryPointAreOpen)
{
    OpenSelection();
    {
        DialogScript dialogs(&doc->m_language);
        dialogs.Expect("msgAllProdCounted_1", DialogAnswer::Cancel);
        Click(1525);
        EXPECT_TRUE(dialogs.Failures().empty());
        EXPECT_EQ(Shown(), "CDeliveryDeptSelView");
    }
    DialogScript dialogs(&doc->m_language);
    dialogs.Expect("msgAllProdCounted_1", DialogAnswer::Ok);
    Click(1525);
    EXPECT_EQ(Shown(), "CStopActionsView");
}

TEST_F(DeliveryScreensTest, EnterTakesTheShownQuantitiesAndMovesToTheNextUncountedLine)
{
    DialogScript instructions(&doc->m_language);
    instructions.Expect("Tor 2", DialogAnswer::Ok);
    CDelProductsView& products = OpenProducts();
    EXPECT_EQ(Rows(), "Geschirrtuch|40|40;M Handtuch|20|18;Fussmatte|2|;");
    EXPECT_EQ(Field(1116)->text(), "40");
    EXPECT_EQ(Field(1117)->text(), "40");
    EXPECT_FALSE(Enabled(1529)) << "Handtuch's quantities differ";
    frame->SwitchView(cmd::kNext);
    EXPECT_EQ(products.CurrentRow(), 1);
    EXPECT_EQ(products.RowColour(0), CDelProductsView::kCountedPlain);
    EXPECT_EQ(products.RowColour(1), CDelProductsView::kUncountedOpen);
    // "007" is stored as 7; the picked-up field keeps what it shows.
    Field(1116)->setText("007");
    frame->SwitchView(cmd::kNext);
    EXPECT_EQ(Rows(), "Geschirrtuch|40|40;M Handtuch|7|18;Fussmatte|2|;");
    EXPECT_EQ(products.RowColour(1), CDelProductsView::kCountedOther);
    // The line whose ID holds "*" takes no delivered quantity; nothing is
    // to be picked up there.
    EXPECT_EQ(products.CurrentRow(), 2);
    EXPECT_FALSE(Enabled(1116));
    EXPECT_TRUE(Field(1117)->isHidden());
    EXPECT_FALSE(Enabled(1529)) << "its delivery is still to be confirmed";
    frame->SwitchView(cmd::kNext);
    EXPECT_EQ(Rows(), "Geschirrtuch|40|40;M Handtuch|7|18;Fussmatte|2|;");
    EXPECT_EQ(doc->m_deliveryTrans.GetCount(), 3);
    // All counted on the last row: the next Enter is Accept all.
    EXPECT_TRUE(Enabled(1529));
    EXPECT_EQ(Find<CImageButton>(1529)->GetState(), CImageButton::kSelected);
    frame->SwitchView(cmd::kNext);
    EXPECT_EQ(Shown(), "CDeliveryDeptSelView");
}

// The counts a line shows are the note's: a driver who taps a count and
// types has the typed count recorded ("40", a tap and 38 is 38, never
// 3840 nor 4038). Real taps and keys; each Enter confirms a line, the last
// one accepts all.
TEST_F(DeliveryScreensTest, TheLinesCountsAreTypedOverAfterATapKeys)
{
    DialogScript instructions(&doc->m_language);
    instructions.Expect("Tor 2", DialogAnswer::Ok);
    QApplication::setActiveWindow(frame.get());
    OpenProducts();
    ASSERT_EQ(Field(1117)->text(), "40");
    TapField(*Field(1117));
    TypeIntoWindow(*frame, "38");
    EXPECT_EQ(Field(1117)->text(), "38");
    TapField(*Field(1116));
    TypeIntoWindow(*frame, "39");
    EXPECT_EQ(Field(1116)->text(), "39");
    for (int line = 0; line < 4 && Shown() == "CDelProductsView"; ++line)
        KeyIntoWindow(*frame, Qt::Key_Return);
    EXPECT_EQ(Shown(), "CDeliveryDeptSelView");
    const std::string transactions = Work(kTransactions);
    EXPECT_TRUE(Has(transactions, "LI=\"1\" DN=\"9001\" Fr=\"W1\" DQ=\"39\" PQ=\"38\"")) << transactions;
}

TEST_F(DeliveryScreensTest, QuantityFieldsTakeDigitsOnly)
{
    DialogScript instructions(&doc->m_language);
    instructions.Expect("Tor 2", DialogAnswer::Ok);
    OpenProducts();
    for (const char* typed : {"-", "0-5", "1a"}) {
        DialogScript dialogs(&doc->m_language);
        dialogs.Expect("msgEnterNr", DialogAnswer::Ok);
        Field(1116)->setText(typed);
        EXPECT_TRUE(dialogs.Failures().empty()) << typed;
        EXPECT_EQ(Field(1116)->text(), "") << typed;
    }
    // "00" leaves the line uncounted when nothing is picked up either.
    Field(1116)->setText("00");
    Field(1117)->setText("");
    frame->SwitchView(cmd::kNext);
    EXPECT_FALSE(doc->m_pCurrentConsPoint->GetNotes()[0]->GetLines()[0]->IsCounted());
}

TEST_F(DeliveryScreensTest, StepsAndBackLeaveBothFilesAgreeingLineForLine)
{
    DialogScript instructions(&doc->m_language);
    instructions.Expect("Tor 2", DialogAnswer::Ok);
    OpenProducts();
    frame->SwitchView(cmd::kNext);  // Geschirrtuch 40/40
    Click(1423);                    // Handtuch delivered 21
    Click(1426);                    // Handtuch picked up 17
    EXPECT_EQ(Field(1116)->text(), "21");
    EXPECT_EQ(Field(1117)->text(), "17");
    {
        DialogScript dialogs(&doc->m_language);
        dialogs.Expect("msgAllProdCountedDept", DialogAnswer::Cancel);
        Click(1526);
        EXPECT_TRUE(dialogs.Failures().empty());
        EXPECT_EQ(Shown(), "CDelProductsView");
        EXPECT_FALSE(HostExists(std::string("KELXmlV2/Work/") + kTransactions));
    }
    DialogScript dialogs(&doc->m_language);
    dialogs.Expect("msgAllProdCountedDept", DialogAnswer::Ok);
    Click(1526);
    EXPECT_EQ(Shown(), "CDeliveryDeptSelView");
    const std::string notes = Data(kNotes);
    EXPECT_TRUE(Has(notes, "LI=\"1\" LC=\"GT-50\"")) << notes;
    EXPECT_TRUE(Has(notes, "Fr=\"W1\" CNF=\"\" LP=\"\" LDQ=\"40\" LPQ=\"40\""));
    EXPECT_TRUE(Has(notes, "Fr=\"W2\" CNF=\"\" LP=\"\" LDQ=\"21\" LPQ=\"17\""));
    EXPECT_EQ(Work(kTransactions), "<Transactions>"
                                   "<Transaction  LI=\"1\" DN=\"9001\" Fr=\"W1\" DQ=\"40\" PQ=\"40\" />"
                                   "<Transaction  LI=\"2\" DN=\"9001\" Fr=\"W2\" DQ=\"21\" PQ=\"17\" />"
                                   "</Transactions>");
}

TEST_F(DeliveryScreensTest, AcceptAllGoesOnByTheStateOfTheStop)
{
    struct Case {
        const char* name;
        bool countLagerFirst;
        bool bitmap;
        const char* shown;
    };
    const Case cases[] = {
        {"another point open", false, false, "CDeliveryDeptSelView"},
        {"signature missing", true, false, "CStopActionsView"},
        {"signature on file", true, true, "CStopActionsView"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadNotes();
        if (c.bitmap)
            PutFile("KELXmlV2/Work/DeliveryStop_61_501.bmp", "BM");
        CountEveryLine(c.countLagerFirst);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_EQ(Shown(), "CDelProductsView");
        frame->SwitchView(cmd::kDelProductsOk);
        EXPECT_EQ(Shown(), c.shown);
        EXPECT_TRUE(Has(Work(kTransactions), "LI=\"3*\" DN=\"9001\" Fr=\"W1\" DQ=\"2\" PQ=\"\""));
        frame->SwitchView(cmd::kStopActions);
    }
}

// Quantities typed into the shown line and not yet confirmed are the
// driver's count: Accept all takes them, by its button or its soft key,
// and the expected quantities only for the lines left empty.
TEST_F(DeliveryScreensTest, AcceptAllTakesTheQuantitiesTypedIntoTheShownLine)
{
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"button", [this] { Click(1529); }},
        {"soft key",
         [this] {
             FindMenuCommand(frame->GetSoftKeyBar()->GetMenu(CSoftKeyBar::kActions), cmd::kDelProductsOk)->trigger();
         }},
    };
    for (const auto& [way, acceptAll] : ways) {
        SCOPED_TRACE(way);
        LoadNotes();
        DialogScript instructions(&doc->m_language);
        instructions.Expect("Tor 2", DialogAnswer::Ok);
        CDelProductsView& products = OpenProducts();
        // Handtuch and Fussmatte counted first, then Geschirrtuch is typed.
        Key(Field(1116), Qt::Key_Down);
        ASSERT_EQ(products.CurrentRow(), 1);
        TypeDigits(1116, "20");
        TypeDigits(1117, "17");
        Clock::Advance(1000);  // each Enter after the key interval
        Key(Field(1117), Qt::Key_Return);
        ASSERT_EQ(products.CurrentRow(), 2);
        Clock::Advance(1000);
        Key(Field(1117), Qt::Key_Return);
        ASSERT_EQ(products.CurrentRow(), 0) << "the one line left uncounted";
        ASSERT_TRUE(Enabled(1529));
        TypeDigits(1116, "39");
        TypeDigits(1117, "38");
        acceptAll();
        EXPECT_EQ(Shown(), "CDeliveryDeptSelView");
        const std::string notes = Data(kNotes);
        EXPECT_TRUE(Has(notes, "Fr=\"W1\" CNF=\"\" LP=\"\" LDQ=\"39\" LPQ=\"38\"")) << notes;
        EXPECT_TRUE(Has(notes, "Fr=\"W2\" CNF=\"\" LP=\"\" LDQ=\"20\" LPQ=\"17\"")) << notes;
        const std::string transactions = Work(kTransactions);
        EXPECT_TRUE(Has(transactions, "LI=\"1\" DN=\"9001\" Fr=\"W1\" DQ=\"39\" PQ=\"38\"")) << transactions;
        EXPECT_TRUE(Has(transactions, "LI=\"2\" DN=\"9001\" Fr=\"W2\" DQ=\"20\" PQ=\"17\"")) << transactions;
        EXPECT_TRUE(Has(transactions, "LI=\"3*\" DN=\"9001\" Fr=\"W1\" DQ=\"2\" PQ=\"\"")) << transactions;
        frame->SwitchView(cmd::kStopActions);
    }
}

TEST_F(DeliveryScreensTest, AcceptAllThatCannotWriteKeepsTheScreenAndGoesNowhere)
{
    // Every line counted: Accept all is offered.
    CountEveryLine();
    ASSERT_FALSE(HasFatalFailure());
    FaultInjection::FillDisk();
    DialogScript dialogs(&doc->m_language);
    dialogs.Expect("msgStepNotSaved", DialogAnswer::Ok);
    frame->SwitchView(cmd::kDelProductsOk);
    FaultInjection::Reset();
    EXPECT_TRUE(dialogs.Failures().empty());
    EXPECT_EQ(Shown(), "CDelProductsView");
    EXPECT_FALSE(HostExists(std::string("KELXmlV2/Work/") + kTransactions));
    EXPECT_FALSE(Has(Data(kNotes), "LDQ=\"40\""));
}

// The stop's delivery lines cut short in Export (the stop was departed and
// is worked on again): the counts are not written over them, the driver is
// told which file cannot be read, and the screen stays.
TEST_F(DeliveryScreensTest, DeliveryLinesCutShortAreToldAndNotWrittenOver)
{
    const std::string cutShort = "<Transactions><Transaction  LI=\"501\" DN=\"90";
    PutFile(std::string("KELXmlV2/Export/") + kTransactions, cutShort);
    CountEveryLine();
    ASSERT_FALSE(HasFatalFailure());
    DialogScript dialogs(&doc->m_language);
    dialogs.Expect("msgStepNotSaved", DialogAnswer::Ok);
    frame->SwitchView(cmd::kDelProductsOk);
    EXPECT_TRUE(dialogs.Failures().empty());
    ExpectWriteFailureTold(dialogs, "A file of this step cannot be read. It is kept as it is.",
                           std::string("KELXmlV2/Export/") + kTransactions, root_);
    EXPECT_EQ(Shown(), "CDelProductsView");
    EXPECT_EQ(FileBytes(std::string("KELXmlV2/Export/") + kTransactions), cutShort);
    EXPECT_FALSE(HostExists(std::string("KELXmlV2/Work/") + kTransactions));
    EXPECT_FALSE(Has(Data(kNotes), "LDQ=\"40\""));
}

}  // namespace

// The location field's keys: Enter is OK whenever OK is offered, however
// quick, and is used up while it is not (the frame's Next would open the
// products); Escape is Cancel. Outside the field the frame has them.
TEST_F(DeliveryScreensTest, TheLocationFieldTakesEnterAndEscape)
{
    CDeliveryDeptSelView& selection = OpenSelection();
    selection.ChooseDelPoint(1);
    struct Step {
        KeyRow row;
        const char* location;  // typed first (nullptr: as it is)
        const char* question;  // the dialog the key asks ("" none)
    };
    const Step steps[] = {
        {{"Escape asks, No stays", Qt::Key_Escape, 1122, 1000, "CDeliveryDeptSelView"}, nullptr,
         "msgAllProdCounted_1"},
        {{"Enter, no code typed", Qt::Key_Return, 1122, 1000, "CDeliveryDeptSelView"}, "", ""},
        {{"a quick Enter with the code", Qt::Key_Return, 1122, 100, "CDelProductsView"}, "LOC-3", ""},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.row.what);
        DialogScript dialogs(&doc->m_language);
        if (*step.question)
            dialogs.Expect(step.question, DialogAnswer::Cancel);
        if (step.location)
            TypeLocation(step.location);
        PressRow(*frame, step.row);
        EXPECT_EQ(Shown(), step.row.shownAfter);
        EXPECT_TRUE(dialogs.Failures().empty()) << dialogs.Failures().front();
    }
}

// A location read into its field with the reader's Enter opens the
// products; a second Enter within the key interval after they came confirms
// no line with its expected quantities, one after the interval confirms the
// first. Keys as the keyboard and the reader send them through the window.
TEST_F(DeliveryScreensTest, TwoEnterKeysAfterAScanConfirmNoLineBeforeTheProductsAreSeen)
{
    frame->show();
    for (const SecondInput& second : kSecondInputs) {
        SCOPED_TRACE(std::to_string(second.sinceMs) + " ms after");
        LoadNotes();
        CDeliveryDeptSelView& selection = OpenSelection();
        selection.ChooseDelPoint(1);
        FocusControl(*frame, 1122);
        TypeIntoWindow(*frame, "LOC-3", 1000);
        KeyIntoWindow(*frame, Qt::Key_Return, 10);
        FlushDeletes();
        ASSERT_EQ(Shown(), "CDelProductsView");
        const CConsPoint* point = doc->m_pCurrentConsPoint;
        ASSERT_NE(point, nullptr);
        const CDelNoteLine& kittel = *point->GetNotes().front()->GetLines().front();
        ASSERT_FALSE(kittel.IsCounted());
        KeyIntoWindow(*frame, Qt::Key_Return, second.sinceMs);
        FlushDeletes();
        EXPECT_EQ(kittel.IsCounted(), second.acts);
        frame->SwitchView(cmd::kStopActions);
        FlushDeletes();
    }
}

// The products' keys, wherever the focus is: each Enter confirms a line,
// two quick ones two lines; Escape in a quantity field shows the line's
// value again, elsewhere it is Back; the arrows stay on the screen.
TEST_F(DeliveryScreensTest, EachEnterConfirmsALineAndEscapeRestoresOrGoesBack)
{
    DialogScript instructions(&doc->m_language);
    instructions.Expect("Tor 2", DialogAnswer::Ok);
    CDelProductsView& products = OpenProducts();
    struct Step {
        KeyRow row;
        const char* delivered;  // typed into 1116 first (nullptr: as it is)
        int rowAfter;
        const char* deliveredAfter;
    };
    const Step steps[] = {
        {{"Enter after a pause", Qt::Key_Return, 1116, 1000, "CDelProductsView"}, nullptr, 1, "20"},
        {{"Escape in the field", Qt::Key_Escape, 1116, 1000, "CDelProductsView"}, "5", 1, "20"},
        {{"Right stays", Qt::Key_Right, 1283, 1000, "CDelProductsView"}, nullptr, 1, "20"},
        {{"a quick Enter confirms the next line", Qt::Key_Return, 1283, 100, "CDelProductsView"}, nullptr, 2,
         nullptr},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.row.what);
        if (step.delivered)
            Field(1116)->setText(step.delivered);
        PressRow(*frame, step.row);
        EXPECT_EQ(Shown(), step.row.shownAfter);
        EXPECT_EQ(products.CurrentRow(), step.rowAfter);
        if (step.deliveredAfter) {
            EXPECT_EQ(Field(1116)->text().toStdString(), step.deliveredAfter);
        }
    }
    EXPECT_EQ(Rows(), "Geschirrtuch|40|40;M Handtuch|20|18;Fussmatte|2|;");
    DialogScript dialogs(&doc->m_language);
    dialogs.Expect("msgAllProdCountedDept", DialogAnswer::Ok);
    PressRow(*frame, {"Escape outside the fields is Back", Qt::Key_Escape, 1283, 100, "CDeliveryDeptSelView"});
    EXPECT_EQ(Shown(), "CDeliveryDeptSelView");
    EXPECT_TRUE(dialogs.Failures().empty()) << dialogs.Failures().front();
}
