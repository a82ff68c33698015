/*
 * Runs the modal message dialogs without a user and checks their layout, texts, results and side
 * effects. A dialog first receives its texts, then a DialogScript is told which text to expect and
 * how to answer, and only then does DoModal run. A check passed to the script runs while the
 * dialog is still up, whereas results and geometry are mostly read after it has closed. The script
 * must therefore exist before DoModal and outlive it. Controls are found by numeric id through
 * their object names.
 */
#include "app/AppFixture.h"
#include "app/FailureCollector.h"
#include "app/controls/FontStatic.h"
#include "app/controls/InputPanel.h"
#include "app/controls/WaitCursor.h"
#include "app/dialogs/DialogGeometry.h"
#include "app/dialogs/DialogScript.h"
#include "app/dialogs/DlgYesNoCancel.h"
#include "app/dialogs/MessageDlg.h"
#include "app/dialogs/MessagePopupDlg.h"
#include "app/dialogs/TextEntryDlg.h"
#include "app/dialogs/TimedMessageDlg.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>
#include <string>

namespace {

template <class T = QWidget>
T* Control(QWidget& dialog, int id)
{
    // The search covers nested children and gives null when the control is missing or of a type
    // other than T.
    return dialog.findChild<T*>(QStringLiteral("c%1").arg(id));
}

std::string TextOf(QWidget& dialog, int id)
{
    if (auto* label = Control<QLabel>(dialog, id))
        return label->text().toStdString();
    if (auto* button = Control<QPushButton>(dialog, id))
        return button->text().toStdString();
    // A missing control yields a text that no expectation uses, so the test fails with a readable
    // value instead of crashing.
    return "?";
}

class MessageDialogs : public AppFixture {};

TEST_F(MessageDialogs, MessageDlgLayoutsByType)
{
    struct Case {
        int type;
        QRect message, ok, cancel, dialog;
    };
    // An empty last rectangle marks the types that keep the template. For them only the dialog's
    // size is compared, not its position.
    const Case cases[] = {
        {0, {1, 25, 200, 80}, {25, 70, 70, 25}, {105, 70, 70, 25}, {20, 70, 200, 100}},
        {1, {0, 25, 200, 100}, {25, 115, 70, 25}, {105, 115, 70, 25}, {20, 60, 200, 145}},
        {2, {0, 25, 200, 70}, {25, 60, 70, 25}, {105, 60, 70, 25}, {20, 90, 200, 90}},
        {3, {0, 25, 200, 100}, {25, 98, 70, 25}, {105, 98, 70, 25}, {30, 60, 200, 130}},
        // Types 4 and above keep the template.
        {4, DialogUnitsToPixels(6, 18, 112, 28), DialogUnitsToPixels(14, 52, 44, 14),
         DialogUnitsToPixels(61, 52, 44, 14), {}},
        {5, DialogUnitsToPixels(6, 18, 112, 28), DialogUnitsToPixels(14, 52, 44, 14),
         DialogUnitsToPixels(61, 52, 44, 14), {}},
    };
    for (const Case& c : cases) {
        CMessageDlg dialog(nullptr, c.type);
        dialog.SetTexts("Leave?", "Stop", "Yes", "No");
        DialogScript script;
        script.Expect("Leave?", DialogAnswer::Ok);
        EXPECT_EQ(dialog.DoModal(), IDOK);
        // The message keeps its place and width, inside the dialog, and ends
        // above the buttons.
        const QRect message = Control(dialog, 1421)->geometry();
        EXPECT_EQ(message.topLeft(), c.message.topLeft()) << "type " << c.type;
        // The width is cut at the dialog's right edge. For type 0 the message starts at x = 1 in a
        // dialog 200 wide, so 199 of its 200 pixels remain.
        EXPECT_EQ(message.width(), std::min(c.message.width(), dialog.width() - c.message.x())) << "type " << c.type;
        // The message height in the table is not compared, because it can reach past the buttons:
        // type 0 gives 25 + 80 = 105, while its buttons start at 70.
        EXPECT_LT(message.bottom(), c.ok.top()) << "type " << c.type;
        EXPECT_EQ(Control(dialog, IDOK)->geometry(), c.ok) << "type " << c.type;
        EXPECT_EQ(Control(dialog, IDCANCEL)->geometry(), c.cancel) << "type " << c.type;
        if (!c.dialog.isNull())
            EXPECT_EQ(dialog.geometry(), c.dialog) << "type " << c.type;
        else
            EXPECT_EQ(dialog.size(), DialogUnitsToPixels(0, 50, 118, 69).size()) << "type " << c.type;
    }
}

TEST_F(MessageDialogs, MessageDlgOfType4IsPaintedBlue)
{
    for (int type : {4, 5}) {
        CMessageDlg dialog(nullptr, type);
        dialog.SetTexts("Paid", "Cash", "OK", "Cancel");
        QColor painted;
        DialogScript script;
        // The colour is picked up while the dialog is open. Type 5 has the same layout as type 4,
        // so it shows that the blue belongs to type 4 alone.
        script.Expect("Paid", DialogAnswer::Ok,
                      [&painted](QDialog& d) { painted = d.grab().toImage().pixelColor(4, 100); });
        dialog.DoModal();
        if (type == 4)
            EXPECT_EQ(painted, QColor(0, 0, 255));
        else
            EXPECT_NE(painted, QColor(0, 0, 255));
    }
}

TEST_F(MessageDialogs, MessageDlgShowsItsTextsAndReportsTheButton)
{
    struct Case {
        DialogAnswer answer;
        int result;
    };
    for (const Case& c : {Case{DialogAnswer::Yes, IDOK}, Case{DialogAnswer::No, IDCANCEL}}) {
        InputPanel::Instance().Show();
        CMessageDlg dialog(nullptr, 0);
        // The constructor already hides the input panel, before any text is set or the dialog is
        // shown.
        EXPECT_FALSE(InputPanel::Instance().IsShown());
        dialog.SetTexts(language.Translate("msgConfirmDeparture"), "Departure", language.Translate("lblYes"),
                        language.Translate("lblNo"));
        // With the language given, the script accepts a text key and matches it against the
        // translation, while the check below sees the translated words.
        DialogScript script(&language);
        script.Expect("msgConfirmDeparture", c.answer, [](QDialog& d) {
            EXPECT_EQ(TextOf(d, 1292), "Departure");
            EXPECT_EQ(TextOf(d, 1421), "Do you want to leave the stop?");
            EXPECT_EQ(TextOf(d, IDOK), "Yes");
            EXPECT_EQ(TextOf(d, IDCANCEL), "No");
        });
        EXPECT_EQ(dialog.DoModal(), c.result);
    }
}

TEST_F(MessageDialogs, MessageDlgWithOnlyOneButton)
{
    CMessageDlg dialog(nullptr, 2);
    // The two flags stand for OK and Cancel, so only OK is shown.
    dialog.SetTextsAndButtons("Saved", "Info", "OK", "", true, false);
    {
        // The inner block ends this script before another one is created for the same dialog.
        DialogScript script;
        script.Expect("Saved", DialogAnswer::Ok);
        EXPECT_EQ(dialog.DoModal(), IDOK);
    }
    FailureCollector failures;
    DialogScript script;
    // Asking for the hidden button is meant to fail: the script records one failure, and the
    // dialog still ends, as IDCANCEL.
    script.Expect("Saved", DialogAnswer::Cancel);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(script.Failures().size(), 1u);  // the hidden Cancel cannot be pressed
}

TEST_F(MessageDialogs, MessageDlgLeavesTheWaitCursorAsItFoundIt)
{
    for (DialogAnswer answer : {DialogAnswer::Ok, DialogAnswer::Cancel}) {
        WaitCursor::Begin();
        // The level is taken after Begin, so at least one wait cursor is active for the dialog to
        // suspend.
        const int level = WaitCursor::Level();
        CMessageDlg dialog(nullptr, 0);
        dialog.UpdateTexts("Overwrite the route?", "Import", "Yes", "No", true);
        // UpdateTexts takes one level off before the dialog is shown, and closing it must put that
        // level back whichever button was pressed. Otherwise the caller's own End would no longer
        // match its Begin.
        EXPECT_EQ(WaitCursor::Level(), level - 1);
        DialogScript script;
        script.Expect("Overwrite", answer);
        dialog.DoModal();
        EXPECT_EQ(WaitCursor::Level(), level);
        WaitCursor::End();
    }
}

TEST_F(MessageDialogs, YesNoCancelReportsItsResultApartFromTheModalResult)
{
    struct Case {
        DialogAnswer answer;
        int modal;
        int result;
    };
    // Yes and No both end the dialog with IDOK, so a caller has to ask GetResult to tell 1 from 0.
    // Cancel differs in both values.
    const Case cases[] = {
        {DialogAnswer::Yes, IDOK, 1},
        {DialogAnswer::No, IDOK, 0},
        {DialogAnswer::Cancel, IDCANCEL, -1},
    };
    for (const Case& c : cases) {
        CDlgYesNoCancel dialog(nullptr);
        dialog.SetTexts("Save the changed order?", "Order", "Yes", "No", "Cancel");
        DialogScript script;
        script.Expect("Save the changed order?", c.answer, [](QDialog& d) {
            EXPECT_EQ(TextOf(d, 1), "Yes");
            EXPECT_EQ(TextOf(d, 7), "No");
            EXPECT_EQ(TextOf(d, 2), "Cancel");
            EXPECT_EQ(TextOf(d, 1292), "Order");
        });
        EXPECT_EQ(dialog.DoModal(), c.modal);
        EXPECT_EQ(dialog.GetResult(), c.result);
    }
}

TEST_F(MessageDialogs, YesNoCancelClosedOtherwiseCountsAsCancel)
{
    CDlgYesNoCancel dialog(nullptr);
    dialog.SetTexts("Save?", "Order", "Yes", "No", "Cancel");
    DialogScript script;
    // The check closes the dialog before the scripted Ok can be pressed, so no button ever sets a
    // result and it must read as -1.
    script.Expect("Save?", DialogAnswer::Ok, [](QDialog& d) { d.reject(); });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.GetResult(), -1);
}

TEST_F(MessageDialogs, TimedMessagePlacementFollowsTheMessage)
{
    const std::string thirty(30, 'x');
    std::string umlauts;
    for (int i = 0; i < 30; ++i)
        umlauts += "\xC3\xA4";  // 30 characters, 60 bytes
    struct Case {
        std::string message;
        QRect placement;
    };
    // Up to 30 characters take the small box, and 31 the wider and higher one. Length is counted
    // in characters, so 30 umlauts in 60 bytes still fit. A line break takes precedence: two lines
    // of 30 make 61 characters but keep the width of 184, with the box moved up from 76 to 65.
    const Case cases[] = {
        {thirty, {27, 76, 184, 70}},
        {umlauts, {27, 76, 184, 70}},
        {thirty + "y", {27, 76, 200, 100}},
        {"a\nb", {27, 65, 184, 100}},
        {thirty + "\n" + thirty, {27, 65, 184, 100}},
    };
    for (const Case& c : cases) {
        CTimedMessageDlg dialog(nullptr);
        dialog.SetTexts("Info", c.message);
        DialogScript script;
        script.Expect("Info", DialogAnswer::TimeOut);
        EXPECT_EQ(dialog.DoModal(), 1);
        EXPECT_EQ(dialog.geometry(), c.placement) << c.message;
        EXPECT_EQ(TextOf(dialog, 1138), c.message);
    }
}

TEST_F(MessageDialogs, TimedMessageClosesItselfAfterItsDisplayTime)
{
    struct Case {
        int set;
        int shown;
    };
    // A timeout of 0 stands for the default of 2000 ms, and other values are used as given.
    for (const Case& c : {Case{0, 2000}, Case{5000, 5000}, Case{3500, 3500}}) {
        // The tick count starts at 0 in every pass, so the value read at the end is the display
        // time of this dialog alone.
        Clock::SetFixed(QDateTime(QDate(2024, 5, 1), QTime(9, 0)), 0);
        InputPanel::Instance().Show();
        CTimedMessageDlg dialog(nullptr);
        dialog.SetTimeout(c.set);
        dialog.SetTexts("Export", "Data sent");
        EXPECT_FALSE(InputPanel::Instance().IsShown());
        DialogScript script;
        script.Expect("Data sent", DialogAnswer::TimeOut, [](QDialog& d) {
            // Another timer's message does not close it.
            static_cast<CTimedMessageDlg&>(d).OnTimer(2);
            EXPECT_TRUE(d.isVisible());
        });
        EXPECT_EQ(dialog.DoModal(), 1);
        ASSERT_EQ(script.ShownDialogs().size(), 1u);
        EXPECT_TRUE(script.ShownDialogs()[0].timedOut);
        EXPECT_EQ(script.ShownDialogs()[0].timeoutMs, c.shown);
        // The scripted timeout moves the fixed clock forward by the display time, so the test does
        // not really wait for seconds.
        EXPECT_EQ(Clock::TickMs(), c.shown);
    }
}

TEST_F(MessageDialogs, TextEntryShowsTheTextReadOnlyAndGivesItBack)
{
    CTextEntryDlg dialog(nullptr, language);
    dialog.SetTexts("Instructions", "Ring twice.\nDeliver at the back door.");
    DialogScript script;
    script.Expect("Instructions", DialogAnswer::Ok, [](QDialog& d) {
        auto* text = Control<QPlainTextEdit>(d, 1114);
        // A failed ASSERT leaves only this lambda, not the test, but it does keep the lines below
        // from using a null pointer.
        ASSERT_NE(text, nullptr);
        EXPECT_TRUE(text->isReadOnly());
        EXPECT_EQ(text->toPlainText(), QStringLiteral("Ring twice.\nDeliver at the back door."));
        EXPECT_EQ(TextOf(d, 1031), "Instructions");
        // The caption comes from the language passed to the constructor, as SetTexts supplies only
        // the title and the text.
        EXPECT_EQ(TextOf(d, IDOK), "Okay");
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // The text can still be read after the dialog has closed, with its line break intact.
    EXPECT_EQ(dialog.GetText(), "Ring twice.\nDeliver at the back door.");
}

TEST_F(MessageDialogs, PopupWithoutANoteTakesTheSmallLayout)
{
    CMessagePopupDlg popup(nullptr, language);
    // The empty third text is what selects the small layout.
    popup.SetTexts("Navigation", "Destination reached", "");
    {
        DialogScript script;
        script.Expect("Destination reached", DialogAnswer::Ok,
                      [](QDialog& d) { EXPECT_EQ(TextOf(d, 1022), "Okay"); });
        EXPECT_EQ(popup.DoModal(), 1);
    }
    EXPECT_EQ(popup.geometry(), QRect(35, 120, 164, 60));

    // Shown again with a note: the template size, the note in bold red.
    popup.SetTexts("Navigation", "Stopped", "No position");
    DialogScript script;
    script.Expect("Stopped", DialogAnswer::Ok, [](QDialog& d) {
        auto* note = Control<CFontStatic>(d, 1201);
        ASSERT_NE(note, nullptr);
        EXPECT_EQ(note->text(), QStringLiteral("No position"));
        EXPECT_EQ(note->ColorRequest().text, QColor(255, 0, 0));
        EXPECT_EQ(note->font().weight(), QFont::Bold);
        EXPECT_LE(QFontMetrics(note->font()).height(), 15);
    });
    // The same popup is used twice, so the small size of 164 by 60 from the first run must not
    // stick once there is a note.
    EXPECT_EQ(popup.DoModal(), 1);
    EXPECT_EQ(popup.size(), DialogUnitsToPixels(0, 50, 103, 66).size());
}

TEST_F(MessageDialogs, PopupClosedByItsScreenEndsAsOk)
{
    CMessagePopupDlg popup(nullptr, language);
    popup.SetTexts("Navigation", "Calculating route", "");
    // This early call must not be remembered either, or the DoModal below would end before the
    // script saw the dialog.
    popup.Close();  // not shown: nothing
    DialogScript script;
    script.Expect("Calculating", DialogAnswer::Ok, [](QDialog& d) {
        // The popup closes itself before the script presses Ok. DoModal still returns 1, as for a
        // pressed button, and the script does not count the vanished dialog as a failure.
        static_cast<CMessagePopupDlg&>(d).Close();
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(popup.DoModal(), 1);
    EXPECT_TRUE(script.Failures().empty());
}

}  // namespace
