#pragma once
// The order of an extra quantity of one invoice row's product for the next
// delivery, with an ordering reason: the row chosen on the invoice details.
// The dialog stores nothing itself; the frame writes the order after IDOK.
//
// Dialog seam key "OrderEnter".
#include "app/dialogs/DialogBase.h"
#include "app/frame/ViewRegistry.h"
#include "data/ReasonFilters.h"

#include <array>
#include <string>

class CFontStatic;
class CInvoiceItem;
class CLanguageMgr;
class CTMateDoc;
class QComboBox;
class QLineEdit;
class QPushButton;

class COrderEnterDlg : public CDialogBase {
public:
    static constexpr const char* kSeamKey = "OrderEnter";
    static constexpr int kProductId = 1254;
    static constexpr int kReasonId = 1216;
    static constexpr int kQuantityId = 1255;

    COrderEnterDlg(QWidget* parent, CTMateDoc& doc);

    // IDOK or IDCANCEL.
    int DoModal();

    // Valid after IDOK.
    std::string GetReasonCode() const;
    std::string GetQuantity() const { return m_strQty; }

    // The frame's run of the dialog for the document's selected row.
    static bool Run(CTMateDoc& doc, CMainFrame& frame, ViewRegistry::OrderEntry& entry);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void accept() override;
    void reject() override;

private:
    void InitDialog();
    void SetCaptions();
    void OnQtyUpdate();
    // False when the text was refused: the field is emptied and the driver told.
    bool CheckQuantity(const std::string& text);
    void UpdateOkButton();

    CTMateDoc& m_doc;
    CFontStatic* m_title = nullptr;
    CFontStatic* m_product = nullptr;
    // Order, Reason, Order, Qty and the next-delivery line.
    std::array<CFontStatic*, 5> m_captions{};
    QComboBox* m_comboReason = nullptr;
    QLineEdit* m_editQty = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    CInvoiceItem* m_pRow = nullptr;
    AdjReasonRefs m_reasons;
    int m_nReason = -1;
    std::string m_strQty;
    bool m_bChecking = false;
};
