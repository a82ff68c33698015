/*
 * Supplies the list's cell texts on demand from a ticket row, with a text set on the item taking
 * precedence.
 */
#include "screens/wearer/SoilRowItem.h"

#include "data/SoilCountCheck.h"
#include "data/SoilTicketRow.h"

// Keeps a pointer to the row, not a copy, so the ticket row must outlive the item.
CSoilRowItem::CSoilRowItem(const CSoilTicketRow& row, bool showsLoss) : m_row(&row), m_showsLoss(showsLoss)
{
}

QVariant CSoilRowItem::data(int column, int role) const
{
    QVariant set = QTreeWidgetItem::data(column, role);
    // A set value wins: with 5 in the row and "12" set, the cell shows 12. Roles other than
    // display and edit keep the base class's answer.
    if (set.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return set;
    return CellText(column);
}

QString CSoilRowItem::CellText(int column) const
{
    switch (column) {
    case kSoilColumnProduct:
        return QString::fromStdString(m_row->GetProduct());
    case kSoilColumnSize:
        return QString::fromStdString(m_row->GetSize());
    case kSoilColumnSoil:
        return QString::fromStdString(SoilCountText(m_row->m_soil));
    case kSoilColumnAbuse:
        return QString::fromStdString(SoilCountText(m_row->m_abuse));
    case kSoilColumnLoss:
        return m_showsLoss ? QString::fromStdString(SoilCountText(m_row->m_loss)) : QString();
    default:
        return {};
    }
}
