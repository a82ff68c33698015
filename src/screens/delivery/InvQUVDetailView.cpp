/*
 * Lists the invoice's rent and wash rows without a size and lets the driver change or empty the
 * future inventory of one. FillRows collects pointers to the rows in list order, so m_nSelected
 * indexes both the list and m_rows. Clicks and arrow keys go through Select to UpdateButtons,
 * which puts the chosen row into the document as m_pSelInvoiceRow and sets Change and Clear to
 * suit it. Change is sent on as a command, whereas ClearSelectedFutureInv asks and saves here.
 */
#include "screens/delivery/InvQUVDetailView.h"

#include "app/controls/ImageButton.h"
#include "app/controls/InputPanel.h"
#include "app/controls/ListViewHelpers.h"
#include "app/dialogs/DialogGeometry.h"
#include "app/dialogs/MessageDlg.h"
#include "app/document/ScreenIds.h"
#include "app/document/TMateDoc.h"
#include "app/frame/MainFrame.h"
#include "app/frame/StepWriteWatch.h"
#include "foundation/TextConvert.h"
#include "route/Stop.h"
#include "transactions/FutureInventory.h"
#include "transactions/InvoiceItem.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTreeWidget>

#include <array>

namespace {

constexpr int kChangeItem = 0;
constexpr int kClearItem = 1;
// Has to match the place of "lblFuture" in FillRows, the third column counted from 0.
constexpr int kFutureColumn = 2;

}  // namespace

CInvQUVDetailView::CInvQUVDetailView(CTMateDoc& doc, CMainFrame& frame, QWidget* parent)
    : CScreenView(doc, frame, "CInvQUVDetailView", parent), m_pDoc(&doc)
{
    ResizeToTemplate(*this, 137, 152);
    AddTitle(149, 13);
    m_list = AddTemplateControl<QTreeWidget>(this, kListId, 0, 12, 136, 113);
    m_list->setRootIsDecorated(false);
    m_list->header()->setSectionsClickable(false);
    AddButtonRow(126, 137, {{&m_btnChange, kChangeId, 0, {425, 427, 426}},
                            {&m_btnClear, kClearId, cmd::kQuvCancel, {422, 424, 423}},
                            {&m_btnBack, kBackId, cmd::kBack, {416, 417, 418}}});
    connect(m_btnChange, &QPushButton::clicked, this, [this] {
        m_btnChange->SetNormalState();
        if (SelectedRow())
            SendCommand(cmd::kQuvSave);
    });
    // A tree widget gets its mouse presses through its viewport, so the filter sits there; keys
    // come in by PreTranslateKey.
    m_list->viewport()->installEventFilter(this);
}

CInvQUVDetailView::~CInvQUVDetailView() = default;

void CInvQUVDetailView::OnFirstUpdate()
{
    CTMateDoc& doc = *m_pDoc;
    LayoutButtons();
    const CStop* stop = doc.GetCurrentStop();
    SetTitle(DoubleAmpersands(stop ? stop->GetCustomerName() : std::string()));
    FillRows();
    InputPanel::Instance().Hide();
}

void CInvQUVDetailView::FillRows()
{
    CTMateDoc& doc = *m_pDoc;
    SetUpListColumns(*m_list, {{"lblProd", 0.6}, {"lblCurr", 0.2}, {"lblFuture", 0.25}});
    m_list->clear();
    m_rows.clear();
    // The old selection is dropped together with the old pointers, so that it cannot point into
    // the new rows by chance.
    m_nSelected = -1;
    doc.m_invoice.CollectRentWashRowsWithoutSize(m_rows);
    for (const CInvoiceItem* row : m_rows) {
        m_list->addTopLevelItem(
            new QTreeWidgetItem({Q(row->GetDSC()), Q(FormatDecimal(row->GetIQ(), 0)), Q(row->GetFutureInv())}));
    }
    if (!m_rows.empty()) {
        SelectListItem(*m_list, 0);
        m_nSelected = 0;
        m_list->setFocus();
    }
    // Runs for an empty list too: the document's selected row then becomes null and both actions
    // go off.
    UpdateButtons();
}

CInvoiceItem* CInvQUVDetailView::SelectedRow() const
{
    if (m_nSelected < 0 || m_nSelected >= static_cast<int>(m_rows.size()))
        return nullptr;
    // m_rows holds plain pointers that do not keep a row alive, so the pointer is looked up in the
    // invoice before it is handed out. Callers have to expect null.
    CInvoiceItem* row = m_rows[static_cast<std::size_t>(m_nSelected)];
    // A row the invoice no longer holds is never acted on.
    return m_pDoc->m_invoice.IndexOfRow(row) >= 0 ? row : nullptr;
}

// A press below the last row arrives as -1; that, like an index past the end, removes the
// selection and turns both actions off.
void CInvQUVDetailView::Select(int row)
{
    m_nSelected = row >= 0 && row < m_list->topLevelItemCount() ? row : -1;
    if (m_nSelected < 0)
        m_list->clearSelection();
    UpdateButtons();
}

void CInvQUVDetailView::UpdateButtons()
{
    CTMateDoc& doc = *m_pDoc;
    CInvoiceItem* row = SelectedRow();
    doc.m_pSelInvoiceRow = row;
    const QTreeWidgetItem* item = row ? m_list->topLevelItem(m_nSelected) : nullptr;
    doc.EnableAction(row != nullptr, m_btnChange, screen::kInvQUVDetail, kChangeItem);
    // Clear goes by the text shown in the list, not by the row itself, so the text has to be up to
    // date before this runs.
    doc.EnableAction(item && !item->text(kFutureColumn).isEmpty(), m_btnClear, screen::kInvQUVDetail, kClearItem);
}

void CInvQUVDetailView::ClearSelectedFutureInv()
{
    // The conditions of the button are tested again because the method can be called without it; a
    // row with no future inventory ends here, before the question.
    CInvoiceItem* row = SelectedRow();
    if (!row || !m_btnClear->isEnabled())
        return;
    CMessageDlg dialog(&Frame(), 0);
    dialog.SetTexts(Translate("msgCancel"), Translate("lblTitleQuesMsg"), Translate("lblYes"), Translate("lblNo"));
    if (dialog.DoModal() == IDOK) {
        CTMateDoc& doc = *m_pDoc;
        // A failed write leaves the row as on file.
        const StepWriteWatch watch;
        const FutureInvSave saved = SaveFutureInventory(doc.m_invoice, row, "", doc.m_currentRoute.GetRouteIDText());
        // Saved empties the cell, and UpdateButtons then turns Clear off. WriteFailed leaves the
        // cell as it was and tells the driver; another result changes nothing in the list.
        if (saved == FutureInvSave::Saved)
            m_list->topLevelItem(m_nSelected)->setText(kFutureColumn, QString());
        else if (saved == FutureInvSave::WriteFailed)
            watch.Tell(this, Language(), false);
        UpdateButtons();
    }
    m_list->setFocus();
}

bool CInvQUVDetailView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_list->viewport() && event->type() == QEvent::MouseButtonPress) {
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        QTreeWidgetItem* item = m_list->itemAt(at);
        Select(item ? m_list->indexOfTopLevelItem(item) : -1);
        // False lets the tree handle the press as well and draw its own highlight.
        return false;
    }
    return CScreenView::eventFilter(watched, event);
}

bool CInvQUVDetailView::PreTranslateKey(QKeyEvent& event, QWidget& focus)
{
    const int key = event.key();
    if (IsEnter(key)) {
        InputPanel::Instance().Hide();
        if (SelectedRow())
            SendCommand(cmd::kQuvSave);
        // Enter counts as handled even when no row is selected and nothing was sent.
        return true;
    }
    // The screen's own Back, however quick after the previous key.
    if (key == Qt::Key_Escape) {
        SendCommand(cmd::kBack);
        return true;
    }
    if (&focus == m_list && (key == Qt::Key_Up || key == Qt::Key_Down)) {
        // The target row is worked out before the list has moved; the false returned below lets
        // the list handle the key itself.
        const int row = GetSelectionAfterKey(*m_list, key);
        if (row >= 0)
            Select(row);
    }
    return false;
}
