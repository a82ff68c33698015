// The shared list behaviour, headless: column setup, selection, the row a
// key moves to, the row under the stylus, numeric sorting, bitmap buttons.
#include "app/controls/ListColumnDelegate.h"
#include "app/controls/ListColumnFit.h"
#include "app/controls/ListViewHelpers.h"

#include <QApplication>
#include <QCursor>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <QWidget>

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

// Rows with the given first-column texts, and the row's index in column 1.
void AddRows(QTreeWidget& list, const std::vector<std::string>& firstColumn)
{
    // The rows are appended in the order of the vector, and a list that already holds rows keeps
    // them in front.
    for (const auto& text : firstColumn) {
        auto* item = new QTreeWidgetItem(&list);
        item->setText(0, QString::fromStdString(text));
        // Constructing the item with the list as its parent has already appended it, so the count
        // includes it: the first row of an empty list writes 1 - 1 = 0.
        item->setText(1, QString::number(list.topLevelItemCount() - 1));
    }
}

void AddRowCount(QTreeWidget& list, int count)
{
    // Each text is its own row number, so a row can be recognised by its content as well as by its
    // position.
    std::vector<std::string> texts;
    for (int i = 0; i < count; ++i)
        texts.push_back(std::to_string(i));
    AddRows(list, texts);
}

std::vector<std::string> FirstColumn(const QTreeWidget& list)
{
    std::vector<std::string> out;
    for (int row = 0; row < list.topLevelItemCount(); ++row)
        out.push_back(list.topLevelItem(row)->text(0).toStdString());
    return out;
}

// A frameless list whose client area is exactly the given width, set up
// with two columns as the screens do.
class ListViewTest : public ::testing::Test {
protected:
    // Without a frame the viewport is as wide as the widget, so the expected widths can be worked
    // out from 240. The resize has to come before the setup, because an unshown list gets its
    // column widths from the size it has at that moment.
    ListViewTest()
    {
        list_.setFrameShape(QFrame::NoFrame);
        list_.resize(240, 320);
        SetupListColumns(list_, std::vector<std::string>{"No", "Text"}, std::vector<double>{0.5, 0.5}, 2);
    }

    // The width stays at 240, so only the number of visible rows changes. The events are processed
    // before returning because row rectangles and scroll ranges are only dependable once the
    // layout has run.
    void ShowList(int height)
    {
        list_.resize(240, height);
        list_.show();
        QApplication::processEvents();
    }

    // Touches the list at a point of the viewport.
    void TouchAt(const QWidget& view, QPoint inViewport) { QCursor::setPos(view.mapToGlobal(inViewport)); }

    // Each test gets a fresh list that already has two columns, so a later setup in a test body
    // replaces columns instead of starting from none.
    QTreeWidget list_;
};

// Tests that pass fewer fractions than these three titles use only the leading ones.
const std::vector<std::string> kTitles = {"Code", "Qty", "Price"};

TEST_F(ListViewTest, ColumnsShareTheClientWidthLessThirteenPixels)
{
    SetupListColumns(list_, kTitles, std::vector<double>{0.5, 0.25, 0.25}, 3);
    ASSERT_EQ(list_.columnCount(), 3);
    // 240 - 13 leaves 227 to share. Half of it is 113.5 and a quarter is 56.75, and both are cut
    // down to whole pixels, so the columns add up to 225 and never exceed the shared width.
    EXPECT_EQ(list_.columnWidth(0), 113);
    EXPECT_EQ(list_.columnWidth(1), 56);
    EXPECT_EQ(list_.columnWidth(2), 56);
    EXPECT_EQ(list_.headerItem()->text(0), "Code");
    EXPECT_EQ(list_.headerItem()->text(2), "Price");
    EXPECT_EQ(list_.selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_FALSE(list_.rootIsDecorated());
}

TEST_F(ListViewTest, ColumnsFollowTheClientWidthOnceTheListHasItsSize)
{
    // Set up before the screen lays the list out, as the screens do; then
    // the list gets its width and enough rows for a vertical scroll bar.
    QTreeWidget list;
    // This list keeps its default frame and starts narrow, so widths fixed once at setup time
    // would be far too small after the later resize.
    list.resize(100, 100);
    SetupListColumns(list, kTitles, std::vector<double>{0.5, 0.25, 0.25}, 3);
    list.resize(240, 120);
    // Forty rows cannot fit into 120 pixels, so the vertical scroll bar appears and takes its
    // width away from the viewport.
    std::vector<std::string> rows(40, "row");
    AddRows(list, rows);
    list.show();
    QApplication::processEvents();
    ASSERT_TRUE(list.verticalScrollBar()->isVisible());
    // The scroll bar and frame widths depend on the style, so the expected values are derived from
    // the real viewport instead of being written as constants.
    const int client = list.viewport()->width();
    EXPECT_EQ(list.columnWidth(0), static_cast<int>((client - 13) * 0.5));
    EXPECT_EQ(list.columnWidth(1), static_cast<int>((client - 13) * 0.25));
    EXPECT_FALSE(list.horizontalScrollBar()->isVisible()) << "the columns fit";

    // Set up again: the new shares replace the old ones.
    SetupListColumns(list, kTitles, std::vector<double>{0.2, 0.4, 0.4}, 3);
    // The resize makes the widths be computed anew. With the earlier fractions still in force
    // column 0 would take half of the width again instead of a fifth.
    list.resize(200, 120);
    QApplication::processEvents();
    EXPECT_EQ(list.columnWidth(0), static_cast<int>((list.viewport()->width() - 13) * 0.2));
    EXPECT_EQ(list.columnWidth(1), static_cast<int>((list.viewport()->width() - 13) * 0.4));
}

TEST_F(ListViewTest, TheFrameIsNotPartOfTheClientWidth)
{
    QTreeWidget framed;
    framed.setFrameShape(QFrame::Box);
    framed.setLineWidth(2);
    // The frame takes frameWidth() on both sides, so adding it twice leaves a client width of 240.
    // One column with the fraction 1.0 then gets 240 - 13 = 227.
    framed.resize(240 + 2 * framed.frameWidth(), 320);
    SetupListColumns(framed, kTitles, std::vector<double>{1.0}, 1);
    EXPECT_EQ(framed.columnWidth(0), 227);
}

TEST_F(ListViewTest, FormatsAlignTheWholeColumn)
{
    // The formats go by position: entry 0 belongs to column 0, and so on.
    const std::vector<int> formats = {kColumnLeft, kColumnRight, kColumnCentre};
    SetupListColumns(list_, kTitles, std::vector<double>{0.4, 0.3, 0.3}, 3, formats);
    AddRows(list_, {"A"});
    // AddRows fills only columns 0 and 1, so the third cell needs its text here.
    list_.topLevelItem(0)->setText(2, "1.50");

    // initStyleOption is protected in the base class, and the using declaration makes it callable.
    // The probe is not installed on the list, so it has to find a column's alignment through the
    // model index it is given.
    struct Probe : ListColumnDelegate {
        using ListColumnDelegate::initStyleOption;
    };
    Probe probe;
    // displayAlignment also carries the vertical bits, which have to be masked off before
    // comparing with a horizontal flag.
    const auto alignmentOf = [&](int column) {
        QStyleOptionViewItem option;
        probe.initStyleOption(&option, list_.model()->index(0, column));
        return option.displayAlignment & Qt::AlignHorizontal_Mask;
    };
    EXPECT_EQ(alignmentOf(0), Qt::AlignLeft);
    EXPECT_EQ(alignmentOf(1), Qt::AlignRight);
    EXPECT_EQ(alignmentOf(2), Qt::AlignHCenter);
    // The setup itself installed this delegate, as the test never sets one.
    EXPECT_NE(qobject_cast<ListColumnDelegate*>(list_.itemDelegate()), nullptr);

    // A cell's own alignment wins.
    list_.topLevelItem(0)->setTextAlignment(1, Qt::AlignLeft);
    EXPECT_EQ(alignmentOf(1), Qt::AlignLeft);
}

// The colour a change gives a row stays readable while the row is selected:
// the selection is a frame, not a bar that paints the text in its own colour.
TEST_F(ListViewTest, ASelectedRowKeepsItsTextColour)
{
    // Wide letters at 20 pixels have strokes with a solid core. Thin strokes would consist mostly
    // of blended edge pixels, which the red test below rejects.
    QFont large = list_.font();
    large.setPixelSize(20);
    list_.setFont(large);
    AddRows(list_, {"WWWWWW", "WWWWWW"});
    const QColor red(255, 0, 0);
    for (int row = 0; row < 2; ++row)
        list_.topLevelItem(row)->setForeground(0, red);
    SelectListItem(list_, 1);
    ShowList(120);
    // The viewport is grabbed rather than the whole list because visualItemRect gives viewport
    // coordinates. With the header in the picture the rows would be shifted down.
    const QImage shown = list_.viewport()->grab().toImage();
    // The style may lay a light tint over the current row: red is what
    // stays red under it.
    const auto redPixelsIn = [&](const QRect& rect) {
        int count = 0;
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            for (int x = rect.left(); x <= rect.right(); ++x) {
                const QColor pixel(shown.pixel(x, y));
                // Pure red (255, 0, 0) counts, while white fails on green and blue, and a
                // selection blue fails on red. The margins let slightly tinted or blended red
                // through.
                count += pixel.red() > 180 && pixel.green() < 90 && pixel.blue() < 90 ? 1 : 0;
            }
        }
        return count;
    };
    const QRect unselected = list_.visualItemRect(list_.topLevelItem(0));
    const QRect selected = list_.visualItemRect(list_.topLevelItem(1));
    ASSERT_GT(redPixelsIn(unselected), 0);
    // The selected row may lose up to a quarter of its red pixels to the frame and the tint: with
    // 400 in the plain row it needs more than 300. Text painted in a highlight colour would bring
    // the count close to zero.
    EXPECT_GT(redPixelsIn(selected), redPixelsIn(unselected) * 3 / 4);
    // The frame: the row's top edge in a selection blue.
    const QColor edge(shown.pixel(selected.center().x(), selected.top()));
    // Comparing the same spot in both rows shows that the edge comes from the selection and not
    // from something drawn on every row.
    EXPECT_NE(edge, QColor(shown.pixel(unselected.center().x(), unselected.top())));
    // White and grey have equal channels, so the demanded lead of 60 rules them out.
    EXPECT_GT(edge.blue(), edge.red() + 60);
}

// A heading too wide for its column ends in an ellipsis (Qt would cut a
// right-aligned one at its start), shows whole on the pointer, and comes
// back whole when its column is wide enough.
TEST_F(ListViewTest, AHeadingTooWideForItsColumnIsShortened)
{
    // A tenth of 227 is 22 pixels, too narrow for the first heading, while the second gets 113 and
    // stays whole.
    SetupListColumns(list_, std::vector<std::string>{"Pay Amount", "Date"}, std::vector<double>{0.1, 0.5}, 2,
                     std::vector<int>{kColumnRight, kColumnLeft});
    const QString shown = list_.headerItem()->text(0);
    EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
    // Dropping the last character removes the ellipsis, and what remains must be the start of the
    // title. An empty remainder passes too, for a column with room for nothing else.
    EXPECT_TRUE(QString("Pay Amount").startsWith(shown.chopped(1)));
    EXPECT_EQ(list_.headerItem()->data(0, Qt::ToolTipRole).toString(), "Pay Amount");
    EXPECT_EQ(list_.headerItem()->text(1), "Date");

    // Only the width changes here, with no new setup, so the heading must be fitted again whenever
    // its column is resized. The tooltip goes once it would only repeat the visible text.
    list_.setColumnWidth(0, 200);
    EXPECT_EQ(list_.headerItem()->text(0), "Pay Amount");
    EXPECT_FALSE(list_.headerItem()->data(0, Qt::ToolTipRole).isValid());
}

TEST_F(ListViewTest, AListsOwnDelegateIsKept)
{
    QTreeWidget editable;
    struct EditingDelegate : QStyledItemDelegate {};
    auto* editing = new EditingDelegate;
    // setItemDelegate does not take ownership, so the parent is what deletes the delegate together
    // with the list.
    editing->setParent(&editable);
    editable.setItemDelegate(editing);
    // The delegate was installed before the setup. Replacing it with the one for column alignment
    // would lose the list's own editing behaviour.
    SetupListColumns(editable, kTitles, std::vector<double>{0.5}, 1);
    EXPECT_EQ(editable.itemDelegate(), editing);
}

TEST_F(ListViewTest, SettingUpAgainReplacesTheColumns)
{
    SetupListColumns(list_, kTitles, std::vector<double>{0.5, 0.25, 0.25}, 3);
    const std::vector<std::string> again = {"A", "B", "C"};
    SetupListColumns(list_, again, std::vector<double>{0.2, 0.4, 0.4}, 3);
    // The count is 3 and not 6, so the old columns are replaced and the new ones are not added to
    // them.
    ASSERT_EQ(list_.columnCount(), 3);
    EXPECT_EQ(list_.headerItem()->text(0), "A");
    EXPECT_EQ(list_.headerItem()->text(2), "C");
    // 227 * 0.4 is 90.8, cut down to 90. The earlier share of 0.25 would give 56.
    EXPECT_EQ(list_.columnWidth(1), 90);
}

TEST_F(ListViewTest, FewerColumnsLeaveTheSurplusOldOnesBehindTheNewOnes)
{
    SetupListColumns(list_, kTitles, std::vector<double>{0.5, 0.25, 0.25}, 3);
    AddRows(list_, {"x"});
    list_.topLevelItem(0)->setText(2, "old price");
    const std::vector<std::string> two = {"New1", "New2"};
    SetupListColumns(list_, two, std::vector<double>{0.1, 0.1}, 2);
    // Two of the three old columns give way to the new ones and the third moves in behind them, so
    // the count does not shrink to 2.
    ASSERT_EQ(list_.columnCount(), 3);
    // The narrow new columns show their headings shortened.
    EXPECT_EQ(ListColumnFit::WholeTitle(list_, 0), "New1");
    EXPECT_EQ(ListColumnFit::WholeTitle(list_, 1), "New2");
    EXPECT_EQ(list_.headerItem()->text(2), "Price");
    // The surplus column keeps its old width, 227 * 0.25 cut down to 56, as well as its heading
    // and cell texts.
    EXPECT_EQ(list_.columnWidth(2), 56);
    EXPECT_EQ(list_.topLevelItem(0)->text(2), "old price");
    // Replacing a column discards its cell texts, so the "x" is gone and rows have to be filled
    // again after such a setup.
    EXPECT_EQ(list_.topLevelItem(0)->text(0), "");
}

TEST_F(ListViewTest, ColumnCountIsLimitedByTheGivenTitlesAndFractions)
{
    // The smallest of the three numbers decides: 5 columns are asked for and 3 titles given, but
    // there are only 2 fractions.
    SetupListColumns(list_, kTitles, std::vector<double>{0.5, 0.5}, 5);
    EXPECT_EQ(list_.columnCount(), 2);
    // A negative count is accepted too, and the list still has two columns afterwards.
    SetupListColumns(list_, kTitles, std::vector<double>{0.5, 0.5}, -1);
    EXPECT_EQ(list_.columnCount(), 2);
}

TEST_F(ListViewTest, SelectInASingleSelectionListClearsTheOtherRow)
{
    list_.setSelectionMode(QAbstractItemView::SingleSelection);
    AddRowCount(list_, 5);
    SelectListItem(list_, 1);
    SelectListItem(list_, 3);
    EXPECT_EQ(list_.selectedItems().size(), 1);
    EXPECT_EQ(GetLastSelectedItem(list_), 3);
    EXPECT_EQ(list_.currentItem(), list_.topLevelItem(3));

    // The rows run from 0 to 4, so 5 is just past the end and -1 just before the start. Both calls
    // are ignored and leave the present selection alone.
    SelectListItem(list_, 5);
    SelectListItem(list_, -1);
    EXPECT_EQ(GetLastSelectedItem(list_), 3);
}

TEST_F(ListViewTest, SelectInAMultiSelectionListKeepsTheOthers)
{
    list_.setSelectionMode(QAbstractItemView::MultiSelection);
    AddRowCount(list_, 5);
    SelectListItem(list_, 3);
    SelectListItem(list_, 1);
    EXPECT_EQ(list_.selectedItems().size(), 2);
    // "Last" means the highest selected row and not the most recent one: row 1 was selected after
    // row 3, yet the answer is 3.
    EXPECT_EQ(GetLastSelectedItem(list_), 3);
    // The current item does follow the most recent call, so in a multi-selection list it can
    // differ from GetLastSelectedItem.
    EXPECT_EQ(list_.currentItem(), list_.topLevelItem(1));
}

TEST_F(ListViewTest, SelectScrollsTheRowFullyIntoView)
{
    AddRowCount(list_, 60);
    // The list is shown before selecting, so that scrolling works with a real viewport height.
    ShowList(120);
    SelectListItem(list_, 45);
    const QRect row = list_.visualItemRect(list_.topLevelItem(45));
    // The whole rectangle must lie inside the viewport, so a row cut off at the bottom edge does
    // not pass.
    EXPECT_TRUE(list_.viewport()->rect().contains(row)) << row.y() << " " << row.height();
}

TEST_F(ListViewTest, NoSelectionGivesMinusOne)
{
    EXPECT_EQ(GetLastSelectedItem(list_), -1);
    AddRowCount(list_, 3);
    EXPECT_EQ(GetLastSelectedItem(list_), -1);
    // A key does not start a selection: without a selected row the answer stays -1, and a caller
    // must check for it before using the result as a row.
    EXPECT_EQ(GetSelectionAfterKey(list_, Qt::Key_Down), -1);
}

TEST_F(ListViewTest, SelectionAfterKeyStaysInsideTheList)
{
    AddRowCount(list_, 4);
    struct Case {
        int selected;
        int key;
        int expected;
    };
    // In rows 0 to 3, Up at 0 and Down at 3 stay where they are instead of wrapping round, and
    // keys other than these two return the selected row unchanged.
    const std::vector<Case> cases = {
        {0, Qt::Key_Up, 0}, {0, Qt::Key_Down, 1}, {2, Qt::Key_Up, 1},
        {3, Qt::Key_Down, 3}, {2, Qt::Key_Return, 2}, {1, Qt::Key_Left, 1},
    };
    for (const auto& c : cases) {
        list_.clearSelection();
        SelectListItem(list_, c.selected);
        EXPECT_EQ(GetSelectionAfterKey(list_, c.key), c.expected) << c.selected << " key " << c.key;
        // The function only computes the target row, so it is up to the caller to select it.
        EXPECT_EQ(GetLastSelectedItem(list_), c.selected) << "the selection itself does not move";
    }
}

TEST_F(ListViewTest, SelectionAfterKeyStartsFromTheLastSelectedRow)
{
    list_.setSelectionMode(QAbstractItemView::MultiSelection);
    AddRowCount(list_, 5);
    SelectListItem(list_, 3);
    SelectListItem(list_, 0);
    // With rows 0 and 3 selected the step starts from the higher one, 3 + 1 = 4, although row 0 is
    // the current item.
    EXPECT_EQ(GetSelectionAfterKey(list_, Qt::Key_Down), 4);
    const QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    // The variant taking a key event follows the same rule: 3 - 1 = 2.
    EXPECT_EQ(GetSelectionAfterKeyDown(list_, up), 2);
}

TEST_F(ListViewTest, HitTestFindsTheTouchedRow)
{
    AddRowCount(list_, 20);
    ShowList(200);
    const QRect third = list_.visualItemRect(list_.topLevelItem(2));
    TouchAt(*list_.viewport(), third.center());
    // The hit test takes no point. It reads the global cursor position, so the cursor has to be
    // placed first.
    EXPECT_EQ(HitTestListAtCursor(list_), 2);

    // After scrolling, the rows under the stylus are others.
    list_.scrollToItem(list_.topLevelItem(19));
    QApplication::processEvents();
    // The rectangle is asked for again after the scrolling, since it holds viewport coordinates.
    // Dividing the height of the touch by the row height alone would give a row near the top of
    // the list, not 19.
    const QRect last = list_.visualItemRect(list_.topLevelItem(19));
    TouchAt(*list_.viewport(), last.center());
    EXPECT_EQ(HitTestListAtCursor(list_), 19);
}

TEST_F(ListViewTest, HitTestFindsThePartlyVisibleRowBelowTheLastFullRow)
{
    AddRowCount(list_, 20);
    ShowList(200);
    const int rowHeight = list_.visualItemRect(list_.topLevelItem(0)).height();
    ASSERT_GT(rowHeight, 0);
    // With a row height of 16, for example, this is 48 + 8 = 56: three full rows and the upper
    // half of the row with index 3.
    const int viewportHeight = rowHeight * 3 + rowHeight / 2;
    // 200 minus the viewport height is what the header takes, and it has to be added back. With a
    // viewport of 180 and a wanted height of 56 the list becomes 20 + 56 = 76 high.
    list_.resize(240, 200 - list_.viewport()->height() + viewportHeight);
    QApplication::processEvents();
    ASSERT_EQ(list_.viewport()->height(), viewportHeight);

    // Two pixels below the third full row lies the visible part of row 3. A search limited to
    // fully visible rows would miss it.
    TouchAt(*list_.viewport(), QPoint(5, rowHeight * 3 + 2));
    EXPECT_EQ(HitTestListAtCursor(list_), 3);
}

TEST_F(ListViewTest, HitTestOutsideEveryRowGivesMinusOne)
{
    ShowList(200);
    TouchAt(*list_.viewport(), QPoint(5, 5));
    EXPECT_EQ(HitTestListAtCursor(list_), -1);  // empty list

    AddRowCount(list_, 2);
    QApplication::processEvents();
    // Two rows end well above the bottom of a list this high, so the point lies on blank viewport.
    TouchAt(*list_.viewport(), QPoint(5, list_.viewport()->height() - 3));
    EXPECT_EQ(HitTestListAtCursor(list_), -1);
    // A negative y lies above the viewport and must not be taken for the first row.
    TouchAt(*list_.viewport(), QPoint(5, -40));
    EXPECT_EQ(HitTestListAtCursor(list_), -1);
}

TEST(ListBoxTest, HitTestFindsTheTouchedRow)
{
    QListWidget box;
    box.resize(200, 150);
    for (int i = 0; i < 30; ++i)
        box.addItem(QString::number(i));
    box.show();
    QApplication::processEvents();
    // With row 20 at the top, row 21 is the second one visible. A hit test that ignored the
    // scrolling would answer 1.
    box.scrollToItem(box.item(20), QAbstractItemView::PositionAtTop);
    QApplication::processEvents();
    const QRect row = box.visualItemRect(box.item(21));
    QCursor::setPos(box.viewport()->mapToGlobal(row.center()));
    EXPECT_EQ(HitTestListBoxAtCursor(box), 21);

    QListWidget empty;
    empty.show();
    // Wherever the cursor happens to be, an empty box has no row to find.
    EXPECT_EQ(HitTestListBoxAtCursor(empty), -1);
}

TEST_F(ListViewTest, SortOrdersByTheNumberInTheFirstColumn)
{
    // Compared as text the order would be "10", "100", "9", so the expected result shows that
    // values are compared.
    AddRows(list_, {"10", "9", "100"});
    SortListView(list_);
    EXPECT_EQ(FirstColumn(list_), (std::vector<std::string>{"9", "10", "100"}));
}

TEST_F(ListViewTest, SortReadsLeadingNumbersAndKeepsEqualRowsInOrder)
{
    AddRows(list_, {"5 boxes", "abc", "-3", "5", "", "0012"});
    SortListView(list_);
    // The texts read as 5, 0, -3, 5, 0 and 12: trailing words and leading zeros do not matter, and
    // a text without a number counts as 0. Rows of equal value keep their order, so "abc" stays
    // before the empty text and "5 boxes" before "5".
    EXPECT_EQ(FirstColumn(list_), (std::vector<std::string>{"-3", "abc", "", "5 boxes", "5", "0012"}));
}

TEST_F(ListViewTest, SortSetsEachRowsValueToItsFormerIndex)
{
    AddRows(list_, {"30", "10", "20"});
    // The sort overwrites whatever value a row held, so data kept under this role does not survive
    // it.
    list_.topLevelItem(0)->setData(0, kListItemValueRole, 777);
    SortListView(list_);
    std::vector<int> values;
    for (int row = 0; row < 3; ++row)
        values.push_back(list_.topLevelItem(row)->data(0, kListItemValueRole).toInt());
    // 30, 10 and 20 stood at 0, 1 and 2. Sorted they are 10, 20, 30, which gives the former
    // indices 1, 2, 0.
    EXPECT_EQ(values, (std::vector<int>{1, 2, 0}));
    EXPECT_EQ(list_.topLevelItem(0)->text(1), "1");  // the row's other cells travel with it
}

TEST_F(ListViewTest, SortKeepsTheSelectedRow)
{
    list_.setSelectionMode(QAbstractItemView::SingleSelection);
    AddRows(list_, {"3", "1", "2"});
    SelectListItem(list_, 0);
    int selectionSignals = 0;
    // Connected after the selection above, so only signals raised by the sort are counted.
    QObject::connect(&list_, &QTreeWidget::itemSelectionChanged, [&] { ++selectionSignals; });
    SortListView(list_);
    // The row with "3" moves from index 0 to 2 and takes both the selection and the current item
    // along, without telling listeners of a change.
    EXPECT_EQ(GetLastSelectedItem(list_), 2);
    EXPECT_EQ(list_.currentItem(), list_.topLevelItem(2));
    EXPECT_EQ(selectionSignals, 0);
}

TEST_F(ListViewTest, SortOfAnEmptyListDoesNothing)
{
    SortListView(list_);
    EXPECT_EQ(list_.topLevelItemCount(), 0);
}

TEST_F(ListViewTest, CompareFirstColumnNumbers)
{
    // The last two numbers are the limits of a 32-bit int. Their plain difference would be
    // 4294967295, which does not fit and could turn the sign round, so only the sign is checked
    // for that pair.
    AddRows(list_, {"7", "12", "2147483647", "-2147483648"});
    EXPECT_LT(CompareFirstColumnNumbers(0, 1, list_), 0);
    // The result is the first number minus the second, 12 - 7 = 5, and not just a sign.
    EXPECT_EQ(CompareFirstColumnNumbers(1, 0, list_), 5);
    EXPECT_EQ(CompareFirstColumnNumbers(0, 0, list_), 0);
    // Extreme numbers do not overflow the difference.
    EXPECT_GT(CompareFirstColumnNumbers(2, 3, list_), 0);
    EXPECT_LT(CompareFirstColumnNumbers(3, 2, list_), 0);
    // A row outside the list reads as 0.
    EXPECT_EQ(CompareFirstColumnNumbers(0, 99, list_), 7);
    // The missing row comes first here, so the result is 0 - 7 = -7.
    EXPECT_EQ(CompareFirstColumnNumbers(-1, 0, list_), -7);
}

QPixmap Filled(Qt::GlobalColor color)
{
    // One solid colour per face lets whole images be compared, and the size is the one the button
    // must take over.
    QPixmap pixmap(14, 20);
    pixmap.fill(color);
    return pixmap;
}

TEST(BitmapButtonTest, TheButtonShowsItsFacesAndTakesTheBitmapsSize)
{
    QWidget parent;
    auto* button = new QPushButton("Next", &parent);
    // The control is looked up by an object name made of "c" and its id, here 400.
    button->setObjectName("c400");
    // Deliberately different from the 14 by 20 bitmap, so that the change of size shows.
    button->resize(80, 30);
    const QPixmap normal = Filled(Qt::red);
    const QPixmap pressed = Filled(Qt::blue);
    const QPixmap disabled = Filled(Qt::gray);

    ASSERT_TRUE(AttachBitmapButton(parent, 400, normal, pressed, disabled));
    EXPECT_EQ(button->size(), QSize(14, 20));
    // The icon is asked for exactly the bitmap's size, so no scaling can alter the pixels before
    // the comparison.
    const auto face = [&](QIcon::Mode mode) { return button->icon().pixmap(QSize(14, 20), mode).toImage(); };
    EXPECT_EQ(face(QIcon::Normal), normal.toImage());
    EXPECT_EQ(face(QIcon::Active), pressed.toImage());
    EXPECT_EQ(face(QIcon::Disabled), disabled.toImage());

    // Raising the signal directly needs no mouse or shown window. While pressed, the icon's Normal
    // face is the pressed bitmap, and the release has to bring the first one back.
    emit button->pressed();
    EXPECT_EQ(face(QIcon::Normal), pressed.toImage());
    emit button->released();
    EXPECT_EQ(face(QIcon::Normal), normal.toImage());
}

TEST(BitmapButtonTest, AMissingControlIsReported)
{
    QWidget parent;
    // No child is named "c401", so the call returns false instead of failing on a missing button.
    EXPECT_FALSE(AttachBitmapButton(parent, 401, Filled(Qt::red), Filled(Qt::blue), Filled(Qt::gray)));
}

}  // namespace
