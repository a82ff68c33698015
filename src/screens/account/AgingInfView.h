#pragma once
// What the current stop's customer owes (screen 11, opened by Due on the
// stop actions): the open amounts by age, the open credit, the open
// balance and the last payment with its date and reference. Back returns
// to the stop actions. Reads only; writes nothing.
#include "app/frame/ScreenView.h"

class CFontStatic;
class CImageButton;
class QLabel;

class CAgingInfView : public CScreenView {
public:
    CAgingInfView(CTMateDoc& doc, CMainFrame& frame, QWidget* parent = nullptr);

protected:
    void OnFirstUpdate() override;

private:
    void ShowAmounts();
    void SetCaptions();

    QLabel* m_lblCurrent = nullptr;
    QLabel* m_lblOpenCredit = nullptr;
    QLabel* m_lblOpenBalance = nullptr;
    QLabel* m_lblLastPayment = nullptr;
    QLabel* m_lblReference = nullptr;
    QLabel* m_current = nullptr;
    QLabel* m_days30 = nullptr;
    QLabel* m_days60 = nullptr;
    QLabel* m_days90 = nullptr;
    QLabel* m_credit = nullptr;
    CFontStatic* m_balance = nullptr;
    QLabel* m_lastPayment = nullptr;
    QLabel* m_at = nullptr;
    QLabel* m_paymentDate = nullptr;
    QLabel* m_reference = nullptr;
    CImageButton* m_btnBack = nullptr;
};
