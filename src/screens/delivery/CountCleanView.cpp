/*
 * Edits one quantity at a time in a list of counted products and writes the list back when the
 * screen is left. OnFirstUpdate loads the customer's counts into the document, FillList makes one
 * row per record, and the document's m_nCleanCountRow says which row the quantity field belongs
 * to. The row number is also the record number, so both must keep the same order. Moving on
 * follows a fixed order: StoreLine writes the field to the row it came from, then the row number
 * changes, then ShowLine fills the field again. m_bModified marks a typed but unstored quantity,
 * and m_bFilling keeps the code's own text changes from counting as typing.
 */
#include "screens/delivery/CountCleanView.h"

#include "app/controls/ControlStyles.h"
#include "app/controls/FontEdit.h"
#include "app/controls/FontStatic.h"
#include "app/controls/ImageButton.h"
#include "app/controls/InputPanel.h"
#include "app/controls/ListViewHelpers.h"
#include "app/controls/TypeOver.h"
#include "app/dialogs/DialogGeometry.h"
#include "app/dialogs/DialogSeam.h"
#include "app/document/ScreenIds.h"
#include "app/document/SettlementTexts.h"
#include "app/document/TMateDoc.h"
#include "app/frame/MainFrame.h"
#include "app/frame/PriceField.h"
#include "app/frame/StepWriteWatch.h"
#include "data/CleanCountEntry.h"
#include "foundation/Log.h"
#include "foundation/TextConvert.h"
#include "platform/FileResult.h"
#include "route/Stop.h"

#include <QApplication>
#include <QFont>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTreeWidget>

#include <algorithm>
#include <array>

namespace {

constexpr int kSaveCleanItem = 0;
// Column of the delivered quantity, counted from 0; ShowLine reads it and StoreLine writes it.
constexpr int kQuantityColumn = 2;
constexpr int kMaxQuantityLength = 5;


}  // namespace

CCountCleanView::CCountCleanView(CTMateDoc& doc, CMainFrame& frame, QWidget* parent)
    : CScreenView(doc, frame, "CCountCleanView", parent), m_pDoc(&doc)
{
    ResizeToTemplate(*this, 136, 153);
    AddTitle(136);
    m_list = AddTemplateControl<QTreeWidget>(this, kListId, 0, 12, 136, 82);
    m_list->setRootIsDecorated(false);
    m_list->header()->setSectionsClickable(false);
    m_product = AddTemplateControl<CFontStatic>(this, 1364, 0, 97, 136, 10);
    m_quantityCaption = AddTemplateControl<CFontStatic>(this, 1365, 0, 111, 60, 10);
    m_quantity = AddTemplateControl<CFontEdit>(this, kQuantityId, 64, 109, 40, 13);
    StyleLabel(*m_product, 14, true);
    StyleLabel(*m_quantityCaption, 14, true);
    m_quantity->SetFontFrom(ArialPixels(14, true), true);
    m_quantity->SetBkColor(0xFFFFFF);
    m_quantity->SetTextColor(0x000000);
    m_quantity->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_quantity->setMaxLength(kMaxQuantityLength);
    AddButtonRow(127, 136, {{&m_btnSaveBack, kSaveBackId, 0, {416, 417, 418}},
                            {&m_btnNextLine, kNextLineId, 0, {425, 427, 426}}});
    connect(m_btnSaveBack, &QPushButton::clicked, this, [this] { SaveAndBack(); });
    connect(m_btnNextLine, &QPushButton::clicked, this, [this] { NextLine(); });
    connect(m_list, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { MoveTo(m_list->indexOfTopLevelItem(item)); });
    // textChanged is also raised by setText, which is why OnQuantityChanged has to look at
    // m_bFilling.
    connect(m_quantity, &QLineEdit::textChanged, this, [this] { OnQuantityChanged(); });
    TakeArrowKeysWhileFocused(m_quantity);
    TypeOver::Attach(*m_quantity);
}

CCountCleanView::~CCountCleanView()
{
    // Whichever way the driver left (the soft keys too), what was typed on
    // the shown line and what was stored reaches the file.
    StoreLine();
    // Silent, as the screen is already going. After a successful SaveAndBack this returns at once,
    // and after a failed one it tries the write again.
    Save(false);
}

void CCountCleanView::OnFirstUpdate()
{
    CTMateDoc& doc = *m_pDoc;
    LayoutButtons({kSaveBackId});
    m_btnNextLine->hide();
    const CStop* stop = doc.GetCurrentStop();
    m_customer = stop ? stop->GetCustomerID() : 0;
    doc.m_cleanCounts.SetFolder(doc.GetStorageLocation());
    // The result is kept for Save, which hands it on together with the customer the list was read
    // for.
    m_loadResult = doc.m_cleanCounts.Load(m_customer);
    SetTitle(CurrentStopCaption(doc));
    FillList();
    m_quantityCaption->setText(Q(Translate("lblDelQty")));
    ShowLine();
    // Showing the first line is not typing; from here on only the driver's changes set the flag.
    m_bModified = false;
}

void CCountCleanView::FillList()
{
    CTMateDoc& doc = *m_pDoc;
    const int count = doc.m_cleanCounts.GetCount();
    // Room for the scroll bar once the lines do not fit.
    SetUpListColumns(*m_list, {{"lblProd", count > 8 ? 0.51 : 0.57, kColumnLeft},
                               {"lblBillQty", 0.23, kColumnRight},
                               {"lblDelQty", 0.25, kColumnRight}});
    m_list->clear();
    for (const auto& line : doc.m_cleanCounts) {
        m_list->addTopLevelItem(new QTreeWidgetItem(
            {Q(line->GetDescription()), Q(FormatDecimal(line->GetBillQty(), 0)), Q(line->GetDelQty())}));
    }
    doc.m_nCleanCountRow = 0;
    const bool empty = count == 0;
    m_quantity->setEnabled(!empty);
    doc.EnableAction(!empty, nullptr, screen::kCountClean, kSaveCleanItem);
    // With the quantity field disabled, the focus goes to the button, where Enter saves and
    // leaves.
    if (empty)
        m_btnSaveBack->setFocus();
}

// Fills the field from the list row and not from the record; StoreLine keeps the two alike. With
// no row the texts go blank and the focus stays where it is.
void CCountCleanView::ShowLine()
{
    const QTreeWidgetItem* item = m_list->topLevelItem(m_pDoc->m_nCleanCountRow);
    m_bFilling = true;
    m_product->setText(item ? item->text(0) : QString());
    m_quantity->setText(item ? item->text(kQuantityColumn) : QString());
    m_bFilling = false;
    if (!item)
        return;
    SelectListItem(*m_list, m_pDoc->m_nCleanCountRow);
    m_quantity->setFocus();
    m_quantity->selectAll();
}

// Writes the typed quantity to both the row and the record of the current line, so it must run
// before m_nCleanCountRow changes. An untouched line is skipped, and clearing m_bModified is left
// to the caller.
void CCountCleanView::StoreLine()
{
    if (!m_bModified)
        return;
    const int line = m_pDoc->m_nCleanCountRow;
    QTreeWidgetItem* item = m_list->topLevelItem(line);
    if (!item)
        return;
    const std::string quantity = m_quantity->text().toStdString();
    item->setText(kQuantityColumn, Q(quantity));
    if (CCleanCount* record = m_pDoc->m_cleanCounts.GetAt(line))
        record->SetDelQty(quantity);
}

void CCountCleanView::NextLine()
{
    // A reference into the document, so the increment below moves the current line for the whole
    // screen.
    int& line = m_pDoc->m_nCleanCountRow;
    StoreLine();
    // With three lines the last is 2, and 2 + 1 reaches the count: the line is shown again as
    // stored, and the focus then goes from the field to the button.
    if (line + 1 >= m_list->topLevelItemCount()) {
        ShowLine();
        m_btnSaveBack->setFocus();
        InputPanel::Instance().Hide();
    } else {
        ++line;
        ShowLine();
    }
    m_bModified = false;
}

void CCountCleanView::MoveTo(int line)
{
    if (line < 0 || line >= m_list->topLevelItemCount())
        return;
    StoreLine();
    // Cleared after storing, or the quantity shown next would count as typed.
    m_bModified = false;
    m_pDoc->m_nCleanCountRow = line;
    ShowLine();
}

void CCountCleanView::OnQuantityChanged()
{
    if (m_bFilling)
        return;
    // Set before the text is cleaned, so a corrected quantity is stored as well.
    m_bModified = true;
    const std::string typed = m_quantity->text().toStdString();
    const CleanCountQuantity cleaned = CleanCountQuantityText(typed);
    if (cleaned.text == typed)
        return;
    // Putting the cleaned text back raises textChanged again; the flag makes that nested call
    // return at once.
    m_bFilling = true;
    m_quantity->setText(Q(cleaned.text));
    m_quantity->setCursorPosition(static_cast<int>(m_quantity->text().size()));
    m_bFilling = false;
    if (cleaned.refused) {
        DialogSeam::MessageBox(this, Translate("msgCharNotAllowed") + "\n", Translate("msgInvData"),
                               MessageIcon::None, "msgCharNotAllowed");
        FocusForRetyping(*m_quantity);
    }
}

bool CCountCleanView::Save(bool tell)
{
    // m_bSaved is set only by SaveAndBack, so this spares the destructor a second write of the
    // same list.
    if (m_bSaved && !tell)
        return true;
    const StepWriteWatch watch;
    if (SaveLoadedCleanCount(m_pDoc->m_cleanCounts, m_loadResult, m_customer))
        return true;
    // The driver is told only if the load had returned 1 and the caller wants a message; otherwise
    // the failure shows in the returned value alone.
    if (m_loadResult == 1 && tell)
        watch.Tell(this, m_pDoc->m_language, false);
    return false;
}

void CCountCleanView::SaveAndBack()
{
    m_btnSaveBack->SetNormalState();
    // What the driver typed on the shown line is kept, as when moving on.
    StoreLine();
    // The line is stored now, so the destructor's StoreLine finds nothing more to do.
    m_bModified = false;
    m_bSaved = Save(true);
    // The screen is left even if the write failed; Save has dealt with any message by then.
    SendCommand(cmd::kBack);
}

// True means the key is used up. Escape saves and leaves from every control, while the other keys
// depend on which one has the focus.
bool CCountCleanView::HandleKey(QWidget* widget, int key)
{
    if (key == Qt::Key_Escape) {
        SaveAndBack();
        return true;
    }
    if (widget == m_quantity) {
        if (IsEnter(key)) {
            NextLine();
            return true;
        }
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            // At the list's ends the line stays and is shown again, with
            // what was typed on it kept as on every other line.
            const int last = m_list->topLevelItemCount() - 1;
            if (last >= 0)
                MoveTo(std::clamp(m_pDoc->m_nCleanCountRow + (key == Qt::Key_Up ? -1 : 1), 0, last));
            return true;
        }
        return false;
    }
    if (widget == m_btnSaveBack && IsEnter(key)) {
        SaveAndBack();
        return true;
    }
    if (widget == m_btnNextLine && IsEnter(key)) {
        NextLine();
        return true;
    }
    if (widget == m_list && (key == Qt::Key_Up || key == Qt::Key_Down)) {
        const int row = GetSelectionAfterKey(*m_list, key);
        // A negative row means there is nothing to move to; the key is used up all the same.
        if (row >= 0)
            MoveTo(row);
        return true;
    }
    return false;
}

bool CCountCleanView::PreTranslateKey(QKeyEvent& key, QWidget& focus)
{
    return HandleKey(&focus, key.key());
}
