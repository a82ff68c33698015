#pragma once
// Every modal dialog of the program runs through here. In the program the
// dialog is shown and its result returned. In tests a DialogScript answers
// instead: nothing blocks, and a dialog the script does not expect is a
// failure that names its text.
#include "app/dialogs/DialogInfo.h"

#include <functional>
#include <string>

class QDialog;
class QWidget;
class DialogScript;

class DialogSeam {
public:
    using FailureHook = std::function<void(const std::string&)>;
    using LayoutCheck = std::function<void(QDialog&, const DialogInfo&)>;

    // Runs the dialog modally; its result. UI thread only: elsewhere it is
    // a failure and gives IDCANCEL. The dialog is made opaque with a thin
    // frame and kept inside the program's window first.
    static int Run(QDialog& dialog, const DialogInfo& info);

    // The plain modal box with one OK button; IDOK when closed. It is the
    // program's own message dialog, without icon. `key` only helps a test
    // script recognise it. Called on another thread, the box is posted to
    // the UI thread and the call returns at once.
    static int MessageBox(QWidget* parent, const std::string& text, const std::string& caption,
                          MessageIcon icon = MessageIcon::None, const std::string& key = {});

    // Routes the OK boxes of the core layer (MessageBoxHook) through here.
    static void InstallCoreMessageBoxes();

    // Test side. The installed script answers every dialog; nullptr returns
    // to showing them. Install returns the script it replaced.
    static DialogScript* Install(DialogScript* script);
    static DialogScript* Installed();
    // Called with the text of every failure (unexpected dialog, expected
    // dialog never shown, a button that cannot be pressed). Returns the
    // hook it replaced.
    static FailureHook SetFailureHook(FailureHook hook);
    static void ReportFailure(const std::string& message);
    // Once set, a dialog run while no script is installed is a failure and
    // returns IDCANCEL at once instead of waiting for a user.
    static void RequireScript(bool require);
    // Called with every dialog a script answers, shown and laid out, before
    // the answer is given; returns the check it replaced.
    static LayoutCheck SetLayoutCheck(LayoutCheck check);
    static void CheckLayout(QDialog& dialog, const DialogInfo& info);
};
