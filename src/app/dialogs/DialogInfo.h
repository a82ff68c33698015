#pragma once
// What the dialog seam knows of one modal dialog: enough for a test script
// to recognise it and answer it, and for a failure report to name it.
#include <functional>
#include <string>

// The results a modal run returns; callers compare with these values.
enum DialogResult : int {
    IDOK = 1,
    IDCANCEL = 2,
    IDYES = 6,
    IDNO = 7,
};

enum class DialogKind {
    Message,      // CMessageDlg
    YesNoCancel,  // CDlgYesNoCancel
    Timed,        // CTimedMessageDlg
    TextEntry,    // CTextEntryDlg
    Popup,        // CMessagePopupDlg
    MessageBox,   // the plain OK box
    Form,         // any other dialog (settings, signature, truck selection ...)
};

enum class MessageIcon { None, Information, Exclamation, Error, Question };

struct DialogInfo {
    DialogKind kind = DialogKind::Form;
    std::string key;      // message key, where the caller knows it
    std::string text;     // the message as shown
    std::string caption;  // the title as shown
    // A dialog that closes itself: its display time and what its own timer
    // does when that time has passed.
    int timeoutMs = 0;
    std::function<void()> onTimeout;
};

// How a test script answers a dialog: the button it presses, or letting a
// timed dialog run out.
enum class DialogAnswer { Ok, Cancel, Yes, No, TimeOut };
