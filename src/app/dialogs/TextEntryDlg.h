#pragma once
// A titled, read-only, scrolling text (a stop's instructions, for example)
// with an OK button. DoModal gives 1 for OK.
#include "app/dialogs/DialogBase.h"

#include <string>

class CFontStatic;
class CLanguageMgr;
class QPlainTextEdit;
class QPushButton;

class CTextEntryDlg : public CDialogBase {
public:
    static constexpr int kTitleId = 1031;
    static constexpr int kTextId = 1114;

    // The translation table gives the OK caption ("btnOK"); the caller
    // passes the document's.
    CTextEntryDlg(QWidget* parent, const CLanguageMgr& language);

    void SetTexts(std::string title, std::string text);
    int DoModal();

    // The text as read back from the dialog on OK.
    const std::string& GetText() const { return m_text; }

protected:
    // Escape and the close box end the dialog as Cancel.
    void reject() override;

private:
    void InitDialog();
    void OnOK();

    std::string m_text;
    std::string m_title;
    CFontStatic* m_titleControl;
    QPlainTextEdit* m_textControl;
    QPushButton* m_ok;
};
