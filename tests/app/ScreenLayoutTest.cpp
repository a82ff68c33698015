/*
 * Pins down in pixels how ScreenLayout arranges a screen's title, button strip and buttons on a
 * 240 x 320 display, and how a window gives way to the input panel. Controls are found by object
 * name, "c" and the id, so the tests build small views with such names, call one layout method and
 * compare rectangles. The button row and the icon row have separate slot positions. Wait cursor
 * and input panel are shared by the whole process, so the tests that use them set the state they
 * start from.
 */
#include "app/controls/ColorStatic.h"
#include "app/controls/InputPanel.h"
#include "app/controls/WaitCursor.h"
#include "app/frame/ScreenLayout.h"
#include "support/DeviceRootFixture.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QWidget>

#include <initializer_list>
#include <map>

namespace {

// A screen as a template would build it: controls named by their ids at
// arbitrary places.
class Screen {
public:
    // The strip id gets a CColorStatic, which the colour tests cast back to; any other id, a title
    // too, gets a push button. The cast in the choice gives both branches one type.
    explicit Screen(std::initializer_list<int> ids)
    {
        view.setGeometry(30, 40, 100, 100);
        for (int id : ids) {
            auto* control = id == ScreenLayout::kButtonStripId ? static_cast<QWidget*>(new CColorStatic(&view))
                                                               : new QPushButton(&view);
            control->setObjectName(QStringLiteral("c%1").arg(id));
            // An unlikely place on purpose: a control still at (5, 60, 10, 10) afterwards was not
            // touched by the layout.
            control->setGeometry(5, 60, 10, 10);
            controls[id] = control;
        }
    }
    // An id that the screen was not built with throws here and fails the test.
    QRect At(int id) const { return controls.at(id)->geometry(); }

    QWidget view;
    // Plain pointers for lookup; the controls belong to `view` as their Qt parent and are deleted
    // with it.
    std::map<int, QWidget*> controls;
};

class ScreenLayoutTest : public DeviceRootFixture {
protected:
    ScreenLayout layout;  // 240 x 320
};

TEST_F(ScreenLayoutTest, ButtonRowPutsTheTitleOnTopAndTheButtonsInARowAtTheBottom)
{
    Screen screen({1007, 1248, 1200, 1201, 1202, 1203, 1204, 1205, 1206});
    layout.LayoutButtonRow(&screen.view, "", {1200, 1201, 1202, 1203, 1204, 1205, 1206}, nullptr);

    EXPECT_EQ(screen.view.geometry(), QRect(0, 0, 240, 320));
    EXPECT_EQ(screen.At(1007), QRect(0, 0, 240, 20));
    // The strip starts 1 left of the screen, ends beyond its right side and reaches below the
    // bottom, so just its upper edge, 3 above the buttons, is in view.
    EXPECT_EQ(screen.At(1248), QRect(-1, 224, 243, 320));
    // Slots are 38 apart, the width of 36 and a gap of 2: slot n starts at 1 + 38 * (n - 1), so
    // slot 7 is at 229.
    const int xs[] = {1, 39, 77, 115, 153, 191, 229};
    for (int n = 0; n < 7; ++n)
        EXPECT_EQ(screen.At(1200 + n), QRect(xs[n], 227, 36, 42)) << "slot " << n + 1;
}

TEST_F(ScreenLayoutTest, ZeroLeavesItsSlotEmpty)
{
    Screen screen({1200, 1202});
    // The 0 uses up slot 2, so 1202 lands in slot 3 at 1 + 2 * 38 = 77 and does not move up to 39.
    layout.LayoutButtonRow(&screen.view, "", {1200, 0, 1202}, nullptr);
    EXPECT_EQ(screen.At(1200).topLeft(), QPoint(1, 227));
    EXPECT_EQ(screen.At(1202).topLeft(), QPoint(77, 227));
}

TEST_F(ScreenLayoutTest, TitleIs1007Else1031)
{
    Screen both({1007, 1031});
    layout.LayoutButtonRow(&both.view, "", {}, nullptr);
    EXPECT_EQ(both.At(1007), QRect(0, 0, 240, 20));
    // 1031 keeps its starting place, because 1007 exists and is taken as the title.
    EXPECT_EQ(both.At(1031), QRect(5, 60, 10, 10));

    Screen dialogTitle({1031});
    layout.LayoutIconButtons(&dialogTitle.view, "", {});
    EXPECT_EQ(dialogTitle.At(1031), QRect(0, 0, 240, 20));
}

TEST_F(ScreenLayoutTest, MissingPiecesAndUnknownIdsAreSkipped)
{
    Screen screen({1200});
    layout.LayoutButtonRow(&screen.view, "", {1200, 4711}, nullptr);
    EXPECT_EQ(screen.At(1200).topLeft(), QPoint(1, 227));
    EXPECT_EQ(screen.view.geometry(), QRect(0, 0, 240, 320));
}

TEST_F(ScreenLayoutTest, TheTitleControlGetsTheButtonFaceAndOneWaitCursorLevelEnds)
{
    Screen screen({1248});
    auto* strip = static_cast<CColorStatic*>(screen.controls[1248]);
    // A different colour first, so that the button face found afterwards must come from the
    // layout.
    strip->SetBkColor(0x0000FF);
    WaitCursor::Begin();
    // Noted after Begin, so the layout has a level to end and the result is exactly one lower.
    const int level = WaitCursor::Level();
    layout.LayoutButtonRow(&screen.view, "", {}, strip);
    EXPECT_EQ(strip->ColorRequest().background, ResolveColor(SystemColor(COLOR_BTNFACE)));
    EXPECT_EQ(WaitCursor::Level(), level - 1);
}

TEST_F(ScreenLayoutTest, IconRowUsesItsOwnSlotsAndColoursNothing)
{
    Screen screen({1007, 1248, 1300, 1301, 1302, 1303, 1304, 1305});
    auto* strip = static_cast<CColorStatic*>(screen.controls[1248]);
    layout.LayoutIconButtons(&screen.view, "", {1300, 1301, 1302, 1303, 1304, 1305});
    // Icon slots are 40 apart and 38 wide: slot 6 starts at 1 + 5 * 40 = 201 and ends just inside
    // the 240 pixels.
    const int xs[] = {1, 41, 81, 121, 161, 201};
    for (int n = 0; n < 6; ++n)
        EXPECT_EQ(screen.At(1300 + n), QRect(xs[n], 231, 38, 38)) << "slot " << n + 1;
    EXPECT_EQ(screen.At(1248), QRect(-1, 228, 243, 320));
    EXPECT_EQ(screen.At(1007), QRect(0, 0, 240, 20));
    EXPECT_FALSE(strip->ColorRequest().brush);
}

TEST_F(ScreenLayoutTest, MoveButtonToSlotIgnoresBadSlotsAndIds)
{
    Screen screen({1200});
    const QRect before = screen.At(1200);
    // Slots count from 1 to 7, so 0 and 8 lie just outside on either side; the last pair has a
    // good slot but no control id.
    for (auto [id, slot] : {std::pair{1200, 0}, {1200, 8}, {0, 3}}) {
        layout.MoveButtonToSlot(&screen.view, id, slot);
        EXPECT_EQ(screen.At(1200), before);
    }
    layout.MoveButtonToSlot(&screen.view, 1200, 7);
    EXPECT_EQ(screen.At(1200), QRect(229, 227, 36, 42));
}

TEST_F(ScreenLayoutTest, ExtendControlUpKeepsTheBottomEdge)
{
    Screen screen({1100});
    screen.controls[1100]->setGeometry(10, 50, 100, 20);
    layout.ExtendControlUp(&screen.view, 1100, 9);
    // The top goes from 50 to 41 and the height from 20 to 29, so the lower edge stays at 70.
    EXPECT_EQ(screen.At(1100), QRect(10, 41, 100, 29));
}

TEST_F(ScreenLayoutTest, ControlsInsideAPanelAreMovedInScreenCoordinates)
{
    QWidget view;
    auto* panel = new QWidget(&view);
    panel->setGeometry(0, 100, 240, 220);
    auto* button = new QPushButton(panel);
    button->setObjectName(QStringLiteral("c1200"));
    layout.MoveButtonToSlot(&view, 1200, 2);
    // Slot 2 is at (39, 227) on the screen. The panel starts at y 100, so inside it the button is
    // at 227 - 100 = 127.
    EXPECT_EQ(button->geometry(), QRect(39, 127, 36, 42));
}

TEST_F(ScreenLayoutTest, TheScreenFollowsTheInputPanel)
{
    QWidget window;
    window.setGeometry(-1, -1, 242, 320);
    // The fit depends on the panel's state at the time of the call, so the panel is shown before
    // it and hidden before the second one.
    InputPanel::Instance().Show();
    EXPECT_TRUE(ScreenLayout::IsInputPanelShown());
    layout.FitViewToInputPanel(&window);
    EXPECT_EQ(window.geometry(), QRect(-1, -1, 242, 320 - InputPanel::kPanelHeight + 2));

    InputPanel::Instance().Hide();
    EXPECT_FALSE(ScreenLayout::IsInputPanelShown());
    layout.FitViewToInputPanel(&window);
    EXPECT_EQ(window.geometry(), QRect(-1, -1, 242, 320));  // to (241, 319)
}

TEST_F(ScreenLayoutTest, ThePanelTellsItsListenersOnlyOfChanges)
{
    // Hidden before the listener is connected, so a panel left open by an earlier test does not
    // add to the count.
    InputPanel::Instance().Hide();
    int changes = 0;
    const auto connection =
        QObject::connect(&InputPanel::Instance(), &InputPanel::Changed, [&changes](bool) { ++changes; });
    InputPanel::Instance().Show();
    // The second Show changes nothing and sends nothing, which leaves one change for showing and
    // one for hiding.
    InputPanel::Instance().Show();
    InputPanel::Instance().Hide();
    // The panel outlives this test, so the listener must go before `changes`, which it holds by
    // reference.
    QObject::disconnect(connection);
    EXPECT_EQ(changes, 2);
}

}  // namespace
