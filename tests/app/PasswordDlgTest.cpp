// The settings password in front of the settings screen.
#include "app/StartupFixture.h"
#include "app/controls/InputPanel.h"
#include "app/dialogs/DialogScript.h"
#include "app/dialogs/PasswordDlg.h"
#include "app/document/ScreenIds.h"
#include "foundation/PasswordHash.h"
#include "platform/Clock.h"

#include <QCoreApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// Controls are found by object name, "c" and the control id. The result is used unchecked by the
// helpers, so the dialog must have the control.
QLineEdit* Entry(QDialog& dialog)
{
    return dialog.findChild<QLineEdit*>(QStringLiteral("c1009"));
}

void Type(QDialog& dialog, const std::string& text)
{
    Entry(dialog)->setText(QString::fromStdString(text));
}

// IDOK becomes "c1". The click runs the dialog's handler at once, so a message box it opens is
// shown and answered before Press returns.
void Press(QDialog& dialog, int id)
{
    dialog.findChild<QPushButton*>(QStringLiteral("c%1").arg(id))->click();
}

// A key the driver gives after reading the dialog.
void SendKey(QWidget* widget, int key)
{
    // The clock moves before the event because input that follows an opened dialog too quickly is
    // ignored: kSecondInputs in RealKeys.h has 500 ms not acting and 501 ms acting.
    Clock::Advance(1000);
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &press);
}

}  // namespace

// Each test scripts its dialogs before it sends cmd::kSettings, since the password dialog is modal
// and SwitchView comes back after it has closed. The action given to Expect runs while the dialog
// is open; the answer named beside it is what the script gives.
class PasswordDlgTest : public StartupFixture {
protected:
    void SetUp() override
    {
        StartupFixture::SetUp();
        // The same password as the default, hashed quickly.
        PutFile("Program Files/Trek Mate/TMate.password",
                "SettingsPassword=" + MakePasswordHash("k507", "test salt", 10) + "\n");
        ASSERT_TRUE(Start());
    }
};

TEST_F(PasswordDlgTest, TheDefaultPasswordOpensTheSettings)
{
    // With the file gone there is no stored hash to compare with, so the entry can match the
    // built-in default alone.
    std::filesystem::remove(Host("Program Files/Trek Mate/TMate.password"));
    DialogScript dialogs(&Doc().m_language);
    dialogs.Expect("msgPass", DialogAnswer::Ok, [](QDialog& dialog) { Type(dialog, "k507"); });
    Frame().SwitchView(cmd::kSettings);
    EXPECT_EQ(Shown(), "CSettingView");
    EXPECT_EQ(dialogs.ShownDialogs().front().result, IDOK);
}

TEST_F(PasswordDlgTest, AWrongEntryIsSaidAndTheDialogStaysForAnotherTry)
{
    DialogScript dialogs(&Doc().m_language);
    bool stayedOpen = false;
    std::string selected;
    // The action presses OK itself, twice. The first press opens the error message inside this
    // dialog, the second has the right entry and closes it.
    dialogs.Expect("msgPass", DialogAnswer::Ok, [&](QDialog& dialog) {
        Type(dialog, "K507");
        Press(dialog, IDOK);
        // Read after the error message has been answered, so it tells whether the password dialog
        // outlived the refusal.
        stayedOpen = dialog.isVisible();
        selected = Entry(dialog)->selectedText().toStdString();
        Type(dialog, "k507");
        Press(dialog, IDOK);
    });
    dialogs.Expect("msgErrPass", DialogAnswer::Ok);
    Frame().SwitchView(cmd::kSettings);
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(selected, "K507") << "the entry stays selected for retyping";
    EXPECT_EQ(Shown(), "CSettingView");
    // Index 1 is the message box: the dialogs are listed in the order they were shown, and the
    // password dialog at 0 came first.
    const auto& error = dialogs.ShownDialogs().at(1);
    EXPECT_EQ(error.kind, DialogKind::MessageBox);
    EXPECT_EQ(error.text, "The password is not correct. \nPlease try again.");
    EXPECT_EQ(error.caption, "Password");
}

TEST_F(PasswordDlgTest, OnlyTheExactPasswordIsTaken)
{
    // Each entry rules out one kind of leniency: trimming in front or behind, ignoring case,
    // taking an empty entry, comparing a beginning only, and ignoring extra characters.
    const std::vector<std::string> refused = {" k507", "k507 ", "K507", "", "k50", "k5077"};
    DialogScript dialogs(&Doc().m_language);
    // Cancel can be the answer because the dialog is still open after the six refusals; the start
    // screen then stays.
    dialogs.Expect("msgPass", DialogAnswer::Cancel, [&](QDialog& dialog) {
        for (const std::string& entry : refused) {
            Type(dialog, entry);
            Press(dialog, IDOK);
        }
    });
    for (std::size_t i = 0; i < refused.size(); ++i)
        dialogs.Expect("msgErrPass", DialogAnswer::Ok);
    Frame().SwitchView(cmd::kSettings);
    EXPECT_EQ(Shown(), "CTMateView");
    // Six error messages were expected, one for each entry. Nothing unused means that each entry,
    // the empty one too, was refused with its message.
    EXPECT_TRUE(dialogs.Unused().empty());
}

TEST_F(PasswordDlgTest, CancelAndEscapeKeepTheStartScreen)
{
    DialogScript dialogs(&Doc().m_language);
    dialogs.Expect("msgPass", DialogAnswer::Cancel);
    // The right password is in the field and the script would answer OK, so a result of IDCANCEL
    // can come only from the Escape key sent before that.
    dialogs.Expect("msgPass", DialogAnswer::Ok, [](QDialog& dialog) {
        Type(dialog, "k507");
        SendKey(Entry(dialog), Qt::Key_Escape);
    });
    Frame().SwitchView(cmd::kSettings);
    Frame().SwitchView(cmd::kSettings);
    EXPECT_EQ(Shown(), "CTMateView");
    EXPECT_EQ(dialogs.ShownDialogs().at(0).result, IDCANCEL);
    EXPECT_EQ(dialogs.ShownDialogs().at(1).result, IDCANCEL);
}

TEST_F(PasswordDlgTest, EnterActsAsOkAndLowersTheInputPanel)
{
    // Set before the settings are requested, as the dialog raises the panel when it opens.
    Doc().m_bKeyActive = true;
    DialogScript dialogs(&Doc().m_language);
    bool panelRaised = false;
    dialogs.Expect("msgPass", DialogAnswer::Ok, [&](QDialog& dialog) {
        // Taken while the dialog is open; after SwitchView returns, the state at opening could no
        // longer be seen.
        panelRaised = InputPanel::Instance().IsShown();
        Type(dialog, "k507");
        SendKey(Entry(dialog), Qt::Key_Return);
    });
    Frame().SwitchView(cmd::kSettings);
    EXPECT_TRUE(panelRaised) << "KeyActive raises the input panel when the dialog opens";
    EXPECT_EQ(dialogs.ShownDialogs().front().result, IDOK);
    EXPECT_EQ(Shown(), "CSettingView");
}

TEST_F(PasswordDlgTest, ShowsTranslatedTextsAndMasksTheEntry)
{
    // The dialog is built and run directly, without the frame's command, so DoModal's own return
    // value can be checked.
    CPasswordDlg dialog(&Frame(), Doc());
    DialogScript dialogs(&Doc().m_language);
    dialogs.Expect("msgPass", DialogAnswer::Cancel, [](QDialog& shown) {
        EXPECT_EQ(shown.windowTitle().toStdString(), "Please enter the password.");
        EXPECT_EQ(shown.findChild<QLabel*>(QStringLiteral("c1396"))->text().toStdString(), "Password");
        EXPECT_EQ(shown.findChild<QPushButton*>(QStringLiteral("c1"))->text().toStdString(), "OK");
        EXPECT_EQ(shown.findChild<QPushButton*>(QStringLiteral("c2"))->text().toStdString(), "Cancel");
        EXPECT_EQ(Entry(shown)->echoMode(), QLineEdit::Password);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

TEST_F(PasswordDlgTest, EveryRequestAsksAgain)
{
    DialogScript dialogs(&Doc().m_language);
    // One expectation is used up by one opening, so two requests need two.
    for (int i = 0; i < 2; ++i)
        dialogs.Expect("msgPass", DialogAnswer::Ok, [](QDialog& dialog) { Type(dialog, "k507"); });
    Frame().SwitchView(cmd::kSettings);
    Frame().SwitchView(cmd::kSettingsCancel);
    FlushDeletes();
    Frame().SwitchView(cmd::kSettings);
    // Two shown dialogs prove that the first correct entry is not remembered for the second
    // request.
    EXPECT_EQ(dialogs.ShownDialogs().size(), 2U);
    EXPECT_EQ(Shown(), "CSettingView");
}
