#pragma once
// The shared behaviour of the screens' report-style lists. Such a list is a
// QTreeWidget used flat: one top-level item per row, its columns the row's
// cells, no root decoration. A tree widget keeps one item object per row with
// its cells and data, so a row moves as a whole when sorted and carries one
// application value; a table widget would scatter a row over one item per
// cell. Rows are numbered from 0 in display order.
#include <Qt>

#include <span>
#include <string>

class QKeyEvent;
class QListWidget;
class QPixmap;
class QPoint;
class QTreeWidget;
class QWidget;

// Each row's 32-bit application value, kept on column 0 under this role.
// SortListView overwrites it with the row's index, so a list that is sorted
// must keep its own data elsewhere.
inline constexpr int kListItemValueRole = Qt::UserRole;

// Column formats of SetupListColumns.
inline constexpr int kColumnLeft = 0;
inline constexpr int kColumnRight = 1;
inline constexpr int kColumnCentre = 2;

// Full-row selection only; then as many leading columns deleted as are
// inserted (so a list set up again loses its old columns, surplus ones stay)
// and `count` new columns inserted in front: title k, format k (left when no
// formats are given) and the width fraction k of the client width less 13
// pixels, applied again whenever the client width changes (ListColumnFit).
// Titles and fractions shorter than count limit it. A list with the
// view's plain delegate gets a ListColumnDelegate, which aligns every cell
// as its column; a list with a delegate of its own keeps it.
void SetupListColumns(QTreeWidget& list, std::span<const std::string> titles, std::span<const double> fractions,
                      int count, std::span<const int> formats = {});

// Selects and focuses the row and scrolls it fully into view; another
// selected row is cleared only in a single-selection list. A row outside the
// list is ignored.
void SelectListItem(QTreeWidget& list, int row);

// The last selected row in display order, -1 when none.
int GetLastSelectedItem(const QTreeWidget& list);

// The row that the selection moves to for the key (one up for Qt::Key_Up,
// one down for Qt::Key_Down, kept inside the list; the same row for any other
// key), -1 when nothing is selected. The selection itself is not changed:
// the screens ask this before the list handles the key.
int GetSelectionAfterKey(const QTreeWidget& list, int key);
int GetSelectionAfterKeyDown(const QTreeWidget& list, const QKeyEvent& event);

// The visible row under the last pointer position (mouse, stylus or touch),
// the partly visible row below the last full row included; -1 when none.
int HitTestListAtCursor(const QTreeWidget& list);
int HitTestListBoxAtCursor(const QListWidget& list);
// The same for a position given in global coordinates.
int HitTestListAt(const QTreeWidget& list, const QPoint& globalPos);
int HitTestListBoxAt(const QListWidget& list, const QPoint& globalPos);

// Rows sorted ascending by the integer value of their first column (a text
// without a leading number counts as 0); equal numbers keep their order.
// Each row's application value becomes its index before the sort.
void SortListView(QTreeWidget& list);
// The sort comparison: the first column's number of row1 minus that of row2
// (negative, 0 or positive). A row outside the list reads as 0.
int CompareFirstColumnNumbers(int row1, int row2, const QTreeWidget& list);

// Turns the parent's button "c<controlId>" into a bitmap button sized to the
// normal face: `pressed` shows while it is pressed or has focus, `disabled`
// while it is disabled. False when the parent has no such button.
bool AttachBitmapButton(QWidget& parent, int controlId, const QPixmap& normal, const QPixmap& pressed,
                        const QPixmap& disabled);
