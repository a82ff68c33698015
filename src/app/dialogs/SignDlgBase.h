#pragma once
// What the two signature dialogs share: the signature pad with the signer's
// initials (at most 6 characters, upper case), Clear, OK and Cancel, and the
// bitmap of the signature in the data folder's Work folder. With Config.xml
// SettlementActive 'Y' it signs an invoice (invoice number, amount to pay
// and collected, a confirmation, bitmap Inv_<invoice>_<route>.bmp);
// otherwise it signs the stop's delivery (customer, delivery note, bitmap
// DeliveryStop_<stop>_<route>.bmp).
//
// OK ends the dialog only once the bitmap is written and found on the
// device; a failed write keeps the dialog open with a message, and an
// existing signature of the same name is replaced only when the driver
// says so. DoModal gives IDOK or IDCANCEL.
#include "app/dialogs/DialogScript.h"

#include "app/dialogs/DialogBase.h"

#include <string>

class CConfig;
class CFontStatic;
class CInkControl;
class CLanguageMgr;
class CTMateDoc;
class QLabel;
class QLineEdit;
class QPushButton;

class CSignDlgBase : public CDialogBase {
public:
    static constexpr int kTitleId = 1007;
    static constexpr int kLineId = 1106;
    static constexpr int kAmountCaptionId = 1413;
    static constexpr int kPayDollarId = 1580;
    static constexpr int kPayAmountId = 1109;
    static constexpr int kDeliveryNoteId = 1578;
    static constexpr int kCollectedCaptionId = 1414;
    static constexpr int kCollectedDollarId = 1579;
    static constexpr int kCollectedId = 1110;
    static constexpr int kDelayedId = 1111;
    static constexpr int kSignedById = 1415;
    static constexpr int kInitialsId = 1108;
    static constexpr int kInkId = 1112;
    static constexpr int kClearId = 1022;
    static constexpr int kOkId = 1120;
    static constexpr int kNoSignatureId = 4;
    static constexpr int kInitialsLength = 6;

    // A script action that signs: one stroke on the pad and the initials.
    static DialogScript::Action ScriptSign(std::string initials);

    int DoModal();

    // The initials as typed (upper case); valid after IDOK.
    const std::string& GetInitials() const { return m_strInitials; }
    bool IsInvoiceMode() const { return m_bInvoiceMode; }
    // The bitmap OK writes.
    std::string SignaturePath() const;

protected:
    CSignDlgBase(QWidget* parent, CTMateDoc& doc, double collectedAmount);

    virtual const char* SeamKey() const = 0;
    // Debug lines of the invoice dialog; the delivery dialog writes none.
    virtual void LogStep(const std::string& /*line*/) const {}
    // Called after the start and after each change of the initials.
    virtual void UpdateNoSignature() {}
    virtual void InitNoSignature() {}

    bool IsReady() const;
    void CloseSigned() { TakeInitials(); done(IDOK); }

    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

    CTMateDoc& m_doc;
    const CConfig* m_pConfig = nullptr;
    QPushButton* m_noSignature = nullptr;
    QPushButton* m_ok;

private:
    void CreateControls();
    void InitDialog();
    void InitInvoiceMode();
    void InitDeliveryMode();
    void PlaceDeliveryControls();
    void OnInitialsChange();
    // The initials field got the focus; `driversMove`: by a tap or a key.
    void OnInitialsFocus(bool driversMove);
    void OnClear();
    void OnOkButton();
    bool ConfirmSettle();
    bool WriteSignature();
    void TakeInitials();

    CFontStatic* m_title;
    CFontStatic* m_delayed;
    CFontStatic* m_payAmount;
    CFontStatic* m_collected;
    std::string m_strInitials;
    CInkControl* m_ink;
    std::string m_strSignedBy;
    double m_dCollectedAmount;
    bool m_bInvoiceMode = false;

    CFontStatic* m_line;
    QLabel* m_amountCaption;
    QLabel* m_payDollar;
    QLabel* m_deliveryNote;
    QLabel* m_collectedCaption;
    QLabel* m_collectedDollar;
    QLabel* m_signedBy;
    QLineEdit* m_initials;
    QPushButton* m_clear;
    QPushButton* m_cancel;
};
