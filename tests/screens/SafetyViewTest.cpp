/*
 * Opens the vehicle safety check through the route selection, ticks items, presses keys and taps
 * buttons, and compares the result in three places: the widgets, the checks and routes held by the
 * document, and the files under KELXmlV2. Ticks change the document's list at once, while the
 * files change only on the screen's OK or, for the remarks, on the dialog's OK. The tests
 * therefore look at memory and file separately, also after a cancel or a failed write. A different
 * route has to be chosen in the document before the screen is opened, because opening loads that
 * route's checks.
 */
#include "screens/RouteDayFixture.h"

#include "app/RealKeys.h"
#include "screens/route/SafetyView.h"

#include "platform/FaultInjection.h"

#include <QDialog>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Control numbers of the screen's three buttons. The rows use numbers too: descriptions from 1195,
// OK marks from 127 and maintenance marks from 131, one per visible row.
constexpr int kOk = 1156;
constexpr int kCancel = 1157;
constexpr int kRemarks = 1158;

// Offers two views of the same answers: Marks() reads the document's item and Row() reads the
// widgets. An item index counts through the whole list, a row only through the four visible lines,
// so item = scroll position + row.
class SafetyViewTest : public RouteDayFixture {
protected:
    // Route selection first (it picks route 501 and loads its checks), then
    // Preparation.
    void OpenSafety()
    {
        ShowScreen(ScreenClass::RouteSelectView);
        frame->SwitchView(cmd::kPreparation);
        FlushDeletes();
        // ASSERT macros need a function returning void, so this helper hands nothing back and the
        // tests fetch the screen through View().
        ASSERT_EQ(Shown(), "CSafetyView");
    }
    // Looked up anew on each call, since switching screens replaces the active view. The cast is
    // dereferenced at once, so this may be called only while the safety check is shown.
    CSafetyView& View() const { return *dynamic_cast<CSafetyView*>(frame->GetActiveView()); }
    const CSafetyCheck& Item(int index) const { return *doc->m_safetyChecks.GetAt(index); }
    // The OK letter followed by the maintenance letter: "YN" is OK, "NY" needs maintenance, "NN"
    // is unanswered.
    std::string Marks(int index) const { return {Item(index).GetOk(), Item(index).GetNM()}; }
    std::string Row(int row) const
    {
        // isHidden() tells whether the row itself was hidden; isVisible() would also be false for
        // every row while the frame has not been shown.
        if (Find<QWidget>(127 + row)->isHidden())
            return "-";
        return TextOf(1195 + row) + " [" + TextOf(127 + row) + "|" + TextOf(131 + row) + "]";
    }
    // Sends the key straight to the first row's OK mark, so the result doesn't depend on the
    // window having the focus.
    void Key(int key)
    {
        // After a look at the screen.
        Clock::Advance(1000);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(Find<QWidget>(127), &press);
    }
    // Ticks every item OK, scrolling to each.
    void AnswerAll()
    {
        for (int i = 0; i < doc->m_safetyChecks.GetCount(); ++i) {
            // A second tick on an answered item would take its mark away again, so those are
            // passed over.
            if (!Item(i).IsOpen())
                continue;
            View().ScrollTo(i);
            // The row is worked out after scrolling, and from the position really reached: item 5
            // at position 5 is row 0, at position 2 it would be row 3.
            View().TickOk(i - View().GetPosition());
        }
    }
};

TEST_F(SafetyViewTest, FirstShowingListsTheChosenRoutesChecks)
{
    OpenSafety();
    EXPECT_EQ(TextOf(1007), "Safety Check TR-1");
    EXPECT_EQ(TextOf(1008), "  OK NM");
    EXPECT_EQ(Row(0), "Tyres [|]");
    EXPECT_EQ(Row(2), "Brakes & handbrake [|]");
    EXPECT_EQ(Row(3), "Lights [|]");
    EXPECT_FALSE(Find<QScrollBar>(1194)->isHidden());
    // Route 501 has six checks, and the last one can be scrolled up to the first row, so the
    // highest position is 5 and not 6 - 4 = 2.
    EXPECT_EQ(Find<QScrollBar>(1194)->maximum(), 5);
    EXPECT_FALSE(Enabled(kOk));
    EXPECT_FALSE(ActionEnabled(screen::kSafety, 0));
    EXPECT_TRUE(Enabled(kCancel));
    EXPECT_TRUE(Enabled(kRemarks));
}

TEST_F(SafetyViewTest, TitleShowsTheTruckOfTheChosenRouteNotTheFirst)
{
    // Index 1 is route 502, set before opening so that the route selection picks it. Its single
    // check is already answered OK in the file, which leaves the other rows and the scroll bar
    // hidden.
    doc->m_nCurrentRoute = 1;
    OpenSafety();
    EXPECT_EQ(TextOf(1007), "Safety Check TR-2");
    EXPECT_EQ(Row(0), "Brakes [V|]");
    EXPECT_EQ(Row(1), "-");
    EXPECT_TRUE(Find<QScrollBar>(1194)->isHidden());
}

// Both rows read "Tyres": each tick must land on its own item.
TEST_F(SafetyViewTest, TickBelongsToTheTappedRowEvenWithTheSameDescription)
{
    OpenSafety();
    View().TickOk(1);
    EXPECT_EQ(Marks(0), "NN");
    EXPECT_EQ(Marks(1), "YN");
    EXPECT_EQ(Row(1), "Tyres [V|]");
    View().TickNeedsMaintenance(0);
    EXPECT_EQ(Marks(0), "NY");
    EXPECT_EQ(Marks(1), "YN");
}

TEST_F(SafetyViewTest, MarksExcludeEachOtherAndUntickingLeavesTheItemOpen)
{
    OpenSafety();
    // One tap on the third row: which mark is tapped, then the letters and the row text expected.
    // The steps build on each other: maintenance after OK replaces it, and maintenance once more
    // leaves nothing marked.
    struct Step {
        bool ok;
        const char* marks;
        const char* row;
    };
    const Step steps[] = {
        {true, "YN", "Brakes & handbrake [V|]"},
        {false, "NY", "Brakes & handbrake [|V]"},
        {false, "NN", "Brakes & handbrake [|]"},
        {true, "YN", "Brakes & handbrake [V|]"},
        {true, "NN", "Brakes & handbrake [|]"},
    };
    for (const Step& step : steps) {
        if (step.ok)
            View().TickOk(2);
        else
            View().TickNeedsMaintenance(2);
        EXPECT_EQ(Marks(2), step.marks);
        EXPECT_EQ(Row(2), step.row);
    }
}

TEST_F(SafetyViewTest, AnsweringEveryVisibleRowMovesTheListOn)
{
    OpenSafety();
    for (int row = 0; row < 4; ++row)
        View().TickOk(row);
    // Items 0 to 3 are answered, so the list moves on by one and row 3 now shows item 4. Answering
    // that one brings item 5 into row 3 at position 2.
    EXPECT_EQ(View().GetPosition(), 1);
    EXPECT_EQ(Row(3), "Mirrors [|]");
    View().TickNeedsMaintenance(3);
    // The last item is in view: the list stops there.
    EXPECT_EQ(View().GetPosition(), 2);
    View().TickOk(3);
    EXPECT_EQ(View().GetPosition(), 2);
    EXPECT_EQ(Row(3), "Horn [V|]");
}

TEST_F(SafetyViewTest, OkOnlyAfterAChangeWithEveryItemAnswered)
{
    OpenSafety();
    AnswerAll();
    EXPECT_TRUE(Enabled(kOk));
    EXPECT_TRUE(ActionEnabled(screen::kSafety, 0));
    EXPECT_TRUE(CommandEnabled(cmd::kSafetySave));
    // With unsaved answers Back is not offered; the screen is left through OK or Cancel.
    EXPECT_FALSE(CommandEnabled(cmd::kBack));
    // AnswerAll() leaves the list scrolled down, so without this row 0 would be a later item. The
    // tick that follows removes item 0's OK, and a single open item is enough to disable OK.
    View().ScrollTo(0);
    View().TickOk(0);
    EXPECT_FALSE(Enabled(kOk));
    EXPECT_FALSE(CommandEnabled(cmd::kSafetySave));
    EXPECT_TRUE(CommandEnabled(cmd::kSafetyCancel));
    EXPECT_TRUE(CommandEnabled(cmd::kSafetyRemarks));
}

TEST_F(SafetyViewTest, KeysScrollTheRows)
{
    OpenSafety();
    struct Case {
        int key;
        int position;
    };
    // Each key starts from the position the one before it left. A page is three rows, one less
    // than is visible: 1 to 4, then 4 to 5 because 7 is past the end, and later 5 back to 2.
    const Case cases[] = {
        {Qt::Key_Down, 1}, {Qt::Key_PageDown, 4}, {Qt::Key_PageDown, 5}, {Qt::Key_Up, 4},
        {Qt::Key_Home, 0}, {Qt::Key_End, 5},      {Qt::Key_PageUp, 2},
    };
    for (const Case& c : cases) {
        Key(c.key);
        EXPECT_EQ(View().GetPosition(), c.position) << c.key;
    }
    Key(Qt::Key_End);
    EXPECT_EQ(Row(0), "Horn [|]");
    EXPECT_EQ(Row(1), "-");
}

// The screen's keys scroll wherever the focus is, however quick, and hand
// the focus to the first row's mark; Enter means nothing here, Escape is
// Back to the route selection, dropped within the key interval.
TEST_F(SafetyViewTest, KeysOfTheSafetyCheck)
{
    // Unlike the test above, each case opens the screen again and so starts at position 0; that is
    // why Enter after the End case expects 0 and not 5.
    struct Case {
        KeyRow row;
        int position;  // of the rows afterwards (-1: the screen is gone)
    };
    const Case cases[] = {
        {{"Down on Cancel", Qt::Key_Down, 1157, 1000, "CSafetyView"}, 1},
        {{"a quick Page Down on Remarks", Qt::Key_PageDown, 1158, 100, "CSafetyView"}, 3},
        {{"End on a mark", Qt::Key_End, 131, 1000, "CSafetyView"}, 5},
        {{"Enter", Qt::Key_Return, 127, 1000, "CSafetyView"}, 0},
        {{"a quick Escape", Qt::Key_Escape, 127, 100, "CSafetyView"}, 0},
        {{"Escape", Qt::Key_Escape, 127, 1000, "CRouteSelectView"}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row.what);
        OpenSafety();
        // A widget can only report the focus in a window that is shown.
        frame->show();
        PassTime(1000);
        frame->CheckKeyInterval();
        PressRow(*frame, c.row);
        FlushDeletes();
        EXPECT_EQ(Shown(), c.row.shownAfter);
        // After the Escape that leaves the screen the active view is another class, so View() must
        // not be called.
        if (c.position >= 0) {
            EXPECT_EQ(View().GetPosition(), c.position);
            if (c.row.key != Qt::Key_Return && c.row.key != Qt::Key_Escape) {
                EXPECT_TRUE(Find<QWidget>(127)->hasFocus());
            }
        }
    }
}

// A double tap on OK saves the check once and leaves the route selection
// shown: the second tap, on its Start Route now under the finger, does
// nothing.
TEST_F(SafetyViewTest, ADoubleTapOnOkSavesOnceAndShowsTheRouteSelection)
{
    OpenSafety();
    AnswerAll();
    EXPECT_NE(DoubleTap(*frame, *Find<QWidget>(kOk), 100), nullptr);
    FlushDeletes();
    EXPECT_EQ(Shown(), "CRouteSelectView");
    EXPECT_TRUE(doc->m_bSafetyDone);
    EXPECT_TRUE(HostExists("KELXmlV2/Export/Safety_501.xml"));
}

TEST_F(SafetyViewTest, OkWritesTheFileAndItsExportCopyAndEveryCorrectionReplacesTheCopy)
{
    OpenSafety();
    AnswerAll();
    // Cleared first, so that the expectation below can only be met by the save itself setting it.
    doc->m_bSafetyDone = false;
    Click(kOk);
    FlushDeletes();
    EXPECT_EQ(Shown(), "CRouteSelectView");
    EXPECT_TRUE(doc->m_bSafetyDone);
    const std::string first = FileBytes("KELXmlV2/Safety_501.xml");
    // The text is compared as raw bytes, so the spacing and the order of the attributes count. T2
    // is item 1, the second of the two "Tyres".
    EXPECT_NE(first.find("<SafCk  Code=\"T2\" Des=\"Tyres\" Ok=\"Y\" NM=\"N\" />"), std::string::npos);
    EXPECT_EQ(FileBytes("KELXmlV2/Export/Safety_501.xml"), first);

    frame->SwitchView(cmd::kPreparation);
    FlushDeletes();
    // The other items keep their answers from the first save, so this one change is enough to
    // enable OK. The list is back at position 0, which makes row 1 item T2 again.
    View().TickNeedsMaintenance(1);
    Click(kOk);
    FlushDeletes();
    const std::string second = FileBytes("KELXmlV2/Safety_501.xml");
    EXPECT_NE(second.find("Code=\"T2\" Des=\"Tyres\" Ok=\"N\" NM=\"Y\""), std::string::npos);
    EXPECT_EQ(FileBytes("KELXmlV2/Export/Safety_501.xml"), second);
}

// A full disk at the safety check's OK: the driver is told why, the files
// stay as they were and the check does not count as done.
TEST_F(SafetyViewTest, AFullDiskTellsTheDriverAndTheCheckIsNotDone)
{
    const std::string held = FileBytes("KELXmlV2/Safety_501.xml");
    OpenSafety();
    AnswerAll();
    doc->m_bSafetyDone = false;
    DialogScript dialogs(&doc->m_language);
    dialogs.Expect("msgStepNotSaved", DialogAnswer::Ok);
    FaultInjection::FillDisk();
    Click(kOk);
    // Undone before the assertions: a failing ASSERT ends the test at once, and the full disk
    // would then stay in force for the tests after it.
    FaultInjection::Reset();
    FlushDeletes();
    EXPECT_TRUE(dialogs.Failures().empty());
    ASSERT_EQ(dialogs.ShownDialogs().size(), 1u);
    EXPECT_NE(dialogs.ShownDialogs()[0].text.find("The storage is full."), std::string::npos);
    EXPECT_FALSE(doc->m_bSafetyDone);
    EXPECT_EQ(FileBytes("KELXmlV2/Safety_501.xml"), held);
    EXPECT_FALSE(HostExists("KELXmlV2/Export/Safety_501.xml"));
}

TEST_F(SafetyViewTest, CancelKeepsTheTicksInMemoryWithoutWritingThem)
{
    OpenSafety();
    View().TickOk(0);
    Click(kCancel);
    FlushDeletes();
    EXPECT_EQ(Shown(), "CRouteSelectView");
    // The tick survives in the document although the file still equals the fixture byte for byte.
    EXPECT_EQ(Marks(0), "YN");
    EXPECT_EQ(FileBytes("KELXmlV2/Safety_501.xml"), Fixture("Safety_501.xml"));
    EXPECT_FALSE(HostExists("KELXmlV2/Export/Safety_501.xml"));
}

TEST_F(SafetyViewTest, RemarksOkStoresThemInTheRouteAndItsFile)
{
    doc->m_nCurrentRoute = 1;
    OpenSafety();
    DialogScript dialogs(&doc->m_language);
    std::string shown;
    dialogs.Expect("Safety Check Remarks", DialogAnswer::Ok, [&shown](QDialog& dialog) {
        // The screen's heading has the number 1007 as well, so the edit is searched for under the
        // dialog.
        auto* edit = dialog.findChild<QPlainTextEdit*>(QStringLiteral("c1007"));
        shown = edit->toPlainText().toStdString();
        edit->setPlainText(QStringLiteral("Mirror & lamp loose"));
    });
    Click(kRemarks);
    EXPECT_TRUE(dialogs.Failures().empty());
    EXPECT_EQ(shown, "Dent in door");
    EXPECT_EQ(Shown(), "CSafetyView");
    // The remarks are held twice in memory, in the current route and in the route list, and once
    // in the file, where the ampersand is escaped. All three have to agree.
    EXPECT_EQ(doc->m_currentRoute.GetRouteSafetyRemarks(), "Mirror & lamp loose");
    EXPECT_EQ(doc->m_routes.GetAt(1)->GetSafetyRemarks(), "Mirror & lamp loose");
    EXPECT_NE(FileBytes("KELXmlV2/Route_502.xml").find("SafetyRemarks=\"Mirror &amp; lamp loose\""),
              std::string::npos);
}

// The remarks dialog's keys: Enter makes a new line in the remarks and
// leaves the dialog open; Escape closes it without them.
TEST_F(SafetyViewTest, RemarksKeys)
{
    // The order matters little, as each case reads the stored remarks before it types and a null
    // expectation is compared with those.
    const struct {
        const char* what;
        Qt::Key key;
        bool openAfterKey;
        const char* remarks;  // of the route afterwards (nullptr: as they were)
    } cases[] = {
        {"Escape", Qt::Key_Escape, false, nullptr},
        {"Enter", Qt::Key_Return, true, "Lamp\nloose"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        doc->m_nCurrentRoute = 1;
        OpenSafety();
        const std::string before = doc->m_currentRoute.GetRouteSafetyRemarks();
        DialogScript dialogs(&doc->m_language);
        bool openAfterKey = false;
        dialogs.Expect("Safety Check Remarks", DialogAnswer::Ok, [&](QDialog& dialog) {
            auto* edit = dialog.findChild<QPlainTextEdit*>(QStringLiteral("c1007"));
            // The dialog opens with the stored remarks, so the typed text would otherwise be mixed
            // with them.
            edit->clear();
            edit->setFocus();
            Clock::Advance(1000);  // a look at the dialog first
            QTest::keyClicks(edit, QStringLiteral("Lamp"));
            QTest::keyClick(edit, c.key);
            // Noted inside the callback, while the dialog can still be asked. The second word is
            // typed only if the key left it open, which gives "Lamp", a line break and "loose".
            openAfterKey = dialog.isVisible();
            if (openAfterKey)
                QTest::keyClicks(edit, QStringLiteral("loose"));
        });
        Click(kRemarks);
        EXPECT_TRUE(dialogs.Failures().empty());
        EXPECT_EQ(openAfterKey, c.openAfterKey);
        EXPECT_EQ(doc->m_currentRoute.GetRouteSafetyRemarks(), c.remarks ? c.remarks : before);
        EXPECT_EQ(Shown(), "CSafetyView");
    }
}

TEST_F(SafetyViewTest, RemarksCancelChangesNothing)
{
    doc->m_nCurrentRoute = 1;
    OpenSafety();
    DialogScript dialogs(&doc->m_language);
    dialogs.Expect("Safety Check Remarks", DialogAnswer::Cancel, [](QDialog& dialog) {
        dialog.findChild<QPlainTextEdit*>(QStringLiteral("c1007"))->setPlainText(QStringLiteral("typed"));
    });
    Click(kRemarks);
    EXPECT_TRUE(dialogs.Failures().empty());
    EXPECT_EQ(doc->m_routes.GetAt(1)->GetSafetyRemarks(), "Dent in door");
    // Comparing all bytes with the fixture also rules out a rewrite of the file around unchanged
    // remarks.
    EXPECT_EQ(FileBytes("KELXmlV2/Route_502.xml"), Fixture("Route_502.xml"));
}

TEST_F(SafetyViewTest, RemarksThatCannotBeSavedAreToldAndTheStoredOnesStay)
{
    doc->m_nCurrentRoute = 1;
    OpenSafety();
    DialogScript dialogs(&doc->m_language);
    dialogs.Expect("Safety Check Remarks", DialogAnswer::Ok, [](QDialog& dialog) {
        dialog.findChild<QPlainTextEdit*>(QStringLiteral("c1007"))->setPlainText(QStringLiteral("Mirror loose"));
        // The disk fills only once the dialog is open and the text entered, so it is the save
        // after the dialog's OK that fails.
        FaultInjection::FillDisk();
    });
    dialogs.Expect("msgStepNotSaved", DialogAnswer::Ok);
    Click(kRemarks);
    FaultInjection::Reset();
    EXPECT_TRUE(dialogs.Failures().empty());
    // An empty list here proves that the failure message really came up after the remarks dialog.
    EXPECT_TRUE(dialogs.Unused().empty());
    EXPECT_EQ(Shown(), "CSafetyView");
    EXPECT_EQ(doc->m_currentRoute.GetRouteSafetyRemarks(), "Dent in door");
    EXPECT_EQ(doc->m_routes.GetAt(1)->GetSafetyRemarks(), "Dent in door");
    EXPECT_EQ(FileBytes("KELXmlV2/Route_502.xml"), Fixture("Route_502.xml"));
}

TEST_F(SafetyViewTest, RemarksStopAtFiveHundredCharacters)
{
    doc->m_nCurrentRoute = 1;
    OpenSafety();
    DialogScript dialogs(&doc->m_language);
    dialogs.Expect("Safety Check Remarks", DialogAnswer::Ok, [](QDialog& dialog) {
        dialog.findChild<QPlainTextEdit*>(QStringLiteral("c1007"))->setPlainText(QString(600, QChar(u'\u00e9')));
    });
    Click(kRemarks);
    // Counted in characters, not bytes: the letter takes two bytes in UTF-8, so 500 of them are
    // 1000 bytes in the stored string, and a limit of 500 bytes would leave just 250.
    EXPECT_EQ(QString::fromStdString(doc->m_currentRoute.GetRouteSafetyRemarks()).size(), 500);
}

}  // namespace
