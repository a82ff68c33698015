/*
 * Collects a signature and initials, saves the drawing as a bitmap and ends with IDOK once that is
 * done. DoModal runs InitDialog first, which reads the configuration and picks invoice or delivery
 * mode; that mode then decides the visible controls, the question before saving and the bitmap's
 * name. OK depends on IsReady, which OnInitialsChange evaluates, and the focus handling sends the
 * driver to the pad before the initials. OnOkButton goes through ConfirmSettle, WriteSignature and
 * CloseSigned in that order. Derived dialogs supply the seam key and may hook in the log lines and
 * the No Signature button.
 */
#include "app/dialogs/SignDlgBase.h"

#include "app/controls/ControlStyles.h"
#include "app/controls/FontStatic.h"
#include "app/controls/InkControl.h"
#include "app/controls/InputPanel.h"
#include "app/dialogs/DialogGeometry.h"
#include "app/dialogs/DialogSeam.h"
#include "app/dialogs/MessageDlg.h"
#include "app/dialogs/WriteFailureMessage.h"
#include "app/document/SettlementTexts.h"
#include "app/document/TMateDoc.h"
#include "foundation/Log.h"
#include "foundation/TextConvert.h"
#include "platform/Clock.h"
#include "platform/DeviceFile.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

// The mode is not known yet and SeamKey is still pure virtual here, so everything that depends on
// them waits for InitDialog.
CSignDlgBase::CSignDlgBase(QWidget* parent, CTMateDoc& doc, double collectedAmount)
    : CDialogBase(parent), m_doc(doc), m_dCollectedAmount(collectedAmount)
{
    setWindowTitle(QStringLiteral("Sign Invoice"));
    CreateControls();
    m_ink->Clear();
    CentreInUnits(136, 138);
}

void CSignDlgBase::CreateControls()
{
    m_title = AddTemplateControl<CFontStatic>(this, kTitleId, 0, 0, 136, 13);
    m_title->setAlignment(Qt::AlignCenter);
    StyleTitle(*m_title);
    m_line = AddTemplateControl<CFontStatic>(this, kLineId, 0, 13, 136, 10);  // a long name ends in an ellipsis
    m_amountCaption = AddTemplateControl<QLabel>(this, kAmountCaptionId, 1, 26, 39, 10);
    m_payDollar = AddTemplateControl<QLabel>(this, kPayDollarId, 43, 26, 10, 8, "$");
    m_payAmount = AddTemplateControl<CFontStatic>(this, kPayAmountId, 56, 26, 42, 10);
    m_payAmount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    StyleLabel(*m_payAmount, 16, true);
    m_deliveryNote = AddTemplateControl<QLabel>(this, kDeliveryNoteId, 0, 32, 136, 12, "Delivery Note");
    m_collectedCaption = AddTemplateControl<QLabel>(this, kCollectedCaptionId, 0, 40, 40, 10);
    m_collectedDollar = AddTemplateControl<QLabel>(this, kCollectedDollarId, 43, 40, 10, 8, "$");
    m_collected = AddTemplateControl<CFontStatic>(this, kCollectedId, 56, 40, 41, 10);
    m_collected->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    StyleLabel(*m_collected, 16, true);
    m_delayed = AddTemplateControl<CFontStatic>(this, kDelayedId, 100, 40, 36, 10);
    StyleLabelColors(*m_delayed, 14, CTMateDoc::Rgb(255, 255, 255), CTMateDoc::Rgb(255, 0, 0), true);
    m_signedBy = AddTemplateControl<QLabel>(this, kSignedById, 56, 54, 44, 8, "Signed By");
    m_signedBy->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_initials = AddTemplateControl<QLineEdit>(this, kInitialsId, 101, 52, 32, 12);
    m_initials->setMaxLength(kInitialsLength);
    m_ink = AddTemplateControl<CInkControl>(this, kInkId, 1, 66, 134, 37);
    m_clear = AddTemplateControl<QPushButton>(this, kClearId, 3, 107, 38, 14, "Clear");
    m_ok = AddTemplateControl<QPushButton>(this, kOkId, 48, 107, 38, 14, "OK");
    m_ok->setEnabled(false);
    m_cancel = AddTemplateControl<QPushButton>(this, IDCANCEL, 93, 107, 38, 14, "Cancel");
    m_noSignature = AddTemplateControl<QPushButton>(this, kNoSignatureId, 60, 124, 73, 14, "No Signature");
    // Enter is OK only while OK is offered.
    TakeEnterAndEscape(
        [this] {
            if (m_ok->isEnabled())
                OnOkButton();
        },
        {m_clear, m_ok, m_cancel, m_noSignature});
    // OK has an id of its own: marked as the default button, test scripts
    // find it. Enter stays the dialog's own key.
    m_ok->setDefault(true);
    // The pad takes the focus first: the initials field asks for the
    // signature when it gets the focus too early.
    setTabOrder(m_ink, m_initials);

    // The change signal drives the state of OK, so text set by code counts like typed text.
    connect(m_initials, &QLineEdit::textChanged, this, [this] { OnInitialsChange(); });
    connect(m_clear, &QPushButton::clicked, this, [this] { OnClear(); });
    connect(m_ok, &QPushButton::clicked, this, [this] { OnOkButton(); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { reject(); });
    // The focus changes of the initials field are seen through eventFilter, without a line edit
    // class of its own.
    m_initials->installEventFilter(this);
}

int CSignDlgBase::DoModal()
{
    // Must come first: it fills the line and the window title that the dialog info copies.
    InitDialog();
    DialogInfo info;
    info.kind = DialogKind::Form;
    info.key = SeamKey();
    info.text = m_line->text().toStdString();
    info.caption = windowTitle().toStdString();
    return DialogSeam::Run(*this, info);
}

void CSignDlgBase::InitDialog()
{
    // The constructor gives the base no language, so this has to come before the first Translate.
    UseLanguage(m_doc.m_language);
    m_pConfig = &m_doc.m_config;
    const char settlement = m_pConfig->GetSettlementActive();
    // 'Y' signs an invoice and everything else signs a delivery. The delivery note line needs 'N'
    // itself: with a third value the dialog is in delivery mode without that line.
    m_bInvoiceMode = settlement == 'Y';
    m_title->setText(Q(CurrentStopCaption(m_doc)));
    for (QWidget* control : std::initializer_list<QWidget*>{m_amountCaption, m_collectedCaption, m_collectedDollar,
                                                             m_payDollar, m_payAmount, m_collected, m_delayed})
        control->setVisible(m_bInvoiceMode);
    m_deliveryNote->setVisible(settlement == 'N');
    // Hidden by default; a derived dialog that offers the button shows it again in InitNoSignature
    // below.
    m_noSignature->setVisible(false);
    if (m_bInvoiceMode)
        InitInvoiceMode();
    else
        InitDeliveryMode();

    if (m_bInvoiceMode) {
        m_amountCaption->setText(Q(Translate("lblAmount")));
        m_collectedCaption->setText(Q(Translate("lblCollected")));
    }
    m_clear->setText(Q(Translate("lblClear")));
    m_ok->setText(Q(Translate("btnOK")));
    m_cancel->setText(Q(Translate("btnCancel")));
    setWindowTitle(Q(Translate("lblSignInvoice")));
    m_strSignedBy = Translate("lblSigned");
    m_signedBy->setText(Q(m_strSignedBy));
    m_noSignature->setText(Q(Translate("btnNoSignature")));
    // Comes after m_pConfig is set and the button was hidden, as an override may read the one and
    // undo the other.
    InitNoSignature();
    // Initials left from an earlier run go away here, and the change signal then turns OK off.
    m_initials->clear();
    m_ink->setFocus();
}

void CSignDlgBase::InitInvoiceMode()
{
    const CInvoice& invoice = m_doc.m_invoice;
    m_line->setText(Q(InvoiceLine(*Language(), invoice, " ")));
    m_payAmount->setText(Q(FormatDecimal(invoice.GetPAY(), 2)));
    m_collected->setText(Q(FormatDecimal(m_dCollectedAmount, 2)));
    // Marks a cash invoice that is not fully collected. With COD 'Y', 120.00 to pay and 100.00
    // collected the mark shows; with 120.00 collected, or another COD value, the text is empty.
    const bool delayed = invoice.GetCOD() == 'Y' && invoice.GetPAY() > m_dCollectedAmount;
    m_delayed->setText(delayed ? Q(Translate("lblDELAYED")) : QString());
}

void CSignDlgBase::InitDeliveryMode()
{
    // Delivery mode has no amount rows, so the controls are moved before their texts are set.
    PlaceDeliveryControls();
    const CStop* stop = m_doc.GetCurrentStop();
    m_line->setText(Q(stop ? stop->GetCustomerName() : std::string()));
    m_deliveryNote->setText(Q(DeliveryNoteLine(m_doc)));
}

void CSignDlgBase::PlaceDeliveryControls()
{
    // Pixels on the 240 wide screen; three buttons share the width.
    const int w = kScreenWidth;
    // 20 pixels at each side and two gaps of 10 make the 60. With a width of 240 each button is 60
    // wide: Clear starts at 20, OK at 90, Cancel at 160 and ends at 220.
    const int c = (w - 60) / 3;
    // The dialog with this key can be in delivery mode too, whenever settlement is not 'Y'. The
    // std::string makes this a comparison of the text, not of two pointers.
    const bool invoiceDialog = SeamKey() == std::string("InvoiceSign");
    m_title->setGeometry(0, 0, w, 20);
    m_line->setGeometry(0, 20, w, 17);
    m_deliveryNote->setGeometry(0, 38, w, 17);
    if (invoiceDialog)
        m_signedBy->setGeometry(91, 56, 70, 20);  // right-aligned: "Signed By" whole
    else
        m_signedBy->setGeometry(45, 60, 120, 20);
    m_initials->setGeometry(170, 56, 60, 25);
    m_ink->setGeometry(1, 83, w - 2, 80);
    m_clear->setGeometry(20, 164, c, 25);
    m_ok->setGeometry(c + 30, 164, c, 25);
    m_cancel->setGeometry(2 * c + 40, 164, c, 25);
    // The dialog grows to hold the placed controls and the No Signature
    // button below them.
    CentreOnScreen(*this, QSize(std::max(width(), w), std::max(height(), m_noSignature->geometry().bottom() + 4)));
}

// Both parts are needed: a drawing without initials, or initials without a drawing, does not count
// as signed.
bool CSignDlgBase::IsReady() const
{
    return !m_initials->text().isEmpty() && m_ink->GetModified();
}

// Turns the initials into capitals while they are typed, then brings the buttons up to date.
void CSignDlgBase::OnInitialsChange()
{
    const QString upper = m_initials->text().toUpper();
    if (upper != m_initials->text()) {
        // setText moves the caret to the end, so its place is kept. Typing b between A and C gives
        // "AbC" with the caret at 2; after the change to "ABC" it is at 2 again, not at 3.
        const int caret = m_initials->cursorPosition();
        // Without the blocker setText would send textChanged and enter this method a second time.
        const QSignalBlocker blocker(m_initials);
        m_initials->setText(upper);
        m_initials->setCursorPosition(caret);
    }
    // Stands outside the branch above, so it also runs when the text was in capitals already.
    UpdateNoSignature();
    m_ok->setEnabled(IsReady());
}

void CSignDlgBase::OnInitialsFocus(bool driversMove)
{
    if (!m_ink->GetModified()) {
        // Unsigned, the initials never keep the focus, however it came (the
        // window coming back to the front too), so nothing can be typed
        // there before the signature. Only the driver's own move into the
        // field asks for the signature.
        m_ink->setFocus();
        if (!driversMove)
            return;
        if (m_doc.m_bKeyActive)
            InputPanel::Instance().Show();
        // The wording follows the mode: one text for an invoice, another for a delivery.
        const char* key = m_bInvoiceMode ? "msgSign" : "msgPleaseSignDel";
        DialogSeam::MessageBox(this, Translate(key), Translate("lblTrekMate"), MessageIcon::None, key);
        return;
    }
    if (m_doc.m_bKeyActive)
        InputPanel::Instance().Show();
}

// Sorts the focus events of the initials field by their reason. A tap, Tab, Shift+Tab or a
// shortcut counts as the driver's move; a window that becomes active again or a setFocus call in
// code does not. The event still goes on to the field, which needs it for its caret.
bool CSignDlgBase::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_initials && event->type() == QEvent::FocusIn) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        OnInitialsFocus(reason == Qt::MouseFocusReason || reason == Qt::TabFocusReason ||
                        reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason);
    } else if (watched == m_initials && event->type() == QEvent::FocusOut) {
        InputPanel::Instance().Hide();
    }
    return QDialog::eventFilter(watched, event);
}

void CSignDlgBase::OnClear()
{
    LogStep("-----------Press CLEAR in Invoice Sign Dialog");
    m_ink->Clear();
    m_initials->clear();
    // Needed besides the clear above: if the initials were empty already, no change signal comes
    // and OnInitialsChange does not run.
    m_ok->setEnabled(false);
}

void CSignDlgBase::OnOkButton()
{
    LogStep(" -----------Press Ok on Invoice Sign Dlg ");
    InputPanel::Instance().Hide();
    // A No ends the whole dialog as cancelled, before anything is written. In delivery mode
    // nothing is asked and the answer is yes.
    if (!ConfirmSettle()) {
        LogStep(" --------------------------Are you sure you want to settle this invoice? Answer: N ");
        done(IDCANCEL);
        return;
    }
    LogStep(" --------------------------Are you sure you want to settle this invoice? Answer: Y ");
    // On false the dialog stays open with the drawing and the initials in place, so OK can be
    // pressed again.
    if (!WriteSignature())
        return;
    CloseSigned();
}

bool CSignDlgBase::ConfirmSettle()
{
    if (!m_bInvoiceMode)
        return true;
    CMessageDlg question(this, 2);
    question.SetTexts(Translate("msgSettleInv"), Translate("lblConfirmOK"), Translate("lblYes"), Translate("lblNo"));
    return question.DoModal() == IDOK;
}

// Saves the drawing under SignaturePath. False means that the driver kept the existing file or
// that the save failed; only the failure shows a message.
bool CSignDlgBase::WriteSignature()
{
    const std::string path = SignaturePath();
    if (SignatureFileExists(m_doc, path)) {
        CMessageDlg question(this, 0);
        question.SetTexts(TranslateOr(*Language(), "msgReplaceSignature",
                                      "A signature with this name is saved already. Replace it?"),
                          Translate("lblConfirmOK"), Translate("lblYes"), Translate("lblNo"));
        if (question.DoModal() != IDOK)
            return false;
    }
    // Forgets failures of earlier file work, so that the reason told below can only come from this
    // save.
    DeviceFile::ClearLastFailure();
    const bool saved = m_ink->SaveImage(path);
    LogStep("------------------------Save signature image" + path);
    if (!saved) {
        WriteDebugLog("Signature image not written: " + path, true);
        // Told in the one failure wording: the reason and the device's file.
        FileResult failure = DeviceFile::LastFailureOr("signature image");
        // The message needs a file to name; if the failure carries none, the bitmap's path is
        // used.
        if (failure.file.empty())
            failure.file = path;
        DialogSeam::MessageBox(this,
                               WriteFailureReason(*Language(), failure) +
                                   TranslateOr(*Language(), "msgSignatureNotSaved",
                                               "The signature could not be saved. Please try again."),
                               Translate("lblTrekMate"), MessageIcon::Exclamation, "msgSignatureNotSaved");
        return false;
    }
    return true;
}

std::string CSignDlgBase::SignaturePath() const
{
    // The mode is set in InitDialog, so before DoModal this gives the delivery path for every
    // dialog.
    return m_bInvoiceMode ? InvoiceSignaturePath(m_doc) : DeliverySignaturePath(m_doc);
}

// Called from CloseSigned only, so a cancelled dialog does not change the initials GetInitials
// returns.
void CSignDlgBase::TakeInitials()
{
    m_strInitials = m_initials->text().toStdString();
}

void CSignDlgBase::reject()
{
    LogStep(" -----------Press CANCEL in Invoice Sign Dialog");
    // With nothing entered there is nothing to lose and the dialog closes without a question.
    // After Clear this is the case again.
    if (m_initials->text().isEmpty() && !m_ink->GetModified()) {
        done(IDCANCEL);
        return;
    }
    InputPanel::Instance().Hide();
    CMessageDlg question(this, 0);
    question.SetTexts(Translate("msgCancelSign"), Translate("lblConfirmCancel"), Translate("lblYes"),
                      Translate("lblNo"));
    // Any answer but yes leaves the dialog open with its contents.
    if (question.DoModal() == IDOK)
        done(IDCANCEL);
    update();
}

// The initials are captured by value, because the action runs after this function has returned.
DialogScript::Action CSignDlgBase::ScriptSign(std::string initials)
{
    return [initials](QDialog& dialog) {
        // The customer takes the pen a moment after the dialog shows.
        Clock::Advance(1000);
        // Controls are found by object name, "c" and the id: the pad is "c1112". The stroke comes
        // before the initials, since their change signal is what evaluates IsReady; the other way
        // round OK would stay off. A control that is not found is passed over.
        if (auto* ink = dialog.findChild<CInkControl*>(QStringLiteral("c%1").arg(kInkId)))
            ink->SimulateStroke({{10, 10}, {40, 30}, {80, 20}, {120, 40}});
        if (auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("c%1").arg(kInitialsId)))
            field->setText(QString::fromStdString(initials));
    };
}
