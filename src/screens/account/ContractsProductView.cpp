/*
 * Shows the current customer's contract lines together with their pending changes, and decides
 * which actions the selected row allows. Opening the screen loads the lists into the document,
 * merges the changes into the lines, fills the rows and selects the remembered one.
 * UpdateSelection then copies the row's values into the document's contract fields, from which the
 * change screens start. Rows and m_rowLines share one index, so both are rebuilt together in
 * FillList. Undo takes a change back and runs the same merge, fill and select steps again.
 */
#include "screens/account/ContractsProductView.h"

#include "app/controls/ImageButton.h"
#include "app/controls/ListViewHelpers.h"
#include "app/controls/SoftKeyBar.h"
#include "app/dialogs/DialogGeometry.h"
#include "app/document/ActionBarTables.h"
#include "app/document/ScreenIds.h"
#include "app/document/SettlementTexts.h"
#include "app/document/TMateDoc.h"
#include "app/frame/MainFrame.h"
#include "app/frame/StepWriteWatch.h"
#include "data/ContractLine.h"
#include "foundation/DateText.h"
#include "foundation/Log.h"
#include "foundation/TextConvert.h"
#include "route/Stop.h"
#include "transactions/ContractChangeWork.h"
#include "transactions/ContractLineChanges.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QTreeWidget>

#include <array>

namespace {

// These four are positions in the document's action table for this screen; they pick menu entries
// in BuildContractMenu and go with the matching button to EnableAction.
constexpr int kAddItem = 0;
constexpr int kQuitItem = 1;
constexpr int kTempStopItem = 2;
constexpr int kUndoItem = 3;
constexpr int kColumnCount = 11;
// The last column, filled by AddRow and read back by UpdateSelection; it must stay in step with
// the column order in SetupColumns.
constexpr int kChangeTypeColumn = 10;

std::string BillMethodCaption(const CTMateDoc& doc, int method)
{
    // Captions exist for methods 1 to 4, so 3 looks up "lblBillMethod3"; any other number leaves
    // the cell blank instead of looking up a key outside that range.
    if (method < 1 || method > 4)
        return {};
    return doc.m_language.Translate("lblBillMethod" + std::to_string(method));
}

}  // namespace

CContractsProductView::CContractsProductView(CTMateDoc& doc, CMainFrame& frame, QWidget* parent)
    : CScreenView(doc, frame, "CContractsProductView", parent), m_pDoc(&doc)
{
    ResizeToTemplate(*this, 137, 150);
    AddTitle(137);
    m_list = AddTemplateControl<QTreeWidget>(this, kListId, 0, 13, 137, 110);
    m_list->setRootIsDecorated(false);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->header()->setSectionsClickable(false);
    AddButtonRow(125, 137, {{&m_btnAdd, kAddId, cmd::kAddProductContract, {490, 492, 491}},
                            {&m_btnQuit, kQuitId, cmd::kQuitProductContract, {532, 530, 531}},
                            {&m_btnTempStop, kTempStopId, cmd::kAddTempDelStop, {533, 536, 535}},
                            {&m_btnUndo, kUndoId, cmd::kContractCancel, {422, 424, 423}},
                            {&m_btnBack, kBackId, cmd::kBack, {416, 417, 418}}});
    // Named here: the stop actions' grid uses these ids for others.
    m_btnAdd->setToolTip(QStringLiteral("Add Product Contract"));
    m_btnQuit->setToolTip(QStringLiteral("Quit Product Contract"));
    m_btnTempStop->setToolTip(QStringLiteral("Add Temporary Delivery Stop"));
    m_btnUndo->setToolTip(QStringLiteral("Undo"));
    m_btnBack->setToolTip(QStringLiteral("Back"));
    for (CImageButton* button : {m_btnAdd, m_btnQuit, m_btnTempStop, m_btnUndo, m_btnBack})
        button->setAccessibleName(button->toolTip());
    connect(m_list, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { UpdateSelection(m_list->indexOfTopLevelItem(item)); });
    // itemClicked reports mouse clicks only; the filter catches the keys that move the selection.
    m_list->installEventFilter(this);
}

void CContractsProductView::OnFirstUpdate()
{
    // The order matters: LoadLists may set the remembered row back to 0 and supplies the lines,
    // FillList needs the columns and lines, and SelectRow needs the finished rows.
    LayoutForSwitches();
    SetTitle(CurrentStopCaption(*m_pDoc));
    LoadLists();
    // A wizard record that was never saved ends here.
    m_pDoc->m_pPendingContractTrans.reset();
    SetupColumns();
    FillList();
    SelectRow(m_pDoc->m_nContractRow);
}

// The Config.xml switches QuitContract and TempStop decide which of the
// quit and temporary stop actions the laundry offers.
void CContractsProductView::LayoutForSwitches()
{
    const char quit = m_pDoc->m_config.GetQuitContract();
    const char tempStop = m_pDoc->m_config.GetTempStop();
    // 0 offers both actions, 1 the temporary stop only, 2 the quit only and -1 neither. With
    // QuitContract N and TempStop Y the type is 1, so the quit button is hidden and left out of
    // the button row.
    int type = -1;
    if (quit == 'Y' && tempStop == 'Y') {
        type = 0;
        LayoutButtons({kAddId, kQuitId, kTempStopId, kUndoId, kBackId});
    } else if (quit == 'N' && tempStop != 'N') {
        type = 1;
        LayoutButtons({kAddId, kTempStopId, kUndoId, kBackId});
    } else if (quit != 'N' && tempStop == 'N') {
        type = 2;
        LayoutButtons({kAddId, kQuitId, kUndoId, kBackId});
    } else {
        LayoutButtons({kAddId, kUndoId, kBackId});
    }
    m_btnQuit->setVisible(type == 0 || type == 2);
    m_btnTempStop->setVisible(type == 0 || type == 1);
    // With both actions on offer the frame's menu is left as it stands.
    if (type != 0)
        BuildContractMenu(type);
}

// The Actions menu without the actions the laundry does not offer: type 1
// keeps the temporary stop, type 2 the quit, -1 neither.
void CContractsProductView::BuildContractMenu(int type)
{
    // The menu belongs to the frame and not to this view, so it is changed only while this view is
    // the one shown.
    QMenu* menu = Frame().GetActionsMenu();
    if (!menu || !IsShown())
        return;
    // Deleting at position 0 until nothing is left avoids tracking positions that shift with each
    // deletion.
    while (CountMenuItems(menu) > 0)
        DeleteMenuPosition(menu, 0);
    const auto& items = m_pDoc->m_pActionItems[static_cast<std::size_t>(screen::kContractsProduct)];
    auto insert = [&](int item, int position) {
        const ActionBarItem& action = items[static_cast<std::size_t>(item)];
        InsertMenuCommand(menu, position, action.command,
                          Q(m_pDoc->m_language.TranslateDefault(ActionCaptionText(action.captionId))));
    };
    insert(kAddItem, 0);
    if (type == 1)
        insert(kTempStopItem, 0);
    else if (type == 2)
        insert(kQuitItem, 0);
    insert(kUndoItem, 1);
}

void CContractsProductView::LoadLists()
{
    CTMateDoc& doc = *m_pDoc;
    const std::string storage = doc.GetStorageLocation();
    const std::string route = doc.m_currentRoute.GetRouteIDText();
    const CStop* stop = doc.GetCurrentStop();
    doc.m_contractProducts.SetFolder(storage);
    WriteLog(storage, "START-load pProdGroupMgr->Load_Base ", true);
    doc.m_contractProducts.Load_Base(route);
    WriteLog(storage, "END load pProdGroupMgr->Load_Base ", true);
    doc.m_delSchemes.SetFolder(storage);
    // The delivery schemes are read only while their list is empty and are then kept in the
    // document, whereas the products are read at each opening.
    if (doc.m_delSchemes.IsEmpty())
        doc.m_delSchemes.Load(route);
    doc.m_contractLines.SetFolder(storage);
    doc.m_contractTrans.SetFolder(storage);
    // Without a stop both lists are emptied, so the lines and changes of a customer loaded earlier
    // do not stay on the screen.
    if (!stop) {
        doc.m_contractLines.DeleteAll();
        doc.m_contractTrans.DeleteAll();
        return;
    }
    // Only a result of 1 sends the selection to the first row. Otherwise the remembered row is
    // kept, and SelectRow goes back to it.
    if (doc.m_contractLines.Load(stop->GetCustomerID(), route) == 1)
        doc.m_nContractRow = 0;
    doc.m_contractTrans.Load(stop->GetCustomerID(), StringToDouble(stop->GetStopID()), route);
    // Works on the lines, the changes and the products together, so it has to come after all three
    // loads.
    ContractLineChanges::ShowChangeList(doc.m_contractLines, doc.m_contractTrans, doc.m_contractProducts);
}

void CContractsProductView::SetupColumns()
{
    // Two hidden columns keep each row's contract line id and change type.
    SetUpListColumns(*m_list, {{"lblProd#", 0.23, kColumnLeft},
                               {"lblDesc", 0.35, kColumnLeft},
                               {"lblSize", 0.23, kColumnLeft},
                               {"lblFM", 0.23, kColumnLeft},
                               {"lblFreq", 0.2, kColumnLeft},
                               {"lblFixedQty", 0.2, kColumnRight},
                               {"lblQtyW", 0.2, kColumnRight},
                               {"lblBillingMethod", 0.27, kColumnLeft},
                               {"lblDateActive", 0.23, kColumnLeft},
                               {nullptr, 0, kColumnRight},
                               {nullptr, 0, kColumnRight}});
    m_list->setColumnHidden(9, true);
    m_list->setColumnHidden(kChangeTypeColumn, true);
}

void CContractsProductView::FillList()
{
    CTMateDoc& doc = *m_pDoc;
    m_list->clear();
    // Must be emptied along with the list: entry n here is the line shown in row n.
    m_rowLines.clear();
    for (const auto& line : doc.m_contractLines) {
        // Texts are looked up only for a line without a product code and are stored in the line,
        // so a later fill finds them there. A product that cannot be described keeps its empty
        // texts, and its row is still added.
        if (line->GetProductCode().empty()) {
            if (auto text = doc.m_contractProducts.DescribeProduct(line->GetProductId(), line->GetSizeId(),
                                                                   line->GetFmId())) {
                line->SetProductCode(text->GetProductCode());
                line->SetProductDescription(text->GetProductDescription());
                line->SetSizeCode(text->GetSizeCode());
                line->SetFmCode(text->GetFmCode());
            }
        }
        // A line with a pending change shows as that change.
        if (line->GetLineId() > 0 && line->GetChangeType() == 0 &&
            doc.m_contractTrans.FindMatching(*ContractChangeWork::KeyForLine(doc.m_contractTrans, *line)))
            continue;
        AddRow(*line);
    }
}

void CContractsProductView::AddRow(CContractLine& line)
{
    std::string schemeCode;
    std::string fixedQty;
    // The row has room for one scheme: with several, the last one supplies both cells, and with
    // none both stay blank. A missing code is looked up by id and kept in the scheme.
    for (const auto& scheme : line.GetDeliverySchemes()) {
        if (scheme->GetID() != 0 && scheme->GetCode().empty()) {
            if (const CDelScheme* known = m_pDoc->m_delSchemes.FindByIdOrCode("", scheme->GetID()))
                scheme->SetCode(known->GetCode());
        }
        schemeCode = scheme->GetCode();
        fixedQty = FormatDecimal(scheme->GetFQ(), 0);
    }
    // The order of these texts is fixed by SetupColumns, and UpdateSelection reads columns 1, 4,
    // 5, 6, 9 and 10 by number. Moving a column means changing all three places.
    auto* item = new QTreeWidgetItem(
        {Q(line.GetProductCode()), Q(line.GetProductDescription()), Q(line.GetSizeCode()), Q(line.GetFmCode()),
         Q(schemeCode), Q(fixedQty), Q(FormatDecimal(line.GetContractQty(), 0)),
         Q(BillMethodCaption(*m_pDoc, line.GetBillingMethod())), Q(FormatDateByFlags(line.GetDateActive(), 1)),
         Q(FormatDecimal(line.GetLineId(), 0)), Q(FormatDecimal(line.GetChangeType(), 0))});
    // 0 means the list's normal text color, which is what a line without a change gets; types 1, 2
    // and 4 show in green, red and blue.
    std::uint32_t color = 0;
    switch (line.GetChangeType()) {
    case 1:
        color = m_pDoc->m_clrGreen;
        break;
    case 2:
        color = m_pDoc->m_clrRed;
        break;
    case 4:
        color = m_pDoc->m_clrBlue;
        break;
    default:
        break;
    }
    if (color != 0) {
        // The color number holds red in its lowest byte, then green, then blue: 0xFF0000 splits
        // into red 0, green 0 and blue 255.
        const QColor text(static_cast<int>(color & 0xff), static_cast<int>((color >> 8) & 0xff),
                          static_cast<int>((color >> 16) & 0xff));
        for (int column = 0; column < kColumnCount; ++column)
            item->setForeground(column, text);
    }
    m_list->addTopLevelItem(item);
    // Keeps a plain pointer to a line the document owns, so the rows must be refilled after the
    // document's lines change.
    m_rowLines.push_back(&line);
}

void CContractsProductView::SelectRow(int row)
{
    // A remembered row beyond the list (its last row was taken back) moves
    // to the new last row.
    if (row >= m_list->topLevelItemCount())
        row = m_list->topLevelItemCount() - 1;
    // An empty list gives -1 above and ends as row 0; UpdateSelection checks for the empty list
    // before it looks at the row.
    if (row < 0)
        row = 0;
    m_pDoc->m_nContractRow = row;
    SelectListItem(*m_list, row);
    m_list->setFocus();
    // Selecting from code sends no itemClicked, so the actions and the document's fields are
    // updated by this call.
    UpdateSelection(row);
}

void CContractsProductView::UpdateSelection(int row)
{
    CTMateDoc& doc = *m_pDoc;
    if (m_list->topLevelItemCount() == 0) {
        EnableActions(false, false, false);
        return;
    }
    // A row outside the list, such as the -1 of an unknown item, gives null and leaves the
    // previous selection's values in place.
    const QTreeWidgetItem* item = m_list->topLevelItem(row);
    if (!item)
        return;
    doc.m_nContractRow = row;
    // The change screens read these values and not the list: columns 6 and 1 are the contract
    // quantity and description, 9 the line id, 4 and 5 the delivery scheme's code and fixed
    // quantity.
    doc.m_strContractText1 = item->text(6).toStdString();
    doc.m_strContractText2 = item->text(1).toStdString();
    doc.m_nContractLineId = StringToInt(item->text(9).toStdString());
    doc.m_strContractText3 = item->text(4).toStdString();
    doc.m_nContractSecondId = StringToInt(item->text(5).toStdString());
    const int changeType = StringToInt(item->text(kChangeTypeColumn).toStdString());
    // A row that shows a pending change can only be undone; quit and temporary stop are offered on
    // unchanged rows.
    if (changeType != 0) {
        EnableActions(false, false, true);
        return;
    }
    EnableActions(true, true, false);
    // Has to follow EnableActions, which has just turned both actions on; this call only takes
    // actions away.
    RestrictByPendingChange(*m_rowLines[static_cast<std::size_t>(row)]);
}

void CContractsProductView::RestrictByPendingChange(const CContractLine& line)
{
    const CContractTransaction* pending =
        m_pDoc->m_contractTrans.FindMatching(*ContractChangeWork::KeyForLine(m_pDoc->m_contractTrans, line));
    if (!pending)
        return;
    // Each detail type blocks its own action: a pending 4 stops another temporary stop, a pending
    // 2 another quit, and both can apply to the same line.
    if (pending->FindDetail(4))
        m_pDoc->EnableAction(false, m_btnTempStop, screen::kContractsProduct, kTempStopItem);
    if (pending->FindDetail(2))
        m_pDoc->EnableAction(false, m_btnQuit, screen::kContractsProduct, kQuitItem);
}

void CContractsProductView::EnableActions(bool quit, bool tempStop, bool undo)
{
    m_pDoc->EnableAction(quit, m_btnQuit, screen::kContractsProduct, kQuitItem);
    m_pDoc->EnableAction(tempStop, m_btnTempStop, screen::kContractsProduct, kTempStopItem);
    m_pDoc->EnableAction(undo, m_btnUndo, screen::kContractsProduct, kUndoItem);
}

void CContractsProductView::UndoSelectedChange()
{
    m_btnUndo->SetNormalState();
    CTMateDoc& doc = *m_pDoc;
    // A copy, because the same position is selected again after the list is rebuilt. Undoing row 4
    // of five rows that leaves four makes SelectRow move to row 3.
    const int row = doc.m_nContractRow;
    if (row < 0 || row >= static_cast<int>(m_rowLines.size()))
        return;
    const StepResult result =
        ContractChangeWork::Undo(doc.m_contractTrans, doc.m_contractLines, *m_rowLines[static_cast<std::size_t>(row)]);
    // After a failed write the driver is told, and the list is still rebuilt from what the
    // document holds.
    if (result.outcome == StepResult::Outcome::Failed)
        ShowWriteFailure(this, m_pDoc->m_language, result.failure);
    // The rows follow the file: a change taken back goes, its line's own
    // row comes back unless another change of the line is pending.
    ContractLineChanges::ShowChangeList(doc.m_contractLines, doc.m_contractTrans, doc.m_contractProducts);
    // Renews the pointers in m_rowLines, so nothing may use a row's line between the merge above
    // and this call.
    FillList();
    m_list->scrollToTop();
    SelectRow(row);
}

bool CContractsProductView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_list && event->type() == QEvent::KeyPress) {
        // The filter sees the key before the list does, so the row the key will lead to is worked
        // out in advance. A negative row or the row already selected needs no update.
        const int row = GetSelectionAfterKeyDown(*m_list, *static_cast<QKeyEvent*>(event));
        if (row >= 0 && row != GetLastSelectedItem(*m_list))
            UpdateSelection(row);
    }
    // The key is passed on, because the list itself still has to move its selection.
    return CScreenView::eventFilter(watched, event);
}
