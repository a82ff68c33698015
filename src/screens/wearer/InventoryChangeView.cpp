/*
 * Takes a typed change to one invoice row's inventory and shows the resulting future figure while
 * the driver types. OnFirstUpdate loads the starting figures and keeps the current one in
 * m_nCurrent; each change of the text then leads to OnChangeEntry, which checks it and recomputes
 * the future label. SaveInventoryChange stores the text of that label, not of the edit field, so
 * the two must agree when it runs.
 */
#include "screens/wearer/InventoryChangeView.h"

#include "app/controls/ControlStyles.h"
#include "app/controls/FontEdit.h"
#include "app/controls/FontStatic.h"
#include "app/controls/ImageButton.h"
#include "app/controls/TypeOver.h"
#include "app/dialogs/DialogGeometry.h"
#include "app/dialogs/DialogSeam.h"
#include "app/document/ScreenIds.h"
#include "app/document/TMateDoc.h"
#include "app/frame/MainFrame.h"
#include "app/frame/StepWriteWatch.h"
#include "foundation/TextConvert.h"
#include "transactions/FutureInventory.h"
#include "transactions/InvoiceItem.h"

#include <QFont>

namespace {

QFont LabelFont(bool bold)
{
    return ArialPixels(16, bold);
}

}  // namespace

CInventoryChangeView::CInventoryChangeView(CTMateDoc& doc, CMainFrame& frame, QWidget* parent)
    : CScreenView(doc, frame, "CInventoryChangeView", parent), m_pDoc(&doc)
{
    ResizeToTemplate(*this, 137, 152);
    AddTitle(139, 13);
    m_description = AddTemplateControl<CFontStatic>(this, 1293, 0, 17, 136, 10);
    m_header = AddTemplateControl<CFontStatic>(this, 1314, 0, 31, 133, 10);
    auto* rule = AddTemplateControl<CFontStatic>(this, -1, 0, 38, 137, 8);
    rule->setText(QString(40, QLatin1Char('_')));
    m_label = AddTemplateControl<CFontStatic>(this, 1259, 0, 51, 37, 10);
    m_current = AddTemplateControl<CFontStatic>(this, kCurrentId, 39, 51, 22, 10);
    m_change = AddTemplateControl<CFontEdit>(this, kChangeId, 63, 49, 32, 14);
    m_future = AddTemplateControl<CFontStatic>(this, kFutureId, 99, 51, 35, 10);
    StyleLabel(*m_header, 16, true);
    StyleLabel(*m_label, 16, false);
    StyleLabel(*m_current, 16, true);
    StyleLabel(*m_future, 16, true);
    m_change->SetFontFrom(LabelFont(true), true);
    m_change->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    AddButtonRow(127, 137, {{&m_btnOk, kOkId, cmd::kInventoryChangeSave, {425, 427, 426}},
                            {&m_btnBack, kBackId, cmd::kInventoryChangeCancel, {416, 417, 418}}});
    // textChanged, unlike textEdited, is also emitted when code sets the text, so filling the
    // field in OnFirstUpdate goes through the same check and calculation.
    connect(m_change, &QLineEdit::textChanged, this, [this] { OnChangeEntry(); });
    TakeArrowKeysWhileFocused(m_change);
    TypeOver::Attach(*m_change);
    TakeEnterAndEscape(cmd::kInventoryChangeCancel);
}

// The selected row counts only while the invoice still contains it; otherwise the result is null,
// which callers must handle.
CInvoiceItem* CInventoryChangeView::Row() const
{
    CInvoiceItem* row = m_pDoc->m_pSelInvoiceRow;
    return m_pDoc->m_invoice.IndexOfRow(row) >= 0 ? row : nullptr;
}

void CInventoryChangeView::OnFirstUpdate()
{
    LayoutButtons();
    SetTitle(Translate("lblChangeInv"));
    m_header->setText(Q(Translate("lblCurrChangeFuture")));
    m_label->setText(Q(Translate("lblInventory")));
    const CInvoiceItem* row = Row();
    // Without a row the field and Ok are off and the figures stay blank.
    m_change->setEnabled(row != nullptr);
    m_btnOk->EnableButton(row != nullptr);
    if (!row)
        return;
    const InventoryChange start = StartInventoryChange(*row);
    // Must be set before m_change receives its text, because that runs OnChangeEntry, which
    // computes the future from this value.
    m_nCurrent = start.current;
    m_description->setText(Q(row->GetDSC()));
    // The whole number the future is computed from, not IQ rounded.
    m_current->setText(QString::number(start.current));
    m_future->setText(QString::number(start.future));
    m_change->setText(Q(FormatDecimal(start.change, 0)));
    m_change->setFocus();
    m_change->selectAll();
}

void CInventoryChangeView::Tell(const std::string& key)
{
    DialogSeam::MessageBox(this, Translate(key), Translate("msgInvData"), MessageIcon::Exclamation, key);
}

bool CInventoryChangeView::CheckChangeEntry()
{
    const std::string message = CheckInventoryChangeText(m_change->text().toStdString());
    if (message.empty())
        return true;
    Tell(message);
    return false;
}

void CInventoryChangeView::OnChangeEntry()
{
    // A refused text leaves the future label at its last accepted figure.
    if (!CheckChangeEntry())
        return;
    const std::string text = m_change->text().toStdString();
    // A lone 0 is selected whole so that the next digit replaces it: typing 5 gives 5, not 05.
    // Other text gets the cursor at its end.
    if (text == "0")
        m_change->selectAll();
    else
        m_change->setCursorPosition(static_cast<int>(m_change->text().size()));
    m_future->setText(QString::number(FutureFromChange(m_nCurrent, text)));
}

bool CInventoryChangeView::SaveInventoryChange()
{
    CInvoiceItem* row = Row();
    // Checked again because the label may still show the figure of an earlier, accepted text,
    // which must not be stored for a refused one.
    if (!row || !CheckChangeEntry())
        return false;
    const std::string future = m_future->text().toStdString();
    CTMateDoc& doc = *m_pDoc;
    // Has to exist before the save starts, as it is what tells the driver about a failed write
    // afterwards.
    const StepWriteWatch watch;
    switch (SaveFutureInventory(doc.m_invoice, row, future, doc.m_currentRoute.GetRouteIDText())) {
    case FutureInvSave::Saved:
        return true;
    case FutureInvSave::Negative:
        Tell("msgFutureInv");
        m_change->setFocus();
        return false;
    case FutureInvSave::WriteFailed:
        watch.Tell(this, Language(), false);
        return false;
    default:
        return false;
    }
}
