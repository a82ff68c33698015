#pragma once
// An information pop-up without buttons that closes itself (as OK) when its
// display time has passed: 2000 ms unless set otherwise.
#include "app/dialogs/DialogBase.h"
#include <QTimer>

#include <string>

class CFontStatic;
class QLabel;

class CTimedMessageDlg : public CDialogBase {
public:
    static constexpr int kTitleId = 1292;
    static constexpr int kMessageId = 1138;
    static constexpr int kDefaultTimeoutMs = 2000;
    static constexpr int kTimerId = 1;

    explicit CTimedMessageDlg(QWidget* parent);

    // 0 restores the default.
    void SetTimeout(int ms) { m_timeoutMs = ms; }
    // Also hides the input panel.
    void SetTexts(std::string title, std::string message);

    int DoModal();

    // The display time in force: the set time, or the default for 0.
    int GetDisplayTime() const { return m_timeoutMs == 0 ? kDefaultTimeoutMs : m_timeoutMs; }
    // The timer message; the first one with id 1 closes the dialog.
    void OnTimer(int timerId);

protected:
    // Escape and the close box end the dialog as Cancel.
    void reject() override;

private:
    void InitDialog();
    QRect PlacementForMessage() const;

    std::string m_message;
    CFontStatic* m_titleControl;
    std::string m_title;
    int m_timeoutMs = 0;
    QLabel* m_messageControl;
    QTimer m_timer;
};
