#pragma once
// Records how the current invoice is paid when it is settled: the amount
// collected (at most two decimals, kept rounded to cents), cash or check
// with the check number, and, when the stop requires it, the customer's
// signature with the signer's initials. The dialog stores nothing itself:
// the settlement reads its results after IDOK. IDOK also comes when the
// signature was not given; the empty initials then tell the caller.
//
// Dialog seam key "CollectedCash". A test fills the fields through
// ScriptEntry:
//   dialogs.Expect("CollectedCash", DialogAnswer::Ok,
//                  CCollectedCashDlg::ScriptEntry({.amount = "12.50", .checkNumber = "4711"}));
#include "app/dialogs/DialogScript.h"

#include "app/dialogs/DialogBase.h"

#include <optional>
#include <string>

class CFontEdit;
class CFontStatic;
class CInvoice;
class CTMateDoc;
class QLineEdit;
class QPushButton;
class QRadioButton;

class CCollectedCashDlg : public CDialogBase {
public:
    static constexpr const char* kSeamKey = "CollectedCash";
    static constexpr int kTitleId = 1007;
    static constexpr int kInvoiceLineId = 1106;
    static constexpr int kPayCaptionId = 1418;
    static constexpr int kPayAmountId = 1109;
    static constexpr int kAmountCaptionId = 1419;
    static constexpr int kAmountId = 1107;
    static constexpr int kPaymentById = 1420;
    static constexpr int kCashId = 1235;
    static constexpr int kCheckId = 1236;
    static constexpr int kCheckCaptionId = 1414;
    static constexpr int kCheckNumberId = 1238;
    static constexpr int kNoSignatureId = 1237;
    static constexpr int kCheckNumberLength = 16;
    static constexpr double kMaxAmount = 99999.99;

    // What a test script enters. An unset amount keeps the opening amount;
    // a check number chooses Check, none keeps Cash. With initials set and
    // a stop that requires a signature, the script also answers the invoice
    // signature dialog (seam key "InvoiceSign") and its settle question:
    // signed with these initials, or cancelled when they are empty. Without
    // them the test answers that dialog itself.
    struct ScriptedEntry {
        std::optional<std::string> amount = std::nullopt;
        std::optional<std::string> checkNumber = std::nullopt;
        std::optional<std::string> initials = std::nullopt;
    };
    static DialogScript::Action ScriptEntry(ScriptedEntry entry);

    CCollectedCashDlg(QWidget* parent, CTMateDoc& doc);

    // IDOK or IDCANCEL.
    int DoModal();

    // The results, valid after IDOK.
    double GetCollectedAmount() const { return m_dAmountCollected; }
    std::string GetInitials() const { return m_strInitials; }
    // Empty for cash.
    std::string GetCheckNumber() const { return m_strCheckNumber; }
    // The check number as a log may show it.
    std::string GetMaskedCheckNumber() const;
    bool IsSignatureRequired() const { return m_bSignatureRequired; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

private:
    void CreateControls();
    void InitDialog();
    void ShowInvoice();
    void OnAmountChange();
    void RefuseAmount(const std::string& key);
    void OnCash();
    void OnCheck();
    void OnOK();
    void OnCancel();
    bool IsCashSelected() const;
    std::string RunSignature();
    static void ExpectSignature(const std::string& initials);
    void DebugLog(const std::string& line) const;

    std::string m_strInitials;
    CTMateDoc& m_doc;
    CFontStatic* m_title;
    CFontStatic* m_payAmount;
    CFontEdit* m_amountEdit;
    CFontStatic* m_noSignature;
    QLineEdit* m_checkNumberEdit;
    QRadioButton* m_cash;
    QRadioButton* m_check;
    double m_dAmountCollected = 0.0;
    std::string m_strCheckNumber;
    std::string m_strAmountText;
    CInvoice* m_pInvoice = nullptr;
    bool m_bSignatureRequired = false;
    std::string m_strRememberedCheckNumber;

    CFontStatic* m_invoiceLine;
    CFontStatic* m_payCaption;
    CFontStatic* m_amountCaption;
    CFontStatic* m_paymentBy;
    CFontStatic* m_checkCaption;
    QPushButton* m_ok;
    QPushButton* m_cancel;
};
