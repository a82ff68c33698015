/*
 * Opens an editor over a cell when a row that already has the focus is tapped. HitTestCell matches
 * the press to a row and column, MayEdit asks the host, and EditCell lays a CCellEdit over the
 * rectangle from CellRect. The first tap on another row only selects it and sets the host's
 * accepted flag. The open editor is not stored: GetCellEditor looks it up among the viewport's
 * direct children.
 */
#include "app/controls/EditListCtrl.h"

#include "app/controls/CellEdit.h"
#include "app/controls/EditListHost.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

#include <algorithm>

CEditListCtrl::CEditListCtrl(QWidget* parent) : QTreeWidget(parent)
{
    setRootIsDecorated(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Scrolling takes the focus first, so that an open editor commits and
    // closes before its cell moves away.
    for (QScrollBar* bar : {verticalScrollBar(), horizontalScrollBar()})
        connect(bar, &QScrollBar::actionTriggered, this, [this] { setFocus(); });
}

int CEditListCtrl::TopVisibleRow() const
{
    const QModelIndex top = indexAt(QPoint(1, 1));
    return top.isValid() ? top.row() : 0;
}

int CEditListCtrl::RowsPerPage() const
{
    // The top visible row's height stands for all rows. An empty list has no row to measure and
    // counts as one row per page.
    const int rowHeight = topLevelItemCount() > 0 ? visualItemRect(topLevelItem(TopVisibleRow())).height() : 0;
    return rowHeight > 0 ? std::max(1, viewport()->height() / rowHeight) : 1;
}

int CEditListCtrl::HitTestCell(const QPoint& point, int* column) const
{
    if (column)
        *column = 0;
    // One row past the full page, so that a partly visible last row can be hit: top row 5 with 10
    // rows per page searches rows 5 to 15.
    const int last = std::min(topLevelItemCount() - 1, TopVisibleRow() + RowsPerPage());
    for (int row = TopVisibleRow(); row <= last; ++row) {
        const QRect bounds = visualItemRect(topLevelItem(row));
        if (point.y() < bounds.top() || point.y() > bounds.bottom())
            continue;
        // Starts left of the viewport by the distance the header is scrolled, so the column edges
        // are in the same coordinates as the point.
        int left = -header()->offset();
        for (int c = 0; c < columnCount(); ++c) {
            const int width = columnWidth(c);
            if (point.x() >= left && point.x() <= left + width) {
                if (column)
                    *column = c;
                return row;
            }
            left += width;
        }
    }
    return -1;
}

CCellEdit* CEditListCtrl::GetCellEditor() const
{
    return viewport()->findChild<CCellEdit*>(QString(), Qt::FindDirectChildrenOnly);
}

bool CEditListCtrl::MayEdit(int column) const
{
    if (!m_host || !m_host->CellEditAccepted())
        return false;
    return column == 2 || ((column == 3 || column == 4) && m_host->AbuseLossEditable());
}

void CEditListCtrl::mousePressEvent(QMouseEvent* event)
{
    // Read before the base class handles the press, which moves the current item to the tapped
    // row; afterwards each tap would seem to hit the focused row.
    QTreeWidgetItem* focused = currentItem();
    QTreeWidget::mousePressEvent(event);
    int column = 0;
    const int row = HitTestCell(event->position().toPoint(), &column);
    if (row < 0) {
        if (m_host)
            m_host->CellEditAccepted() = true;
        return;
    }
    QTreeWidgetItem* item = topLevelItem(row);
    if (item != focused || column <= 0) {
        setCurrentItem(item);
        item->setSelected(true);
        if (m_host)
            m_host->CellEditAccepted() = true;
        return;
    }
    if (MayEdit(column))
        EditCell(row, column);
}

void CEditListCtrl::mouseDoubleClickEvent(QMouseEvent* event)
{
    mousePressEvent(event);
}

namespace {

bool IsListsOwnKey(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Left || key == Qt::Key_Right;
}

}  // namespace

bool CEditListCtrl::PreTranslateKey(QKeyEvent& key, QWidget& /*focus*/)
{
    return IsListsOwnKey(key.key());
}

void CEditListCtrl::keyPressEvent(QKeyEvent* event)
{
    if (IsListsOwnKey(event->key())) {
        event->accept();
        return;
    }
    QTreeWidget::keyPressEvent(event);
}

QRect CEditListCtrl::CellRect(int row, int column)
{
    const QRect bounds = visualItemRect(topLevelItem(row));
    int left = header()->sectionViewportPosition(column);
    const QRect client = viewport()->rect();
    // Adding left to the scroll value brings the column to the left edge; a negative left scrolls
    // back. The bar may stop at its end, so the position is read again.
    if (left < 0 || left > client.right()) {
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() + left);
        left = header()->sectionViewportPosition(column);
    }
    // QRect counts both corner points: left 10 and column width 50 give right 57, a width of 48.
    const int right = std::min(left + columnWidth(column) - 3, client.right());
    return QRect(QPoint(left, bounds.top()), QPoint(right, bounds.bottom()));
}

CCellEdit* CEditListCtrl::EditCell(int row, int column)
{
    QTreeWidgetItem* item = topLevelItem(row);
    if (!item)
        return nullptr;
    // Scrolling comes before CellRect, which measures the row where it then stands.
    scrollToItem(item);
    m_editedRow = row;
    m_editedColumn = column;
    if (column < 0 || column >= columnCount() || columnWidth(column) <= 4)
        return nullptr;
    const QRect rect = CellRect(row, column);
    auto* editor = new CCellEdit(*this, row, column, item->text(column));
    const QVariant alignment = headerItem()->data(column, Qt::TextAlignmentRole);
    editor->setAlignment(alignment.isValid() ? Qt::Alignment(alignment.toInt()) : Qt::AlignLeft);
    editor->setGeometry(rect);
    editor->show();
    editor->setFocus();
    editor->selectAll();
    return editor;
}
