/*
 * Lets the user pick a size for each product of a model and offers the add-product step once the
 * sizes are chosen. Opening the screen loads the changes and products, fills m_selection from them
 * and shows a window of its entries in a fixed set of row controls. m_firstRow ties a row to its
 * entry, so scrolling refills the same controls rather than moving them. A picked size goes
 * through SizeSelection together with the document's pending inventory, and a refill reads it back
 * from there. Fills and picks both end in UpdateAddProduct, which decides about the button.
 */
#include "screens/wearer/SelectSizeView.h"
#include "screens/wearer/FormFonts.h"

#include "app/controls/ImageButton.h"
#include "app/controls/InputPanel.h"
#include "app/controls/ScrollKeys.h"
#include "app/dialogs/DialogGeometry.h"
#include "app/dialogs/DialogSeam.h"
#include "app/document/ScreenIds.h"
#include "app/document/TMateDoc.h"
#include "app/frame/MainFrame.h"
#include "data/Product.h"
#include "foundation/Log.h"
#include "foundation/TextConvert.h"
#include "route/Stop.h"
#include "transactions/Inventory.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QTreeWidget>

#include <algorithm>

namespace {

constexpr int kAddProductItem = 0;
// Row r starts at 34 + r * 22 in template units, so four rows start at 34, 56, 78 and 100.
constexpr int kFirstRowTop = 34;
constexpr int kRowPitch = 22;

}  // namespace

CSelectSizeView::CSelectSizeView(CTMateDoc& doc, CMainFrame& frame, QWidget* parent)
    : CScreenView(doc, frame, "CSelectSizeView", parent)
{
    ResizeToTemplate(*this, 136, 152);
    CreateControls();
    UseFormFonts(*this);
}

CSelectSizeView::~CSelectSizeView() = default;

void CSelectSizeView::CreateControls()
{
    AddTitle(139, 11);
    m_wearerLine = AddTemplateControl<QLabel>(this, 1292, 0, 12, 136, 8);
    m_wearerLine->setTextFormat(Qt::PlainText);
    m_header = AddTemplateControl<QTreeWidget>(this, 1305, 0, 22, 128, 11);
    m_header->setRootIsDecorated(false);
    m_header->setFocusPolicy(Qt::NoFocus);
    // Only its headings show: a scroll bar would lie over them.
    m_header->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_header->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The control IDs run on from 1306, 1310 and 1314, four apart: a fifth row would give its
    // description the ID 1310, which the first code label has already.
    for (int r = 0; r < kRows; ++r) {
        const int top = kFirstRowTop + r * kRowPitch;
        m_descriptions[r] = AddTemplateControl<QLabel>(this, 1306 + r, 0, top, 60, 9);
        m_codes[r] = AddTemplateControl<QLabel>(this, 1310 + r, 0, top + 9, 60, 9);
        m_sizes[r] = AddTemplateControl<QComboBox>(this, 1216 + r, 62, top + 2, 44, 12);
        m_quantities[r] = AddTemplateControl<QLabel>(this, 1314 + r, 108, top + 2, 18, 9);
        m_descriptions[r]->setTextFormat(Qt::PlainText);
        m_codes[r]->setTextFormat(Qt::PlainText);
        m_quantities[r]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The row number is captured by value; OnSizeChanged adds m_firstRow to it to find the
        // entry.
        connect(m_sizes[r], &QComboBox::currentIndexChanged, this, [this, r] { OnSizeChanged(r); });
    }
    m_scrollBar = AddTemplateControl<QScrollBar>(this, 1194, 129, kFirstRowTop, 7, kRows * kRowPitch);
    m_scrollBar->setOrientation(Qt::Vertical);
    connect(m_scrollBar, &QScrollBar::actionTriggered, this, [this](int action) { OnScrollAction(action); });
    connect(m_scrollBar, &QScrollBar::valueChanged, this, [this](int position) { ScrollTo(position, false); });
    // Both buttons carry command 0 here and are connected by hand below, so that the press is
    // logged and the button drawn normal before the real command is sent.
    AddButtonRow(127, 136, {{&m_btnBack, 1303, 0, {416, 417, 418}}, {&m_btnAddProduct, 1302, 0, {413, 411, 412}}});
    connect(m_btnBack, &QPushButton::clicked, this, [this] { OnBack(); });
    connect(m_btnAddProduct, &QPushButton::clicked, this, [this] {
        m_btnAddProduct->SetNormalState();
        WriteDebugLog("\tPressed add product button in Select Size View !", true);
        SendCommand(cmd::kSizeAddProduct);
    });
}

bool CSelectSizeView::PreTranslateKey(QKeyEvent& key, QWidget& /*focus*/)
{
    return HandleKey(key.key());
}

// A borrowed pointer, null while no inventory is pending. The document keeps ownership, so callers
// fetch it afresh and test it instead of storing it.
CInventory* CSelectSizeView::Pending() const
{
    return Doc().m_pPendingInventory.get();
}

void CSelectSizeView::OnFirstUpdate()
{
    LayoutButtons();
    CTMateDoc& doc = Doc();
    SetTitle(Translate("lblMakeALike"));
    // Must come before FillFromModel: it loads the changes passed there and may set m_pSelTrans to
    // null.
    LoadChanges();
    if (const CInventory* pending = Pending())
        m_wearerLine->setText(Q(FormatDecimal(pending->GetNr(), 0) + " " + pending->GetFName()));
    SetHeader();
    // FillFromModel takes the products, and FillRows looks up each entry's sizes in them, so they
    // are loaded ahead of both.
    doc.m_products.SetFolder(doc.GetStorageLocation());
    doc.m_products.Load(doc.m_currentRoute.GetRouteIDText());
    if (CInventory* pending = Pending()) {
        m_selection.FillFromModel(doc.m_pCurrentWearer, doc.m_pSelTrans, *pending, doc.m_products,
                                  doc.m_inventoryChanges);
        // Has to run before FillRows, which reads ChosenSizeCode from the lines of this same
        // pending inventory.
        SizeSelection::ResetChosenSizes(*pending);
    }
    const int count = static_cast<int>(m_selection.Entries().size());
    m_scrollBar->setVisible(count > kRows);
    FillRows(0, kRows - 1);
    {
        // The range is set after the rows are filled; blocked signals keep it from starting a
        // second fill through ScrollTo.
        const QSignalBlocker quiet(m_scrollBar);
        // The last entry may become the top row: six entries give the range 0 to 5. With no
        // entries the maximum is held at 0 instead of -1.
        m_scrollBar->setRange(0, std::max(0, count - 1));
        m_scrollBar->setPageStep(kRows);
        m_scrollBar->setValue(0);
    }
    m_firstRow = 0;
    // Nothing to choose: the size lists take no input.
    if (m_btnAddProduct->isEnabled()) {
        for (QComboBox* sizes : m_sizes)
            sizes->setEnabled(false);
    }
}

// The stop's changes tell which garments of the model were exchanged and
// which products were added to it here.
void CSelectSizeView::LoadChanges()
{
    CTMateDoc& doc = Doc();
    const CStop* stop = doc.GetCurrentStop();
    if (!stop)
        return;
    doc.m_inventoryChanges.SetFolder(doc.GetStorageLocation());
    doc.m_inventoryChanges.Load(stop->GetCustomerID(), doc.m_currentRoute.GetRouteIDText(), stop->GetStopID());
    // A list read anew no longer holds the model chosen on the wearer list.
    const auto held = [&doc](const auto& change) { return change.get() == doc.m_pSelTrans; };
    // The old pointer is only compared by address, not followed, since its object may have gone
    // with the list that held it.
    if (doc.m_pSelTrans && std::none_of(doc.m_inventoryChanges.begin(), doc.m_inventoryChanges.end(), held))
        doc.m_pSelTrans = nullptr;
}

void CSelectSizeView::SetHeader()
{
    // One heading over each column of the rows below: blanks cannot line
    // headings up in a proportional font, and one wide heading ran past the
    // list, which hid the quantity's.
    m_header->setColumnCount(3);
    m_header->setHeaderLabels(
        {QString::fromStdString(Translate("lblProd")), QString::fromStdString(Translate("lblSize")),
         QString::fromStdString(Translate("lblQtyW"))});
    // The column widths are taken from the first row's controls, so the headings follow the
    // layout. In template units the size boxes start at 62 and the quantities at 108, which makes
    // the columns 62, 46 and 20 wide.
    const int sizeLeft = m_sizes[0]->x() - m_header->x();
    const int quantityLeft = m_quantities[0]->x() - m_header->x();
    m_header->setColumnWidth(0, sizeLeft);
    m_header->setColumnWidth(1, quantityLeft - sizeLeft);
    m_header->setColumnWidth(2, m_header->width() - quantityLeft);
    m_header->header()->setStretchLastSection(true);
}

void CSelectSizeView::ShowRow(int row, bool shown)
{
    for (QWidget* control : std::initializer_list<QWidget*>{m_descriptions[row], m_codes[row], m_sizes[row],
                                                            m_quantities[row]})
        control->setVisible(shown);
}

// Entries first to last in the four rows; a row shows the size chosen for
// its line on this visit, if any.
void CSelectSizeView::FillRows(int first, int last)
{
    const CTMateDoc& doc = Doc();
    const auto& entries = m_selection.Entries();
    const int count = static_cast<int>(entries.size());
    int row = 0;
    // Stops at whichever comes first: the requested last entry, the end of the entries or the last
    // row. Afterwards `row` is the number of rows filled.
    for (int index = std::max(first, 0); index <= last && index < count && row < kRows; ++index, ++row) {
        const SizeEntry& entry = entries[static_cast<std::size_t>(index)];
        ShowRow(row, true);
        m_descriptions[row]->setText(Q(entry.description));
        m_codes[row]->setText(Q(entry.productCode));
        m_quantities[row]->setText(Q(FormatDecimal(entry.quantity, 0)));
        QComboBox* sizes = m_sizes[row];
        // Clearing and refilling would otherwise reach OnSizeChanged as if the user had picked a
        // size: Qt selects the first item added to an empty box by itself.
        const QSignalBlocker quiet(sizes);
        sizes->clear();
        const CProduct* product = doc.m_products.FindByCode(entry.productCode);
        if (product) {
            for (const ProductSize& size : product->GetSizes())
                sizes->addItem(Q(size.code));
        }
        const CInventoryProduct* line = Pending() ? SizeSelection::LineOf(entry, *Pending()) : nullptr;
        const bool chosen = product && line && line->SID != -1 && !line->ChosenSizeCode.empty();
        // The match ignores case. A size the product does not list gives -1, which leaves the box
        // without a selection, as for a line with no choice.
        sizes->setCurrentIndex(chosen ? sizes->findText(Q(line->ChosenSizeCode), Qt::MatchFixedString) : -1);
    }
    // With six entries and four rows, a first entry of 1 gives 1 + 4 = 5, not yet the end; a first
    // entry of 2 gives 6, and the last entry is in view.
    m_bLastEntryShown = std::max(first, 0) + row >= count;
    for (int unused = row; unused < kRows; ++unused) {
        const QSignalBlocker quiet(m_sizes[unused]);
        m_sizes[unused]->clear();
        ShowRow(unused, false);
    }
    // Comes after the boxes are filled, because AllShownSizesChosen reads their current indexes.
    UpdateAddProduct();
    if (m_sizes[0]->isVisible())
        m_sizes[0]->setFocus();
}

void CSelectSizeView::OnSizeChanged(int row)
{
    CInventory* pending = Pending();
    // With m_firstRow 2, a pick in row 1 belongs to entry 3.
    const int index = m_firstRow + row;
    const auto& entries = m_selection.Entries();
    if (!pending || index < 0 || index >= static_cast<int>(entries.size()))
        return;
    const std::string size = m_sizes[row]->currentText().toStdString();
    const SizeSelection::Choice choice =
        SizeSelection::ChooseSize(entries[static_cast<std::size_t>(index)], size, *pending, Doc().m_products);
    if (choice == SizeSelection::Choice::SameSize) {
        DialogSeam::MessageBox(this, Translate("msgSameSizeProduct"), Translate("msgInvData"),
                               MessageIcon::Exclamation, "msgSameSizeProduct");
        // The refused pick is taken out of the box silently; otherwise the change to -1 would come
        // back here with an empty size.
        const QSignalBlocker quiet(m_sizes[row]);
        m_sizes[row]->setCurrentIndex(-1);
    }
    UpdateAddProduct();
}

bool CSelectSizeView::AllShownSizesChosen() const
{
    const int count = static_cast<int>(m_selection.Entries().size());
    // With more entries than rows the boxes cannot answer for entries scrolled out of view, so the
    // pending inventory's own check decides alone. The same holds when there are no entries.
    if (count == 0 || count > kRows)
        return true;
    for (int row = 0; row < count; ++row) {
        if (m_sizes[row]->currentIndex() < 0)
            return false;
    }
    return true;
}

void CSelectSizeView::UpdateAddProduct()
{
    // Without a pending inventory the action stays disabled, whatever the boxes show.
    const CInventory* pending = Pending();
    const bool ready = pending && pending->AllProductsHaveChosenSize() && AllShownSizesChosen();
    Doc().EnableAction(ready, m_btnAddProduct, screen::kSelectSize, kAddProductItem);
    update();
}

// With the last entry shown the scroll bar goes no further down.
void CSelectSizeView::OnScrollAction(int action)
{
    // Qt emits actionTriggered after moving the slider position but before changing the value, so
    // putting the position back cancels the step. Only single and page steps down are held;
    // dragging is not.
    const bool down = action == QAbstractSlider::SliderSingleStepAdd || action == QAbstractSlider::SliderPageStepAdd;
    if (down && m_bLastEntryShown)
        m_scrollBar->setSliderPosition(m_firstRow);
}

// `always` refills the rows even when the position is unchanged, as scroll keys ask for; the
// scroll bar's own signal passes false.
void CSelectSizeView::ScrollTo(int position, bool always)
{
    const int clamped = std::clamp(position, 0, m_scrollBar->maximum());
    if (!always && clamped == m_firstRow)
        return;
    // Set before the refill, so that m_firstRow already matches the rows when they take picks
    // again.
    m_firstRow = clamped;
    // When a key did the scrolling, the bar is only brought into line; its valueChanged must not
    // lead back into this method.
    const QSignalBlocker quiet(m_scrollBar);
    m_scrollBar->setValue(clamped);
    FillRows(clamped, clamped + kRows - 1);
}

// Returns true for a key used up here: Enter only hides the input panel, Escape goes back, and a
// scroll key moves the rows. For other keys it returns false and changes nothing.
bool CSelectSizeView::HandleKey(int key)
{
    if (IsEnter(key)) {
        InputPanel::Instance().Hide();
        return true;
    }
    if (key == Qt::Key_Escape) {
        OnBack();
        return true;
    }
    const std::optional<int> position = PositionAfterScrollKey(key, m_firstRow, m_scrollBar->maximum());
    if (!position)
        return false;
    ScrollTo(*position, true);
    m_sizes[0]->setFocus();
    return true;
}

// Shared by the Back button and Escape, so both leave the same log entry and send the same
// command.
void CSelectSizeView::OnBack()
{
    m_btnBack->SetNormalState();
    WriteDebugLog("\tPressed back button in Select Size View !", true);
    SendCommand(cmd::kBack);
}
