#pragma once
// The invoices of the current stop (screen 12): number, terms, amount,
// status and date, with the stop's pay total and total cash below. The
// first open invoice is chosen; choosing one sets the current invoice and
// what the driver may do with it (adjust, settle). Open goes to the invoice
// details (32814); Back to the stop actions. Reads only; writes nothing.
#include "app/frame/ScreenView.h"

#include <string>

class CFontStatic;
class CImageButton;
class CTMateDoc;
class QTreeWidget;

class CInvSelectView : public CScreenView {
public:
    CInvSelectView(CTMateDoc& doc, CMainFrame& frame, QWidget* parent = nullptr);

    // Makes the invoice at the row the current one; -1 for none.
    void OnInvoiceSelected(int row);
    void OpenInvoice();
    bool PreTranslateKey(QKeyEvent& key, QWidget& focus) override;

protected:
    void OnFirstUpdate() override;

private:
    void FillInvoices();
    // The one Actions item, opening the chosen invoice, with its caption.
    void SetActionsItem(const std::string& caption);

    CTMateDoc* m_pDoc;
    QTreeWidget* m_list = nullptr;
    CFontStatic* m_payTotalLabel = nullptr;
    CFontStatic* m_payTotal = nullptr;
    CFontStatic* m_totalCashLabel = nullptr;
    CFontStatic* m_totalCash = nullptr;
    CImageButton* m_btnOpen = nullptr;
    CImageButton* m_btnBack = nullptr;
};
