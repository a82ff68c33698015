/*
 * Turns a barcode into a stop transaction that stands in for a signature, and ends with IDOK only
 * when the write is reported as done. OnEnter copies the field into m_strBarcode and looks it up
 * in the document's delivery stop; a match turns OK on and Signature off until OnClear. OnOkButton
 * passes that copy with route, stop, time and scan flag to g_writer, or to WriteToStopFile while
 * no writer is set. The helpers at the top reach the stop's file through the document's data root,
 * and the file is read again after the write to learn the outcome.
 */
#include "app/dialogs/SignBarcodeDlg.h"

#include "app/controls/ControlStyles.h"
#include "app/controls/FontEdit.h"
#include "app/controls/FontStatic.h"
#include "app/controls/InputPanel.h"
#include "app/controls/ScanEntryTiming.h"
#include "app/dialogs/DialogGeometry.h"
#include "app/dialogs/DialogSeam.h"
#include "app/dialogs/SignDlg.h"
#include "app/document/DocumentFrame.h"
#include "app/document/SettlementTexts.h"
#include "app/document/TMateDoc.h"
#include "foundation/Log.h"
#include "foundation/TextConvert.h"
#include "platform/Clock.h"
#include "transactions/StopTransactionMgr.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace {
// Gives the document's data root without its first character, the form SetRoot is given here.
std::string StorageName(const CTMateDoc& doc)
{
    const std::string root = DocDataRoot(doc);
    // An empty root is returned as it is, since substr(1) on an empty string throws. A root of
    // "/abc" gives "abc".
    return root.empty() ? root : root.substr(1);
}

// True when the stop's transaction file holds the scan.
bool IsInStopFile(const CTMateDoc& doc, const CSignBarcodeDlg::BarcodeScan& scan)
{
    CStopTransactionMgr transactions;
    transactions.SetRoot(StorageName(doc));
    transactions.Load(scan.routeId, StringToDouble(scan.stopId));
    for (const auto& record : transactions.GetRecords()) {
        // The time is part of the match, so an earlier scan of the same barcode does not pass for
        // this one. It counts whole seconds: the same barcode at 20240101120000 and 20240101120001
        // makes two different records. The scan flag is not compared.
        if (record->GetKind() == scan.kind && record->GetBarcode() == scan.barcode && record->GetTime() == scan.time)
            return true;
    }
    return false;
}

// Through the frame, which keeps the document's list of the stop's
// transactions; the frame reports no outcome, so the file is read back.
bool WriteToStopFile(CTMateDoc& doc, const CSignBarcodeDlg::BarcodeScan& scan)
{
    // With no frame there is nobody to keep the document's list, so the record goes straight to
    // the file. Both ways end in the same read-back, which alone decides the result.
    if (DocumentFrame* frame = GetDocumentFrame()) {
        frame->AddBarcodeScanTransaction(scan.kind, scan.routeId, scan.stopId, scan.barcode, scan.time, scan.scan);
    } else {
        CStopTransactionMgr transactions;
        transactions.SetRoot(StorageName(doc));
        transactions.AddTransaction(scan.kind, scan.routeId, scan.stopId, "", "", "", "", "", "", 0, "", "", "", "",
                                    "", "", "", scan.barcode, scan.time, scan.scan, "", "", "", nullptr, nullptr);
    }
    return IsInStopFile(doc, scan);
}

// One writer for all dialogs of this class. Empty means that OnOkButton uses WriteToStopFile.
CSignBarcodeDlg::ScanWriter g_writer;
}  // namespace

CSignBarcodeDlg::ScanWriter CSignBarcodeDlg::SetScanWriter(ScanWriter writer)
{
    // The old writer is moved out before the new one takes its place, so the caller can put it
    // back later with a second call.
    ScanWriter previous = std::move(g_writer);
    g_writer = std::move(writer);
    return previous;
}

// The document is kept by reference and must outlive the dialog.
CSignBarcodeDlg::CSignBarcodeDlg(QWidget* parent, CTMateDoc& doc)
    : CDialogBase(parent, &doc.m_language), m_doc(doc)
{
    setWindowTitle(QStringLiteral("Sign Barcode"));
    CreateControls();
    CentreInUnits(136, 138);
}

void CSignBarcodeDlg::CreateControls()
{
    m_title = AddTemplateControl<CFontStatic>(this, kTitleId, 0, 0, 136, 26);
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setWordWrap(true);
    StyleTitle(*m_title);
    m_customer = AddTemplateControl<CFontStatic>(this, kCustomerId, 0, 26, 136, 10);  // a long name ends in an ellipsis
    m_deliveryNote = AddTemplateControl<QLabel>(this, kDeliveryNoteId, 0, 37, 136, 12, "Delivery Note");
    // Nothing else stands on its row: the caption may use the whole width.
    m_signHere = AddTemplateControl<QLabel>(this, kSignHereId, 0, 48, 136, 12, "Please Sign here:");
    m_barcodeCaption = AddTemplateControl<QLabel>(this, kBarcodeCaptionId, 0, 64, 60, 12, "Scan Barcode:");
    m_barcodeEdit = AddTemplateControl<CFontEdit>(this, kBarcodeId, 62, 64, 70, 13);
    m_barcodeEdit->SetFontStyle(CFontEdit::kBold, 0, 16);
    m_barcodeEdit->SetTextColor(CTMateDoc::Rgb(0, 0, 0));
    m_barcodeEdit->SetBkColor(CTMateDoc::Rgb(255, 255, 255));
    // Measures the entry in this field, so the edit must be created first.
    m_timing = new CScanEntryTiming(*m_barcodeEdit);
    m_clear = AddTemplateControl<QPushButton>(this, kClearId, 4, 101, 38, 14, "Clear");
    m_ok = AddTemplateControl<QPushButton>(this, kOkId, 48, 101, 38, 14, "OK");
    m_cancel = AddTemplateControl<QPushButton>(this, kCancelId, 93, 101, 38, 14, "Cancel");
    m_signature = AddTemplateControl<QPushButton>(this, kSignatureId, 72, 123, 59, 14, "Signature");
    // With auto-default left on, a button that has the focus would click on Enter and take the
    // default mark away from OK.
    for (QPushButton* button : {m_clear, m_ok, m_cancel, m_signature})
        button->setAutoDefault(false);
    // OK has an id of its own: marked as the default button, test scripts
    // find it. Enter stays the dialog's own key (keyPressEvent).
    m_ok->setDefault(true);

    connect(m_clear, &QPushButton::clicked, this, [this] { OnClear(); });
    connect(m_ok, &QPushButton::clicked, this, [this] { OnOkButton(); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { reject(); });
    connect(m_signature, &QPushButton::clicked, this, [this] { OnSignature(); });
}

int CSignBarcodeDlg::DoModal()
{
    // The labels must be filled before the dialog info is built, because its text is the customer
    // label's and its caption the window title.
    InitDialog();
    DialogInfo info;
    info.kind = DialogKind::Form;
    info.key = kSeamKey;
    info.text = m_customer->text().toStdString();
    info.caption = windowTitle().toStdString();
    return DialogSeam::Run(*this, info);
}

void CSignBarcodeDlg::InitDialog()
{
    m_title->setText(Q(CurrentStopCaption(m_doc)));
    // The delivery note line is shown just for SettlementActive 'N'; any other value hides it.
    m_deliveryNote->setVisible(m_doc.m_config.GetSettlementActive() == 'N');
    const CStop* stop = m_doc.GetCurrentStop();
    // Without a current stop the name stays empty.
    m_customer->setText(Q(stop ? stop->GetCustomerName() : std::string()));
    m_deliveryNote->setText(Q(DeliveryNoteLine(m_doc)));
    m_signHere->setText(Q(Translate("msgPleaseSignHere")));
    m_clear->setText(Q(Translate("lblClear")));
    m_ok->setText(Q(Translate("btnOK")));
    m_cancel->setText(Q(Translate("btnCancel")));
    m_barcodeCaption->setText(Q(Translate("lblSignBarcode")));
    m_signature->setText(Q(Translate("btnSignature")));
    // OK stays off until OnEnter has accepted a barcode.
    m_ok->setEnabled(false);
    // The timing starts afresh when the dialog opens, so the time before it does not count towards
    // the scan flag.
    ResetClocks();
    m_barcodeEdit->setFocus();
}

void CSignBarcodeDlg::ResetClocks()
{
    m_timing->Reset();
}

std::string CSignBarcodeDlg::GetScanFlag() const
{
    return m_timing->Flag();
}

// Enter checks the barcode and is not passed on: QDialog would click the default button, which is
// OK. A second Enter after an accepted barcode therefore checks again instead of signing off.
void CSignBarcodeDlg::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        OnEnter();
        return;
    case Qt::Key_Escape:
        reject();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void CSignBarcodeDlg::OnEnter()
{
    // OnOkButton records this copy, not the field, so IsKnownBarcode and the transaction work on
    // the same text.
    m_strBarcode = m_barcodeEdit->text().toStdString();
    // Enter in an empty field is ignored: no message, and colour and buttons stay as they are.
    if (m_strBarcode.empty())
        return;
    InputPanel::Instance().Hide();
    if (!IsKnownBarcode()) {
        DialogSeam::MessageBox(this, Translate("msgInvalidBarcode"), Translate("msgErrorTitle"), MessageIcon::None,
                               "msgInvalidBarcode");
        SetBarcodeColour(false);
        return;
    }
    SetBarcodeColour(true);
    m_ok->setEnabled(true);
    // An accepted barcode takes the place of the signature, so the way to the signature dialog is
    // shut until Clear.
    m_signature->setEnabled(false);
}

bool CSignBarcodeDlg::IsKnownBarcode() const
{
    // Looks up m_strBarcode, which OnEnter must have filled from the field before the call.
    return m_doc.m_deliveryStop.HasScannedBarcode(m_strBarcode);
}

void CSignBarcodeDlg::SetBarcodeColour(bool valid)
{
    m_barcodeEdit->SetBkColor(valid ? m_doc.m_clrLime : m_doc.m_clrRed);
}

// Goes back to the state before any check: no text, white field, OK off, Signature on. The timing
// is reset last, after the field was emptied, so the next entry is measured from here.
void CSignBarcodeDlg::OnClear()
{
    m_barcodeEdit->clear();
    m_ok->setEnabled(false);
    m_barcodeEdit->SetBkColor(m_doc.m_clrWhite);
    m_signature->setEnabled(true);
    ResetClocks();
}

void CSignBarcodeDlg::OnOkButton()
{
    InputPanel::Instance().Hide();
    const CStop* stop = m_doc.GetCurrentStop();
    // The values follow the member order of BarcodeScan. The time is taken once and travels with
    // the scan, because IsInStopFile looks for exactly this time after the write. Without a
    // current stop the stop id is empty.
    BarcodeScan scan{"15", m_doc.m_currentRoute.GetRouteIDText(), stop ? stop->GetStopID() : std::string(),
                     m_strBarcode, GetTimestamp(), GetScanFlag()};
    // A writer that was set replaces the file write and its read-back altogether; its return value
    // is then taken as the outcome.
    const bool written = g_writer ? g_writer(m_doc, scan) : WriteToStopFile(m_doc, scan);
    if (!written) {
        // Without its transaction the sign-off would be lost: the driver
        // tries again or cancels.
        DialogSeam::MessageBox(this,
                               TranslateOr(m_doc.m_language, "msgScanNotSaved",
                                           "The barcode could not be saved. Please try again."),
                               Translate("msgErrorTitle"), MessageIcon::Exclamation, "msgScanNotSaved");
        return;
    }
    done(IDOK);
}

void CSignBarcodeDlg::OnSignature()
{
    CSignDlg signature(this, m_doc);
    signature.DoModal();
}

// Ends with IDCANCEL, where QDialog's own reject would give its Rejected code. Escape and the
// Cancel button both come here.
void CSignBarcodeDlg::reject()
{
    done(IDCANCEL);
}

