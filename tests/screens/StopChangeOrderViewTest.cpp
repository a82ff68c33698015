// The stop order screen on route 501 with the stops 10, 20, 30 and 40:
// moves, new numbers, Save in both StopOrderChange modes, and Back, which
// never lets an unsaved order reach a file.
#include "StopScreenFixture.h"

#include "app/FailureCollector.h"
#include "app/RealKeys.h"
#include "app/WindowInput.h"
#include "app/document/ScreenIds.h"
#include "platform/FaultInjection.h"
#include "screens/route/StopChangeOrderView.h"
#include "support/WriteFailureTold.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <vector>

namespace {

using Order = std::vector<std::string>;  // "ID:number" in route order

class StopChangeOrderViewTest : public StopScreenFixture {
protected:
    void SetUp() override
    {
        StopScreenFixture::SetUp();
        std::string stops = "<StopHeaderData RouteID=\"501\">";
        for (int i = 0; i < 4; ++i)
            stops += "<Stop ID=\"" + std::to_string(61 + i) + "\" StopNu=\"" + std::to_string(10 * (i + 1)) +
                     "\" CNr=\"" + std::to_string(4711 + i) + "\" CNa=\"Customer " + std::to_string(i + 1) +
                     "\" CA1=\"Street " + std::to_string(i + 1) + "\" Cit=\"Town\" Sta=\"ST\" Zip=\"1234\"" +
                     " Status=\"0\" AT=\"00:00\" DT=\"00:00\" />";
        PutFile("KELXmlV2/Stop_501.xml", stops + "</StopHeaderData>");
        ChooseRoute501();
    }

    void Open(const std::string& mode)
    {
        UseConfigXml("StopOrderChange=\"" + mode + "\" SettlementActive=\"N\"");
        frame->SwitchView(cmd::kChangeStopOrder);
        ASSERT_EQ(Shown(), "CStopChangeOrderView");
    }
    CStopChangeOrderView& View() const { return *dynamic_cast<CStopChangeOrderView*>(frame->GetActiveView()); }

    Order RouteOrder() const
    {
        Order order;
        for (const auto& stop : doc->m_currentRoute.GetStops())
            order.push_back(stop->GetStopID() + ":" + std::to_string(stop->GetStopNumber()));
        return order;
    }
    Order ListNumbers() const
    {
        Order numbers;
        auto* list = Find<QTreeWidget>(1057);
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            numbers.push_back(list->topLevelItem(i)->text(0).toStdString() + " " +
                              list->topLevelItem(i)->text(1).toStdString());
        return numbers;
    }
    void EnterNumber(const std::string& text)
    {
        Find<QLineEdit>(1116)->setText(QString::fromStdString(text));
        View().SetNewStopNumber();
    }
    // The stop file as saved, "ID:number" in file order.
    Order SavedOrder()
    {
        doc->m_currentRoute.ResetRouteID();
        doc->m_currentRoute.SelectRoute(501);
        return RouteOrder();
    }
    std::string RouteRecords() const { return Work("StopTransaction_501.xml"); }
    // The stop file put back to `stopFile` without records of numbers, and
    // the screen (numbers recorded) with the last stop moved one place up.
    void OpenWithTheLastStopMovedUp(const std::string& stopFile)
    {
        std::filesystem::remove(Host("KELXmlV2/Work/StopTransaction_501.xml"));
        PutFile("KELXmlV2/Stop_501.xml", stopFile);
        ChooseRoute501();
        doc->m_stopTrans.ResetLoadedKey();
        Open("2");
        View().ShowStop(3);
        View().MoveStop(3, 2);
    }
};

TEST_F(StopChangeOrderViewTest, UpAndDownExchangeNumbersAndPlaces)
{
    struct Case {
        const char* mode;
        int from;
        int to;
        Order order;
        int selected;
    };
    const Case cases[] = {
        {"1", 3, 2, {"61:10", "62:20", "64:30", "63:40"}, 2}, {"2", 3, 2, {"61:10", "62:20", "64:30", "63:40"}, 2},
        {"1", 0, 1, {"62:10", "61:20", "63:30", "64:40"}, 1}, {"1", 0, -1, {"61:10", "62:20", "63:30", "64:40"}, 0},
        {"1", 3, 4, {"61:10", "62:20", "63:30", "64:40"}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " " + std::to_string(c.from) + "->" + std::to_string(c.to));
        ChooseRoute501();
        doc->m_stopTrans.ResetLoadedKey();
        Open(c.mode);
        View().ShowStop(c.from);
        View().MoveStop(c.from, c.to);
        EXPECT_EQ(RouteOrder(), c.order);
        EXPECT_EQ(View().GetSelectedStopIndex(), c.selected);
        EXPECT_EQ(doc->m_nCurrentStop, c.selected);
        EXPECT_EQ(ActionEnabled(screen::kStopChangeOrder, 1), c.selected > 0);
        EXPECT_EQ(ActionEnabled(screen::kStopChangeOrder, 2), c.selected < 3);
        const bool pending = std::string(c.mode) == "2";
        EXPECT_EQ(doc->m_stopTrans.Find("11", "501", "64", "", "", "", "") != nullptr, pending);
        if (pending) {
            EXPECT_EQ(doc->m_stopTrans.Find("11", "501", "64", "", "", "", "")->GetNewStopNr(), "30");
            EXPECT_EQ(doc->m_stopTrans.Find("11", "501", "63", "", "", "", "")->GetNewStopNr(), "40");
        }
        frame->SwitchView(cmd::kRoutemanStart);
    }
}

TEST_F(StopChangeOrderViewTest, ANewNumberPutsTheStopWhereTheNumberBelongs)
{
    struct Case {
        int row;
        const char* text;
        Order order;
        int selected;
    };
    const Case cases[] = {
        {0, "010", {"61:10", "62:20", "63:30", "64:40"}, 0},
        {3, "25", {"61:10", "62:20", "64:25", "63:30"}, 3},
        {0, "99", {"62:20", "63:30", "64:40", "61:99"}, 3},
        {2, "5", {"63:5", "61:10", "62:20", "64:40"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ChooseRoute501();
        Open("1");
        View().ShowStop(c.row);
        EnterNumber(c.text);
        EXPECT_EQ(RouteOrder(), c.order);
        EXPECT_EQ(View().GetSelectedStopIndex(), c.selected);
        EXPECT_TRUE(Find<QLineEdit>(1116)->text().isEmpty());
        frame->SwitchView(cmd::kRoutemanStart);
    }
}

TEST_F(StopChangeOrderViewTest, ATakenNumberIsRefusedAndKeptForCorrection)
{
    Open("2");
    View().ShowStop(0);
    DialogScript dialogs(&doc->m_language);
    dialogs.Expect("msgWarningDuplicateStop1", DialogAnswer::Ok);
    EnterNumber("30");
    EXPECT_TRUE(dialogs.Failures().empty());
    EXPECT_TRUE(dialogs.Unused().empty());
    EXPECT_EQ(RouteOrder(), (Order{"61:10", "62:20", "63:30", "64:40"}));
    EXPECT_EQ(Find<QLineEdit>(1116)->text().toStdString(), "30");
    EXPECT_FALSE(View().IsOrderChanged());
}

TEST_F(StopChangeOrderViewTest, SaveWritesTheOrderAndTheRecordsAsTheModeAndAnswerSay)
{
    struct Case {
        const char* mode;
        bool asks;
        DialogAnswer answer;
        bool leaves;
        const char* kind;  // of the records in the route's file; "" none written
    };
    const Case cases[] = {
        {"2", true, DialogAnswer::Yes, true, "6"},
        {"2", true, DialogAnswer::No, true, "11"},
        {"2", true, DialogAnswer::Cancel, false, ""},
        {"1", false, DialogAnswer::Ok, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " " + c.kind);
        std::filesystem::remove(Host("KELXmlV2/Work/StopTransaction_501.xml"));
        PutFile("KELXmlV2/Stop_501.xml", FileBytes("KELXmlV2/Stop_501.xml"));
        ChooseRoute501();
        doc->m_stopTrans.ResetLoadedKey();
        Open(c.mode);
        const std::string before = Data("Stop_501.xml");
        View().ShowStop(3);
        View().MoveStop(3, 2);
        DialogScript dialogs(&doc->m_language);
        if (c.asks)
            dialogs.Expect("Save the changed order?", c.answer);
        frame->SwitchView(cmd::kStopOrderSave);
        EXPECT_TRUE(dialogs.Failures().empty());
        EXPECT_TRUE(dialogs.Unused().empty());
        EXPECT_EQ(Shown() != "CStopChangeOrderView", c.leaves);
        const std::string records = RouteRecords();
        if (std::string(c.kind).empty()) {
            EXPECT_EQ(records, "");
        } else {
            EXPECT_TRUE(Has(records, std::string("ID=\"") + c.kind + "\"")) << records;
            EXPECT_TRUE(Has(records, "NewStopNr=\"30\"")) << records;
        }
        if (c.leaves)
            EXPECT_EQ(SavedOrder(), (Order{"61:10", "62:20", "64:30", "63:40"}));
        else
            EXPECT_EQ(Data("Stop_501.xml"), before);
        if (!c.leaves)
            frame->SwitchView(cmd::kRoutemanStart);
        // Put the original order back for the next case.
        PutFile("KELXmlV2/Stop_501.xml", before);
    }
}

// An order the route cannot take onto its file is never left behind
// without a word: the driver is told and stays with the order on screen.
TEST_F(StopChangeOrderViewTest, AnOrderTheRouteCannotSaveIsTold)
{
    Open("1");
    const std::string before = Data("Stop_501.xml");
    View().ShowStop(3);
    View().MoveStop(3, 2);
    doc->m_currentRoute.ResetRouteID();
    DialogScript dialogs(&doc->m_language);
    dialogs.Expect("msgStepNotSaved", DialogAnswer::Ok);
    frame->SwitchView(cmd::kStopOrderSave);
    EXPECT_TRUE(dialogs.Failures().empty());
    EXPECT_TRUE(dialogs.Unused().empty());
    ASSERT_EQ(dialogs.ShownDialogs().size(), 1u);
    EXPECT_EQ(dialogs.ShownDialogs()[0].text.find(root_.string()), std::string::npos)
        << dialogs.ShownDialogs()[0].text;
    EXPECT_EQ(Shown(), "CStopChangeOrderView");
    EXPECT_EQ(RouteOrder(), (Order{"61:10", "62:20", "64:30", "63:40"}));
    EXPECT_EQ(Data("Stop_501.xml"), before);
}

// A disk that fills at any step of Save: the order and its records are both
// on file, or the driver is told why and stays, and saving once the storage
// takes it writes both. Records never describe an order the file lacks.
TEST_F(StopChangeOrderViewTest, ADiskThatFillsAtAnyStepOfSaveTellsTheDriverAndSavingAgainWritesAll)
{
    const std::string original = Data("Stop_501.xml");
    const Order moved{"61:10", "62:20", "64:30", "63:40"};
    // Returns the steps Save took and the dialogs it showed, script names.
    auto save = [&](int fullAfter) {
        OpenWithTheLastStopMovedUp(original);
        // Only one of the two messages can come: the other is never shown.
        FailureCollector failures;
        std::vector<std::string> told;
        int steps = 0;
        {
            DialogScript dialogs(&doc->m_language);
            dialogs.Expect("Save the changed order?", DialogAnswer::Yes);
            dialogs.Expect("msgStepNotSaved", DialogAnswer::Ok);
            dialogs.Expect("msgStepIncomplete", DialogAnswer::Ok);
            FaultInjection::Reset();
            if (fullAfter > 0)
                FaultInjection::FillDisk(fullAfter);
            frame->SwitchView(cmd::kStopOrderSave);
            steps = FaultInjection::OperationCount();
            FaultInjection::Reset();
            for (const auto& shown : dialogs.ShownDialogs())
                told.push_back(shown.key);
        }
        for (const std::string& failure : failures.messages)
            EXPECT_NE(failure.find("never shown"), std::string::npos) << failure;
        return std::pair{steps, told};
    };
    const int steps = save(0).first;
    ASSERT_NE(Shown(), "CStopChangeOrderView");
    EXPECT_EQ(SavedOrder(), moved);
    int incomplete = 0;
    for (int n = 1; n <= steps; ++n) {
        SCOPED_TRACE("full after step " + std::to_string(n));
        const auto [ran, told] = save(n);
        const bool orderOnFile = Data("Stop_501.xml") != original;
        if (Shown() != "CStopChangeOrderView") {
            EXPECT_TRUE(orderOnFile);
            EXPECT_TRUE(Has(RouteRecords(), "NewStopNr=\"30\"")) << RouteRecords();
            continue;
        }
        ASSERT_EQ(told.size(), 2u);
        EXPECT_EQ(told[1], orderOnFile ? "msgStepIncomplete" : "msgStepNotSaved");
        incomplete += orderOnFile ? 1 : 0;
        if (!orderOnFile) {
            EXPECT_FALSE(Has(RouteRecords(), "NewStopNr")) << RouteRecords();
        }
        // The driver's order is still on the screen; saving again writes it.
        EXPECT_EQ(RouteOrder(), moved);
        DialogScript again(&doc->m_language);
        again.Expect("Save the changed order?", DialogAnswer::Yes);
        frame->SwitchView(cmd::kStopOrderSave);
        EXPECT_TRUE(again.Failures().empty());
        EXPECT_NE(Shown(), "CStopChangeOrderView");
        EXPECT_TRUE(Has(RouteRecords(), "ID=\"6\" StopID=\"64\"")) << RouteRecords();
        EXPECT_EQ(SavedOrder(), moved);
    }
    EXPECT_GT(incomplete, 0) << "the disk never filled between the two files";
    PutFile("KELXmlV2/Stop_501.xml", original);
}

// A write of Save that fails tells the driver why and which file of the
// device, never a path of the host machine; the order stays on the screen,
// and the data folder holds nothing of the save but the stop file that the
// message says is written.
TEST_F(StopChangeOrderViewTest, AFailedWriteOfSaveNamesTheDevicesFileAndLeavesNothingHalfWritten)
{
    const std::string original = Data("Stop_501.xml");
    const Order moved{"61:10", "62:20", "64:30", "63:40"};
    struct Case {
        const char* what;
        std::function<void()> fail;
        const char* reason;
        const char* file;
        bool orderOnFile;  // the step took place; its records are missing
    };
    const Case cases[] = {
        {"a full storage at the stop file", [] { FaultInjection::FillDiskAtWrite(1); }, kStorageFull,
         "KELXmlV2/Stop_501.xml", false},
        {"a stop file that cannot be written", [] { FaultInjection::FailWriteAt(1); },
         "The data could not be written.", "KELXmlV2/Stop_501.xml", false},
        {"a full storage at the records", [] { FaultInjection::FillDiskAtWrite(2); }, kStorageFull,
         "KELXmlV2/Work/StopTransaction_501.xml", true},
        {"a storage turned read-only at the records", [] { FaultInjection::MakeReadOnlyAtWrite(2); },
         "The data folder cannot be written.", "KELXmlV2/Work/StopTransaction_501.xml", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OpenWithTheLastStopMovedUp(original);
        // The log may tell of the failure; the data files may not change.
        auto before = FilesUnder("KELXmlV2");
        before.erase("KELXmlV2/Log/trekmate.log");
        {
            DialogScript dialogs(&doc->m_language);
            dialogs.Expect("Save the changed order?", DialogAnswer::Yes);
            dialogs.Expect(c.orderOnFile ? "msgStepIncomplete" : "msgStepNotSaved", DialogAnswer::Ok);
            FaultInjection::Reset();
            c.fail();
            frame->SwitchView(cmd::kStopOrderSave);
            FaultInjection::Reset();
            EXPECT_TRUE(dialogs.Failures().empty());
            EXPECT_TRUE(dialogs.Unused().empty());
            ExpectWriteFailureTold(dialogs, c.reason, c.file, root_, c.orderOnFile);
        }
        EXPECT_EQ(Shown(), "CStopChangeOrderView");
        EXPECT_EQ(RouteOrder(), moved);
        auto after = FilesUnder("KELXmlV2");
        after.erase("KELXmlV2/Log/trekmate.log");
        if (c.orderOnFile) {
            EXPECT_NE(after["KELXmlV2/Stop_501.xml"], original);
            after["KELXmlV2/Stop_501.xml"] = original;
        }
        EXPECT_EQ(after, before);
        frame->SwitchView(cmd::kRoutemanStart);
        FlushDeletes();
    }
    PutFile("KELXmlV2/Stop_501.xml", original);
}

// Enter on the list is Save; Enter again answers its question with Yes and
// the route selection comes. A further Enter within the key interval after
// it came does not start the selected route, one after it does (the route
// start asks for the safety check first). Keys through the window system.
TEST_F(StopChangeOrderViewTest, QuickEnterKeysAfterTheSaveQuestionDoNotActOnTheRouteSelection)
{
    const std::string original = Data("Stop_501.xml");
    frame->show();
    for (const SecondInput& second : kSecondInputs) {
        SCOPED_TRACE(std::to_string(second.sinceMs) + " ms after");
        OpenWithTheLastStopMovedUp(original);
        FocusControl(*frame, 1057);
        {
            DialogScript dialogs(&doc->m_language);
            // Answered by the driver's Enter; the script's Cancel is never used.
            dialogs.Expect("Save the changed order?", DialogAnswer::Cancel,
                           [](QDialog& open) { KeyIntoWindow(open, Qt::Key_Return); });
            KeyIntoWindow(*frame, Qt::Key_Return);
            FlushDeletes();
            ASSERT_EQ(Shown(), "CRouteSelectView");
            EXPECT_TRUE(dialogs.Failures().empty()) << dialogs.Failures().front();
            ASSERT_EQ(dialogs.ShownDialogs().size(), 1u);
            EXPECT_EQ(dialogs.ShownDialogs()[0].result, IDOK);
            EXPECT_TRUE(Has(RouteRecords(), "ID=\"6\" StopID=\"64\"")) << RouteRecords();
        }
        DialogScript dialogs(&doc->m_language);
        if (second.acts)
            dialogs.Expect("msgSafetyPerform", DialogAnswer::No);
        KeyIntoWindow(*frame, Qt::Key_Return, second.sinceMs);
        FlushDeletes();
        EXPECT_EQ(Shown(), second.acts ? "CRouteStartView" : "CRouteSelectView");
        EXPECT_TRUE(dialogs.Failures().empty()) << dialogs.Failures().front();
        EXPECT_TRUE(dialogs.Unused().empty());
        frame->SwitchView(cmd::kRoutemanStart);
        FlushDeletes();
        PassTime(1000);
    }
    PutFile("KELXmlV2/Stop_501.xml", original);
}

TEST_F(StopChangeOrderViewTest, BackDropsTheUnsavedOrderSoNoLaterSaveWritesIt)
{
    const std::string original = Data("Stop_501.xml");
    for (const char* mode : {"1", "2"}) {
        SCOPED_TRACE(mode);
        ChooseRoute501();
        doc->m_stopTrans.ResetLoadedKey();
        Open(mode);
        View().ShowStop(3);
        View().MoveStop(3, 2);
        DialogScript dialogs(&doc->m_language);
        if (std::string(mode) == "2")
            dialogs.Expect("Drop the changes\r\nand leave?", DialogAnswer::Ok);
        frame->SwitchView(cmd::kBack);
        EXPECT_TRUE(dialogs.Failures().empty());
        EXPECT_TRUE(dialogs.Unused().empty());
        EXPECT_NE(Shown(), "CStopChangeOrderView");
        // What is in memory now is the file's order; saving writes nothing new.
        EXPECT_EQ(RouteOrder(), (Order{"61:10", "62:20", "63:30", "64:40"}));
        EXPECT_EQ(doc->m_stopTrans.Find("11", "501", "64", "", "", "", ""), nullptr);
        doc->m_currentRoute.SaveStops();
        doc->m_stopTrans.Save("501", "-1");
        EXPECT_EQ(SavedOrder(), (Order{"61:10", "62:20", "63:30", "64:40"}));
        EXPECT_FALSE(Has(RouteRecords(), "NewStopNr")) << RouteRecords();
        PutFile("KELXmlV2/Stop_501.xml", original);
    }
}

TEST_F(StopChangeOrderViewTest, BackWithChangesCanBeRefusedAndAsksAgainAfterTheOpeningHours)
{
    // Stop 64 has opening hours to look at.
    PutFile("KELXmlV2/BussHrs_64_501.xml", "<BH><H Day=\"2\" Start=\"07:00\" End=\"12:00\"/></BH>");
    Open("2");
    View().ShowStop(3);
    View().MoveStop(3, 2);
    {
        DialogScript dialogs(&doc->m_language);
        dialogs.Expect("Drop the changes\r\nand leave?", DialogAnswer::Cancel);
        frame->SwitchView(cmd::kBack);
        EXPECT_TRUE(dialogs.Failures().empty());
    }
    EXPECT_EQ(Shown(), "CStopChangeOrderView");
    EXPECT_EQ(RouteOrder(), (Order{"61:10", "62:20", "64:30", "63:40"}));

    // A new screen after the opening hours still knows the order is unsaved.
    frame->OnCommand(cmd::kOpenHours);
    EXPECT_EQ(frame->m_nCurrentScreen, screen::kOpenHours);
    FlushDeletes();
    EXPECT_EQ(RouteOrder(), (Order{"61:10", "62:20", "64:30", "63:40"}));
    frame->SwitchView(cmd::kChangeStopOrder);
    ASSERT_EQ(Shown(), "CStopChangeOrderView");
    DialogScript dialogs(&doc->m_language);
    dialogs.Expect("Drop the changes\r\nand leave?", DialogAnswer::Ok);
    frame->SwitchView(cmd::kBack);
    EXPECT_TRUE(dialogs.Failures().empty());
    EXPECT_TRUE(dialogs.Unused().empty());
    EXPECT_EQ(RouteOrder(), (Order{"61:10", "62:20", "63:30", "64:40"}));
}

TEST_F(StopChangeOrderViewTest, LeavingAnyOtherWayThanSaveOrOpeningHoursDropsTheOrder)
{
    for (const char* mode : {"1", "2"}) {
        SCOPED_TRACE(mode);
        ChooseRoute501();
        doc->m_stopTrans.ResetLoadedKey();
        Open(mode);
        View().ShowStop(3);
        View().MoveStop(3, 2);
        frame->SwitchView(cmd::kRoutemanStart);
        FlushDeletes();
        EXPECT_EQ(RouteOrder(), (Order{"61:10", "62:20", "63:30", "64:40"}));
        EXPECT_EQ(doc->m_stopTrans.Find("11", "501", "64", "", "", "", ""), nullptr);
        EXPECT_TRUE(doc->m_currentRoute.SaveStops()) << "the route shown next can still save its stops";
    }
    // Saved, the order stays.
    ChooseRoute501();
    Open("1");
    View().ShowStop(3);
    View().MoveStop(3, 2);
    frame->SwitchView(cmd::kStopOrderSave);
    FlushDeletes();
    EXPECT_EQ(RouteOrder(), (Order{"61:10", "62:20", "64:30", "63:40"}));
}

TEST_F(StopChangeOrderViewTest, TheInfoBoxShowsThePlaceAsSettlementWants)
{
    for (const char* settlement : {"Y", "N"}) {
        UseConfigXml(std::string("StopOrderChange=\"1\" SettlementActive=\"") + settlement + "\"");
        frame->SwitchView(cmd::kChangeStopOrder);
        View().ShowStop(1);
        std::string info = Find<QPlainTextEdit>(1117)->toPlainText().toStdString();
        std::erase(info, '\r');
        const std::string place = std::string(settlement) == "Y" ? "Town ST 1234" : "1234 Town";
        EXPECT_EQ(info, "Customer 2\nStreet 2\n" + place + "\n") << settlement;
        frame->SwitchView(cmd::kRoutemanStart);
    }
}

}  // namespace

// The screen's keys: the arrows move the selection; Escape empties a typed
// number; Enter and Escape within the key interval only show the selected
// stop again; Left is Back unless the number field holds text.
TEST_F(StopChangeOrderViewTest, KeysMoveTheSelectionAndTakeBackATypedNumber)
{
    Open("1");
    struct Step {
        KeyRow row;
        const char* number;  // typed into the number field first (nullptr: as it is)
        int selected;
        const char* numberAfter;
    };
    const Step steps[] = {
        {{"Down", Qt::Key_Down, 1057, 1000, "CStopChangeOrderView"}, nullptr, 1, ""},
        {{"Escape empties the number", Qt::Key_Escape, 1116, 1000, "CStopChangeOrderView"}, "30", 1, ""},
        {{"a quick Enter", Qt::Key_Return, 1116, 100, "CStopChangeOrderView"}, "30", 1, "30"},
        {{"Left in the number field", Qt::Key_Left, 1116, 1000, "CStopChangeOrderView"}, nullptr, 1, "30"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.row.what);
        if (step.number)
            Find<QLineEdit>(1116)->setText(QString::fromLatin1(step.number));
        PressRow(*frame, step.row);
        EXPECT_EQ(Shown(), step.row.shownAfter);
        EXPECT_EQ(View().GetSelectedStopIndex(), step.selected);
        EXPECT_EQ(Find<QLineEdit>(1116)->text().toStdString(), step.numberAfter);
    }
    EXPECT_EQ(RouteOrder(), (Order{"61:10", "62:20", "63:30", "64:40"}));
}

// Enter and Escape after a pause, with the number field empty or not: a
// typed number is set (Enter) or taken back (Escape); with none, Enter is
// Save and Escape Back, both leaving for the route selection.
TEST_F(StopChangeOrderViewTest, EnterAndEscapeSetSaveOrLeave)
{
    struct Case {
        KeyRow row;
        const char* number;
        Order order;  // the route's order afterwards
    };
    const Order unchanged{"61:10", "62:20", "63:30", "64:40"};
    const Case cases[] = {
        {{"Enter with a number sets it", Qt::Key_Return, 1116, 1000, "CStopChangeOrderView"}, "35",
         {"62:20", "63:30", "61:35", "64:40"}},
        {{"Enter on the list saves", Qt::Key_Return, 1057, 1000, "CRouteSelectView"}, "", unchanged},
        {{"Escape with a number", Qt::Key_Escape, 1116, 1000, "CStopChangeOrderView"}, "35", unchanged},
        {{"Escape on the list goes back", Qt::Key_Escape, 1057, 1000, "CRouteSelectView"}, "", unchanged},
    };
    frame->show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row.what);
        ChooseRoute501();
        Open("1");
        Find<QLineEdit>(1116)->setText(QString::fromLatin1(c.number));
        PassTime(1000);
        frame->CheckKeyInterval();
        PressRow(*frame, c.row);
        FlushDeletes();
        EXPECT_EQ(Shown(), c.row.shownAfter);
        EXPECT_EQ(RouteOrder(), c.order);
        if (Shown() == "CStopChangeOrderView") {
            EXPECT_TRUE(Find<QLineEdit>(1116)->text().isEmpty());
        }
        frame->SwitchView(cmd::kRoutemanStart);
        FlushDeletes();
    }
}
