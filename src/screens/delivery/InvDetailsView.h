#pragma once
// The rows of the current invoice (screen 5) with their delivered and
// billed quantities, amounts, adjustments and reasons, coloured by their
// pick-up state, and the invoice's totals. From here the driver settles the
// invoice (32819), adjusts the selected row (32768) and orders for it
// (32821). Reads only; the frame's steps write.
#include "app/frame/ScreenView.h"

class CFontStatic;
class CImageButton;
class CTMateDoc;
class QTreeWidget;

class CInvDetailsView : public CScreenView {
public:
    CInvDetailsView(CTMateDoc& doc, CMainFrame& frame, QWidget* parent = nullptr);

    // Makes the row the current line and says what may be done with it.
    void SelectRow(int row);

    // Settle, adjust and order as the invoice allows; New Service and Clean
    // Count for a QUV laundry only; none of settle, adjust, New Service and
    // Clean Count on a stop opened again, whose invoices are looked at.
    bool UpdateCommand(CommandUpdate& update) override;
    bool OffersCommand(int command) override;

protected:
    void OnFirstUpdate() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FillRows();
    void ShowTotals();
    void SetupButtons();
    void UpdateAvailability();
    void BuildActionsMenu();
    bool IsActionEnabled(int item) const;
    std::string ActionCaption(int item) const;

    CTMateDoc* m_pDoc;
    QTreeWidget* m_list = nullptr;
    CFontStatic* m_amountLabel = nullptr;
    CFontStatic* m_amount = nullptr;
    CFontStatic* m_totalDueLabel = nullptr;
    CFontStatic* m_totalDue = nullptr;
    CFontStatic* m_adjustmentLabel = nullptr;
    CFontStatic* m_adjustment = nullptr;
    CImageButton* m_btnOk = nullptr;
    CImageButton* m_btnAdjust = nullptr;
    CImageButton* m_btnOrder = nullptr;
    CImageButton* m_btnNewService = nullptr;
    CImageButton* m_btnCleanCount = nullptr;
    CImageButton* m_btnBack = nullptr;
    bool m_bOrderingAllowed = false;
};
