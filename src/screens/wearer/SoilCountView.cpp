/*
 * Runs the count screen: it loads the stop's soil tickets, lists their rows and carries each typed
 * count through a check into the ticket row and the session. OnFirstUpdate loads the tickets
 * before FillList, which gathers raw pointers to their rows so that a list index is also an index
 * into m_rows. Committed text arrives through ApplyCellEdit, and ApplyPendingText takes it, asks
 * the driver, or restores the old value and reopens the cell. Accept applies pending text the same
 * way before saving. Two flags on the document steer this: m_bCellEditAccepted holds back row
 * changes after a refusal, and m_bAbuseLossEditable follows the current row.
 */
#include "screens/wearer/SoilCountView.h"

#include "app/controls/CellEdit.h"
#include "app/controls/ControlStyles.h"
#include "app/controls/FontListCtrl.h"
#include "app/controls/FontStatic.h"
#include "app/controls/ImageButton.h"
#include "app/controls/ListViewHelpers.h"
#include "app/dialogs/DialogGeometry.h"
#include "app/dialogs/DialogSeam.h"
#include "app/dialogs/MessageDlg.h"
#include "app/document/ScreenIds.h"
#include "app/document/TMateDoc.h"
#include "app/frame/MainFrame.h"
#include "app/frame/StepWriteWatch.h"
#include "data/SoilCountCheck.h"
#include "foundation/TextConvert.h"
#include "route/Stop.h"
#include "screens/wearer/SoilRowItem.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>

#include <string>

namespace {

// The item numbers under which EnableAction is told of this screen's two buttons.
constexpr int kOkItem = 0;
constexpr int kCancelItem = 1;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kBlack = 0x000000;

void StyleDetail(CFontStatic& label)
{
    StyleLabelColors(label, 17, kWhite, kBlack, true);
}

}  // namespace

CSoilCountView::CSoilCountView(CTMateDoc& doc, CMainFrame& frame, QWidget* parent)
    : CScreenView(doc, frame, "CSoilCountView", parent), m_pDoc(&doc)
{
    ResizeToTemplate(*this, 137, 152);
    CreateControls();
}

CSoilCountView::~CSoilCountView() = default;

void CSoilCountView::CreateControls()
{
    AddTitle(136);
    m_list = AddTemplateControl<CFontListCtrl>(this, kListId, 0, 12, 136, 83);
    m_list->SetHost(this);
    m_list->header()->setSectionsClickable(false);
    // Every row is one line in the list's one font: the list measures one
    // row, not each of a large stop's thousands, to lay them out.
    m_list->setUniformRowHeights(true);
    StyleLabelColors(*m_list, 17, kWhite, kBlack, true);
    m_invoiceCaption = AddTemplateControl<CFontStatic>(this, 1612, 0, 96, 50, 11);
    m_invoice = AddTemplateControl<CFontStatic>(this, 1066, 53, 96, 80, 10);
    m_description = AddTemplateControl<CFontStatic>(this, 1610, 0, 107, 137, 11);
    m_deliveredCaption = AddTemplateControl<CFontStatic>(this, 1611, 1, 118, 44, 10);
    m_delivered = AddTemplateControl<CFontStatic>(this, 1065, 47, 118, 19, 10);
    m_inventoryCaption = AddTemplateControl<CFontStatic>(this, 1068, 69, 118, 44, 10);
    m_inventory = AddTemplateControl<CFontStatic>(this, 1069, 115, 118, 19, 10);
    for (CFontStatic* label : {m_invoiceCaption, m_invoice, m_description, m_deliveredCaption, m_delivered,
                               m_inventoryCaption, m_inventory})
        StyleDetail(*label);
    AddButtonRow(136, 137, {{&m_btnOk, 1608, cmd::kSoilCountOk, {425, 427, 426}},
                            {&m_btnCancel, 1609, cmd::kSoilCountCancel, {422, 424, 423}}});
    // The signal can also come without an item, as when the list is emptied; that is no row
    // change.
    connect(m_list, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (item)
            OnRowChange(m_list->indexOfTopLevelItem(item));
    });
}

void CSoilCountView::OnFirstUpdate()
{
    // The flag lives on the document, so a refused edit could have left it false. It is set before
    // the list fills, since OnRowChange ignores row changes while it is false.
    m_pDoc->m_bCellEditAccepted = true;
    LayoutButtons();
    ShowHeader();
    CStop* stop = m_pDoc->GetCurrentStop();
    const std::string key = m_pDoc->m_currentRoute.GetRouteIDText();
    m_pDoc->m_soilTickets.SetFolder(m_pDoc->GetStorageLocation());
    // Without a current stop the list of ticket IDs is empty.
    m_pDoc->m_soilTickets.Load(stop ? stop->GetSoilTicketIDs() : std::vector<std::string>{}, key);
    FillList();
    ShowRowDetails();
    m_pDoc->m_bSoilCountChanged = false;
    // Ok stays disabled until TakeValue accepts a first count, so Enter sends no command before
    // that.
    m_pDoc->EnableAction(false, m_btnOk, screen::kSoilCount, kOkItem);
    m_pDoc->EnableAction(true, m_btnCancel, screen::kSoilCount, kCancelItem);
    // Row 0 is the current row after filling. A row coded kSoilRowUnchecked takes a soil count
    // only, while an empty list leaves the flag true.
    m_pDoc->m_bAbuseLossEditable = m_rows.empty() || m_rows.front()->m_code != kSoilRowUnchecked;
    if (stop) {
        m_pDoc->m_stopTrans.SetRoot(m_pDoc->GetStorageLocation());
        m_session.Begin(m_pDoc->m_stopTrans, key, stop->GetStopID());
    }
    m_list->setFocus();
}

void CSoilCountView::ShowHeader()
{
    m_invoiceCaption->setText(Q(Translate("lblInvoice#")));
    m_deliveredCaption->setText(Q(Translate("lblSoilDelivered")));
    m_inventoryCaption->setText(Q(Translate("lblSoilInventory")));
    const CStop* stop = m_pDoc->GetCurrentStop();
    SetTitle(stop ? stop->GetCustomerName() : std::string());
}

void CSoilCountView::FillList()
{
    const char loss = m_pDoc->m_config.GetSoilCountLoss();
    if (loss == 'N') {
        SetUpListColumns(*m_list, {{"lblSoilProduct", 0.35},
                                   {"lblSoilSize", 0.24},
                                   {"lblSoilSoil", 0.20},
                                   {"lblSoilAbuse", 0.23}});
    } else {
        SetUpListColumns(*m_list, {{"lblSoilProduct", 0.30},
                                   {"lblSoilSize", 0.20},
                                   {"lblSoilSoil", 0.20},
                                   {"lblSoilAbuse", 0.20},
                                   {"lblSoilLoss", 0.20}});
    }
    m_list->clear();
    // Rows and items are filled in the same loop, ticket by ticket. Sorting or skipping in only
    // one of them would book counts on the wrong row.
    m_rows.clear();
    // The rows are made apart and join the list at once: a large stop's
    // thousands of rows would each tell the list of their arrival. Another
    // switch than 'N' and 'Y' shows the loss column empty.
    QList<QTreeWidgetItem*> items;
    for (const auto& ticket : m_pDoc->m_soilTickets.GetTickets()) {
        for (const auto& row : ticket->GetRows()) {
            items.append(new CSoilRowItem(*row, loss == 'Y'));
            m_rows.push_back(row.get());
        }
    }
    // m_rows is complete before the items join the list, because a change of the current row looks
    // up m_rows at once.
    m_list->addTopLevelItems(items);
    if (!m_rows.empty())
        SelectListItem(*m_list, 0);
    m_currentRow = 0;
}

void CSoilCountView::ShowRowDetails()
{
    if (m_rows.empty() || m_currentRow >= static_cast<int>(m_rows.size()))
        return;
    const CSoilTicketRow& row = *m_rows[static_cast<std::size_t>(m_currentRow)];
    m_description->setText(Q(row.GetDescription()));
    m_delivered->setText(QString::number(row.m_delivered));
    m_inventory->setText(QString::number(row.m_inventory));
    m_invoice->setText(Q(FindInvoiceNumber(row.GetID())));
}

// Searches the tickets in order and returns the invoice of the first one holding the ID; an ID
// found nowhere gives an empty text.
std::string CSoilCountView::FindInvoiceNumber(const std::string& rowId) const
{
    for (const auto& ticket : m_pDoc->m_soilTickets.GetTickets()) {
        for (const auto& row : ticket->GetRows()) {
            if (row->GetID() == rowId)
                return ticket->GetInvoiceNumber();
        }
    }
    return {};
}

void CSoilCountView::OnRowChange(int row)
{
    if (!m_pDoc->m_bCellEditAccepted)
        return;
    // A negative index keeps the former row, so the lines below still work on a known one.
    if (static_cast<std::int16_t>(row) >= 0)
        m_currentRow = row;
    m_list->SetEditedRow(m_currentRow);
    ShowRowDetails();
    m_pDoc->m_bAbuseLossEditable =
        m_rows.empty() || m_rows[static_cast<std::size_t>(m_currentRow)]->m_code != kSoilRowUnchecked;
    // Text left from the former row must not be applied to the new one when Ok is pressed.
    m_pendingText.clear();
}

// Hands out the document's flag itself, not a copy, so the list and this screen work on the same
// state.
bool& CSoilCountView::CellEditAccepted()
{
    return m_pDoc->m_bCellEditAccepted;
}

bool CSoilCountView::AbuseLossEditable() const
{
    return m_pDoc->m_bAbuseLossEditable;
}

// A newly opened cell starts with no question shown; CheckSoilCount receives this flag with the
// typed value.
void CSoilCountView::OnCellEditorOpened()
{
    m_pDoc->m_bSoilQuestionShown = false;
}

void CSoilCountView::ApplyCellEdit(const std::string& text)
{
    m_pendingText = text;
    ApplyPendingText();
}

// Checks the pending text against the edited cell and takes or refuses it. For example, with 5 in
// the soil cell and "12" typed, old is 5 and value is 12: a Take stores 12, a refusal shows 5
// again and reopens the cell.
void CSoilCountView::ApplyPendingText()
{
    // A commit while the warning or the question is open changes nothing:
    // the answer alone decides.
    if (m_questionOpen)
        return;
    // The row comes from the list's edited cell, as the text belongs there even if m_currentRow
    // differs.
    m_currentRow = m_list->GetEditedRow();
    ShowRowDetails();
    m_pDoc->m_bCellEditAccepted = true;
    const int column = m_list->GetEditedColumn();
    // Soil can be edited on every row, abuse and loss only where the row's code allows it. Product
    // and size never pass.
    const bool editable =
        column == kSoilColumnSoil || ((column == kSoilColumnAbuse || column == kSoilColumnLoss) && m_pDoc->m_bAbuseLossEditable);
    // Empty text leaves the count as it was; it does not mean zero.
    if (!editable || m_rows.empty() || m_pendingText.empty() || m_currentRow >= static_cast<int>(m_rows.size()))
        return;
    CSoilTicketRow& row = *m_rows[static_cast<std::size_t>(m_currentRow)];
    const int value = StringToInt(m_pendingText);
    const int old = *SoilCountField(row, column);
    const SoilCountCheck check = CheckSoilCount(row, column, value, m_pDoc->m_config.GetSoilDeviationPercentage(),
                                                m_pDoc->m_bSoilQuestionShown);
    if (check == SoilCountCheck::Take) {
        TakeValue(row, column, value);
        return;
    }
    m_pDoc->m_bSoilQuestionShown = true;
    m_questionOpen = true;
    // Stays false after the inventory warning, which offers no choice, so that case ends in a
    // refusal. Only a Yes to the deviation question takes the value.
    bool yes = false;
    if (check == SoilCountCheck::InventoryWarning) {
        DialogSeam::MessageBox(this, Translate("msgSoilCountInventory"), Translate("lblTrekMate"),
                               MessageIcon::Exclamation, "msgSoilCountInventory");
    } else {
        CMessageDlg question(this, 0);
        question.SetTexts(Translate("msgSoilCountDeviation"), Translate("lblTrekMate"), Translate("lblYes"),
                          Translate("lblNo"));
        yes = question.DoModal() == 1;
    }
    m_questionOpen = false;
    if (yes) {
        TakeValue(row, column, value);
        return;
    }
    // The old value stays, and the driver corrects it in the same cell; Ok
    // does not bring the refused value back.
    m_pendingText.clear();
    ShowCell(column, old);
    ReopenEditor(column);
}

// Stores a count that passed the check or was confirmed. The ticket row, the shown cell and the
// session must all get the same value, or the screen and the saved count would differ.
void CSoilCountView::TakeValue(CSoilTicketRow& row, int column, int value)
{
    // Set before the selection below, so that a row change it causes is handled and not ignored.
    m_pDoc->m_bCellEditAccepted = true;
    SelectListItem(*m_list, m_currentRow);
    *SoilCountField(row, column) = value;
    ShowCell(column, value);
    m_session.RecordCount(row);
    m_pDoc->m_bSoilCountChanged = true;
    m_pDoc->EnableAction(true, m_btnOk, screen::kSoilCount, kOkItem);
}

// Writes the text onto the item, which from then on shows it instead of reading the ticket row.
// Later changes to that count must therefore come through here too.
void CSoilCountView::ShowCell(int column, int value)
{
    if (QTreeWidgetItem* item = m_list->topLevelItem(m_currentRow))
        item->setText(column, Q(SoilCountText(value)));
}

void CSoilCountView::ReopenEditor(int column)
{
    // Cleared before the selection, so that a row change it raises cannot move m_currentRow away
    // from the cell to be corrected.
    m_pDoc->m_bCellEditAccepted = false;
    SelectListItem(*m_list, m_currentRow);
    m_list->EditCell(m_currentRow, column);
    ShowRowDetails();
}

bool CSoilCountView::Accept()
{
    // Ok may come while a cell is still open; its text is committed first so that the last typed
    // count is part of what is saved.
    if (m_list->GetCellEditor())
        m_list->GetCellEditor()->Commit();
    ApplyPendingText();
    CStop* stop = m_pDoc->GetCurrentStop();
    // Without a stop there is nothing to save, and the screen may close.
    if (!stop)
        return true;
    // A counted copy that could not be read is kept: nothing of this count
    // is saved while it may hold counts the screen does not show.
    if (const FileResult kept = m_pDoc->m_soilTickets.RefuseUnreadable(); !kept) {
        ShowWriteFailure(this, m_pDoc->m_language, kept);
        return false;
    }
    // Recorded but not all written: the driver stays and may accept again.
    const StepResult saved =
        m_session.Accept(m_pDoc->m_stopTrans, m_pDoc->m_soilTickets, m_pDoc->m_currentRoute, *stop);
    if (!saved) {
        ShowWriteFailure(this, m_pDoc->m_language, saved.failure, saved.Took());
        return false;
    }
    // Reached only after a complete save; on a failure the changed flag stays set and the count is
    // not marked as done for the stop.
    m_pDoc->m_bSoilCountChanged = false;
    m_pDoc->m_bSoilCountOpened = true;
    return true;
}

// An open cell editor has taken its own keys before this screen sees them.
bool CSoilCountView::PreTranslateKey(QKeyEvent& key, QWidget& /*focus*/)
{
    return HandleKey(key.key());
}

// Enter is Ok and Escape Cancel, each only while its button is enabled;
// both keys are used up either way.
bool CSoilCountView::HandleKey(int key)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (m_btnOk->isEnabled())
            SendCommand(cmd::kSoilCountOk);
        return true;
    }
    if (key == Qt::Key_Escape) {
        if (m_btnCancel->isEnabled())
            SendCommand(cmd::kSoilCountCancel);
        return true;
    }
    return false;
}
