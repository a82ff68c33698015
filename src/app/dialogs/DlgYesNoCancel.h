#pragma once
// A question with three answers. After DoModal, GetResult gives 1 (Yes),
// 0 (No) or -1 (Cancel, also when the dialog was closed any other way).
#include "app/dialogs/DialogBase.h"

#include <string>

class CFontStatic;
class QLabel;
class QPushButton;

class CDlgYesNoCancel : public CDialogBase {
public:
    static constexpr int kTitleId = 1292;
    static constexpr int kMessageId = 1421;
    static constexpr int kNoId = 7;

    explicit CDlgYesNoCancel(QWidget* parent);

    void SetTexts(std::string message, std::string title, std::string yesCaption, std::string noCaption,
                  std::string cancelCaption);

    int DoModal();
    int GetResult() const { return m_result; }

protected:
    // Escape and the close box end the dialog as Cancel.
    void reject() override;

private:
    void InitDialog();
    void Answer(int result, int code);

    CFontStatic* m_titleControl;
    QLabel* m_messageControl;
    QPushButton* m_yes;
    QPushButton* m_no;
    QPushButton* m_cancel;
    std::string m_message;
    std::string m_title;
    std::string m_yesCaption;
    std::string m_noCaption;
    std::string m_cancelCaption;
    int m_result = -1;
};
