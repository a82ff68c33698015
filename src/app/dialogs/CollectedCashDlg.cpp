/*
 * Takes the payment for the document's current invoice: an amount, cash or check, and a signature
 * where the stop asks for one. DoModal fills the controls through InitDialog and runs the dialog
 * by way of DialogSeam. While it is up, each change of the amount is checked and kept as a number,
 * and the two radio buttons swap the check number in and out of its field. OnOK gathers the
 * results in members, opens the signature dialog if needed and writes the check number to the
 * invoice. ScriptEntry drives the same controls from a dialog script.
 */
#include "app/dialogs/CollectedCashDlg.h"

#include "app/controls/AmountField.h"
#include "app/controls/ControlStyles.h"
#include "app/controls/FontEdit.h"
#include "app/controls/FontStatic.h"
#include "app/controls/InputPanel.h"
#include "app/dialogs/DialogGeometry.h"
#include "app/dialogs/DialogSeam.h"
#include "app/dialogs/InvoiceSignDlg.h"
#include "app/document/PaymentText.h"
#include "app/document/SettlementTexts.h"
#include "app/document/TMateDoc.h"
#include "foundation/InputCheck.h"
#include "foundation/Log.h"
#include "foundation/TextConvert.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

namespace {
CFontStatic* AddLabel(QWidget* dialog, int id, int x, int y, int width, int height, const char* text)
{
    auto* label = AddTemplateControl<CFontStatic>(dialog, id, x, y, width, height);
    label->setText(QString::fromLatin1(text));
    return label;
}
}  // namespace

CCollectedCashDlg::CCollectedCashDlg(QWidget* parent, CTMateDoc& doc)
    : CDialogBase(parent, &doc.m_language), m_doc(doc)
{
    setWindowTitle(QStringLiteral("Enter Collected Cash"));
    CreateControls();
    CentreInUnits(137, 138);
}

void CCollectedCashDlg::CreateControls()
{
    m_title = AddLabel(this, kTitleId, 0, 0, 137, 13, "<FormTitle>");
    m_title->setAlignment(Qt::AlignCenter);
    StyleTitle(*m_title);
    m_invoiceLine = AddLabel(this, kInvoiceLineId, 0, 15, 137, 10, "<Invoice Details>");
    m_payCaption = AddLabel(this, kPayCaptionId, 2, 29, 76, 10, "Pay this Amount   $");
    m_payAmount = AddLabel(this, kPayAmountId, 80, 28, 55, 11, "<PayThisAmt>");
    m_payAmount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    StyleLabel(*m_payAmount, 16, true);
    m_amountCaption = AddLabel(this, kAmountCaptionId, 2, 44, 76, 10, "Amount Collected $");
    m_amountEdit = AddTemplateControl<CFontEdit>(this, kAmountId, 80, 42, 55, 13);
    m_amountEdit->setAlignment(Qt::AlignRight);
    m_amountEdit->SetFontStyle(CFontEdit::kBold, 0, 16);
    SetUpAmountField(*m_amountEdit);
    m_paymentBy = AddLabel(this, kPaymentById, 2, 59, 60, 10, "Payment by");
    m_cash = AddTemplateControl<QRadioButton>(this, kCashId, 2, 70, 55, 12);
    m_cash->setText(QStringLiteral("Cash"));
    m_check = AddTemplateControl<QRadioButton>(this, kCheckId, 62, 70, 55, 12);
    m_check->setText(QStringLiteral("Check"));
    m_checkCaption = AddLabel(this, kCheckCaptionId, 2, 86, 40, 10, "Check #");
    m_checkNumberEdit = AddTemplateControl<QLineEdit>(this, kCheckNumberId, 44, 84, 91, 13);
    m_checkNumberEdit->setMaxLength(kCheckNumberLength);
    m_noSignature = AddLabel(this, kNoSignatureId, 2, 100, 133, 11, "No signature Required");
    StyleLabel(*m_noSignature, 14, true);
    m_ok = AddTemplateControl<QPushButton>(this, IDOK, 8, 117, 56, 16);
    m_ok->setText(QStringLiteral("OK"));
    m_cancel = AddTemplateControl<QPushButton>(this, IDCANCEL, 73, 117, 56, 16);
    m_cancel->setText(QStringLiteral("Cancel"));
    TakeEnterAndEscape([this] { OnOK(); }, {m_ok, m_cancel});

    connect(m_amountEdit, &QLineEdit::textChanged, this, [this] { OnAmountChange(); });
    connect(m_cash, &QRadioButton::clicked, this, [this] { OnCash(); });
    connect(m_check, &QRadioButton::clicked, this, [this] { OnCheck(); });
    connect(m_ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { OnCancel(); });
    m_amountEdit->installEventFilter(this);
    m_checkNumberEdit->installEventFilter(this);
}

int CCollectedCashDlg::DoModal()
{
    // Has to come first, since the text given to the seam is read from the invoice line that it
    // fills.
    InitDialog();
    DialogInfo info;
    info.kind = DialogKind::Form;
    info.key = kSeamKey;
    info.text = m_invoiceLine->text().toStdString();
    info.caption = windowTitle().toStdString();
    return DialogSeam::Run(*this, info);
}

void CCollectedCashDlg::InitDialog()
{
    DebugLog("Initialize Cash Entry Dlg");
    m_pInvoice = &m_doc.m_invoice;
    // The dialog opens on cash with an empty number field, so the invoice's own check number waits
    // here until OnCheck puts it into the field.
    m_strRememberedCheckNumber = m_pInvoice->GetCHK();
    m_title->setText(Q(CurrentStopCaption(m_doc)));
    ShowInvoice();
    m_amountEdit->selectAll();
    m_amountEdit->setFocus();

    // setChecked does not emit clicked, so OnCash does not run and the next two lines do its work
    // on the field. Running OnCash instead would also overwrite the remembered check number with
    // the field's text.
    m_cash->setChecked(true);
    m_checkNumberEdit->setEnabled(false);
    m_checkNumberEdit->clear();

    const CStop* stop = m_doc.GetCurrentStop();
    // Without a current stop no signature is required.
    m_bSignatureRequired = stop && stop->GetSignatureRequired() == 'Y';
    m_noSignature->setVisible(!m_bSignatureRequired);

    m_ok->setText(Q(Translate("btnOK")));
    m_cancel->setText(Q(Translate("btnCancel")));
    m_payCaption->setText(Q(Translate("lblPayThisAmount")));
    m_amountCaption->setText(Q(Translate("lblAmountCol")));
    m_paymentBy->setText(Q(Translate("lblPaymentBy")));
    m_checkCaption->setText(Q(Translate("lblCheckNr")));
    m_noSignature->setText(Q(Translate("lblNoSignReq")));
    m_cash->setText(Q(Translate("lblCash")));
    m_check->setText(Q(Translate("lblCheck")));
}

void CCollectedCashDlg::ShowInvoice()
{
    m_invoiceLine->setText(Q(InvoiceLine(m_doc.m_language, *m_pInvoice, "    ")));
    // An invoice with a PAY of 25 proposes 25.00 as collected when its COD is 'Y', and 0.00
    // otherwise.
    const double pay = m_pInvoice->GetPAY();
    m_payAmount->setText(Q(FormatDecimal(pay, 2)));
    // Runs the amount check, so the amount collected starts as shown.
    m_amountEdit->setText(Q(FormatDecimal(m_pInvoice->GetCOD() == 'Y' ? pay : 0.0, 2)));
}

void CCollectedCashDlg::OnAmountChange()
{
    // The amount stays zero until the text has passed the checks below, so an empty field counts
    // as nothing collected.
    m_dAmountCollected = 0.0;
    std::string text = TrimLeadingZeros(m_amountEdit->text().toStdString());
    if (text.empty())
        return;
    if (text == ".") {
        text = "0.";
        // The blocker keeps setText from emitting textChanged, which would enter this method again
        // from within itself.
        const QSignalBlocker blocker(m_amountEdit);
        m_amountEdit->setText(Q(text));
    }
    // The check gets the text without its leading zeros; the field keeps them, which is why its
    // text is read again below.
    const int check = CheckUnsignedDecimalEntry(text, kMaxAmount, 0.0);
    if (check != kEntryValid) {
        RefuseAmount(check == kEntryBadCharacter ? "msgInvalidCashAmount" : "msgMaxAmountCash");
        return;
    }
    // Cents are the smallest unit: a third decimal is not taken.
    std::string shown = m_amountEdit->text().toStdString();
    // An entry of 12.345 is put back as 12.34, and the amount collected becomes 12.34.
    const std::string cut = CutAfterTwoDecimals(shown);
    if (cut != shown) {
        const QSignalBlocker blocker(m_amountEdit);
        m_amountEdit->setText(Q(cut));
        shown = cut;
    }
    // Runs after each accepted change, so the cursor goes to the end even when a digit was put
    // into the middle.
    m_amountEdit->setCursorPosition(static_cast<int>(m_amountEdit->text().size()));
    m_dAmountCollected = RoundToCents(StringToDouble(shown));
}

// The whole entry is dropped, not just its last character. The key names the message text and also
// identifies the message to the seam.
void CCollectedCashDlg::RefuseAmount(const std::string& key)
{
    DialogSeam::MessageBox(this, Translate(key), Translate("msgInvData"), MessageIcon::Exclamation, key);
    const QSignalBlocker blocker(m_amountEdit);
    m_amountEdit->selectAll();
    m_amountEdit->clear();
    // The blocked clear() does not reach OnAmountChange, so the amount is set to zero by hand.
    m_dAmountCollected = 0.0;
}

void CCollectedCashDlg::OnCash()
{
    DebugLog("--------Select Cash payment method Cash Entry Dialog");
    m_checkNumberEdit->setEnabled(false);
    // Read before the field is cleared, or a change from check to cash and back would bring up an
    // empty number.
    m_strRememberedCheckNumber = m_checkNumberEdit->text().toStdString();
    m_checkNumberEdit->clear();
}

void CCollectedCashDlg::OnCheck()
{
    DebugLog("--------Select Check payment method Cash Entry Dialog");
    m_checkNumberEdit->setEnabled(true);
    m_checkNumberEdit->setText(Q(m_strRememberedCheckNumber));
    m_checkNumberEdit->setCursorPosition(static_cast<int>(m_checkNumberEdit->text().size()));
    m_checkNumberEdit->setFocus();
}

bool CCollectedCashDlg::IsCashSelected() const
{
    return m_cash->isChecked();
}

void CCollectedCashDlg::OnOK()
{
    DebugLog("  Press OK from Cash Entry Dialog and go to Invoice Sign Dlg");
    // A check without a number is refused and the dialog stays open; nothing has been stored at
    // this point.
    if (m_checkNumberEdit->text().isEmpty() && !IsCashSelected()) {
        DialogSeam::MessageBox(this, Translate("msgFillNr"), Translate("lblPayment"), MessageIcon::None, "msgFillNr");
        return;
    }
    // Kept as the field shows it, beside the number that OnAmountChange has already worked out.
    m_strAmountText = m_amountEdit->text().toStdString();
    m_pInvoice = &m_doc.m_invoice;
    if (IsCashSelected()) {
        m_checkNumberEdit->clear();
        m_strCheckNumber.clear();
    } else {
        m_strCheckNumber = m_checkNumberEdit->text().toStdString();
    }
    // When no signature is required nothing below sets the initials, and those of an earlier run
    // would remain.
    m_strInitials.clear();
    if (m_bSignatureRequired) {
        DebugLog("==Invoice Sign DLG==");
        m_strInitials = RunSignature();
    }
    // The check number goes into the invoice only with a payment that the
    // settlement will store: an unsigned settlement leaves the invoice as
    // it was, as a cancelled one does.
    if (!m_bSignatureRequired || !m_strInitials.empty())
        m_pInvoice->SetCHK(m_strCheckNumber);
    // The result is IDOK even when a required signature was cancelled. Empty initials are then the
    // sign of it, and they mean a missing signature only if one was required.
    done(IDOK);
}

// Opens the signature dialog on top of this one and returns its initials; an empty string stands
// for a cancelled signature, and OnOK relies on that.
std::string CCollectedCashDlg::RunSignature()
{
    CInvoiceSignDlg signature(*this, m_doc);
    if (signature.DoModal() != IDOK)
        return {};
    DebugLog("------------------------Initials : " + signature.GetInitials());
    return signature.GetInitials();
}

void CCollectedCashDlg::OnCancel()
{
    DebugLog("--------Press Cancel from Cash Entry Dialog ");
    done(IDCANCEL);
}

// Qt calls this when the window itself is closed, so that way out is logged and ends with IDCANCEL
// just as the button does.
void CCollectedCashDlg::reject()
{
    OnCancel();
}

// Watches the two entry fields. The panel comes up only while m_bKeyActive is set but goes down at
// every loss of focus. Going from one field to the other hides it and then shows it again, as the
// focus-out comes first.
bool CCollectedCashDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn && m_doc.m_bKeyActive)
        InputPanel::Instance().Show();
    else if (event->type() == QEvent::FocusOut)
        InputPanel::Instance().Hide();
    return QDialog::eventFilter(watched, event);
}

std::string CCollectedCashDlg::GetMaskedCheckNumber() const
{
    // Uses the number that OnOK took over, not the field's current text, so it is empty before the
    // first OK and after a cash payment.
    return MaskCheckNumber(m_strCheckNumber);
}

void CCollectedCashDlg::DebugLog(const std::string& line) const
{
    if (m_doc.GetEnableDebugMode())
        WriteDebugLog(line, true);
}

DialogScript::Action CCollectedCashDlg::ScriptEntry(ScriptedEntry entry)
{
    // The entry is captured by value because the action runs later, when the dialog is up.
    return [entry](QDialog& dialog) {
        if (entry.amount) {
            auto* amount = dialog.findChild<QLineEdit*>(QStringLiteral("c%1").arg(kAmountId));
            // setText emits textChanged, so a scripted amount passes through OnAmountChange like a
            // typed one.
            amount->setText(Q(*entry.amount));
        }
        if (entry.checkNumber) {
            // The click has to come before the number is set: it runs OnCheck, which enables the
            // field and fills in the remembered number, and would overwrite the scripted one.
            dialog.findChild<QRadioButton*>(QStringLiteral("c%1").arg(kCheckId))->click();
            dialog.findChild<QLineEdit*>(QStringLiteral("c%1").arg(kCheckNumberId))->setText(Q(*entry.checkNumber));
        }
        // The signature is expected only if this dialog will ask for it; otherwise the expectation
        // would be left over in the script.
        const auto* cash = dynamic_cast<const CCollectedCashDlg*>(&dialog);
        if (entry.initials && cash && cash->IsSignatureRequired())
            ExpectSignature(*entry.initials);
    };
}

// Tells the script beforehand how to answer the signature dialog that OnOK opens from within this
// one: empty initials cancel it, others sign it. Without an installed script it does nothing.
void CCollectedCashDlg::ExpectSignature(const std::string& initials)
{
    DialogScript* script = DialogSeam::Installed();
    if (!script)
        return;
    if (initials.empty()) {
        script->Expect(CInvoiceSignDlg::kSeamKey, DialogAnswer::Cancel);
        return;
    }
    script->Expect(CInvoiceSignDlg::kSeamKey, DialogAnswer::Ok, [initials](QDialog& dialog) {
        // The settle question comes only in invoice mode.
        const auto* sign = dynamic_cast<const CSignDlgBase*>(&dialog);
        // The mode can be asked only of the dialog that is up, so this expectation is added from
        // inside the action and before the signing below.
        if (sign && sign->IsInvoiceMode())
            if (DialogScript* nested = DialogSeam::Installed())
                nested->Expect("msgSettleInv", DialogAnswer::Yes);
        // ScriptSign returns an action, which is run at once on this dialog.
        CSignDlgBase::ScriptSign(initials)(dialog);
    });
}
