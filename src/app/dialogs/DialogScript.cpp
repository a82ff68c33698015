/*
 * Answers modal dialogs from a list of expectations, so that a test runs without a user. A script
 * installs itself in the dialog seam for its lifetime and then puts the previous one back. Play
 * takes the first unused expectation that matches, shows the dialog, runs the expectation's action
 * and lets Answer press the button or run the timeout. Failures are both kept in the script and
 * reported through the seam, and the dialog then counts as cancelled.
 */
#include "app/dialogs/DialogScript.h"

#include "app/dialogs/DialogSeam.h"
#include "foundation/LanguageMgr.h"
#include "platform/Clock.h"

#include <QAbstractButton>
#include <QDialog>
#include <QPushButton>
#include <QString>

namespace {

const char* AnswerName(DialogAnswer answer)
{
    switch (answer) {
    case DialogAnswer::Ok:
        return "Ok";
    case DialogAnswer::Cancel:
        return "Cancel";
    case DialogAnswer::Yes:
        return "Yes";
    case DialogAnswer::No:
        return "No";
    case DialogAnswer::TimeOut:
        return "TimeOut";
    }
    return "?";
}

// The buttons that stand for an answer, by control id, most specific first:
// a Yes/No dialog may have its own Yes (6) and No (7) buttons, otherwise OK
// (1) means yes and Cancel (2) means no.
std::vector<int> ButtonIds(DialogAnswer answer)
{
    switch (answer) {
    case DialogAnswer::Ok:
        return {IDOK};
    case DialogAnswer::Cancel:
        return {IDCANCEL};
    case DialogAnswer::Yes:
        return {IDYES, IDOK};
    case DialogAnswer::No:
        return {IDNO, IDCANCEL};
    case DialogAnswer::TimeOut:
        break;
    }
    // TimeOut has no button. Answer handles it before it calls front() on this list, which must
    // not be empty there.
    return {};
}

QAbstractButton* FindButton(QDialog& dialog, int id)
{
    // Relies on the object names AddTemplateControl gives: id 1 is "c1".
    return dialog.findChild<QAbstractButton*>(QStringLiteral("c%1").arg(id));
}

// The button that answers: by control id, else for Ok and Yes the dialog's
// default button (a dialog whose OK button has an id of its own).
QAbstractButton* ButtonFor(QDialog& dialog, DialogAnswer answer)
{
    for (int id : ButtonIds(answer)) {
        if (QAbstractButton* button = FindButton(dialog, id))
            return button;
    }
    // Cancel and No must not fall back to the default button, which stands for agreement.
    if (answer != DialogAnswer::Ok && answer != DialogAnswer::Yes)
        return nullptr;
    for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
        if (button->isDefault())
            return button;
    }
    return nullptr;
}

bool Contains(const std::string& text, const std::string& part)
{
    // An empty part would be found in every text and so match any dialog.
    return !part.empty() && text.find(part) != std::string::npos;
}

}  // namespace

DialogScript::DialogScript(const CLanguageMgr* language)
    : language_(language), previous_(DialogSeam::Install(this))
{
}

DialogScript::~DialogScript()
{
    // Nested scripts must end in reverse order of their creation, or this puts back a script that
    // is already gone.
    DialogSeam::Install(previous_);
    for (const std::string& match : Unused())
        DialogSeam::ReportFailure("expected dialog was never shown: \"" + match + "\"");
}

DialogScript& DialogScript::Expect(const std::string& match, DialogAnswer answer, Action act)
{
    // The empty caption lets the match apply to key, text or caption alike. Equal expectations
    // answer successive dialogs in the order they were added.
    expected_.push_back({match, answer, std::move(act), {}});
    return *this;
}

DialogScript& DialogScript::Expect(const std::string& caption, const std::string& text, DialogAnswer answer,
                                   Action act)
{
    expected_.push_back({text, answer, std::move(act), caption});
    return *this;
}

std::vector<std::string> DialogScript::Unused() const
{
    std::vector<std::string> unused;
    for (const Expectation& e : expected_) {
        // Caption Pay with text Sure becomes Pay" "Sure; the destructor adds the outer quotes.
        if (!e.used)
            unused.push_back(e.caption.empty() ? e.match : e.caption + "\" \"" + e.match);
    }
    return unused;
}

int DialogScript::Play(QDialog& dialog, const DialogInfo& info)
{
    // Recorded before answering: the answer may open further dialogs.
    const std::size_t index = shown_.size();
    shown_.push_back({info.kind, info.key, info.text, info.caption, info.timeoutMs});

    Expectation* expectation = FindExpectation(info);
    if (!expectation) {
        Fail("unexpected dialog: " + Describe(info));
        shown_[index].result = IDCANCEL;
        return IDCANCEL;
    }
    // Marked before the action runs, so that a like dialog opened from it takes the next
    // expectation.
    expectation->used = true;
    const DialogAnswer answer = expectation->answer;
    // Answer and action are copied because the action may add expectations, and a growing list
    // could leave the pointer dangling.
    const Action act = expectation->act;

    dialog.setModal(true);
    // show() returns at once, unlike exec(), so the script can go on to act on the open dialog.
    dialog.show();
    DialogSeam::CheckLayout(dialog, info);
    if (act)
        act(dialog);
    // Worked on as a copy and stored back by index: a button click may open further dialogs, whose
    // records could move this one in memory.
    Shown shown = shown_[index];
    shown.expected = true;
    // An action that closed the dialog itself (as its screen's timer would)
    // decided the result.
    shown.result = dialog.isVisible() ? Answer(dialog, info, answer, shown) : dialog.result();
    shown_[index] = shown;
    return shown.result;
}

int DialogScript::Answer(QDialog& dialog, const DialogInfo& info, DialogAnswer answer,
                         Shown& shown)
{
    if (answer == DialogAnswer::TimeOut) {
        // A timeout can only be played when the dialog supplied both a display time and a handler.
        if (!info.onTimeout || info.timeoutMs <= 0) {
            Fail("dialog does not close by itself: " + Describe(info));
            dialog.done(IDCANCEL);
            return IDCANCEL;
        }
        // The clock moves first, so that the handler finds the time already passed: with timeoutMs
        // 3000 it runs 3000 ms later on that clock.
        Clock::Advance(info.timeoutMs);
        info.onTimeout();
        shown.timedOut = true;
    } else {
        QAbstractButton* button = ButtonFor(dialog, answer);
        // click() works on a hidden button too, and does nothing on a disabled one; both are
        // caught here as something a user could not press.
        if (button && (button->isHidden() || !button->isEnabled())) {
            Fail(std::string("button for ") + AnswerName(answer) + " cannot be pressed: " + Describe(info));
            dialog.done(IDCANCEL);
            return IDCANCEL;
        }
        // Without a button the most specific code is used: Yes ends the dialog with IDYES, not
        // IDOK.
        if (button)
            button->click();
        else  // a dialog without such a button: end it with the answer's code
            dialog.done(ButtonIds(answer).front());
    }
    // An OK handler may refuse the entry and keep the dialog open. It is closed here so that the
    // caller still gets a result.
    if (dialog.isVisible()) {
        Fail(std::string("dialog stayed open after ") + AnswerName(answer) + ": " +
             Describe(info));
        dialog.done(IDCANCEL);
        return IDCANCEL;
    }
    return dialog.result();
}

DialogScript::Expectation* DialogScript::FindExpectation(const DialogInfo& info)
{
    for (Expectation& e : expected_) {
        if (!e.used && Matches(e, info))
            return &e;
    }
    return nullptr;
}

bool DialogScript::Matches(const Expectation& expectation, const DialogInfo& info) const
{
    if (expectation.caption.empty())
        return Matches(expectation.match, info);
    if (!Shows(info.caption, expectation.caption))
        return false;
    // A caption with an empty text expects a dialog that has neither text nor key, not one with
    // any text.
    if (expectation.match.empty())
        return info.text.empty() && info.key.empty();
    return expectation.match == info.key || Shows(info.text, expectation.match);
}

bool DialogScript::Matches(const std::string& match, const DialogInfo& info) const
{
    if (match.empty())
        return false;
    // The key must be equal; in text and caption a part is enough.
    return match == info.key || Shows(info.text, match) || Shows(info.caption, match);
}

bool DialogScript::Shows(const std::string& shown, const std::string& match) const
{
    if (Contains(shown, match))
        return true;
    if (!language_)
        return false;
    // Lets a script name a message key while the dialog shows the driver's language. An unchanged
    // result was already searched for above.
    const std::string translated = language_->Translate(match);
    return translated != match && Contains(shown, translated);
}

void DialogScript::Fail(const std::string& message)
{
    failures_.push_back(message);
    DialogSeam::ReportFailure(message);
}

std::string DialogScript::Describe(const DialogInfo& info)
{
    // Caption Pay, text Sure and key K give "Pay" "Sure" (K).
    std::string text = "\"" + info.caption + "\" \"" + info.text + "\"";
    if (!info.key.empty())
        text += " (" + info.key + ")";
    return text;
}
