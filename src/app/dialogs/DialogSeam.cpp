/*
 * Sends a modal dialog either to the installed test script or to Qt's own modal loop. Run adopts,
 * frames and places the dialog before it chooses, so a script works on the same window a user
 * would get. MessageBox builds a CMessageDlg that comes back through Run, and the core layer's
 * boxes reach MessageBox through the installed handler. The script, hooks and flag are file-wide
 * state and stay until they are replaced.
 */
#include "app/dialogs/DialogSeam.h"

#include "app/dialogs/DialogFit.h"
#include "app/dialogs/DialogFrame.h"
#include "app/dialogs/DialogScript.h"
#include "app/dialogs/MessageDlg.h"
#include "foundation/MessageBoxHook.h"

#include <QCoreApplication>
#include <QDialog>
#include <QThread>

namespace {
// Not owned: the script has to stay alive until another script or nullptr is installed.
DialogScript* g_script = nullptr;
DialogSeam::FailureHook g_failureHook;
bool g_requireScript = false;
DialogSeam::LayoutCheck g_layoutCheck;

// The common question box's layout that the plain OK box takes.
constexpr int kMessageBoxLayout = 0;
MessageIcon FromCoreIcon(MessageBoxIcon icon)
{
    switch (icon) {
    case MessageBoxIcon::Information:
        return MessageIcon::Information;
    case MessageBoxIcon::Exclamation:
        return MessageIcon::Exclamation;
    case MessageBoxIcon::Error:
        return MessageIcon::Error;
    case MessageBoxIcon::Question:
        return MessageIcon::Question;
    }
    return MessageIcon::None;
}
// Without an application object there is no UI thread, so this is false: Run then fails, and
// MessageBox returns IDOK with nothing posted.
bool OnUiThread()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}
}  // namespace

int DialogSeam::Run(QDialog& dialog, const DialogInfo& info)
{
    if (!OnUiThread()) {
        ReportFailure("dialog run outside the UI thread: \"" + info.caption + "\" \"" + info.text + "\"");
        return IDCANCEL;
    }
    // A box of the core layer or of a worker has no owner: it still belongs
    // on the program's window.
    AdoptByProgramWindow(dialog);
    DialogFrame::Dress(dialog);
    KeepInsideProgramWindow(dialog);
    if (g_script)
        return g_script->Play(dialog, info);
    if (g_requireScript) {
        ReportFailure("dialog shown without a test script: \"" + info.caption + "\" \"" +
                      info.text + "\"");
        return IDCANCEL;
    }
    return dialog.exec();
}

int DialogSeam::MessageBox(QWidget* parent, const std::string& text, const std::string& caption,
                           MessageIcon icon, const std::string& key)
{
    if (!OnUiThread()) {
        // A worker thread never shows a window: the box is posted to the UI
        // thread, without owner, and the worker goes on.
        if (QCoreApplication* app = QCoreApplication::instance()) {
            // The lambda holds its own copies of the strings, because the caller's may be gone
            // when the queued call runs. The parent is not passed on, as it could be destroyed by
            // then.
            QMetaObject::invokeMethod(
                app, [text, caption, icon, key] { MessageBox(nullptr, text, caption, icon, key); },
                Qt::QueuedConnection);
        }
        return IDOK;
    }
    CMessageDlg box(parent, kMessageBoxLayout);
    box.SetTextsAndButtons(text, caption, "OK", "", true, false);
    DialogInfo info;
    info.kind = DialogKind::MessageBox;
    info.key = key;
    // Run takes text and caption from the box itself. Its result is dropped, since Escape still
    // gives IDCANCEL although the Cancel button is hidden.
    box.Run(info);
    // The box has one button: however it was closed, it was acknowledged.
    return IDOK;
}

void DialogSeam::InstallCoreMessageBoxes()
{
    MessageBoxHook::SetHandler([](const std::string& text, const std::string& title, MessageBoxIcon icon) {
        MessageBox(nullptr, text, title, FromCoreIcon(icon));
    });
}

DialogScript* DialogSeam::Install(DialogScript* script)
{
    // The old pointer is handed back so that scripts can nest: the newer one reinstalls it when it
    // goes.
    DialogScript* previous = g_script;
    g_script = script;
    return previous;
}

DialogScript* DialogSeam::Installed()
{
    return g_script;
}

DialogSeam::FailureHook DialogSeam::SetFailureHook(FailureHook hook)
{
    // Moving the old hook out lets the caller put it back later; an empty hook turns reporting
    // off.
    FailureHook previous = std::move(g_failureHook);
    g_failureHook = std::move(hook);
    return previous;
}

void DialogSeam::ReportFailure(const std::string& message)
{
    if (g_failureHook)
        g_failureHook(message);
}

void DialogSeam::RequireScript(bool require)
{
    g_requireScript = require;
}

DialogSeam::LayoutCheck DialogSeam::SetLayoutCheck(LayoutCheck check)
{
    LayoutCheck previous = std::move(g_layoutCheck);
    g_layoutCheck = std::move(check);
    return previous;
}

void DialogSeam::CheckLayout(QDialog& dialog, const DialogInfo& info)
{
    if (g_layoutCheck)
        g_layoutCheck(dialog, info);
}
