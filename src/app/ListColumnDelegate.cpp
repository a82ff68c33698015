/*
 * Fills in the alignment of a cell from its column header when the cell has none.
 */
#include "app/ListColumnDelegate.h"

void ListColumnDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    // Must run first: the base class resets the option from the index and would overwrite an
    // alignment set before it.
    QStyledItemDelegate::initStyleOption(option, index);
    if (index.data(Qt::TextAlignmentRole).isValid() || index.model() == nullptr)
        return;
    const QVariant alignment = index.model()->headerData(index.column(), Qt::Horizontal, Qt::TextAlignmentRole);
    if (alignment.isValid())
        option->displayAlignment = Qt::Alignment(alignment.toInt());
}
