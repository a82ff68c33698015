/*
 * Pins how DialogSeam answers dialogs in tests. A DialogScript holds expectations; for each dialog
 * the seam takes the first unused one that matches, runs its action on the open dialog and presses
 * the button for its answer, so the dialog's own code sets the result. A dialog that cannot be
 * answered is reported and returns IDCANCEL instead of waiting. The script must live while the
 * dialogs run, and at its end it reports expectations never met. Tests that provoke failures catch
 * them with a FailureCollector, which must outlive the script if such an end report is due.
 */
#include "app/AppFixture.h"
#include "app/FailureCollector.h"
#include "app/dialogs/DialogScript.h"
#include "app/dialogs/DialogSeam.h"
#include "app/frame/ScreenLayout.h"
#include "foundation/LanguageMgr.h"
#include "platform/Clock.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QLineEdit>
#include <QLabel>
#include <QPushButton>
#include <QCoreApplication>
#include <QTimer>

#include <cerrno>
#include <cstdio>
#include <thread>
#include <vector>

namespace {

// A dialog with the usual buttons: 1 OK, 2 Cancel, optionally 7 No.
class ButtonDialog : public QDialog {
public:
    explicit ButtonDialog(bool withNo = false)
    {
        AddButton(IDOK, [this] { done(IDOK); });
        AddButton(IDCANCEL, [this] { done(IDCANCEL); });
        if (withNo)
            AddButton(IDNO, [this] { done(IDNO); });
        edit = new QLineEdit(this);
        edit->setObjectName(QStringLiteral("c1000"));
    }
    QPushButton* AddButton(int id, std::function<void()> slot)
    {
        auto* button = new QPushButton(this);
        // The seam finds a button by this name, which is "c" and the id: OK with id 1 becomes c1.
        button->setObjectName(QStringLiteral("c%1").arg(id));
        connect(button, &QPushButton::clicked, this, slot);
        return button;
    }
    QLineEdit* edit;
};

// Without a key the dialog can be matched only by its text or its caption.
DialogInfo Info(const std::string& text, const std::string& caption = "Title",
                const std::string& key = {})
{
    DialogInfo info;
    info.kind = DialogKind::Message;
    info.text = text;
    info.caption = caption;
    info.key = key;
    return info;
}

TEST(DialogSeam, ScriptedAnswersPressTheMatchingButton)
{
    struct Case {
        DialogAnswer answer;
        bool withNo;
        int result;
    };
    // ButtonDialog has no Yes button, so Yes presses OK. No presses the button with id 7 where
    // there is one and falls back to Cancel where there is none.
    const Case cases[] = {
        {DialogAnswer::Ok, false, IDOK},      {DialogAnswer::Cancel, false, IDCANCEL},
        {DialogAnswer::Yes, false, IDOK},     {DialogAnswer::No, false, IDCANCEL},
        {DialogAnswer::No, true, IDNO},
    };
    for (const Case& c : cases) {
        ButtonDialog dialog(c.withNo);
        DialogScript script;
        script.Expect("Leave the stop?", c.answer);
        EXPECT_EQ(DialogSeam::Run(dialog, Info("Leave the stop?")), c.result);
        EXPECT_TRUE(script.Failures().empty());
        EXPECT_FALSE(dialog.isVisible());
    }
}

class DialogSeamLanguage : public AppFixture {};

TEST_F(DialogSeamLanguage, MatchesByKeyTextCaptionOrTranslatedKey)
{
    ButtonDialog dialog;
    DialogScript script(&language);
    // One expectation for each way to match: the dialog's key, a part of its text, its caption,
    // and a key whose translation is the text shown. The last one needs the language given to the
    // script.
    script.Expect("msgA", DialogAnswer::Ok)
        .Expect("part of", DialogAnswer::Ok)
        .Expect("Caption", DialogAnswer::Ok)
        .Expect("msgConfirmDeparture", DialogAnswer::Yes);
    EXPECT_EQ(DialogSeam::Run(dialog, Info("x", "y", "msgA")), IDOK);
    EXPECT_EQ(DialogSeam::Run(dialog, Info("a part of the text")), IDOK);
    EXPECT_EQ(DialogSeam::Run(dialog, Info("text", "Caption")), IDOK);
    EXPECT_EQ(DialogSeam::Run(dialog, Info("Do you want to leave the stop?")), IDOK);
    EXPECT_TRUE(script.Failures().empty());
    EXPECT_TRUE(script.Unused().empty());
}

// Caption and text together: a dialog that shares only the caption (an
// error box under the title of an expected pop-up) or only the text is
// unexpected.
TEST_F(DialogSeamLanguage, ACaptionAndTextExpectationTakesOnlyADialogShowingBoth)
{
    // Each row differs from the expected dialog in one respect, so a match on the caption or the
    // text alone would show up as a wrong answer.
    const struct Case {
        const char* name;
        DialogInfo shown;
        bool answered;
    } cases[] = {
        {"caption and text", Info("Do you want to leave the stop? Yes?", "Stop 12"), true},
        {"caption and key", Info("whatever it says", "Stop 12", "msgConfirmDeparture"), true},
        {"the caption alone", Info("The storage is full.", "Stop 12"), false},
        {"the caption alone, with a key", Info("The storage is full.", "Stop 12", "msgStepNotSaved"), false},
        {"the text alone", Info("Do you want to leave the stop?", "Warning"), false},
        {"the key alone", Info("x", "Warning", "msgConfirmDeparture"), false},
        {"the caption without a text", Info("", "Stop 12"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Stands outside the script's block, so it also catches what the script reports when it
        // ends.
        FailureCollector failures;
        ButtonDialog dialog;
        {
            DialogScript script(&language);
            script.Expect("Stop 12", "msgConfirmDeparture", DialogAnswer::Ok);
            EXPECT_EQ(DialogSeam::Run(dialog, c.shown), c.answered ? IDOK : IDCANCEL);
            ASSERT_EQ(script.ShownDialogs().size(), 1u);
            EXPECT_EQ(script.ShownDialogs()[0].expected, c.answered);
        }
        // An unexpected dialog names its caption and text, and the
        // expectation it did not meet names both of its parts.
        if (c.answered) {
            EXPECT_EQ(failures.messages, std::vector<std::string>{});
        } else {
            // The first message comes when the unexpected dialog is shown, the second when the
            // script ends with its expectation still open.
            ASSERT_EQ(failures.messages.size(), 2u);
            // rfind with position 0 tests for a prefix. The closing quote is left out, so more may
            // follow the text.
            EXPECT_EQ(failures.messages[0].rfind("unexpected dialog: \"" + c.shown.caption + "\" \"" + c.shown.text, 0),
                      0u)
                << failures.messages[0];
            EXPECT_EQ(failures.messages[1], "expected dialog was never shown: \"Stop 12\" \"msgConfirmDeparture\"");
        }
    }
}

// An empty text part: the caption shown alone, and only that.
TEST(DialogSeam, ACaptionWithAnEmptyTextTakesOnlyADialogWithoutText)
{
    const struct Case {
        DialogInfo shown;
        bool answered;
    } cases[] = {
        {Info("", "Stop 12"), true},
        {Info("Departed at 12:00", "Stop 12"), false},
        {Info("", "Stop 12", "msgDeparted"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown.text + "/" + c.shown.key);
        // Declared before the script and so destroyed after it; the refused cases leave an open
        // expectation that the script reports at its end.
        FailureCollector failures;
        ButtonDialog dialog;
        DialogScript script;
        script.Expect("Stop 12", "", DialogAnswer::Ok);
        EXPECT_EQ(DialogSeam::Run(dialog, c.shown), c.answered ? IDOK : IDCANCEL);
        // A refused dialog must not use up the expectation, which stays there for the right
        // dialog.
        EXPECT_EQ(script.Unused().empty(), c.answered);
    }
}

TEST(DialogSeam, UnexpectedDialogFailsWithItsTextAndDoesNotBlock)
{
    FailureCollector failures;
    ButtonDialog dialog;
    {
        DialogScript script;
        script.Expect("msgOther", DialogAnswer::Yes);
        // The script has an open expectation, but it names another dialog. It must not be taken
        // just because it is next in the list.
        EXPECT_EQ(DialogSeam::Run(dialog, Info("The route is not finished", "Warning")), IDCANCEL);
        ASSERT_EQ(script.Failures().size(), 1u);
        EXPECT_NE(script.Failures()[0].find("The route is not finished"), std::string::npos);
        EXPECT_NE(script.Failures()[0].find("Warning"), std::string::npos);
        ASSERT_EQ(script.ShownDialogs().size(), 1u);
        EXPECT_FALSE(script.ShownDialogs()[0].expected);
    }
    // The unexpected dialog, then the expectation never met.
    ASSERT_EQ(failures.messages.size(), 2u);
    EXPECT_NE(failures.messages[1].find("msgOther"), std::string::npos);
}

TEST(DialogSeam, WithoutAScriptADialogFailsInsteadOfWaiting)
{
    FailureCollector failures;
    ButtonDialog dialog;
    EXPECT_EQ(DialogSeam::Run(dialog, Info("Lost dialog")), IDCANCEL);
    ASSERT_EQ(failures.messages.size(), 1u);
    EXPECT_NE(failures.messages[0].find("Lost dialog"), std::string::npos);
}

TEST(DialogSeam, EachExpectationAnswersOneDialogInListOrder)
{
    ButtonDialog dialog;
    DialogScript script;
    script.Expect("Again?", DialogAnswer::Yes).Expect("Again?", DialogAnswer::No);
    EXPECT_EQ(DialogSeam::Run(dialog, Info("Again?")), IDOK);
    EXPECT_EQ(DialogSeam::Run(dialog, Info("Again?")), IDCANCEL);
    FailureCollector failures;
    // IDCANCEL was also the result of the scripted No before, so only the collected failure shows
    // that this third dialog found no expectation left.
    EXPECT_EQ(DialogSeam::Run(dialog, Info("Again?")), IDCANCEL);
    EXPECT_EQ(failures.messages.size(), 1u);
}

TEST(DialogSeam, ActionTypesIntoTheOpenDialogBeforeTheAnswer)
{
    ButtonDialog dialog;
    DialogScript script;
    // The action runs after the dialog is shown and before OK is pressed, as a user would type
    // first and confirm afterwards.
    script.Expect("Name", DialogAnswer::Ok, [](QDialog& d) {
        EXPECT_TRUE(d.isVisible());
        d.findChild<QLineEdit*>(QStringLiteral("c1000"))->setText(QStringLiteral("Smith"));
    });
    EXPECT_EQ(DialogSeam::Run(dialog, Info("Name")), IDOK);
    EXPECT_EQ(dialog.edit->text(), QStringLiteral("Smith"));
}

TEST(DialogSeam, AHiddenButtonCannotBePressed)
{
    FailureCollector failures;
    ButtonDialog dialog;
    // The expectation matches, but a user could not reach this button, so the seam must fail
    // instead of triggering it in code.
    dialog.findChild<QPushButton*>(QStringLiteral("c1"))->hide();
    DialogScript script;
    script.Expect("Sure?", DialogAnswer::Ok);
    EXPECT_EQ(DialogSeam::Run(dialog, Info("Sure?")), IDCANCEL);
    EXPECT_EQ(script.Failures().size(), 1u);
}

TEST(DialogSeam, ADialogThatRefusesToCloseIsReported)
{
    FailureCollector failures;
    ButtonDialog dialog;
    // This cuts the click off from done(), so the press goes through but nothing closes the
    // dialog. The seam has to notice that and end the dialog itself.
    dialog.findChild<QPushButton*>(QStringLiteral("c1"))->disconnect();
    DialogScript script;
    script.Expect("Stuck", DialogAnswer::Ok);
    EXPECT_EQ(DialogSeam::Run(dialog, Info("Stuck")), IDCANCEL);
    ASSERT_EQ(script.Failures().size(), 1u);
    EXPECT_NE(script.Failures()[0].find("stayed open"), std::string::npos);
    EXPECT_FALSE(dialog.isVisible());
}

TEST(DialogSeam, TimeOutRunsTheDialogsOwnTimerActionOnTheTestClock)
{
    // The tick count starts at 1000. The timeout of 5000 moves the test clock to 6000 without real
    // waiting, and the dialog's own timeout action ends it with IDOK.
    Clock::SetFixed(QDateTime(QDate(2024, 5, 1), QTime(8, 0)), 1000);
    QDialog dialog;
    DialogInfo info = Info("Data sent");
    info.kind = DialogKind::Timed;
    info.timeoutMs = 5000;
    info.onTimeout = [&dialog] { dialog.done(IDOK); };
    {
        DialogScript script;
        script.Expect("Data sent", DialogAnswer::TimeOut);
        EXPECT_EQ(DialogSeam::Run(dialog, info), IDOK);
        ASSERT_EQ(script.ShownDialogs().size(), 1u);
        EXPECT_TRUE(script.ShownDialogs()[0].timedOut);
        EXPECT_EQ(script.ShownDialogs()[0].timeoutMs, 5000);
    }
    EXPECT_EQ(Clock::TickMs(), 6000);
    // The fixed clock is shared by the whole process and would otherwise stay in force for later
    // tests.
    Clock::UseSystem();
}

TEST(DialogSeam, TimeOutOnADialogWithoutTimerFails)
{
    FailureCollector failures;
    ButtonDialog dialog;
    DialogScript script;
    script.Expect("Plain", DialogAnswer::TimeOut);
    EXPECT_EQ(DialogSeam::Run(dialog, Info("Plain")), IDCANCEL);
    EXPECT_EQ(script.Failures().size(), 1u);
}

TEST(DialogSeam, MessageBoxIsScriptedLikeEveryDialog)
{
    DialogScript script;
    script.Expect("msgSafety", DialogAnswer::Ok);
    EXPECT_EQ(DialogSeam::MessageBox(nullptr, "Do the safety check first", "Warning",
                                     MessageIcon::Exclamation, "msgSafety"),
              IDOK);
    ASSERT_EQ(script.ShownDialogs().size(), 1u);
    EXPECT_EQ(script.ShownDialogs()[0].kind, DialogKind::MessageBox);
    EXPECT_EQ(script.ShownDialogs()[0].text, "Do the safety check first");
    EXPECT_TRUE(script.Failures().empty());
}

TEST(DialogSeam, DialogsOpenedFromAnAnswerAreAnsweredToo)
{
    ButtonDialog outer;
    // The constructor connected done() to this button first, and Qt calls the slots in the order
    // they were connected. The box therefore opens while the press on the outer dialog is still
    // being handled, and the seam has to answer one dialog within another.
    QObject::connect(outer.findChild<QPushButton*>(QStringLiteral("c1")), &QPushButton::clicked,
                     [] { DialogSeam::MessageBox(nullptr, "Saved", "Info"); });
    DialogScript script;
    script.Expect("Save?", DialogAnswer::Ok).Expect("Saved", DialogAnswer::Ok);
    EXPECT_EQ(DialogSeam::Run(outer, Info("Save?")), IDOK);
    ASSERT_EQ(script.ShownDialogs().size(), 2u);
    EXPECT_EQ(script.ShownDialogs()[0].text, "Save?");
    // The dialogs are listed in the order they opened, and the outer result is filled in although
    // the inner box came in between.
    EXPECT_EQ(script.ShownDialogs()[0].result, IDOK);
    EXPECT_EQ(script.ShownDialogs()[1].text, "Saved");
}

TEST(DialogSeam, AMessageBoxFromAWorkerThreadIsShownOnTheUiThread)
{
    DialogScript script;
    script.Expect("Export failed", DialogAnswer::Ok);
    int result = 0;
    // The call returns IDOK without waiting for the box. This thread is blocked in join(), so a
    // worker that waited for it would never end.
    std::thread worker([&result] { result = DialogSeam::MessageBox(nullptr, "Export failed", "Export"); });
    worker.join();
    EXPECT_EQ(result, IDOK);
    EXPECT_TRUE(script.ShownDialogs().empty());
    // The box was queued for this thread and is shown and answered once its events are processed.
    QCoreApplication::processEvents();
    ASSERT_EQ(script.ShownDialogs().size(), 1u);
    EXPECT_EQ(script.ShownDialogs()[0].caption, "Export");
}

TEST(DialogSeam, ADialogRunOnAWorkerThreadFails)
{
    FailureCollector failures;
    ButtonDialog dialog;
    int result = 0;
    // Unlike MessageBox, Run is not passed on to the UI thread: it fails at once and returns
    // IDCANCEL.
    std::thread worker([&] { result = DialogSeam::Run(dialog, Info("From the worker")); });
    worker.join();
    EXPECT_EQ(result, IDCANCEL);
    ASSERT_EQ(failures.messages.size(), 1u);
    EXPECT_NE(failures.messages[0].find("From the worker"), std::string::npos);
}

TEST(DialogSeamDeathTest, ShowLastErrorShowsTheErrorAndEndsWithItsCode)
{
    // In this style the child process starts the test program afresh instead of going on from a
    // fork, which matters once other threads may be running.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            DialogScript script;
            script.Expect("Error show failed", DialogAnswer::Ok, [](QDialog& box) {
                // The script lives in the child process, where the parent cannot inspect it. Title
                // and message go to stderr instead, which EXPECT_EXIT compares with its pattern;
                // the exit code 2 is ENOENT.
                const QLabel* message = box.findChild<QLabel*>(QStringLiteral("c1421"));
                std::fprintf(stderr, "[%s] [%s]\n", box.windowTitle().toUtf8().constData(),
                             message->text().toUtf8().constData());
            });
            errno = ENOENT;
            ScreenLayout::ShowLastError("Error show");
        },
        ::testing::ExitedWithCode(2), "\\[Error\\] \\[Error show failed with error 2: No such file or directory\\]");
}

}  // namespace
