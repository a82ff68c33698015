// Enter, Escape and the arrow keys as Next and Back, with the 500 ms rule.
#include "app/ShellFixture.h"
#include "platform/Clock.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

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

class KeysTest : public ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        for (int i = 0; i < kScreenClassCount; ++i) {
            const auto cls = static_cast<ScreenClass>(i);
            frame->GetViewRegistry().Register(
                cls, [this, cls](CTMateDoc&, CMainFrame&) { return std::make_unique<EditScreen>(cls, script); });
        }
        script.answers["CheckStart"] = 1;
        Clock::SetFixed(QDateTime(QDate(2024, 5, 6), QTime(8, 0)), 100000);
        ASSERT_TRUE(frame->OpenFirstScreen());
    }

    EditScreen* Screen() const { return dynamic_cast<EditScreen*>(frame->GetActiveView()); }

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

}  // namespace
