#include "app/controls/ListViewHelpers.h"

#include "app/controls/ListColumnDelegate.h"
#include "app/controls/ListColumnFit.h"
#include "foundation/TextConvert.h"

#include <QAbstractButton>
#include <QCursor>
#include <QHeaderView>
#include <QIcon>
#include <QKeyEvent>
#include <QListWidget>
#include <QPixmap>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTreeWidget>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <numeric>
#include <typeinfo>
#include <vector>

namespace {

// The list view's client area less this is shared among the columns.
constexpr int kColumnWidthReserve = 13;

Qt::Alignment AlignmentOfFormat(int format)
{
    switch (format) {
    case kColumnRight:
        return Qt::AlignRight | Qt::AlignVCenter;
    case kColumnCentre:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    default:
        return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

// The client width as the platform counts it: inside the frame, without a
// vertical scroll bar that is shown. Taken from the widget's own geometry so
// that it is right before the list is first shown.
int ClientWidth(const QTreeWidget& list)
{
    int width = list.contentsRect().width();
    const QScrollBar* bar = list.verticalScrollBar();
    if (bar != nullptr && bar->isVisibleTo(&list))
        width -= bar->sizeHint().width();
    return width;
}

void SetFullRowSelectOnly(QTreeWidget& list)
{
    list.setRootIsDecorated(false);
    list.setSelectionBehavior(QAbstractItemView::SelectRows);
    list.setAllColumnsShowFocus(true);
    list.header()->setSectionsMovable(false);
}

// One column's header and width and every row's cell, to move a column that
// survives a setup to its new place.
struct SavedColumn {
    QVariant title;
    QVariant alignment;
    int width = 0;
    std::vector<QMap<int, QVariant>> cells;
};

SavedColumn SaveColumn(const QTreeWidget& list, int column)
{
    SavedColumn saved;
    const QTreeWidgetItem* header = list.headerItem();
    saved.title = ListColumnFit::WholeTitle(list, column);
    saved.alignment = header->data(column, Qt::TextAlignmentRole);
    saved.width = list.columnWidth(column);
    const QAbstractItemModel* model = list.model();
    for (int row = 0; row < model->rowCount(); ++row)
        saved.cells.push_back(model->itemData(model->index(row, column)));
    return saved;
}

void PutColumn(QTreeWidget& list, int column, const QVariant& title, const QVariant& alignment, int width,
               const std::vector<QMap<int, QVariant>>* cells)
{
    QTreeWidgetItem* header = list.headerItem();
    header->setData(column, Qt::DisplayRole, title);
    header->setData(column, Qt::TextAlignmentRole, alignment);
    list.setColumnWidth(column, width);
    QAbstractItemModel* model = list.model();
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex cell = model->index(row, column);
        // Qt's tree model reads past a row's values when asked to clear a
        // column the row never had.
        const QTreeWidgetItem* item = list.topLevelItem(row);
        if (item != nullptr && column < item->columnCount())
            model->clearItemData(cell);
        if (cells != nullptr && static_cast<std::size_t>(row) < cells->size())
            model->setItemData(cell, (*cells)[static_cast<std::size_t>(row)]);
    }
}

// The rows to look at for a hit: from the topmost visible one to one past
// the rows that fit fully, within the item count.
template <class ItemOf>
int HitTestRows(const QAbstractItemView& view, int count, const QPoint& globalPos, ItemOf rectOf)
{
    if (count <= 0)
        return -1;
    const QPoint p = view.viewport()->mapFromGlobal(globalPos);
    int top = 0;
    while (top < count && rectOf(top).bottom() < 0)
        ++top;
    if (top >= count)
        return -1;
    const int rowHeight = rectOf(top).height();
    const int fit = rowHeight > 0 ? view.viewport()->height() / rowHeight : 0;
    const int last = std::min(top + fit, count);
    for (int i = top; i <= last; ++i) {
        if (i < count && rectOf(i).contains(p))
            return i;
    }
    return -1;
}

}  // namespace

void SetupListColumns(QTreeWidget& list, std::span<const std::string> titles, std::span<const double> fractions,
                      int count, std::span<const int> formats)
{
    SetFullRowSelectOnly(list);
    const int usable = ClientWidth(list) - kColumnWidthReserve;
    const int n = std::clamp(count, 0, static_cast<int>(std::min(titles.size(), fractions.size())));
    const int oldCount = list.columnCount();
    const int deleted = std::min(n, oldCount);

    std::vector<SavedColumn> survivors;
    for (int column = deleted; column < oldCount; ++column)
        survivors.push_back(SaveColumn(list, column));

    // Only the view's own plain delegate is replaced: a list that draws or
    // edits its cells itself keeps its delegate.
    const QAbstractItemDelegate* delegate = list.itemDelegate();
    if (delegate == nullptr || typeid(*delegate) == typeid(QStyledItemDelegate))
        list.setItemDelegate(new ListColumnDelegate(&list));
    list.setColumnCount(std::max(1, n + static_cast<int>(survivors.size())));
    for (int k = 0; k < n; ++k) {
        const auto index = static_cast<std::size_t>(k);
        const int format = index < formats.size() ? formats[index] : kColumnLeft;
        const int width = std::max(0, static_cast<int>(usable * fractions[index]));
        PutColumn(list, k, QString::fromStdString(titles[index]), static_cast<int>(AlignmentOfFormat(format)),
                  width, nullptr);
    }
    for (std::size_t j = 0; j < survivors.size(); ++j) {
        const SavedColumn& saved = survivors[j];
        PutColumn(list, n + static_cast<int>(j), saved.title, saved.alignment, saved.width, &saved.cells);
    }
    ListColumnFit::Keep(list, std::vector<double>(fractions.begin(), fractions.begin() + n), kColumnWidthReserve);
}

void SelectListItem(QTreeWidget& list, int row)
{
    QTreeWidgetItem* item = list.topLevelItem(row);
    if (item == nullptr)
        return;
    QItemSelectionModel::SelectionFlags flags = QItemSelectionModel::Rows;
    flags |= list.selectionMode() == QAbstractItemView::SingleSelection ? QItemSelectionModel::ClearAndSelect
                                                                          : QItemSelectionModel::Select;
    const QModelIndex index = list.model()->index(row, 0);
    list.selectionModel()->setCurrentIndex(index, flags);
    list.scrollToItem(item, QAbstractItemView::EnsureVisible);
}

int GetLastSelectedItem(const QTreeWidget& list)
{
    for (int row = list.topLevelItemCount() - 1; row >= 0; --row) {
        if (list.topLevelItem(row)->isSelected())
            return row;
    }
    return -1;
}

int GetSelectionAfterKey(const QTreeWidget& list, int key)
{
    const int selected = GetLastSelectedItem(list);
    if (selected < 0)
        return -1;
    if (key == Qt::Key_Up && selected > 0)
        return selected - 1;
    if (key == Qt::Key_Down && selected < list.topLevelItemCount() - 1)
        return selected + 1;
    return selected;
}

int GetSelectionAfterKeyDown(const QTreeWidget& list, const QKeyEvent& event)
{
    return GetSelectionAfterKey(list, event.key());
}

int HitTestListAt(const QTreeWidget& list, const QPoint& globalPos)
{
    return HitTestRows(list, list.topLevelItemCount(), globalPos,
                       [&](int row) { return list.visualItemRect(list.topLevelItem(row)); });
}

int HitTestListBoxAt(const QListWidget& list, const QPoint& globalPos)
{
    return HitTestRows(list, list.count(), globalPos, [&](int row) { return list.visualItemRect(list.item(row)); });
}

int HitTestListAtCursor(const QTreeWidget& list)
{
    return HitTestListAt(list, QCursor::pos());
}

int HitTestListBoxAtCursor(const QListWidget& list)
{
    return HitTestListBoxAt(list, QCursor::pos());
}

int CompareFirstColumnNumbers(int row1, int row2, const QTreeWidget& list)
{
    const auto numberOf = [&](int row) {
        const QTreeWidgetItem* item = list.topLevelItem(row);
        return item == nullptr ? 0 : StringToInt(item->text(0).toStdString());
    };
    // The difference of two ints may not fit into one.
    const std::int64_t difference = std::int64_t{numberOf(row1)} - numberOf(row2);
    return static_cast<int>(std::clamp<std::int64_t>(difference, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

void SortListView(QTreeWidget& list)
{
    const int count = list.topLevelItemCount();
    if (count <= 0)
        return;
    for (int row = 0; row < count; ++row)
        list.topLevelItem(row)->setData(0, kListItemValueRole, row);

    // Order the rows while they all still stand at their old places, then
    // move them; the selection and the current row travel with their rows.
    std::vector<int> order(static_cast<std::size_t>(count));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return CompareFirstColumnNumbers(a, b, list) < 0; });

    // The rows only change places: the screens hear of no selection change.
    const QSignalBlocker quiet(&list);
    QTreeWidgetItem* current = list.currentItem();
    const QList<QTreeWidgetItem*> selected = list.selectedItems();
    std::vector<QTreeWidgetItem*> taken(static_cast<std::size_t>(count));
    for (int row = count - 1; row >= 0; --row)
        taken[static_cast<std::size_t>(row)] = list.takeTopLevelItem(row);
    for (int row : order)
        list.addTopLevelItem(taken[static_cast<std::size_t>(row)]);

    if (current != nullptr)
        list.setCurrentItem(current, 0, QItemSelectionModel::NoUpdate);
    for (QTreeWidgetItem* item : selected)
        item->setSelected(true);
}

bool AttachBitmapButton(QWidget& parent, int controlId, const QPixmap& normal, const QPixmap& pressed,
                        const QPixmap& disabled)
{
    auto* button = parent.findChild<QAbstractButton*>(QStringLiteral("c%1").arg(controlId));
    if (button == nullptr)
        return false;
    // The style draws the Active face while the button has focus.
    QIcon faces;
    faces.addPixmap(normal, QIcon::Normal);
    faces.addPixmap(pressed, QIcon::Active);
    faces.addPixmap(disabled, QIcon::Disabled);
    QIcon down;
    down.addPixmap(pressed, QIcon::Normal);
    down.addPixmap(pressed, QIcon::Active);
    down.addPixmap(disabled, QIcon::Disabled);

    // In the window's units: a picture drawn for a scaled window has more
    // pixels than it covers.
    const QSize size = normal.deviceIndependentSize().toSize();
    // A bitmap button shows its bitmap only; its template caption ("Up",
    // "Down") becomes its tool tip and accessible name.
    if (!button->text().isEmpty()) {
        button->setToolTip(button->text());
        button->setAccessibleName(button->text());
        button->setText(QString());
    }
    button->setIcon(faces);
    button->setIconSize(size);
    button->setStyleSheet(QStringLiteral("border: none; padding: 0px;"));
    button->setFixedSize(size);
    QObject::connect(button, &QAbstractButton::pressed, button, [button, down] { button->setIcon(down); });
    QObject::connect(button, &QAbstractButton::released, button, [button, faces] { button->setIcon(faces); });
    return true;
}
