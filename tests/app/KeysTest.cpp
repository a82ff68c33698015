// Enter, Escape and the arrow keys as Next and Back, with the 500 ms rule;
// the screen's own keys before the frame's; no tap right after a switch.
#include "app/RealKeys.h"
#include "app/ShellFixture.h"
#include "app/controls/CellEdit.h"
#include "app/controls/EditListCtrl.h"
#include "app/controls/EditListHost.h"
#include "app/controls/KeyHook.h"
#include "app/document/ScreenIds.h"
#include "platform/Clock.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidgetItem>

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
    Press(Qt::Key_Left);  // no interval for the arrows
    EXPECT_EQ(Shown(), "CTMateView");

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
        {"a quick Enter: the frame drops it", Qt::Key_Return, false, 100, 0, 1, "CRouteSelectView"},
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

// A second tap within the key interval after a switch belongs to the tap
// that switched: the button now under the finger does not act on it.
TEST_F(KeyRoutingTest, ATapRightAfterASwitchDoesNotActOnTheNewScreen)
{
    struct Case {
        std::int64_t sinceSwitchMs;
        bool acts;
    };
    const Case cases[] = {{100, false}, {500, false}, {501, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sinceSwitchMs);
        frame->SwitchView(cmd::kNext);
        // The screen owns it: the switch below lets the screen go.
        auto* button = new QPushButton(ActiveScreen());
        button->show();
        int pressed = 0;
        QObject::connect(button, &QPushButton::clicked, button, [&pressed] { ++pressed; });
        TapButton(*button, c.sinceSwitchMs);
        EXPECT_EQ(pressed, c.acts ? 1 : 0);
        // Keys keep their own rule.
        Clock::Advance(1000);
        frame->SwitchView(cmd::kBack);
        PressKey(*frame, Qt::Key_Return, 0);
        EXPECT_EQ(ShownScreen(*frame), "CRoutemanView");
        frame->SwitchView(cmd::kBack);
    }
}

// The editable list keeps Enter, Left and Right to itself and does nothing
// with them, and its cell editor keeps Delete and the keys with Ctrl held:
// neither the screen's keys nor the frame's (Enter as Next, the arrows as
// Back and Next) see them. Escape goes on to the screen.
TEST_F(KeyRoutingTest, TheEditableListAndItsCellEditorKeepTheirKeys)
{
    class Host : public CEditListHost {
    public:
        bool& CellEditAccepted() override { return accepted; }
        bool AbuseLossEditable() const override { return true; }
        void OnCellEditorOpened() override {}
        void ApplyCellEdit(const std::string& /*text*/) override {}
        bool accepted = true;
    } host;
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
