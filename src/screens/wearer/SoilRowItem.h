#pragma once
// One soil ticket row in the soil count's list. Its cells are read from the
// row when the list asks for them: a large stop has thousands of rows and
// only the few on the screen are ever drawn. A cell set on the item (a
// count just typed) is shown as set.
#include <QTreeWidgetItem>

class CSoilTicketRow;

class CSoilRowItem : public QTreeWidgetItem {
public:
    // The loss column shows the loss count only when showsLoss; otherwise
    // it stays empty.
    CSoilRowItem(const CSoilTicketRow& row, bool showsLoss);

    QVariant data(int column, int role) const override;

private:
    QString CellText(int column) const;

    const CSoilTicketRow* m_row;
    bool m_showsLoss;
};
