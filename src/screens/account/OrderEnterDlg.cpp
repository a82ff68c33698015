/*
 * Asks for a reason and a whole quantity to order for the document's chosen invoice row. Run
 * builds the dialog, DoModal fills it before showing it, and the caller's entry receives the
 * result only after IDOK. Each edit of the quantity is checked at once, and OK is enabled only
 * while there is a reason to choose and a quantity in the field. Programmatic changes to the
 * fields are kept from setting off the same handlers as the driver's input.
 */
#include "screens/account/OrderEnterDlg.h"

#include "app/controls/ControlStyles.h"
#include "app/controls/FontStatic.h"
#include "app/controls/InputPanel.h"
#include "app/controls/TypeOver.h"
#include "app/dialogs/DialogGeometry.h"
#include "app/dialogs/DialogSeam.h"
#include "app/document/SettlementTexts.h"
#include "app/document/TMateDoc.h"
#include "app/frame/MainFrame.h"
#include "foundation/TextConvert.h"
#include "transactions/InvoiceItem.h"
#include "transactions/InvoiceOrder.h"

#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>

namespace {

// The order quantity as a whole number, the fraction dropped.
int WholeQuantity(double quantity)
{
    // Converting a double outside the int range is undefined in C++, so NaN and infinity become 0
    // and the rest is clamped first. The cast drops the fraction towards zero: 3.9 gives 3 and
    // -2.5 gives -2.
    if (!std::isfinite(quantity))
        return 0;
    return static_cast<int>(std::clamp(quantity, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

}  // namespace

COrderEnterDlg::COrderEnterDlg(QWidget* parent, CTMateDoc& doc)
    : CDialogBase(parent, &doc.m_language), m_doc(doc)
{
    setObjectName(QStringLiteral("COrderEnterDlg"));
    ResizeToTemplate(*this, 137, 124);
    m_title = AddTemplateControl<CFontStatic>(this, 1007, 0, 0, 137, 12);
    StyleTitle(*m_title);
    m_product = AddTemplateControl<CFontStatic>(this, kProductId, 2, 15, 133, 10);
    // The rule of underscores under the product, drawn as the line they
    // make along the foot of its place: as text it would lie over the
    // product's line and end in an ellipsis where the dialog is narrower.
    auto* rule = AddTemplateControl<QFrame>(this, -1, 2, 21, 133, 8);
    rule->setFrameStyle(QFrame::HLine | QFrame::Plain);
    rule->setGeometry(rule->x(), rule->geometry().bottom(), rule->width(), 1);
    m_captions[0] = AddTemplateControl<CFontStatic>(this, 1301, 2, 33, 40, 10);
    m_captions[1] = AddTemplateControl<CFontStatic>(this, 1409, 44, 33, 90, 10);
    m_comboReason = AddTemplateControl<QComboBox>(this, kReasonId, 2, 45, 133, 14);
    m_captions[2] = AddTemplateControl<CFontStatic>(this, 1332, 2, 64, 40, 10);
    m_captions[3] = AddTemplateControl<CFontStatic>(this, 1073, 44, 64, 40, 10);
    m_editQty = AddTemplateControl<QLineEdit>(this, kQuantityId, 86, 62, 48, 13);
    TypeOver::Attach(*m_editQty);
    m_captions[4] = AddTemplateControl<CFontStatic>(this, 1334, 2, 79, 133, 20);
    m_captions[4]->setWordWrap(true);
    m_ok = AddTemplateControl<QPushButton>(this, IDOK, 8, 104, 56, 16);
    m_cancel = AddTemplateControl<QPushButton>(this, IDCANCEL, 73, 104, 56, 16);
    m_ok->setEnabled(false);
    // This path calls accept() directly and skips the soft keyboard step of the OK button's
    // handler below, so accept() has to test the input itself.
    TakeEnterAndEscape([this] { accept(); }, {m_ok, m_cancel});
    connect(m_ok, &QPushButton::clicked, this, [this] {
        // The first OK while the soft keyboard is up only closes it.
        if (InputPanel::Instance().IsShown() && m_editQty->hasFocus()) {
            InputPanel::Instance().Hide();
            return;
        }
        accept();
    });
    connect(m_cancel, &QPushButton::clicked, this, [this] { reject(); });
    connect(m_editQty, &QLineEdit::textChanged, this, [this] { OnQtyUpdate(); });
    // Choosing a reason moves on to the quantity with its text selected, so that the next digit
    // replaces it. An index of -1 means no reason is chosen and leaves the focus alone.
    connect(m_comboReason, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index < 0)
            return;
        m_editQty->selectAll();
        m_editQty->setFocus();
    });
    m_editQty->installEventFilter(this);
}

int COrderEnterDlg::DoModal()
{
    // Has to come first: the product text and the window title read below are set there.
    InitDialog();
    DialogInfo info;
    info.kind = DialogKind::Form;
    info.key = kSeamKey;
    info.text = m_product->text().toStdString();
    info.caption = windowTitle().toStdString();
    return DialogSeam::Run(*this, info);
}

void COrderEnterDlg::InitDialog()
{
    m_title->setText(Q(CurrentStopCaption(m_doc)));
    m_pRow = m_doc.m_invoice.GetRow(m_doc.m_nInvoiceLine);
    if (m_pRow) {
        std::string product = DoubleAmpersands(m_doc.m_config.GetProductSelect() != 0 ? m_pRow->GetC()
                                                                                      : m_pRow->GetDSC());
        const std::string size = m_pRow->GetSC();
        // A size of "-" or "*" is left off; otherwise a product "Mat" with size "85x150" reads
        // "Mat 85x150".
        if (size != "-" && size != "*")
            product += " " + DoubleAmpersands(size);
        m_product->setText(Q(product));
    }
    // The combo is filled in the order of m_reasons, so a combo index is also an index into that
    // list; GetReasonCode relies on this.
    m_reasons.clear();
    FilterOrderingReasons(m_doc.m_adjReasons.GetRecords(), m_reasons, 'Y');
    {
        // Filling a combo box changes its current index, which would otherwise run the handler
        // that jumps to the quantity.
        const QSignalBlocker quiet(m_comboReason);
        m_comboReason->clear();
        // The row's own reason is preselected, or the first one if none matches. With an empty
        // list the index is -1 and OK stays off.
        int selected = 0;
        for (std::size_t i = 0; i < m_reasons.size(); ++i) {
            m_comboReason->addItem(Q(m_reasons[i]->GetReasonDescription()));
            if (m_pRow && m_reasons[i]->GetReasonCode() == m_pRow->GetORC())
                selected = static_cast<int>(i);
        }
        m_comboReason->setCurrentIndex(m_reasons.empty() ? -1 : selected);
    }
    m_strQty = m_pRow ? std::to_string(WholeQuantity(m_pRow->GetOQ())) : std::string();
    SetCaptions();
    {
        // The starting quantity is put in without signals, so it does not pass through the check
        // and cannot raise a message while the dialog is being set up.
        const QSignalBlocker quiet(m_editQty);
        m_editQty->setText(Q(m_strQty));
    }
    m_editQty->selectAll();
    m_editQty->setFocus();
    UpdateOkButton();
}

void COrderEnterDlg::SetCaptions()
{
    m_ok->setText(Q(Translate("btnOK")));
    m_cancel->setText(Q(Translate("btnCancel")));
    setWindowTitle(Q(Translate("lblOrderEnter")));
    // The keys stand in the order of m_captions; "lblOrder" serves both the first and the third
    // caption.
    const std::array<const char*, 5> keys{"lblOrder", "lblReason", "lblOrder", "lblQty", "lblNextDelivery"};
    for (std::size_t i = 0; i < keys.size(); ++i)
        m_captions[i]->setText(Q(Translate(keys[i])));
}

void COrderEnterDlg::UpdateOkButton()
{
    // Also refreshes the text that GetQuantity returns, so this has to run after every change that
    // counts.
    m_strQty = m_editQty->text().toStdString();
    m_ok->setEnabled(m_comboReason->count() > 0 && !m_strQty.empty());
}

bool COrderEnterDlg::CheckQuantity(const std::string& text)
{
    // The check returns the key of a message, or an empty text when the quantity is accepted; its
    // second argument is true only for laundry code "XAF".
    const std::string message = CheckOrderQuantityText(text, m_doc.m_config.GetLaundryCode() == "XAF");
    if (message.empty())
        return true;
    // Clearing the field emits textChanged, which would enter OnQtyUpdate again; the flag makes
    // that call return at once. That is why the OK button is updated here explicitly afterwards.
    m_bChecking = true;
    m_editQty->clear();
    m_bChecking = false;
    DialogSeam::MessageBox(this, Translate(message), Translate("msgInvData"), MessageIcon::Exclamation, message);
    UpdateOkButton();
    return false;
}

void COrderEnterDlg::OnQtyUpdate()
{
    if (m_bChecking)
        return;
    const std::string text = m_editQty->text().toStdString();
    if (!CheckQuantity(text))
        return;
    // A lone 0 stays selected so that the next digit replaces it: typing 0 and then 5 gives "5",
    // not "05".
    if (text == "0")
        m_editQty->selectAll();
    else
        m_editQty->setCursorPosition(static_cast<int>(m_editQty->text().size()));
    UpdateOkButton();
}

std::string COrderEnterDlg::GetReasonCode() const
{
    // The index is -1 until accept() stores it, so the code is empty before the dialog is
    // confirmed.
    if (m_nReason < 0 || m_nReason >= static_cast<int>(m_reasons.size()))
        return {};
    return m_reasons[static_cast<std::size_t>(m_nReason)]->GetReasonCode();
}

void COrderEnterDlg::accept()
{
    // Enter confirms only what OK would: a reason and a quantity.
    UpdateOkButton();
    if (!m_ok->isEnabled())
        return;
    // Kept in a member so that GetReasonCode gives the confirmed choice after the dialog has
    // closed.
    m_nReason = m_comboReason->currentIndex();
    InputPanel::Instance().Hide();
    QDialog::accept();
}

void COrderEnterDlg::reject()
{
    InputPanel::Instance().Hide();
    QDialog::reject();
}

bool COrderEnterDlg::eventFilter(QObject* watched, QEvent* event)
{
    // Entering the quantity field brings up the soft keyboard only when the document's
    // m_bKeyActive is set; the event still goes on to the base class.
    if (watched == m_editQty && event->type() == QEvent::FocusIn && m_doc.m_bKeyActive)
        InputPanel::Instance().Show();
    return QDialog::eventFilter(watched, event);
}

bool COrderEnterDlg::Run(CTMateDoc& doc, CMainFrame& frame, ViewRegistry::OrderEntry& entry)
{
    COrderEnterDlg dialog(&frame, doc);
    // On any result other than IDOK the caller's entry is left as it was.
    if (dialog.DoModal() != IDOK)
        return false;
    entry.reasonCode = dialog.GetReasonCode();
    entry.quantity = dialog.GetQuantity();
    return true;
}
