#pragma once
// Draws each cell of a report-style list with its column's alignment (kept
// on the header), as a column format applies to the whole column; a cell
// with an alignment of its own keeps that. A selected row whose cells have a
// text colour of their own (the colour a change gives a row) keeps that
// colour: the selection is drawn as a frame around the row instead of a
// filled bar, which would paint all its text in one colour. A cell whose
// text is shortened with an ellipsis shows it whole where it is tapped.
#include <QStyledItemDelegate>

class ListColumnDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};
