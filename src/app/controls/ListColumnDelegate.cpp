/*
 * Paints and measures list cells on top of the stock item delegate. The base paint, like the
 * measuring before a tool tip, relies on initStyleOption, so the column's alignment and the cell's
 * text are settled in one place. Painting departs from the base only for a selected row with
 * colours of its own; the two event handlers show the whole text of a shortened cell, on release
 * or on hover.
 */
#include "app/controls/ListColumnDelegate.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>

namespace {

constexpr int kFrameWidth = 2;

// Whether any cell of the row has a text colour of its own.
bool RowHasOwnColour(const QModelIndex& index)
{
    // The whole row is asked, not just this cell, so that all cells of a row choose the same kind
    // of selection and the frame has no gaps. An index without a model ends the loop at once and
    // counts as no colour.
    const QAbstractItemModel* model = index.model();
    for (int column = 0; model && column < model->columnCount(index.parent()); ++column) {
        if (model->index(index.row(), column, index.parent()).data(Qt::ForegroundRole).isValid())
            return true;
    }
    return false;
}

// The cell's share of a frame around the whole row: top and bottom, and
// the left or right side at the row's first or last column.
void DrawRowFrame(QPainter& painter, const QStyleOptionViewItem& option, const QModelIndex& index)
{
    const QRect cell = option.rect;
    const QColor colour = option.palette.color(QPalette::Active, QPalette::Highlight);
    painter.fillRect(QRect(cell.left(), cell.top(), cell.width(), kFrameWidth), colour);
    // QRect's bottom() is the last row inside the cell, hence the + 1: a cell with top 0 and
    // height 20 has bottom 19, so the strip starts at 18 and covers 18 and 19. The right side
    // below works alike.
    painter.fillRect(QRect(cell.left(), cell.bottom() - kFrameWidth + 1, cell.width(), kFrameWidth), colour);
    if (index.column() == 0)
        painter.fillRect(QRect(cell.left(), cell.top(), kFrameWidth, cell.height()), colour);
    if (index.model() && index.column() == index.model()->columnCount(index.parent()) - 1)
        painter.fillRect(QRect(cell.right() - kFrameWidth + 1, cell.top(), kFrameWidth, cell.height()), colour);
}

// Whether the cell's text is shortened where it is painted.
bool IsShortened(const QStyleOptionViewItem& cell)
{
    const QWidget* view = cell.widget;
    const QStyle* style = view ? view->style() : QApplication::style();
    const QRect textArea = style->subElementRect(QStyle::SE_ItemViewItemText, &cell, view);
    // The style keeps this margin free on both sides of the text, so it comes off the text area
    // twice before the comparison.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    return cell.fontMetrics.horizontalAdvance(cell.text) > textArea.width() - 2 * margin;
}

}  // namespace

void ListColumnDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (!(option.state & QStyle::State_Selected) || !RowHasOwnColour(index)) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem unselected(option);
    // Without the selected state the base paints the cell's own colours. The frame must follow
    // that call, or the cell's background could cover it; it reads only the rectangle and palette
    // of the original option.
    unselected.state &= ~QStyle::State_Selected;
    QStyledItemDelegate::paint(painter, unselected, index);
    painter->save();
    DrawRowFrame(*painter, option, index);
    painter->restore();
}

bool ListColumnDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                     const QModelIndex& index)
{
    const auto* view = qobject_cast<const QAbstractItemView*>(option.widget);
    if (event->type() == QEvent::MouseButtonRelease && view) {
        QStyleOptionViewItem cell(option);
        // Fills in the text and font that IsShortened measures, so it must run first.
        initStyleOption(&cell, index);
        if (IsShortened(cell)) {
            // The mouse position is the viewport's.
            QWidget* port = view->viewport();
            QToolTip::showText(port->mapToGlobal(static_cast<QMouseEvent*>(event)->position().toPoint()), cell.text,
                               port);
        }
    }
    // The release still goes to the base, so showing the text does not use up the tap.
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

bool ListColumnDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                   const QModelIndex& index)
{
    QStyleOptionViewItem cell(option);
    initStyleOption(&cell, index);
    // A cell with a tool tip of its own is left to the base, which shows that one.
    if (event->type() == QEvent::ToolTip && !index.data(Qt::ToolTipRole).isValid() && IsShortened(cell)) {
        QToolTip::showText(event->globalPos(), cell.text, view);
        return true;
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}

void ListColumnDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    // The base call has already applied a cell's own alignment, so the column's must not overwrite
    // it.
    if (index.data(Qt::TextAlignmentRole).isValid() || index.model() == nullptr)
        return;
    const QVariant alignment = index.model()->headerData(index.column(), Qt::Horizontal, Qt::TextAlignmentRole);
    if (alignment.isValid())
        option->displayAlignment = Qt::Alignment(alignment.toInt());
}
