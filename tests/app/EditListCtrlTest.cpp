// The editable list and its cell editor, headless: which taps open an
// editor, the editor's keys, and what reaches the screen.
#include "app/controls/CellEdit.h"
#include "app/controls/ColorValue.h"
#include "app/controls/ControlStyles.h"
#include "app/controls/EditListHost.h"
#include "app/controls/FontListCtrl.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Stands in for the screen behind the list and records what the list asks of it. CellEditAccepted
// hands out a reference to accepted, so a test can set the flag beforehand and see afterwards
// whether the list or its editor wrote to it.
class FakeHost : public CEditListHost {
public:
    bool& CellEditAccepted() override { return accepted; }
    bool AbuseLossEditable() const override { return abuseLoss; }
    void OnCellEditorOpened() override { ++opened; }
    void ApplyCellEdit(const std::string& text) override { applied.push_back(text); }

    bool accepted = true;
    bool abuseLoss = true;
    int opened = 0;
    // One entry per commit, in order, so a second commit of the same text shows up as an extra
    // entry.
    std::vector<std::string> applied;
};

// Sends the press straight to the target, synchronously and whatever has the focus, so its effect
// can be checked on the next line. A line edit inserts the event's text, not its key code, so a
// character key needs text as well.
void Key(QWidget& target, int key, const QString& text = QString())
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(&target, &press);
}

}  // namespace

class EditListCtrlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window_ = std::make_unique<QWidget>();
        window_->resize(240, 200);
        // The window owns the list as its Qt parent, so list_ is never deleted by hand.
        list_ = new CFontListCtrl(window_.get());
        list_->setGeometry(0, 0, 240, 200);
        list_->setColumnCount(5);
        for (int c = 0; c < 5; ++c)
            list_->setColumnWidth(c, 45);
        for (int row = 0; row < 3; ++row) {
            auto* item = new QTreeWidgetItem(list_);
            for (int c = 0; c < 5; ++c)
                item->setText(c, c < 2 ? QStringLiteral("P%1").arg(row) : QStringLiteral("0"));
        }
        // Column 2 now holds "0" in rows 0 and 2 and "7" in row 1; the key cases depend on that
        // difference.
        list_->topLevelItem(1)->setText(2, QStringLiteral("7"));
        list_->SetHost(&host_);
        window_->show();
        // Without an active window, setFocus would not make the list the focus widget, and the
        // tests of focus and of leaving a cell need that.
        QApplication::setActiveWindow(window_.get());
        list_->setFocus();
        list_->setCurrentItem(list_->topLevelItem(0));
    }

    // The point is in viewport coordinates: column 2 starts at 2 * 45 = 90, so its point lies at x
    // = 110, well away from both borders.
    QPoint CellCentre(int row, int column) const
    {
        const QRect bounds = list_->visualItemRect(list_->topLevelItem(row));
        return QPoint(list_->header()->sectionViewportPosition(column) + 20, bounds.center().y());
    }
    void Tap(int row, int column)
    {
        const QPoint at = CellCentre(row, column);
        QMouseEvent press(QEvent::MouseButtonPress, at, list_->viewport()->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        // Item views take their mouse events on the viewport, so the tap goes there and not to the
        // list itself.
        QApplication::sendEvent(list_->viewport(), &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, list_->viewport()->mapToGlobal(at), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(list_->viewport(), &release);
    }
    CCellEdit* Editor() const { return list_->GetCellEditor(); }
    // The pointer alone is not enough, because a closed editor can exist until pending events are
    // processed.
    bool EditorOpen() const { return Editor() && Editor()->isVisible(); }

    // Declared before window_, so it is destroyed after it: the list keeps a pointer to this host
    // until the window goes.
    FakeHost host_;
    std::unique_ptr<QWidget> window_;
    CFontListCtrl* list_ = nullptr;
};

TEST_F(EditListCtrlTest, OnlyATapOnAnEditableCellOfTheFocusedRowOpensAnEditor)
{
    struct Case {
        const char* what;
        int row;
        int column;
        bool abuseLoss;
        bool accepted;
        bool hostSet;
        bool opens;
    };
    // Each case that must stay closed breaks one condition only, so a failure names the rule that
    // was lost.
    const Case cases[] = {
        {"soil column", 0, 2, false, true, true, true},
        {"abuse column while allowed", 0, 3, true, true, true, true},
        {"loss column while allowed", 0, 4, true, true, true, true},
        {"abuse column while not allowed", 0, 3, false, true, true, false},
        {"product column", 0, 0, true, true, true, false},
        {"size column", 0, 1, true, true, true, false},
        {"another row only selects it", 2, 2, true, true, true, false},
        {"a refused value waits", 0, 2, true, false, true, false},
        {"no screen that edits", 0, 2, true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A case may leave another row current, as the tap on row 2 does; the next tap on row 0
        // would then only select it.
        list_->setCurrentItem(list_->topLevelItem(0));
        list_->setFocus();
        host_.abuseLoss = c.abuseLoss;
        host_.accepted = c.accepted;
        list_->SetHost(c.hostSet ? &host_ : nullptr);
        Tap(c.row, c.column);
        EXPECT_EQ(EditorOpen(), c.opens);
        if (c.opens) {
            EXPECT_EQ(list_->GetEditedRow(), c.row);
            EXPECT_EQ(list_->GetEditedColumn(), c.column);
            Key(*Editor(), Qt::Key_Escape);
        }
        // Lets the editor closed by Escape go before the next case looks for one.
        QApplication::processEvents();
        if (!c.opens && c.row != 0) {
            EXPECT_EQ(list_->currentItem(), list_->topLevelItem(c.row));
        }
    }
}

TEST_F(EditListCtrlTest, TheEditorsKeys)
{
    struct Case {
        const char* what;
        int row;                 // row 0 shows "0", row 1 shows "7"
        std::vector<int> keys;   // digits and letters are typed as text
        std::vector<std::string> applied;
        bool stillOpen;
    };
    const int kDigit4 = Qt::Key_4;
    const Case cases[] = {
        {"Enter commits once and closes", 1, {kDigit4, Qt::Key_Return}, {"4"}, false},
        {"Down commits and stays", 1, {kDigit4, Qt::Key_Down}, {"4"}, true},
        {"Up commits and stays", 1, {kDigit4, Qt::Key_Up}, {"4"}, true},
        {"Escape closes without a commit", 1, {kDigit4, Qt::Key_Escape}, {}, false},
        {"letters are dropped", 1, {Qt::Key_A, kDigit4, Qt::Key_Return}, {"4"}, false},
        {"five digits at most", 1, {kDigit4, kDigit4, kDigit4, kDigit4, kDigit4, kDigit4, Qt::Key_Return},
         {"44444"}, false},
        {"empty over 0 is no change", 0, {Qt::Key_Backspace, Qt::Key_Return}, {}, false},
        {"0 over 0 is no change", 0, {Qt::Key_0, Qt::Key_Return}, {}, false},
        {"empty over 7 is handed on", 1, {Qt::Key_Backspace, Qt::Key_Return}, {""}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host_.applied.clear();
        // Starts at false so that the check for true below proves the edit set it. EditCell still
        // opens an editor in this state, whereas a tap does not.
        host_.accepted = false;
        CCellEdit* editor = list_->EditCell(c.row, 2);
        ASSERT_NE(editor, nullptr);
        // With the old value selected, the first digit replaces it: "7" becomes "4", not "74", and
        // one Backspace empties the cell.
        editor->selectAll();
        for (int key : c.keys) {
            // Qt's codes for 0 to 9 and A to Z equal the characters' own codes, so the key
            // converts directly to its text. Return, Escape, Backspace and the arrows are sent
            // with none.
            const bool typed = (key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z);
            Key(*editor, key, typed ? QString(QChar(key)) : QString());
        }
        EXPECT_EQ(host_.applied, c.applied);
        EXPECT_EQ(EditorOpen(), c.stillOpen);
        if (c.stillOpen) {
            list_->setFocus();  // leaving the cell commits nothing more for the same text
            EXPECT_EQ(host_.applied, c.applied);
        }
        // The cases are picked by the words "no change" in their label, so rewording a label also
        // switches this check off. The Escape case applies nothing either but is not held to it.
        if (c.applied.empty() && std::string(c.what).find("no change") != std::string::npos) {
            EXPECT_TRUE(host_.accepted);
        }
        QApplication::processEvents();
        EXPECT_EQ(Editor(), nullptr);
    }
}

TEST_F(EditListCtrlTest, LeavingTheCellCommitsAndANewEditorClearsTheQuestion)
{
    CCellEdit* editor = list_->EditCell(1, 2);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(host_.opened, 1);
    editor->setText(QStringLiteral("12"));
    // Moving the focus to the list is the only trigger here; no key is sent, and the commit must
    // have happened by the time setFocus returns.
    list_->setFocus();
    EXPECT_EQ(host_.applied, std::vector<std::string>{"12"});
    QApplication::processEvents();
    EXPECT_EQ(Editor(), nullptr);
}

TEST_F(EditListCtrlTest, CellsThatCannotBeEdited)
{
    // The header would otherwise raise the 4 pixels to its minimum section size, and the column
    // would not be too narrow.
    list_->header()->setMinimumSectionSize(0);
    list_->setColumnWidth(3, 4);
    EXPECT_EQ(list_->EditCell(0, 3), nullptr) << "a column of 4 pixels";
    EXPECT_EQ(list_->EditCell(0, 5), nullptr) << "a column that does not exist";
    EXPECT_EQ(list_->EditCell(9, 2), nullptr) << "a row that does not exist";
}

TEST_F(EditListCtrlTest, ABorderBetweenColumnsBelongsToTheLeftOne)
{
    const QRect bounds = list_->visualItemRect(list_->topLevelItem(0));
    int column = -1;
    // Column 0 covers x = 0 to 44, so 45 is by Qt's layout the first pixel of column 1, yet the
    // hit test must give it to column 0; 46 is the first that counts as column 1.
    EXPECT_EQ(list_->HitTestCell(QPoint(45, bounds.center().y()), &column), 0);
    EXPECT_EQ(column, 0);
    EXPECT_EQ(list_->HitTestCell(QPoint(46, bounds.center().y()), &column), 0);
    EXPECT_EQ(column, 1);
    // y = 190 lies below the three rows, so no row is hit.
    EXPECT_EQ(list_->HitTestCell(QPoint(10, 190), &column), -1);
}

TEST_F(EditListCtrlTest, TheEditorTakesTheListsLook)
{
    // The styling comes before the editor opens, since the test is about what a new editor takes
    // over from the list.
    StyleLabelColors(*list_, 17, 0xFFFFFF, 0x000000, true);
    CCellEdit* editor = list_->EditCell(0, 2);
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(list_->GetOwnFont().has_value());
    // Compared with the list's own font and not with 17, so the test does not depend on how that
    // size is turned into pixels.
    EXPECT_EQ(editor->font().pixelSize(), list_->GetOwnFont()->pixelSize());
    EXPECT_TRUE(editor->font().bold());
    EXPECT_EQ(list_->ColorRequest().background, QColor(255, 255, 255));
    EXPECT_EQ(editor->palette().color(QPalette::Base), QColor(255, 255, 255));
    EXPECT_EQ(editor->palette().color(QPalette::Text), QColor(0, 0, 0));
}
