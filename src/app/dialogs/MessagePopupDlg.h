#pragma once
// A titled message with an optional red note below it and an Ok button. A
// screen keeps one as a member, shows it again with new texts, and may close
// it from its own timer (Close). DoModal gives 1 for Ok and for Close.
#include "app/dialogs/DialogBase.h"

#include <string>

class CFontStatic;
class CLanguageMgr;
class QLabel;
class QPushButton;

class CMessagePopupDlg : public CDialogBase {
public:
    static constexpr int kTitleId = 1031;
    static constexpr int kMessageId = 1138;
    static constexpr int kNoteId = 1201;
    static constexpr int kOkId = 1022;

    // The translation table gives the Ok caption ("btnOK").
    CMessagePopupDlg(QWidget* parent, const CLanguageMgr& language);

    // An empty note gives the small layout.
    void SetTexts(std::string title, std::string message, std::string note);
    int DoModal();
    // Ends the dialog as the Ok button does; nothing while it is not shown.
    void Close();

protected:
    // Escape and the close box end the dialog as Cancel.
    void reject() override;

private:
    void InitDialog();

    std::string m_message;
    CFontStatic* m_noteControl;
    CFontStatic* m_titleControl;
    std::string m_title;
    std::string m_note;
    QLabel* m_messageControl;
    QPushButton* m_ok;
};
