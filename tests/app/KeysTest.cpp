// Enter, Escape and the arrow keys as Next and Back, with the 500 ms rule;
// the screen's own keys before the frame's; no tap right after a switch.
#include "app/RealKeys.h"
#include "app/ShellFixture.h"
#include "app/controls/CellEdit.h"
#include "app/controls/EditListCtrl.h"
#include "app/controls/EditListHost.h"
#include "app/controls/KeyHook.h"
#include "app/dialogs/MessageDlg.h"
#include "app/document/ScreenIds.h"
#include "platform/Clock.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QChildEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidgetItem>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

// A screen with a text field, where keys that the frame passes on arrive.
class EditScreen : public TestScreen {
public:
    EditScreen(ScreenClass cls, ShellScript& script) : TestScreen(cls, script)
    {
        edit = new QLineEdit(this);
        edit->setText(QStringLiteral("abc"));
        QObject::connect(edit, &QLineEdit::returnPressed, edit, [this] { ++returns; });
    }
    QLineEdit* edit;
    int returns = 0;
};

// A screen with its own keys, and a field inside it with keys of its own:
// Escape stays in the screen, F1 in the field.
class HookScreen : public EditScreen, public KeyHook {
public:
    class Field : public QLineEdit, public KeyHook {
    public:
        explicit Field(QWidget* parent) : QLineEdit(parent) {}
        bool PreTranslateKey(QKeyEvent& key, QWidget& /*focus*/) override
        {
            ++offered;
            return key.key() == Qt::Key_F1;
        }
        int offered = 0;
    };

    HookScreen(ScreenClass cls, ShellScript& script) : EditScreen(cls, script), field(new Field(this)) {}
    bool PreTranslateKey(QKeyEvent& key, QWidget& focus) override
    {
        seen.push_back({key.key(), &focus});
        return key.key() == Qt::Key_Escape;
    }
    Field* field;
    std::vector<std::pair<int, QWidget*>> seen;
};

// Every screen class shows a `Screen`; the first screen is open.
template <class Screen>
class ScreensFixture : public ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        for (int i = 0; i < kScreenClassCount; ++i) {
            const auto cls = static_cast<ScreenClass>(i);
            frame->GetViewRegistry().Register(
                cls, [this, cls](CTMateDoc&, CMainFrame&) { return std::make_unique<Screen>(cls, script); });
        }
        script.answers["CheckStart"] = 1;
        Clock::SetFixed(QDateTime(QDate(2024, 5, 6), QTime(8, 0)), 100000);
        ASSERT_TRUE(frame->OpenFirstScreen());
        // The driver looks at the first screen before the first key.
        Clock::Advance(1000);
    }

    Screen* ActiveScreen() const { return dynamic_cast<Screen*>(frame->GetActiveView()); }
};

class KeysTest : public ScreensFixture<EditScreen> {
protected:
    EditScreen* Screen() const { return ActiveScreen(); }

    // Sends the key to the shown screen's text field, as the keyboard would.
    void Press(Qt::Key key, const QString& text = {})
    {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(Screen()->edit, &event);
    }
};

TEST_F(KeysTest, EnterIsNextOnlyAfterMoreThan500Ms)
{
    Press(Qt::Key_Return);
    EXPECT_EQ(Shown(), "CRoutemanView");
    EXPECT_TRUE(frame->m_bEnterAccepted);

    Clock::Advance(200);
    Press(Qt::Key_Return);  // right after the switch: nobody gets it
    EXPECT_EQ(Shown(), "CRoutemanView");
    EXPECT_EQ(Screen()->returns, 0);

    Clock::Advance(350);  // the switch is 550 ms ago, the previous Enter 350 ms
    Press(Qt::Key_Return);  // too quick: the field gets it
    EXPECT_EQ(Shown(), "CRoutemanView");
    EXPECT_FALSE(frame->m_bEnterAccepted);
    EXPECT_EQ(Screen()->returns, 1);

    Clock::Advance(500);  // exactly 500 ms after the previous key
    Press(Qt::Key_Enter);
    EXPECT_EQ(Shown(), "CRoutemanView");
    EXPECT_EQ(Screen()->returns, 2);

    Clock::Advance(501);
    Press(Qt::Key_Enter);
    EXPECT_EQ(Shown(), "CRouteSelectView");
}

TEST_F(KeysTest, EscapeSharesTheTimeOfEnter)
{
    Press(Qt::Key_Return);
    ASSERT_EQ(Shown(), "CRoutemanView");
    Clock::Advance(300);
    Press(Qt::Key_Escape);
    EXPECT_EQ(Shown(), "CRoutemanView");
    Clock::Advance(501);
    Press(Qt::Key_Escape);
    EXPECT_EQ(Shown(), "CTMateView");
}

TEST_F(KeysTest, KeyIntervalAlsoServesTheScreens)
{
    EXPECT_TRUE(frame->CheckKeyInterval());
    EXPECT_FALSE(frame->CheckKeyInterval());
    Clock::Advance(499);
    EXPECT_FALSE(frame->CheckKeyInterval());  // each call is the new previous key
    Clock::Advance(501);
    EXPECT_TRUE(frame->CheckKeyInterval());
    // The screens' own checks count for Enter too.
    Press(Qt::Key_Return);
    EXPECT_EQ(Shown(), "CTMateView");
}

TEST_F(KeysTest, ArrowsFollowArrowNavigation)
{
    Press(Qt::Key_Right);
    EXPECT_EQ(Shown(), "CRoutemanView");
    Clock::Advance(1000);
    frame->CheckKeyInterval();  // an Enter just now
    Press(Qt::Key_Left);  // the arrows do not wait for Enter's interval
    EXPECT_EQ(Shown(), "CTMateView");

    Clock::Advance(1000);
    frame->m_bArrowNavigation = false;
    Screen()->edit->setCursorPosition(3);
    Press(Qt::Key_Left);
    EXPECT_EQ(Shown(), "CTMateView");
    EXPECT_EQ(Screen()->edit->cursorPosition(), 2);
    Press(Qt::Key_Right);
    EXPECT_EQ(Screen()->edit->cursorPosition(), 3);
}

TEST_F(KeysTest, OtherKeysAndOtherWindowsAreLeftAlone)
{
    Press(Qt::Key_Up);
    Press(Qt::Key_A, QStringLiteral("a"));
    EXPECT_EQ(Shown(), "CTMateView");
    EXPECT_EQ(Screen()->edit->text().toStdString(), "abca");

    QLineEdit elsewhere;
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(&elsewhere, &enter);
    EXPECT_EQ(Shown(), "CTMateView");
    EXPECT_FALSE(frame->m_dwLastKeyTime.has_value());
}

class KeyRoutingTest : public ScreensFixture<HookScreen> {
protected:
    void SetUp() override
    {
        ScreensFixture::SetUp();
        frame->show();
        Clock::Advance(1000);
    }

    // How long after the opening a key given inside a dialog comes.
    std::int64_t pendingSinceMs_ = 0;
};

// The key goes to the widget's hook, then to the screen's, then to the
// frame; each sees it once, though the field leaves Enter to its parents.
TEST_F(KeyRoutingTest, TheScreenSeesAKeyBeforeTheFrameAndOnce)
{
    struct Case {
        const char* what;
        Qt::Key key;
        bool inField;
        std::int64_t sinceMs;
        int fieldOffers;  // how often the field's hook saw it
        std::size_t screenOffers;
        const char* shownAfter;
    };
    const Case cases[] = {
        {"Escape is the screen's", Qt::Key_Escape, true, 1000, 1, 1, "CTMateView"},
        {"F1 stays in the field", Qt::Key_F1, true, 1000, 1, 0, "CTMateView"},
        {"Enter goes on to the frame", Qt::Key_Return, true, 1000, 1, 1, "CRoutemanView"},
        {"Enter from the screen's other field", Qt::Key_Return, false, 1000, 0, 1, "CRouteSelectView"},
        {"an Enter right after the switch: nobody sees it", Qt::Key_Return, false, 100, 0, 0, "CRouteSelectView"},
        {"a quick Enter after a pause: the frame drops it", Qt::Key_Return, false, 450, 0, 1, "CRouteSelectView"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HookScreen* screen = ActiveScreen();
        QWidget* target = c.inField ? static_cast<QWidget*>(screen->field) : screen->edit;
        target->setFocus();
        screen->field->offered = 0;
        screen->seen.clear();
        PressKey(*frame, c.key, c.sinceMs);
        EXPECT_EQ(screen->field->offered, c.fieldOffers);
        ASSERT_EQ(screen->seen.size(), c.screenOffers);
        if (!screen->seen.empty()) {
            EXPECT_EQ(screen->seen[0].first, c.key);
            EXPECT_EQ(screen->seen[0].second, target);
        }
        EXPECT_EQ(ShownScreen(*frame), c.shownAfter);
    }
}

// ---- Every input acts once ----------------------------------------------
// Within the key interval after the program shows something new under the
// driver's finger, a second tap or key belongs to the input that did it and
// does not act on the new thing; after the interval it acts.

// A push button of `parent` that counts its presses in `pressed`.
QPushButton& CountingButton(QWidget& parent, int& pressed)
{
    auto* button = new QPushButton(QStringLiteral("B"), &parent);
    button->setGeometry(parent.rect());
    button->show();
    QObject::connect(button, &QPushButton::clicked, button, [&pressed] { ++pressed; });
    return *button;
}

// A question over the shown screen, answered `answer` by the script unless
// `act`, run while it is open, closes it first. Its result.
int AskQuestion(QWidget& parent, DialogAnswer answer, const DialogScript::Action& act = {})
{
    DialogScript dialogs;
    dialogs.Expect("question", answer, act);
    CMessageDlg question(&parent, 0);
    question.SetTexts("question", "Title", "Yes", "No");
    const int result = question.DoModal();
    EXPECT_TRUE(dialogs.Failures().empty());
    return result;
}

// What opens, then a tap `sinceMs` after it on what opened; how often that
// tap pressed something.
using TapAfter = std::function<int(std::int64_t sinceMs)>;

TEST_F(KeyRoutingTest, ATapRightAfterTheProgramShowsSomethingNewDoesNotActOnIt)
{
    const std::pair<const char*, TapAfter> openers[] = {
        {"a screen switch: a button of the new screen",
         [this](std::int64_t sinceMs) {
             int pressed = 0;
             frame->SwitchView(cmd::kNext);
             TapInWindow(CountingButton(*ActiveScreen(), pressed), sinceMs);
             return pressed;
         }},
        {"a question opened: its OK",
         [this](std::int64_t sinceMs) {
             int pressed = 0;
             AskQuestion(*ActiveScreen(), DialogAnswer::Cancel, [&](QDialog& open) {
                 auto* ok = open.findChild<QAbstractButton*>(QStringLiteral("c1"));
                 QObject::connect(ok, &QAbstractButton::clicked, ok, [&pressed] { ++pressed; });
                 TapInWindow(*ok, sinceMs);
             });
             return pressed;
         }},
        {"a question closed: the button it covered",
         [this](std::int64_t sinceMs) {
             int pressed = 0;
             QPushButton& button = CountingButton(*ActiveScreen(), pressed);
             PassTime(1000);
             AskQuestion(*ActiveScreen(), DialogAnswer::Ok);
             TapInWindow(button, sinceMs);
             return pressed;
         }},
        {"a soft-key menu opened: its item",
         [this](std::int64_t sinceMs) {
             script.commandVerdicts[cmd::kBack] = true;
             int chosen = 0;
             bool opened = false;
             QToolButton* key = frame->GetSoftKeyBar()->GetButton(CSoftKeyBar::kApp);
             QMenu* menu = frame->GetSoftKeyBar()->GetMenu(CSoftKeyBar::kApp);
             const QMetaObject::Connection counting =
                 QObject::connect(menu, &QMenu::triggered, menu, [&chosen] { ++chosen; });
             // The menu runs its own loop while it is open.
             QTimer whileOpen;
             whileOpen.setSingleShot(true);
             QObject::connect(&whileOpen, &QTimer::timeout, menu, [&] {
                 opened = menu->isVisible();
                 QAction* back = FindMenuCommand(menu, cmd::kBack);
                 TapInWindow(*menu, sinceMs, menu->actionGeometry(back).center());
                 if (menu->isVisible())
                     menu->close();
             });
             whileOpen.start(0);
             TapInWindow(*key);
             whileOpen.stop();
             QObject::disconnect(counting);
             EXPECT_TRUE(opened);
             return chosen;
         }},
    };
    for (const auto& [what, tapAfter] : openers) {
        for (const SecondInput& interval : kSecondInputs) {
            SCOPED_TRACE(std::string(what) + ", " + std::to_string(interval.sinceMs) + " ms after");
            EXPECT_EQ(tapAfter(interval.sinceMs), interval.acts ? 1 : 0);
            FlushDeletes();
            PassTime(1000);
            ASSERT_TRUE(frame->OpenFirstScreen());
            FlushDeletes();
            PassTime(1000);
        }
    }
}

// The same for keys: Enter, Escape, the arrows, a space on a button are held
// back right after something new shows; the characters typed into the field
// the driver is on are not (a scan arriving then keeps all of its code).
TEST_F(KeyRoutingTest, KeysRightAfterTheProgramShowsSomethingNewDoNotActOnIt)
{
    struct Case {
        const char* what;
        std::function<void()> open;  // leaves the focus where the key goes
        Qt::Key key;
        std::function<bool()> acted;
    };
    int pressed = 0;
    int answer = 0;
    const Case cases[] = {
        {"Enter after a switch is no Next", [this] { frame->SwitchView(cmd::kNext); }, Qt::Key_Return,
         [this] { return Shown() == "CRouteSelectView"; }},
        {"Escape after a switch does not reach the new screen", [this] { frame->SwitchView(cmd::kNext); },
         Qt::Key_Escape,
         [this] {
             const auto& seen = ActiveScreen()->seen;
             return !seen.empty() && seen.back().first == Qt::Key_Escape;
         }},
        {"Right after a switch is no Next", [this] { frame->SwitchView(cmd::kNext); }, Qt::Key_Right,
         [this] { return Shown() == "CRouteSelectView"; }},
        {"a space after a switch presses no button",
         [&] {
             frame->SwitchView(cmd::kNext);
             CountingButton(*ActiveScreen(), pressed).setFocus();
         },
         Qt::Key_Space, [&] { return pressed == 1; }},
        {"Enter after a question opened is not its OK",
         [&] {
             // The question stays open for the key, then the script answers No.
             answer = AskQuestion(*ActiveScreen(), DialogAnswer::Cancel, [&](QDialog& open) {
                 KeyIntoWindow(open, Qt::Key_Return, pendingSinceMs_);
             });
         },
         Qt::Key_unknown, [&] { return answer == IDOK; }},
    };
    for (const Case& c : cases) {
        for (const SecondInput& interval : kSecondInputs) {
            SCOPED_TRACE(std::string(c.what) + ", " + std::to_string(interval.sinceMs) + " ms after");
            QApplication::setActiveWindow(frame.get());
            ActiveScreen()->edit->setFocus();
            pressed = 0;
            answer = 0;
            pendingSinceMs_ = interval.sinceMs;
            c.open();
            if (c.key != Qt::Key_unknown)
                KeyIntoWindow(*frame, c.key, interval.sinceMs);
            EXPECT_EQ(c.acted(), interval.acts);
            FlushDeletes();
            PassTime(1000);
            ASSERT_TRUE(frame->OpenFirstScreen());
            FlushDeletes();
            PassTime(1000);
        }
    }
}

// A barcode read into the field the driver is on right after the screen
// came: its characters all arrive, its Enter is held back and the field
// keeps the code for the next Enter.
TEST_F(KeyRoutingTest, AScanRightAfterASwitchKeepsItsCodeButNotItsEnterKeys)
{
    frame->SwitchView(cmd::kNext);
    const QPointer<HookScreen> screen = ActiveScreen();
    QApplication::setActiveWindow(frame.get());
    screen->edit->clear();
    screen->edit->setFocus();
    // A reader types far quicker than the driver.
    TypeIntoWindow(*frame, "BST-3101-1", 10, 5);
    KeyIntoWindow(*frame, Qt::Key_Return, 10);
    ASSERT_EQ(Shown(), "CRoutemanView");
    ASSERT_FALSE(screen.isNull());
    EXPECT_EQ(screen->edit->text().toStdString(), "BST-3101-1");
    EXPECT_EQ(screen->returns, 0);
    KeyIntoWindow(*frame, Qt::Key_Return, 1000);
    EXPECT_EQ(Shown(), "CRouteSelectView");
}

// A key held down across a switch belongs to the screen it was pressed on:
// its auto-repeat never acts on the screens that follow, however long it is
// held; the next press does.
TEST_F(KeyRoutingTest, AKeyHeldDownMovesOneScreenKeys)
{
    QApplication::setActiveWindow(frame.get());
    ActiveScreen()->edit->setFocus();
    HoldKeyInWindow(*frame, Qt::Key_Right, 40, 30);  // 1.2 s of auto-repeat
    EXPECT_EQ(Shown(), "CRoutemanView");
    KeyIntoWindow(*frame, Qt::Key_Right);
    EXPECT_EQ(Shown(), "CRouteSelectView");
}

// The screen of an editable list: every count cell may be edited.
class CellHost : public CEditListHost {
public:
    bool& CellEditAccepted() override { return accepted; }
    bool AbuseLossEditable() const override { return true; }
    void OnCellEditorOpened() override {}
    void ApplyCellEdit(const std::string& /*text*/) override {}
    bool accepted = true;
};

// Counts the presses that reach the cell editors a list opens, after the
// program's own handling of the taps.
class EditorPresses : public QObject {
public:
    explicit EditorPresses(CEditListCtrl& list) { list.viewport()->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Installed once the editor is set up and shown, so that this filter
        // sees a press before the editor's own filters take it.
        if (event->type() == QEvent::ChildPolished)
            static_cast<QChildEvent*>(event)->child()->installEventFilter(this);
        else if (qobject_cast<CCellEdit*>(watched) &&
                 (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick))
            ++count;
        return false;
    }
};

// A tap on a count cell of the focused row opens its editor with the whole
// count selected, so that what the driver types replaces it. The second tap
// of a double tap, quick or a little slower than the double click, lands on
// that editor and leaves it as it opened; a tap after the key interval
// reaches it.
TEST_F(KeyRoutingTest, TheSecondTapOfADoubleTapLeavesTheCellEditorAsItOpened)
{
    struct Case {
        const char* what;
        bool rowFocused;  // else the first tap focuses the row, the second opens the editor
        std::optional<std::int64_t> secondTapMs;  // none: one double tap
        bool reachesEditor;
    };
    const Case cases[] = {
        {"a double tap", true, std::nullopt, false},
        {"a second tap 450 ms later", true, 450, false},
        {"a second tap 500 ms later", true, 500, false},
        {"a second tap 600 ms later", true, 600, true},
        {"a double tap on a row not focused yet", false, std::nullopt, false},
    };
    CellHost host;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ActiveScreen()->resize(CMainFrame::kScreenWidth, CMainFrame::kPaneHeight);
        auto* list = new CEditListCtrl(ActiveScreen());
        list->setGeometry(0, 20, 240, 120);
        list->setColumnCount(3);
        for (int column = 0; column < 3; ++column)
            list->setColumnWidth(column, 70);
        new QTreeWidgetItem(list, {QStringLiteral("P"), QStringLiteral("x"), QStringLiteral("0")});
        list->SetHost(&host);
        new QTreeWidgetItem(list, {QStringLiteral("Q"), QStringLiteral("y"), QStringLiteral("0")});
        list->show();
        list->setCurrentItem(list->topLevelItem(c.rowFocused ? 0 : 1));
        QApplication::setActiveWindow(frame.get());
        list->setFocus();
        EditorPresses presses(*list);
        const QPoint cell = list->visualItemRect(list->topLevelItem(0)).topLeft() + QPoint(140 + 10, 5);
        if (c.secondTapMs) {
            TapInWindow(*list->viewport(), 1000, cell);
            TapInWindow(*list->viewport(), *c.secondTapMs, cell);
        } else {
            DoubleTapInWindow(*list->viewport(), 1000, cell);
        }
        CCellEdit* editor = list->GetCellEditor();
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(presses.count, c.reachesEditor ? 1 : 0);
        if (!c.reachesEditor) {
            EXPECT_TRUE(WholeTextSelected(*editor));
            TypeIntoWindow(*frame, "10", 100);
            EXPECT_EQ(editor->text().toStdString(), "10");
        }
        delete list;
        FlushDeletes();
    }
}

// The editable list keeps Enter, Left and Right to itself and does nothing
// with them, and its cell editor keeps Delete and the keys with Ctrl held:
// neither the screen's keys nor the frame's (Enter as Next, the arrows as
// Back and Next) see them. Escape goes on to the screen.
TEST_F(KeyRoutingTest, TheEditableListAndItsCellEditorKeepTheirKeys)
{
    CellHost host;
    struct Case {
        const char* what;
        bool inEditor;  // else in the list
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* textAfter;  // the editor's (nullptr: no editor)
        std::size_t screenOffers;
    };
    const Case cases[] = {
        {"Delete in the editor", true, Qt::Key_Delete, Qt::NoModifier, "23", 0},
        {"Ctrl+Right in the editor", true, Qt::Key_Right, Qt::ControlModifier, "123", 0},
        {"Ctrl+Left in the editor", true, Qt::Key_Left, Qt::ControlModifier, "123", 0},
        {"Right in the editor", true, Qt::Key_Right, Qt::NoModifier, "123", 0},
        {"Left in the editor", true, Qt::Key_Left, Qt::NoModifier, "123", 0},
        {"Enter on the list", false, Qt::Key_Return, Qt::NoModifier, nullptr, 0},
        {"Right on the list", false, Qt::Key_Right, Qt::NoModifier, nullptr, 0},
        {"Left on the list", false, Qt::Key_Left, Qt::NoModifier, nullptr, 0},
        {"Escape on the list", false, Qt::Key_Escape, Qt::NoModifier, nullptr, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HookScreen* screen = ActiveScreen();
        auto* list = new CEditListCtrl(screen);
        list->setColumnCount(3);
        new QTreeWidgetItem(list, {QStringLiteral("P"), QStringLiteral("x"), QStringLiteral("0")});
        list->SetHost(&host);
        list->show();
        QApplication::setActiveWindow(frame.get());
        QWidget* target = list;
        CCellEdit* editor = nullptr;
        if (c.inEditor) {
            editor = list->EditCell(0, 2);
            ASSERT_NE(editor, nullptr);
            editor->setText(QStringLiteral("123"));
            editor->setCursorPosition(0);
            target = editor;
        }
        target->setFocus();
        screen->seen.clear();
        PassTime(1000);
        QTest::keyClick(target, c.key, c.modifiers);
        EXPECT_EQ(screen->seen.size(), c.screenOffers);
        EXPECT_EQ(ShownScreen(*frame), "CTMateView");
        if (editor) {
            EXPECT_EQ(editor->text().toStdString(), c.textAfter);
        }
        delete list;
    }
}

}  // namespace
