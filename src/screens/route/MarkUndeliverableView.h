#pragma once
// Marking the current stop undeliverable (screen 36): the driver picks one
// of the route's undeliverable reasons and, for a reason that asks for it,
// the next delivery date among the six days from two days after the
// program's start. Ok (through the frame) checks the entry and records the
// stop as undelivered: times, status 2, reason, with settlement the
// invoices and the route totals, and the undeliverable stop transaction,
// after which the stop's files go to Export.
#include "app/frame/ScreenView.h"

#include <QDate>

#include <string>
#include <vector>

#include "foundation/DateText.h"

class CAdjReason;
class CFontStatic;
class CImageButton;
class CStop;
class CTMateDoc;
class QComboBox;
class QLabel;

class CMarkUndeliverableView : public CScreenView {
public:
    CMarkUndeliverableView(CTMateDoc& doc, CMainFrame& frame, QWidget* parent = nullptr);

    // Command 32907, first: stores the chosen reason and date; false keeps
    // the screen.
    bool ValidateEntry() override;
    // Command 32907, then: records the stop as undeliverable.
    bool MarkUndeliverable() override;

    std::string GetReasonCode() const { return m_strReasonCode; }
    std::string GetNextDeliveryDate() const { return m_strNextDeliveryDate; }

protected:
    void OnFirstUpdate() override;

private:
    void CreateControls();
    void FillReasonBox();
    void FillDateBox();
    void OnReasonChanged();
    void OnDateChosen(int index);
    void EnableOk(bool on);
    const CAdjReason* ChosenReason() const;
    bool IsDeliveryDay(const std::string& dateText) const;

    CTMateDoc* m_pDoc;
    std::vector<DayNameEntry> m_deliveryDays;
    std::vector<QDate> m_dates;
    std::string m_strReasonCode;
    std::string m_strNextDeliveryDate;

    QLabel* m_reasonLabel = nullptr;
    QComboBox* m_reasonBox = nullptr;
    QLabel* m_dateLabel = nullptr;
    QComboBox* m_dateBox = nullptr;
    CImageButton* m_btnOk = nullptr;
    CImageButton* m_btnCancel = nullptr;
};
