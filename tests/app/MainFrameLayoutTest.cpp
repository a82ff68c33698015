// The frame lays out the shown screen and follows the input panel.
#include "app/ShellFixture.h"
#include "app/controls/InputPanel.h"

#include <gtest/gtest.h>

#include <QPushButton>

namespace {

// A screen with a title, three buttons and the strip behind them.
class ButtonScreen : public TestScreen {
public:
    // The object names are what the controls are found by. The title and the strip are plain
    // buttons too, since only their geometry matters here.
    ButtonScreen(ScreenClass cls, ShellScript& script) : TestScreen(cls, script)
    {
        for (int id : {1007, 1200, 1201, 1202, 1248}) {
            auto* control = new QPushButton(this);
            control->setObjectName(QStringLiteral("c%1").arg(id));
        }
    }
    void InitialUpdate() override
    {
        // The 0 leaves the second slot empty: 1202 lands in the third slot at x = 1 + 2 * 38 = 77,
        // and 1201 is not placed by this call.
        GetMainFrame()->LayoutButtonRow(GetMainFrame()->m_pDoc->GetStorageLocation(), {1200, 0, 1202}, nullptr);
    }
    QWidget* Control(int id) const { return findChild<QWidget*>(QStringLiteral("c%1").arg(id)); }
};

class MainFrameLayoutTest : public ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        // The factory must be registered before a test shows the screen, because the frame builds
        // it on demand.
        frame->GetViewRegistry().Register(ScreenClass::StopActionsView, [this](CTMateDoc&, CMainFrame&) {
            return std::make_unique<ButtonScreen>(ScreenClass::StopActionsView, script);
        });
    }
    void TearDown() override
    {
        // The input panel is one shared instance, so a panel left open would change the layout in
        // the next test.
        InputPanel::Instance().Hide();
        ShellFixture::TearDown();
    }
    // Null when the active view is of another type.
    ButtonScreen* Screen() const { return dynamic_cast<ButtonScreen*>(frame->GetActiveView()); }
};

TEST_F(MainFrameLayoutTest, TheShownScreenIsLaidOutOnTheHandHeldsDisplay)
{
    ShowScreen(screen::kStopActions);
    ButtonScreen* shown = Screen();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->geometry(), QRect(0, 0, 240, 320));
    EXPECT_EQ(shown->Control(1007)->geometry(), QRect(0, 0, 240, 20));
    EXPECT_EQ(shown->Control(1200)->geometry(), QRect(1, 227, 36, 42));
    EXPECT_EQ(shown->Control(1202)->geometry(), QRect(77, 227, 36, 42));
    EXPECT_NE(shown->Control(1201)->geometry().topLeft(), QPoint(39, 227));

    // Slots count from 1, so slot 2 starts at x = 1 + 38 = 39.
    frame->MoveButtonToSlot(1201, 2);
    EXPECT_EQ(shown->Control(1201)->geometry(), QRect(39, 227, 36, 42));
    frame->ExtendControlUp(1201, 9);
    // The bottom edge stays put: the top rises from 227 to 218 and the height grows from 42 to 51.
    EXPECT_EQ(shown->Control(1201)->geometry(), QRect(39, 218, 36, 51));
}

TEST_F(MainFrameLayoutTest, TheShownScreenFollowsTheInputPanel)
{
    ShowScreen(screen::kStopActions);
    InputPanel::Instance().Show();
    EXPECT_TRUE(CMainFrame::IsInputPanelShown());
    EXPECT_EQ(Screen()->size(), QSize(242, 320 - InputPanel::kPanelHeight + 2));
    InputPanel::Instance().Hide();
    // Hiding the panel does not restore the opening geometry: the screen now reaches one pixel
    // past the display on the left, top and right.
    EXPECT_EQ(Screen()->geometry(), QRect(-1, -1, 242, 320));
}

}  // namespace
