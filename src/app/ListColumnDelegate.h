#pragma once
// Draws each cell of a report-style list with its column's alignment (kept
// on the header), as a column format applies to the whole column; a cell
// with an alignment of its own keeps that.
#include <QStyledItemDelegate>

class ListColumnDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};
