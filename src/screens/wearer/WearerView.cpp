/*
 * Lists the wearers of the current stop, opens a wearer's products as rows beneath it, and quits
 * or cancels for the chosen row. Refresh loads the data and FillList either restores the rows of
 * the last visit or builds new ones. A click or arrow key then goes through SelectRow,
 * UpdateSelection and ShowButtonsForRow. UpdateSelection writes the choice into the document,
 * Selection reads it back, and CWearerActions checks and writes the change. Colours come from
 * marks in the wearer index, which are looked up by row text, so identical texts matter
 * throughout.
 */
#include "screens/wearer/WearerView.h"

#include "app/controls/ControlStyles.h"
#include "app/controls/FontEdit.h"
#include "app/controls/FontStatic.h"
#include "app/controls/ImageButton.h"
#include "app/controls/ListViewHelpers.h"
#include "app/dialogs/DialogGeometry.h"
#include "app/dialogs/DialogSeam.h"
#include "app/dialogs/MessageDlg.h"
#include "app/document/ScreenIds.h"
#include "app/document/SettlementTexts.h"
#include "app/document/TMateDoc.h"
#include "app/frame/MainFrame.h"
#include "app/frame/StepWriteWatch.h"
#include "data/ListFile.h"
#include "data/WearerMark.h"
#include "foundation/AppContext.h"
#include "foundation/Captions.h"
#include "foundation/Log.h"
#include "foundation/TextConvert.h"
#include "platform/Utf8.h"
#include "route/Stop.h"

#include <QFont>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTreeWidget>

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace {

// The soft-key items of the two action sets.
constexpr int kAddWearerItem = 0;
constexpr int kMakeAlikeItem = 1;
constexpr int kAddProductItem = 2;
constexpr int kQuitWearerItem = 3;
constexpr int kCancelItem = 4;
// Numbering starts again at 0 because these are positions in the second action set. The one Cancel
// button has an item in both sets: 4 among the wearer items and 3 among the product items.
constexpr int kExchangeItem = 0;
constexpr int kChangeQtyItem = 1;
constexpr int kQuitProductItem = 2;
constexpr int kProductCancelItem = 3;

// Number widths up to 12 digits follow the width rule; longer numbers keep
// the width they had.
constexpr int kLongestNumber = 12;
// The heading's blanks: the width less the 13 characters the rule leaves
// for them at 7 digits and fewer.
constexpr int kHeadingWidth = 13;

// The item of `command` among one action set's menu items, if it is one.
const ActionBarItem* FindAction(const CTMateDoc& doc, int set, int command)
{
    const auto& items = doc.m_pActionItems[static_cast<std::size_t>(set)];
    const auto count = static_cast<std::size_t>(doc.m_nActionCount[static_cast<std::size_t>(set)]);
    // The stored count limits the search to the entries in use, and the array size limits it again
    // should the count be larger. The result points into the document's own table and is null when
    // the set lacks the command.
    for (std::size_t i = 0; i < count && i < items.size(); ++i) {
        if (items[i].command == command)
            return &items[i];
    }
    return nullptr;
}

QColor ToColor(std::uint32_t rgb)
{
    // Red sits in the lowest byte, unlike in Qt's own packed colours. A value of 0x3333FF
    // therefore gives red 255, green 51 and blue 51.
    return QColor(static_cast<int>(rgb & 0xff), static_cast<int>((rgb >> 8) & 0xff),
                  static_cast<int>((rgb >> 16) & 0xff));
}

const QColor kRemove = ToColor(CTMateDoc::Rgb(255, 51, 51));
const QColor kAdd = ToColor(CTMateDoc::Rgb(51, 153, 51));
const QColor kInactive = ToColor(CTMateDoc::Rgb(134, 134, 134));

}  // namespace

CWearerView::CWearerView(CTMateDoc& doc, CMainFrame& frame, QWidget* parent)
    : CScreenView(doc, frame, "CWearerView", parent), m_pDoc(&doc),
      m_rows(doc.m_wearers, doc.m_inventoryChanges, doc.m_products, doc.m_wearerIndex, doc.m_config)
{
    ResizeToTemplate(*this, 137, 153);
    AddTitle(137);
    m_filterLabel = AddTemplateControl<CFontStatic>(this, 1407, 1, 14, 24, 10);
    m_editFilter = AddTemplateControl<CFontEdit>(this, kFilterId, 26, 13, 76, 12);
    m_btnView = AddTemplateControl<QPushButton>(this, 1277, 104, 13, 32, 12);
    m_list = AddTemplateControl<QTreeWidget>(this, kListId, 0, 27, 137, 98);
    // Product rows are top-level items placed after their wearer, not children of it, so there is
    // no tree to decorate. The row arithmetic in OwnerRow and ExpandOrCollapse depends on this
    // flat order.
    m_list->setRootIsDecorated(false);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    AddButtonRow(127, 137, {{&m_btnAddWearer, 1278, 0, {499, 500, 501}},
                            {&m_btnMakeAlike, 1279, 0, {502, 503, 504}},
                            {&m_btnAddProduct, 1280, 0, {505, 506, 507}},
                            {&m_btnQuitWearer, 1281, 0, {508, 509, 510}},
                            {&m_btnCancelTrans, 1288, 0, {422, 424, 423}},
                            {&m_btnEndOrdering, 1284, 0, {416, 417, 418}},
                            {&m_btnExchange, 1285, 0, {515, 516, 517}},
                            {&m_btnChangeQty, 1286, 0, {518, 519, 520}},
                            {&m_btnQuitProduct, 1287, 0, {511, 512, 513}}});
    // AddButtonRow was given the addresses of the button pointers and fills them in, so these
    // connections have to come after it.
    Pressed(m_btnAddWearer, "Start Add Wearer", cmd::kAddWearer);
    Pressed(m_btnMakeAlike, "Pressed Duplicate wearer !", cmd::kMakeALike);
    Pressed(m_btnAddProduct, "Pressed Add product button !", cmd::kAddProduct);
    Pressed(m_btnQuitWearer, "Pressed Quit wearer button !", cmd::kQuitWearer);
    Pressed(m_btnQuitProduct, "Pressed Quit product button !", cmd::kQuitProduct);
    Pressed(m_btnExchange, "Pressed Exchange button !", cmd::kExchange);
    Pressed(m_btnChangeQty, "Pressed Change Quantity button !", cmd::kChangeQty);
    Pressed(m_btnCancelTrans, "Pressed Cancel Transaction button !", cmd::kCancelTransaction);
    Pressed(m_btnEndOrdering, "END GARMENT ORDERING! ", cmd::kBack);
    connect(m_btnView, &QPushButton::clicked, this, [this] { OnView(); });
    // The item is turned into a row number because the rest of the class works with row positions.
    // Rows move when products open or close, so the number is worked out at the click.
    connect(m_list, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { OnListClick(m_list->indexOfTopLevelItem(item)); });
    connect(m_list->header(), &QHeaderView::sectionClicked, this, [this] { OnColumnClick(); });
    TakeArrowKeysWhileFocused(m_editFilter);
}

CWearerView::~CWearerView() = default;

// The test for the first update keeps a screen that was hidden before it had any rows from
// replacing the saved rows and filter with empty ones.
void CWearerView::hideEvent(QHideEvent* event)
{
    // The rows as the driver leaves them, for the next visit: the frame
    // hides a screen when it switches away, before the screen goes.
    if (IsFirstUpdateDone())
        SaveRows();
    CScreenView::hideEvent(event);
}

// The handler keeps the logText pointer, not a copy of the text, so the text has to outlive the
// button. String literals, as passed by the constructor, meet this.
void CWearerView::Pressed(CImageButton* button, const char* logText, int command)
{
    connect(button, &QPushButton::clicked, this, [this, button, logText, command] {
        button->SetNormalState();
        if (AppContext::DebugMode())
            WriteDebugLog(std::string("\t") + logText, true);
        SendCommand(command);
    });
}

void CWearerView::OnFirstUpdate()
{
    Frame().ResetWearerFlowState();
    LayoutButtons({1278, 1279, 1280, 1281, 1288, 1284});
    // The product actions lie on the first three wearer actions; one set
    // shows at a time.
    Frame().MoveButtonToSlot(1285, 1);
    Frame().MoveButtonToSlot(1286, 2);
    Frame().MoveButtonToSlot(1287, 3);
    Refresh();
}

void CWearerView::Refresh()
{
    CTMateDoc& doc = *m_pDoc;
    SetTitle(CurrentStopCaption(doc));
    const std::string root = doc.GetStorageLocation();
    const std::string routeId = doc.m_currentRoute.GetRouteIDText();
    doc.m_wearers.SetFolder(root);
    doc.m_inventoryChanges.SetFolder(root);
    if (const CStop* stop = doc.GetCurrentStop()) {
        // A result of kRead means that the file was read just now. Any other result leaves the
        // highest number and the index as they are, so the marks and kept rows survive a return to
        // the same stop.
        if (doc.m_inventoryChanges.Load(stop->GetCustomerID(), routeId, stop->GetStopID()) == load_result::kRead) {
            // Another stop's changes: nothing shown before still holds.
            doc.m_dHighestWearerNr = 0;
            doc.m_wearerIndex.ClearAll();
        }
        if (doc.m_wearers.Load(stop->GetCustomerID(), routeId) == load_result::kRead)
            doc.m_dHighestWearerNr = 0;
    }
    // Zero stands for "not worked out yet". The larger of both sources is taken because the
    // highest number may occur in just one of them: with 120 in the wearer list and 125 in the
    // changes, the result is 125.
    if (doc.m_dHighestWearerNr == 0)
        doc.m_dHighestWearerNr = std::max(doc.m_wearers.GetHighestNr(), doc.m_inventoryChanges.GetHighestNr());
    // This needs the highest number from above and sets the heading and width that the next lines
    // copy into the view. Called later, the view would show the heading of the previous width.
    SetNumberWidth();
    // The first click on the heading after a refresh therefore sorts by name.
    doc.m_bSortedByName = false;
    m_strHeader = doc.m_strWearerHeader;
    m_nNumberWidth = doc.m_nWearerMode;
    doc.m_products.SetFolder(root);
    doc.m_products.Load(routeId);
    m_rows.SetLogRoot(root, routeId);

    FillList();
    // The saved filter is read after FillList because FillList empties it when it builds new rows.
    // The field thus shows the old filter text just when the old rows were restored too.
    m_editFilter->setText(Q(doc.m_strSavedFilter));
    m_list->setFocus();
    m_filterLabel->setText(Q(Translate("lblFilter")));
    m_btnView->setText(Q(Translate("lblView")));
    if (RowCount() == 0) {
        Enable(m_btnMakeAlike, false);
        Enable(m_btnAddProduct, false);
        Enable(m_btnCancelTrans, false);
        Enable(m_btnQuitWearer, false);
    }
}

void CWearerView::SetNumberWidth()
{
    CTMateDoc& doc = *m_pDoc;
    const int digits = static_cast<int>(utf8::Length(FormatDecimal(doc.m_dHighestWearerNr, 0)));
    // Leaving here keeps both the width and the heading of the previous call, so the two still
    // belong together.
    if (digits > kLongestNumber)
        return;
    doc.m_nWearerMode = CWearerIndex::GetNumberColumnWidth(digits);
    // The width has to be at least 13, since a smaller one would give a negative difference and,
    // after the cast, a huge count of blanks. A width of 15 puts 2 blanks between the two
    // captions.
    const auto blanks = static_cast<std::size_t>(doc.m_nWearerMode - kHeadingWidth);
    doc.m_strWearerHeader = Translate("lblWearer#") + std::string(blanks, ' ') + Translate("lblName");
}

std::string CWearerView::ChangesText() const
{
    // The XML text serves as a fingerprint of the changes. SaveRows stores it with the rows and
    // FillList compares it on the next visit, so whatever alters the XML also discards the kept
    // rows.
    return m_pDoc->m_inventoryChanges.ToXml(m_pDoc->m_config.GetPriceDecimals());
}

// ---- Rows ---------------------------------------------------------------

void CWearerView::FillList()
{
    CTMateDoc& doc = *m_pDoc;
    CWearerIndex& index = doc.m_wearerIndex;
    // Kept rows show a state of the changes; after any change they would
    // show what no longer holds.
    if (!index.GetPairs().empty() && doc.m_strSavedRowsChanges != ChangesText())
        index.ClearPairs();
    if (!index.GetPairs().empty()) {
        // The next number is worked out on this path too, because RestoreRows does not do it and
        // the function returns before the same step below.
        if (doc.m_config.GetDefaultWearernr() == 1)
            doc.m_dNextWearerNr = index.GetFirstFreeNumber();
        RestoreRows();
        return;
    }
    doc.m_strSavedFilter.clear();
    m_rows.BuildWearerLines(m_nNumberWidth);
    m_list->clear();
    int row = index.GetWearerLines().empty() ? -1 : 0;
    for (const auto& line : index.GetWearerLines()) {
        // RowCount is the position this line is about to get, as it has not been added yet. If
        // several lines carry the text, the last one is chosen; if none does, the first row stays
        // chosen.
        if (line->GetText() == doc.m_strCurrentProduct)
            row = RowCount();
        AddRow(RowCount(), line->GetText(), "");
    }
    SelectRow(row);
    UpdateSelection(row);
    ShowButtonsForRow(row);
    // Comes after the rows are added because the width of the single column depends on whether
    // there are more than 8.
    SetupColumns(1);
    // A pending wearer transaction opens the chosen wearer's products at once. ExpandOrCollapse
    // counts from 1, hence the added 1.
    if (doc.m_bWearerTransPending && row >= 0)
        ExpandOrCollapse(row + 1);
    if (doc.m_config.GetDefaultWearernr() == 1)
        doc.m_dNextWearerNr = index.GetFirstFreeNumber();
    // Repeated even after ExpandOrCollapse, which can be skipped or return before it colours
    // anything.
    Recolour();
}

void CWearerView::RestoreRows()
{
    CTMateDoc& doc = *m_pDoc;
    const auto& pairs = doc.m_wearerIndex.GetPairs();
    // One saved product row is enough to need the quantity column. Without any, the saved second
    // texts are left out.
    const bool products = std::any_of(pairs.begin(), pairs.end(),
                                      [](const auto& pair) { return CWearerRows::IsProductRow(pair->GetKey()); });
    SetupColumns(products ? 2 : 1);
    m_list->clear();
    for (const auto& pair : pairs)
        AddRow(RowCount(), pair->GetKey(), products ? pair->GetText() : "");
    // The row left last, when it still shows what it showed.
    int row = RowCount() > 0 ? 0 : -1;
    // The position alone is not enough, since another row may have taken it. The row is chosen
    // again when its text still equals the saved one; otherwise the first row is.
    if (doc.m_nWearerRow >= 0 && doc.m_nWearerRow < RowCount() && RowText(doc.m_nWearerRow) == doc.m_strCurrentProduct)
        row = doc.m_nWearerRow;
    SelectRow(row);
    ShowButtonsForRow(row);
    UpdateSelection(row);
    // The first call ran before the rows were added, so its row count was not the final one. The
    // two-column widths are fixed and need no second pass.
    if (!products)
        SetupColumns(1);
    Recolour();
    m_list->setFocus();
}

void CWearerView::SaveRows()
{
    CTMateDoc& doc = *m_pDoc;
    doc.m_strSavedFilter = m_editFilter->text().toStdString();
    doc.m_wearerIndex.ClearPairs();
    for (int row = 0; row < RowCount(); ++row)
        doc.m_wearerIndex.AddPair(RowText(row), RowQuantity(row));
    // The fingerprint is taken together with the rows, so that it describes the changes these rows
    // were showing.
    doc.m_strSavedRowsChanges = ChangesText();
}

void CWearerView::AddRow(int at, const std::string& text, const std::string& quantity)
{
    // The tree widget takes ownership of the new item. The callers pass the current row count to
    // append, or a position below a wearer to insert products.
    m_list->insertTopLevelItem(at, new QTreeWidgetItem({Q(text), Q(quantity)}));
}

int CWearerView::RowCount() const
{
    return m_list->topLevelItemCount();
}

std::string CWearerView::RowText(int row) const
{
    const QTreeWidgetItem* item = m_list->topLevelItem(row);
    // A row outside the list has no item and gives an empty text, so the callers need no range
    // check just to read.
    return item ? item->text(0).toStdString() : std::string();
}

std::string CWearerView::RowQuantity(int row) const
{
    const QTreeWidgetItem* item = m_list->topLevelItem(row);
    return item ? item->text(1).toStdString() : std::string();
}

int CWearerView::SelectedRow() const
{
    return GetLastSelectedItem(*m_list);
}

int CWearerView::OwnerRow(int row) const
{
    // Relies on product rows directly following their wearer. With a wearer in row 3 and products
    // in rows 4 and 5, row 5 leads to 3. A wearer row gives itself, and -1 stays -1.
    while (row > 0 && CWearerRows::IsProductRow(RowText(row)))
        --row;
    return row;
}

bool CWearerView::HasProductRows() const
{
    for (int row = 0; row < RowCount(); ++row) {
        if (CWearerRows::IsProductRow(RowText(row)))
            return true;
    }
    return false;
}

void CWearerView::SelectRow(int row)
{
    // Changes just the highlight in the list. The document's current wearer and the buttons stay
    // as they were until UpdateSelection and ShowButtonsForRow are called.
    if (row >= 0 && row < RowCount())
        SelectListItem(*m_list, row);
    else
        m_list->clearSelection();
}

void CWearerView::SetupColumns(int mode)
{
    // Setting the columns up again empties their cells; the rows keep their
    // texts.
    std::vector<std::pair<QString, QString>> texts;
    for (int row = 0; row < RowCount(); ++row)
        texts.emplace_back(m_list->topLevelItem(row)->text(0), m_list->topLevelItem(row)->text(1));
    if (mode == 1)
        SetUpListColumns(*m_list, {{nullptr, RowCount() > 8 ? 0.99 : 1.05, kColumnLeft, m_strHeader}, {}});
    else
        SetUpListColumns(*m_list, {{nullptr, 0.84, kColumnLeft, m_strHeader}, {"lblQtyW", 0.15, kColumnRight}});
    for (int row = 0; row < RowCount(); ++row) {
        m_list->topLevelItem(row)->setText(0, texts[static_cast<std::size_t>(row)].first);
        // Mode 1 drops the quantities for good, so it must not be used while product rows are
        // still open; a later change to mode 2 cannot bring them back.
        m_list->topLevelItem(row)->setText(1, mode == 1 ? QString() : texts[static_cast<std::size_t>(row)].second);
    }
    m_list->setFocus();
}

void CWearerView::Recolour()
{
    CWearerIndex& index = m_pDoc->m_wearerIndex;
    QFont bold = m_list->font();
    bold.setBold(true);
    // Holds the text of the last wearer row passed. The same product text can stand under several
    // wearers, and the owner tells their marks apart.
    std::string owner;
    for (int row = 0; row < RowCount(); ++row) {
        QTreeWidgetItem* item = m_list->topLevelItem(row);
        const std::string text = RowText(row);
        const bool product = CWearerRows::IsProductRow(text);
        if (!product)
            owner = text;
        const int kind = index.FindMark(text, owner);
        const QBrush plain = m_list->palette().text();
        QBrush colour = plain;
        if (kind == CWearerMark::kQuit)
            colour = kRemove;
        else if (kind == CWearerMark::kNew)
            colour = kAdd;
        else if (kind == CWearerMark::kInactive && !product)
            colour = kInactive;
        item->setForeground(0, colour);
        // A changed quantity colours just the quantity cell of a product row and leaves its name
        // plain. For other marks both cells get the same colour.
        item->setForeground(1, kind == CWearerMark::kChangedQuantity && product ? QBrush(kAdd) : colour);
        if (!product)
            item->setFont(0, bold);
    }
}

// ---- Filter and order ------------------------------------------------------

void CWearerView::SetFilterText(const std::string& text)
{
    // Setting the text does not filter anything yet; the list changes when ApplyFilter next runs.
    m_editFilter->setText(Q(text));
}

void CWearerView::ShowWearerRows(const std::vector<std::string>& texts, const std::string& keep)
{
    // Clearing the list also closes all open products, as the new rows are wearers. The callers
    // have to read the row they want to keep before this point.
    m_list->clear();
    int row = texts.empty() ? -1 : 0;
    for (const std::string& text : texts) {
        if (text == keep)
            row = RowCount();
        AddRow(RowCount(), text, "");
    }
    // The chosen wearer stays chosen while it is shown.
    SelectRow(row);
    UpdateSelection(row);
    Recolour();
}

void CWearerView::ApplyFilter()
{
    const int selected = SelectedRow();
    // A chosen product counts as its wearer here, because the product row itself will be gone
    // after the rebuild.
    const std::string keep = selected >= 0 ? RowText(OwnerRow(selected)) : std::string();
    const std::string filter = m_editFilter->text().toStdString();
    std::vector<std::string> texts;
    // Filters the full set of wearer lines, not the rows on show, so a shorter filter brings back
    // wearers that an earlier one had hidden. The match is made on the name part, without the
    // number column.
    for (const auto& line : m_pDoc->m_wearerIndex.GetWearerLines()) {
        if (CWearerRows::MatchesFilter(CWearerRows::NamePart(line->GetText(), m_nNumberWidth), filter))
            texts.push_back(line->GetText());
    }
    ShowWearerRows(texts, keep);
}

void CWearerView::OnView()
{
    ApplyFilter();
    // Has to follow ApplyFilter, because the column width depends on how many rows are left.
    SetupColumns(1);
    ShowButtonsForRow(SelectedRow());
    m_pDoc->m_bSortedByName = false;
}

void CWearerView::SortByName()
{
    const int selected = SelectedRow();
    const std::string keep = selected >= 0 ? RowText(OwnerRow(selected)) : std::string();
    std::vector<std::string> texts;
    // Takes the rows on show, so a filter that was applied before stays in effect after sorting.
    // Product rows are left out and so end up closed.
    for (int row = 0; row < RowCount(); ++row) {
        if (!CWearerRows::IsProductRow(RowText(row)))
            texts.push_back(RowText(row));
    }
    ShowWearerRows(CWearerRows::SortByName(std::move(texts), m_nNumberWidth), keep);
    SetupColumns(1);
}

void CWearerView::OnColumnClick()
{
    if (m_pDoc->m_bSortedByName)
        ApplyFilter();
    else
        SortByName();
    // The flag is turned over here because neither ApplyFilter nor SortByName touches it; OnView,
    // which also filters, sets it itself.
    m_pDoc->m_bSortedByName = !m_pDoc->m_bSortedByName;
    ShowButtonsForRow(SelectedRow());
}

// ---- Product rows ------------------------------------------------------------

void CWearerView::ExpandOrCollapse(int n)
{
    // n counts from 1, which makes it the tapped row's number and also the zero-based position of
    // the row after it. For n = 3 the tapped row is at 2 and its first product at 3.
    if (RowCount() == 0 || n > RowCount() || n < 1)
        return;
    const std::string tapped = RowText(n - 1);
    if (CWearerRows::IsProductRow(tapped)) {
        m_list->setFocus();
        return;
    }
    if (n < RowCount() && CWearerRows::IsProductRow(RowText(n))) {
        // The position stays at n because the following rows move up after each removal. Taking an
        // item out hands its ownership to the caller, so it is deleted here.
        while (n < RowCount() && CWearerRows::IsProductRow(RowText(n)))
            delete m_list->takeTopLevelItem(n);
        if (!HasProductRows())
            SetupColumns(1);
        m_list->setFocus();
        return;
    }
    // Remembered before anything is added, because another wearer may be open already. In that
    // case the quantity column stays, even if this wearer turns out to have no products, and the
    // other one's quantities are not lost.
    const bool hadProducts = HasProductRows();
    if (!hadProducts)
        SetupColumns(2);
    const std::vector<WearerProductRow> rows = m_rows.ProductRows(tapped, true);
    if (rows.empty() && !hadProducts)
        SetupColumns(1);
    int at = n;
    // The position moves on with each row to keep the products in order: with n = 3, two products
    // go to positions 3 and 4, and the later wearers move down.
    for (const WearerProductRow& row : rows)
        AddRow(at++, row.text, FormatDecimal(row.quantity, 0));
    Recolour();
    m_list->setFocus();
}

// ---- Selection ---------------------------------------------------------------

void CWearerView::OnListClick(int row)
{
    if (row < 0 || row >= RowCount())
        return;
    // The clicked row keeps its number here, since products are added or removed below it. It can
    // therefore be selected afterwards with the same number.
    ExpandOrCollapse(row + 1);
    SelectRow(row);
    UpdateSelection(row);
    ShowButtonsForRow(row);
}

void CWearerView::UpdateSelection(int row)
{
    CTMateDoc& doc = *m_pDoc;
    // This branch empties the current choice but leaves m_nWearerRow as it was, which is why other
    // methods check that number against the row count before they use it.
    if (row < 0 || row >= RowCount()) {
        doc.m_pCurrentWearer = nullptr;
        doc.m_pSelTrans = nullptr;
        doc.m_pCurrentEntry.reset();
        doc.m_strCurrentProduct.clear();
        // Nothing is chosen: no action that needs a wearer is offered.
        for (CImageButton* button : {m_btnCancelTrans, m_btnQuitWearer, m_btnAddProduct, m_btnMakeAlike,
                                     m_btnExchange, m_btnChangeQty, m_btnQuitProduct})
            Enable(button, false);
        return;
    }
    const std::string text = RowText(row);
    // Holds the full text of the chosen row, whether it is a wearer or a product. Marks, and the
    // search for the row on a later visit, depend on this exact text.
    doc.m_strCurrentProduct = text;
    doc.m_nWearerRow = row;
    const int ownerRow = OwnerRow(row);
    const std::string ownerText = RowText(ownerRow);
    bool cancel = false;
    const WearerRowOwner owner = m_rows.FindOwner(ownerText);
    doc.m_pCurrentWearer = owner.wearer;
    doc.m_pSelTrans = nullptr;
    if (owner.wearer) {
        // A wearer from the wearer list can be cancelled just when a change with code 2 and a
        // filled id exists for it.
        CInventory* quit = doc.m_inventoryChanges.FindByWidAndCode(owner.wearer->GetId(), 2);
        if (quit && !quit->GetWID().empty()) {
            doc.m_pSelTrans = quit;
            cancel = true;
        }
    } else {
        // No wearer was found for this row, so it rests on a transaction, and that transaction can
        // be cancelled.
        doc.m_pSelTrans = owner.transaction;
        cancel = true;
    }
    const bool product = CWearerRows::IsProductRow(text);
    doc.m_pCurrentEntry.reset();
    if (product) {
        // The line the row shows, found by what the row shows: the n-th row
        // of this text under its wearer.
        int occurrence = 0;
        // Counts equal texts between the wearer and the chosen row. With the wearer in row 4 and
        // products A, B, A in rows 5 to 7, choosing row 7 gives 1, which picks the second A.
        for (int above = ownerRow + 1; above < row; ++above)
            occurrence += RowText(above) == text ? 1 : 0;
        WearerProductRow found;
        if (m_rows.FindProductRow(ownerText, text, occurrence, found)) {
            doc.m_pCurrentEntry = std::make_unique<SelectedProduct>(found.line);
            if (AppContext::DebugMode())
                WriteDebugLog("\t\t\tThis is the selected product in list: " + FormatDecimal(found.line.productId, 0) +
                                  ", " + found.line.code + ", " + found.line.description,
                              true);
        }
        // For a product the wearer's answer from above is replaced: cancelling depends on a mark
        // for this product under this wearer. A result below 0 means there is none.
        cancel = doc.m_wearerIndex.FindMark(text, ownerText) >= 0;
    }
    Enable(m_btnCancelTrans, cancel);
    // CanQuitWearer reads the choice back from the document, so the fields above have to be set
    // first.
    Enable(m_btnQuitWearer, CanQuitWearer());
    Enable(m_btnMakeAlike, true);
    // A product row whose line cannot be found offers no product action.
    const bool changes = !cancel && (!product || doc.m_pCurrentEntry);
    for (CImageButton* button : {m_btnQuitProduct, m_btnChangeQty, m_btnExchange, m_btnAddProduct})
        Enable(button, changes);
}

bool CWearerView::IsProductRowSelected() const
{
    const int row = SelectedRow();
    return row >= 0 && row < RowCount() && CWearerRows::IsProductRow(RowText(row));
}

bool CWearerView::OffersCommand(int command)
{
    const bool product = IsProductRowSelected();
    // The set that belongs to the chosen row decides first. A command found just in the other set
    // is refused, even if its item there is enabled, because its button is hidden. Commands in
    // neither set are left to the base class.
    if (const ActionBarItem* own = FindAction(*m_pDoc, product ? screen::kWearerSecondSet : screen::kWearer, command))
        return own->enabled && CScreenView::OffersCommand(command);
    if (FindAction(*m_pDoc, product ? screen::kWearer : screen::kWearerSecondSet, command))
        return false;
    return CScreenView::OffersCommand(command);
}

void CWearerView::ShowButtonsForRow(int row)
{
    const bool product = row >= 0 && row < RowCount() && CWearerRows::IsProductRow(RowText(row));
    // The two groups share their places, so one is hidden when the other shows. Cancel and End
    // Ordering belong to neither group and stay visible.
    for (CImageButton* button : {m_btnAddWearer, m_btnMakeAlike, m_btnAddProduct, m_btnQuitWearer})
        button->setVisible(!product);
    for (CImageButton* button : {m_btnExchange, m_btnChangeQty, m_btnQuitProduct})
        button->setVisible(product);
    m_list->setFocus();
    // The menu is left alone while this screen is not shown, so that filling the list in the
    // background does not replace the menu in use.
    if (IsShown())
        Frame().BuildActionsMenu(product ? screen::kWearerSecondSet : screen::kWearer);
}

// Keeps a button and its soft-key item in step, so code here should switch buttons through this
// method and not directly. A button without a branch, such as End Ordering, is left unchanged.
void CWearerView::Enable(CImageButton* button, bool enable)
{
    CTMateDoc& doc = *m_pDoc;
    if (button == m_btnAddWearer)
        doc.EnableAction(enable, button, screen::kWearer, kAddWearerItem);
    else if (button == m_btnMakeAlike)
        doc.EnableAction(enable, button, screen::kWearer, kMakeAlikeItem);
    else if (button == m_btnAddProduct)
        doc.EnableAction(enable, button, screen::kWearer, kAddProductItem);
    else if (button == m_btnQuitWearer)
        doc.EnableAction(enable, button, screen::kWearer, kQuitWearerItem);
    else if (button == m_btnCancelTrans) {
        doc.EnableAction(enable, button, screen::kWearer, kCancelItem);
        // The button has been switched by the call above; this one switches the matching item of
        // the product set and therefore names no button.
        doc.EnableAction(enable, nullptr, screen::kWearerSecondSet, kProductCancelItem);
    } else if (button == m_btnExchange)
        doc.EnableAction(enable, button, screen::kWearerSecondSet, kExchangeItem);
    else if (button == m_btnChangeQty)
        doc.EnableAction(enable, button, screen::kWearerSecondSet, kChangeQtyItem);
    else if (button == m_btnQuitProduct)
        doc.EnableAction(enable, button, screen::kWearerSecondSet, kQuitProductItem);
}

WearerSelection CWearerView::Selection() const
{
    CTMateDoc& doc = *m_pDoc;
    WearerSelection selection;
    selection.wearer = doc.m_pCurrentWearer;
    // The document holds a plain pointer to the transaction between user actions, so it is passed
    // through Live before it is handed on.
    selection.transaction = Actions().Live(doc.m_pSelTrans);
    // The document keeps ownership of the product. The pointer ends with the next UpdateSelection,
    // which resets the entry, so a selection must not be kept across that call.
    selection.product = doc.m_pCurrentEntry.get();
    selection.rowText = doc.m_strCurrentProduct;
    return selection;
}

CWearerActions CWearerView::Actions() const
{
    CTMateDoc& doc = *m_pDoc;
    InventoryFileKey file;
    // The file key is built anew for each call and thus follows the current stop. Without a stop,
    // its customer and stop ids keep their initial values.
    if (const CStop* stop = doc.GetCurrentStop()) {
        file.customerId = stop->GetCustomerID();
        file.stopId = stop->GetStopID();
    }
    file.decimals = doc.m_config.GetPriceDecimals();
    file.routeId = doc.m_currentRoute.GetRouteIDText();
    return CWearerActions(doc.m_inventoryChanges, doc.m_wearerIndex, file);
}

// ---- Checks and actions --------------------------------------------------------

void CWearerView::Warn(const std::string& key)
{
    DialogSeam::MessageBox(this, Translate(key), Translate("msgWarning"), MessageIcon::Exclamation, key);
    // The message may stay open for a while, so the focus is moved just when this screen is still
    // the one shown.
    if (IsShown())
        m_list->setFocus();
}

bool CWearerView::Ask(int layoutType, const std::string& text, const std::string& title)
{
    CMessageDlg question(this, layoutType);
    question.SetTexts(text, title, Translate("lblYes"), Translate("lblNo"));
    // Any way of ending the dialog other than IDOK counts as No.
    return question.DoModal() == IDOK;
}

void CWearerView::ReportWrite(const FileResult& result)
{
    ShowWriteFailure(this, m_pDoc->m_language, result);
    m_list->setFocus();
}

bool CWearerView::CheckWearerSelected()
{
    // The checks answer with a caption key, and an empty one means that the action is allowed. The
    // same convention holds for the other checks below.
    const std::string refusal = CWearerActions::CheckWearerSelected(Selection());
    if (!refusal.empty())
        Warn(refusal);
    return refusal.empty();
}

bool CWearerView::CanAddProduct()
{
    const std::string refusal = Actions().CheckAddProduct(Selection());
    if (!refusal.empty())
        Warn(refusal);
    return refusal.empty();
}

bool CWearerView::CanChangeProduct(bool changeQuantity)
{
    // Without a chosen product line there is nothing to change.
    if (!m_pDoc->m_pCurrentEntry)
        return false;
    const std::string refusal = Actions().CheckChangeProduct(Selection(), changeQuantity);
    if (!refusal.empty())
        Warn(refusal);
    return refusal.empty();
}

bool CWearerView::CanQuitWearer() const
{
    return Actions().CanQuitWearer(Selection());
}

void CWearerView::QuitWearer()
{
    CTMateDoc& doc = *m_pDoc;
    WearerSelection selection = Selection();
    CWearerActions actions = Actions();
    const std::string refusal = actions.CheckQuitWearer(selection);
    if (!refusal.empty()) {
        Warn(refusal);
        return;
    }
    if (!Ask(2, Translate("msgQuit") + "\n " + CWearerActions::SelectedFamilyName(selection) + " ?",
             Translate("lblTitleQuesMsg"))) {
        m_list->setFocus();
        return;
    }
    // Marks and colours follow after a successful write, so a failed one leaves the rows looking
    // as before. The selection is not const, and its transaction is copied back to the document
    // afterwards.
    const FileResult written = actions.QuitWearer(selection);
    if (!written) {
        ReportWrite(written);
        return;
    }
    doc.m_pSelTrans = selection.transaction;
    // Comes before MarkSelectedRow, which recolours the list, so the wearer and its open products
    // change colour in one pass.
    MarkWearerGarments();
    MarkSelectedRow("");
    if (doc.m_nWearerRow >= 0 && doc.m_nWearerRow < RowCount()) {
        ShowButtonsForRow(doc.m_nWearerRow);
        UpdateSelection(doc.m_nWearerRow);
    }
}

void CWearerView::QuitProduct()
{
    CTMateDoc& doc = *m_pDoc;
    const WearerSelection selection = Selection();
    CWearerActions actions = Actions();
    const std::string refusal = actions.CheckQuitProduct(selection);
    if (!refusal.empty()) {
        Warn(refusal);
        return;
    }
    // The reference is taken after the check has passed and needs a chosen product. It points into
    // the document's entry, so UpdateSelection must not run while it is in use.
    const SelectedProduct& product = *selection.product;
    if (!Ask(0,
             Translate("msgQuit") + "\n" + m_rows.ProductName(product.code, product.description) + " " +
                 Translate("msgFor") + " " + CWearerActions::SelectedFamilyName(selection) + " ?",
             Translate("lblTitleQuesMsg"))) {
        m_list->setFocus();
        return;
    }
    const FileResult written = actions.QuitProduct(selection);
    if (!written) {
        ReportWrite(written);
        return;
    }
    const int row = doc.m_nWearerRow >= 0 && doc.m_nWearerRow < RowCount() ? doc.m_nWearerRow : 0;
    // The mark carries the owner's text, so that the same product under another wearer keeps its
    // colour. MarkSelectedRow also enables Cancel, and the loop below switches off three product
    // actions.
    MarkSelectedRow(RowText(OwnerRow(row)));
    for (CImageButton* button : {m_btnQuitProduct, m_btnChangeQty, m_btnExchange})
        Enable(button, false);
}

void CWearerView::CancelTransaction()
{
    CTMateDoc& doc = *m_pDoc;
    WearerSelection selection = Selection();
    CWearerActions actions = Actions();
    const int selected = doc.m_nWearerRow >= 0 && doc.m_nWearerRow < RowCount() ? doc.m_nWearerRow : -1;
    const std::string ownerText = selected >= 0 ? RowText(OwnerRow(selected)) : std::string();
    // Planning is separate from cancelling because the question needs the code of the change
    // before anything is altered.
    const CancelPlan plan = actions.PlanCancel(selection, ownerText);
    if (!plan.refusal.empty()) {
        Warn(plan.refusal);
        return;
    }
    // The extra words appear when a product is chosen and the plan's code is 1; for other codes
    // the work type caption stands alone.
    const std::string from = selection.product && plan.code == 1 ? Translate("lblProductFrom") + " " : "";
    const std::string work = GetWorkTypeCaption(plan.code, doc.m_language);
    const std::string question =
        Translate("msgCancelProduct") + " " + from + work + " " + Translate("lblTransaction") + "?";
    if (Ask(0, question, Translate("msgConfirmCancel"))) {
        bool refill = false;
        const FileResult written = actions.Cancel(plan, selection, refill);
        if (!written) {
            ReportWrite(written);
            return;
        }
        doc.m_pSelTrans = selection.transaction;
        // Has to be stored before FillList, which uses this text to find the row to choose again.
        doc.m_strCurrentProduct = selection.rowText;
        if (doc.m_config.GetDefaultWearernr() == 2)
            doc.m_dHighestWearerNr = doc.m_wearerIndex.GetHighestNumber();
        if (refill) {
            // Cleared before the rebuild because FillList would otherwise open the chosen wearer's
            // products.
            doc.m_bWearerTransPending = false;
            FillList();
        }
    }
    Recolour();
    m_list->setFocus();
    Enable(m_btnQuitWearer, CanQuitWearer());
    // Runs after a No as well. After a refill the row number may be a new one, or may lie beyond a
    // list that is now empty, hence the range check.
    if (doc.m_nWearerRow >= 0 && doc.m_nWearerRow < RowCount()) {
        ShowButtonsForRow(doc.m_nWearerRow);
        UpdateSelection(doc.m_nWearerRow);
    }
}

void CWearerView::MarkSelectedRow(const std::string& text)
{
    // The mark is stored for the document's current row text, while the argument names its owner:
    // empty for a wearer, the wearer's row text for a product.
    m_pDoc->m_wearerIndex.AddMark(m_pDoc->m_strCurrentProduct, text, CWearerMark::kQuit);
    Recolour();
    m_list->setFocus();
    Enable(m_btnCancelTrans, true);
}

void CWearerView::MarkWearerGarments()
{
    CTMateDoc& doc = *m_pDoc;
    const std::string rowText = doc.m_strCurrentProduct;
    // The wearer is found by the number at the start of its row, so the current text has to be a
    // wearer row. Without a match no garment is marked.
    const CWearer* wearer = doc.m_wearers.FindByNr(CWearerRows::RowNumber(rowText));
    if (!wearer)
        return;
    for (const auto& garment : wearer->GetGarments()) {
        // The text is built by the row builder, because Recolour finds marks by comparing texts.
        // Marks can be set while the products are closed and show once they are opened. A garment
        // whose product is not in the list is skipped.
        if (const CProduct* product = doc.m_products.FindById(garment->GetI()))
            doc.m_wearerIndex.AddMark(m_rows.ProductRowText(*product, garment->GetS(), garment->GetSC()), rowText,
                                      CWearerMark::kQuit);
    }
}

// Enter in the filter field shows its wearer; elsewhere it goes on to the
// frame. The arrows move the list's selection without opening product rows.
bool CWearerView::PreTranslateKey(QKeyEvent& key, QWidget& focus)
{
    if (&focus == m_editFilter && IsEnter(key.key())) {
        OnView();
        return true;
    }
    if (&focus == m_list && (key.key() == Qt::Key_Up || key.key() == Qt::Key_Down)) {
        const int row = GetSelectionAfterKeyDown(*m_list, key);
        // Without a row to move to, the key is not used up and the method returns false. Otherwise
        // the new row is chosen as after a click, but without ExpandOrCollapse.
        if (row >= 0) {
            SelectRow(row);
            ShowButtonsForRow(row);
            UpdateSelection(row);
            return true;
        }
    }
    return false;
}
