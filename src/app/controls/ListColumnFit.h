#pragma once
// Keeps the leading columns of a list at their shares of its client width.
// A list gets its columns before the screen has laid it out, and gains a
// vertical scroll bar only once its rows arrive: each time its client width
// changes the shares are applied again, so the columns stay inside the list
// and it never scrolls sideways for columns that would fit.
//
// Qt's header does not shorten a heading that is too wide for its column:
// under a right alignment it loses its first letters ("ay Amount"). Each
// time a column's width changes its heading is shortened to fit with an
// ellipsis, the whole heading kept beside it (and shown when the pointer
// rests on it).
#include <QObject>
#include <QVariant>

#include <vector>

class QTreeWidget;
class QWidget;

class ListColumnFit : public QObject {
public:
    // Replaces what an earlier call kept for the list. `reserve` pixels of
    // the client width are left out of the shares.
    static void Keep(QTreeWidget& list, std::vector<double> fractions, int reserve);

    // The whole heading of a column, shortened where it is shown or not.
    static QVariant WholeTitle(const QTreeWidget& list, int column);
    // Shows the column's heading whole or shortened to the column's width.
    static void FitTitle(QTreeWidget& list, int column);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ListColumnFit(QTreeWidget& list, std::vector<double> fractions, int reserve);
    void Apply(int clientWidth) const;

    QTreeWidget& list_;
    QWidget* viewport_;
    std::vector<double> fractions_;
    int reserve_;
};
