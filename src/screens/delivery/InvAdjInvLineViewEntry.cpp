// The edits of the invoice line adjustment while the driver types: what
// each takes, when the line is recalculated, and the picked-up quantity
// with its plus and minus buttons.
#include "screens/delivery/InvAdjInvLineView.h"

#include "app/controls/FontStatic.h"
#include "app/dialogs/DialogSeam.h"
#include "app/dialogs/MessageDlg.h"
#include "app/frame/PriceField.h"
#include "foundation/TextConvert.h"
#include "transactions/InvoiceLineEntry.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>

#include <string>

namespace {

std::string S(const QString& text)
{
    return text.toStdString();
}

// The delivered quantity follows the same typing rules as the billed quantity; the amount alone
// has its own.
AdjustEditKind KindOf(int id)
{
    return id == line_edit::kAmount ? AdjustEditKind::Amount : AdjustEditKind::Quantity;
}

// The validators' refusals carry the exclamation icon.
MessageIcon IconOf(const std::string& key)
{
    return key == "msgEnterNrNotAlfaNumeric" || key == "msgEnterValidNr9999999" ? MessageIcon::Exclamation
                                                                                 : MessageIcon::None;
}

}  // namespace

// ChangeAdjustText judges the new text against the last accepted one, and this handler carries out
// the verdict: message, rewritten text, remembered text, recalculation, and finally the cursor.
void CInvAdjInvLineView::OnAdjustTextEdited(int id)
{
    QLineEdit* edit = Edit(id);
    const AdjustTextChange change = ChangeAdjustText(KindOf(id), S(edit->text()), m_lastAccepted[id]);
    if (!change.message.empty())
        DialogSeam::MessageBox(this, Translate(change.message), Translate("msgInvData"), MessageIcon::Exclamation,
                               change.message);
    if (change.rewrite)
        SetEditText(id, change.text);
    // Stored before Recalc runs, because PushValues may put newer texts into m_lastAccepted, which
    // a later assignment would overwrite.
    if (change.message.empty() || change.recalc)
        m_lastAccepted[id] = change.text;
    if (change.recalc)
        Recalc(id, false);
    // After a refusal the next key types the number anew: "1,5" refused
    // at the comma must not go on as 15.
    if (change.message.empty())
        edit->end(false);
    else
        FocusForRetyping(*edit);
}

void CInvAdjInvLineView::OnAdjustKillFocus(int id)
{
    const std::string text = S(Edit(id)->text());
    // A half-typed number left behind counts as 0.
    const std::string left = LeaveAdjustText(KindOf(id), text);
    // A text that LeaveAdjustText returns unchanged is neither rewritten nor recalculated.
    if (left != text) {
        SetEditText(id, left);
        m_lastAccepted[id] = left;
        Recalc(id, false);
    }
    // Leaving either quantity edit commits, even when its text stayed the same; leaving the amount
    // does not.
    if (id != line_edit::kAmount)
        CommitAdjustments(m_values, m_rules.allowAdjustDelQty);
}

void CInvAdjInvLineView::OnPickUpChange()
{
    std::string text = S(m_edtPickedUp->text());
    // Each pass removes one kind of wrong character; the driver is told once.
    bool refused = false;
    // Ends with the first pass that refuses nothing, so the text kept below has been accepted as a
    // whole.
    for (PickUpTextChange change = ChangePickUpText(text); change.refused; change = ChangePickUpText(text)) {
        text = change.text;
        refused = true;
    }
    // Value and edit are corrected before the message box opens, so anything that runs meanwhile
    // meets the accepted text.
    m_values.pickedUp = text;
    if (refused) {
        m_edtPickedUp->setText(Q(text));
        DialogSeam::MessageBox(this, Translate("msgCharAllow"), Translate("msgErrData"), MessageIcon::None,
                               "msgCharAllow");
        FocusForRetyping(*m_edtPickedUp);
    }
    UpdatePickUpButtons();
}

void CInvAdjInvLineView::OnPickUpStep(int step)
{
    const PickUpButtons buttons = PickUpButtonsFor(m_values.pickedUp);
    // A plus beyond the limit or a locked line changes no value and just brings the buttons up to
    // date.
    if ((step > 0 && !buttons.plus) || m_bLocked) {
        UpdatePickUpButtons();
        return;
    }
    m_values.pickedUp = StepPickUp(m_values.pickedUp, step);
    m_edtPickedUp->setText(Q(m_values.pickedUp));
    // setText emits no textEdited, so OnPickUpChange does not run and the buttons must be
    // refreshed here.
    UpdatePickUpButtons();
    FocusEdit(line_edit::kPickedUp);
}

void CInvAdjInvLineView::UpdatePickUpButtons()
{
    const PickUpButtons buttons = PickUpButtonsFor(m_values.pickedUp);
    m_btnPlus->setEnabled(buttons.plus && !m_bLocked);
    m_btnMinus->setEnabled(buttons.minus && !m_bLocked);
}

// Recalculates the line from the edits' texts and shows the outcome. Messages, pushed values, tab
// change and focus come before the check of out.ok, so that a refused change also leads the driver
// to the field concerned. quiet suppresses the messages but not the other steps.
bool CInvAdjInvLineView::Recalc(int changedId, bool quiet)
{
    const CInvoiceItem* line = Item();
    if (!line)
        return false;
    const LineRecalcOutcome out = RecalcInvoiceLine(*line, m_rules, changedId, Texts(), m_values);
    if (!quiet) {
        for (const LineMessage& message : out.messages)
            ShowRecalcMessage(message);
    }
    if (out.pushValues)
        PushValues();
    if (out.showPickUpTab) {
        // Adjust goes before Details: switching Adjust off shows label 1244, and the Details call
        // hides it again.
        ShowTabControls(kAdjustTab, false);
        ShowTabControls(kDetailsTab, false);
        SelectTab(kPickUpTab);
    }
    if (out.focus != 0)
        FocusEdit(out.focus);
    // After a refusal the three result labels keep the figures of the last accepted calculation.
    if (!out.ok)
        return false;
    SetText(1085, out.adjustedQty);
    SetText(1086, out.adjustedAmount);
    SetText(1246, out.adjustedDelQty);
    // The minimum rule is applied for a save alone. While the driver types, the first condition is
    // already true and no question appears.
    return changedId != line_edit::kSave || ApplyMinimumRule(out.minimum, quiet);
}

bool CInvAdjInvLineView::ApplyMinimumRule(const MinimumQuantityCheck& minimum, bool quiet)
{
    if (minimum.verdict == MinimumQuantityCheck::Verdict::Fine)
        return true;
    // A quiet check cannot ask, so it also fails where the driver could have agreed.
    if (quiet)
        return false;
    const std::string text = Translate(minimum.before) + " " + minimum.minimum + Translate(minimum.after);
    if (minimum.verdict == MinimumQuantityCheck::Verdict::Refuse) {
        DialogSeam::MessageBox(this, text, Translate("msgAdjustBilling"), MessageIcon::None, minimum.before);
        return false;
    }
    CMessageDlg question(this, 3);
    question.SetTexts(text, Translate("msgAdjustBilling"), Translate("lblYes"), Translate("lblNo"));
    // Only IDOK lets the save go on; closing the question in another way counts as a no.
    return question.DoModal() == IDOK;
}

void CInvAdjInvLineView::ShowRecalcMessage(const LineMessage& message)
{
    // A message without a caption of its own gets the general one.
    const std::string caption = message.caption.empty() ? Translate("lblTrekMate") : Translate(message.caption);
    DialogSeam::MessageBox(this, Translate(message.text), caption, IconOf(message.text), message.text);
}

void CInvAdjInvLineView::PushValues()
{
    SetEditText(line_edit::kQuantity, std::to_string(m_values.adjQty));
    SetEditText(line_edit::kAmount, FormatDecimal(m_values.adjAmount, 2));
    SetEditText(line_edit::kDelQty, std::to_string(m_values.adjDelQty));
    // Set directly because the pick-up edit keeps no last accepted text; OnPickUpChange repairs
    // the typed text itself.
    m_edtPickedUp->setText(Q(m_values.pickedUp));
}

void CInvAdjInvLineView::SetEditText(int id, const std::string& text)
{
    QLineEdit* edit = Edit(id);
    edit->setText(Q(text));
    edit->end(false);
    // Keeps the remembered text in step with the edit, so that a later refusal does not bring back
    // an older number.
    m_lastAccepted[id] = text;
}

LineAdjustTexts CInvAdjInvLineView::Texts() const
{
    // The fields are filled by position: quantity, amount, delivered quantity.
    return {S(m_edtQtyAdj->text()), S(m_edtAmountAdj->text()), S(m_edtDelQtyAdj->text())};
}

bool CInvAdjInvLineView::eventFilter(QObject* watched, QEvent* event)
{
    // Focus changes while the view is not on show are no entry by the driver and must not start a
    // recalculation.
    if (event->type() == QEvent::FocusOut && IsShown() && isVisible()) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // A message box or menu that takes the focus is no leaving of the
        // field: the handler runs once, when the driver leaves it.
        const bool left = reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
        if (left && watched == m_edtPickedUp)
            OnPickUpChange();
        for (const int id : {line_edit::kQuantity, line_edit::kAmount, line_edit::kDelQty}) {
            if (left && watched == Edit(id))
                OnAdjustKillFocus(id);
        }
    }
    // The event is passed on in every case, so the edit still handles its own loss of focus.
    return CScreenView::eventFilter(watched, event);
}
