#pragma once
// The common question and warning box of all screens: a title, a message
// and two buttons (OK 1 and Cancel 2, captions set by the caller), in one of
// five layouts. DoModal gives 1 for OK, 2 for Cancel; callers act only on 1.
#include "app/dialogs/DialogInfo.h"

#include "app/dialogs/DialogBase.h"

#include <string>

class CFontStatic;
class QPushButton;

class CMessageDlg : public CDialogBase {
public:
    static constexpr int kTitleId = 1292;
    static constexpr int kMessageId = 1421;

    CMessageDlg(QWidget* parent, int layoutType);

    void SetTexts(std::string message, std::string title, std::string okCaption, std::string cancelCaption);
    // With the wait-cursor flag the dialog lets a running wait cursor pause
    // while it is shown and restores it on either button.
    void UpdateTexts(std::string message, std::string title, std::string okCaption, std::string cancelCaption,
                     bool waitCursor);
    void SetTextsAndButtons(std::string message, std::string title, std::string okCaption,
                            std::string cancelCaption, bool showOk, bool showCancel);

    // Cancel becomes the button that Enter presses: for a question whose
    // Yes cannot be taken back, which only a deliberate tap should answer.
    void MakeCancelTheDefault();

    int DoModal();
    // DoModal as `info` names the dialog to the seam (kind, key); message
    // and title are the dialog's own.
    int Run(DialogInfo info);

    int GetLayoutType() const { return m_layoutType; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void reject() override;

private:
    void InitDialog();
    void ApplyLayout();
    void OnOK();
    void OnCancel();

    std::string m_title;
    bool m_waitCursor = false;
    CFontStatic* m_titleControl;
    int m_layoutType;
    std::string m_okCaption;
    std::string m_cancelCaption;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    CFontStatic* m_messageControl;
    std::string m_message;
    bool m_cancelIsDefault = false;
};
