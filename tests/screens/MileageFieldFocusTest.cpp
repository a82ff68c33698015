// The mileage field of the route start and the route end: while it has the
// focus, Left and Right move the caret instead of switching screens, and the
// input panel comes up when the keyboard setting asks for it; the mileage it
// opens with is typed over, and a decimal comma is the point.
#include "screens/RouteScreensFixture.h"

#include "app/WindowInput.h"
#include "app/controls/InputPanel.h"
#include "platform/Clock.h"

#include <QApplication>
#include <QCoreApplication>
#include <QPointer>
#include <QFocusEvent>

#include <gtest/gtest.h>

namespace {

class MileageFieldFocusTest : public RouteScreensFixture {
protected:
    void Focus(QEvent::Type type) const
    {
        QFocusEvent event(type);
        QCoreApplication::sendEvent(Edit(), &event);
    }
};

TEST_F(MileageFieldFocusTest, FieldFocusTurnsArrowNavigationOffAndRaisesThePanel)
{
    for (const ScreenClass cls : {ScreenClass::RouteStartView, ScreenClass::RouteEndView}) {
        for (const bool keyActive : {false, true}) {
            SCOPED_TRACE(ScreenClassName(cls) + (keyActive ? " keyboard" : ""));
            doc->m_bKeyActive = keyActive;
            ChooseRoute(kNewRoute);
            ShowScreen(cls);
            InputPanel::Instance().Hide();
            Focus(QEvent::FocusIn);
            EXPECT_FALSE(frame->m_bArrowNavigation);
            EXPECT_EQ(InputPanel::Instance().IsShown(), keyActive);
            Focus(QEvent::FocusOut);
            EXPECT_TRUE(frame->m_bArrowNavigation);
            EXPECT_FALSE(InputPanel::Instance().IsShown());
        }
    }
}

// What the driver types is the mileage recorded: the "0" (or the mileage)
// the field opens with is replaced, whether the driver types at once or
// taps the field first, and "45123,5" is 45123.5. Enter is OK.
TEST_F(MileageFieldFocusTest, TapThenKeysTypeTheMileageOverWhatTheFieldShows)
{
    const struct {
        ScreenClass screen;
        bool tap;
        const char* typed;
        const char* field;
        double recorded;
    } cases[] = {
        {ScreenClass::RouteStartView, false, "45123", "45123", 45123},
        {ScreenClass::RouteStartView, true, "45123", "45123", 45123},
        {ScreenClass::RouteStartView, true, "45123,5", "45123.5", 45123.5},
        {ScreenClass::RouteEndView, false, "1250", "1250", 1250},
        {ScreenClass::RouteEndView, true, "1250", "1250", 1250},
        {ScreenClass::RouteEndView, true, "1250,5", "1250.5", 1250.5},
    };
    Clock::SetFixed(QDateTime(QDate(2024, 1, 8), QTime(6, 5)), 50000);
    frame->show();
    QApplication::setActiveWindow(frame.get());
    for (const auto& c : cases) {
        const bool start = c.screen == ScreenClass::RouteStartView;
        SCOPED_TRACE(ScreenClassName(c.screen) + (c.tap ? " tapped, " : " ") + c.typed);
        CRouteHeader* entry = doc->m_routes.GetAt(kNewRoute);
        entry->SetStartMileage(start ? 0 : 1000);
        entry->SetEndMileage(0);
        ChooseRoute(kNewRoute);
        ShowScreen(c.screen);
        ASSERT_EQ(frame->focusWidget(), Edit());
        if (c.tap)
            TapField(*Edit());
        TypeIntoWindow(*Edit(), c.typed);
        EXPECT_EQ(FieldText(), c.field);
        KeyIntoWindow(*Edit(), Qt::Key_Return);
        FlushDeletes();
        EXPECT_EQ(Shown(), start ? "CStopSelectView" : "CRoutemanView");
        EXPECT_DOUBLE_EQ(start ? entry->GetStartMileage() : entry->GetEndMileage(), c.recorded);
    }
}

// A child of the frame that the frame's teardown destroys first (it lies
// lowest): on its way out it hands the field a focus-out, as the window
// system does when the window goes while a field has the focus.
class FocusOutInTeardown : public QWidget {
public:
    FocusOutInTeardown(QWidget& frame, QWidget& field) : QWidget(&frame), field_(&field) { lower(); }
    ~FocusOutInTeardown() override
    {
        if (!field_)
            return;
        QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
        QCoreApplication::sendEvent(field_, &out);
    }

private:
    QPointer<QWidget> field_;
};

// Closing the program while the field has the focus: the screens are gone
// before the frame they were made for, so no focus-out reaches a screen
// whose frame is half destroyed (the sanitizers of the test build catch it).
TEST_F(MileageFieldFocusTest, ClosingWithTheFieldFocusedLeavesTheFrameAlone)
{
    ChooseRoute(kNewRoute);
    ShowScreen(ScreenClass::RouteStartView);
    QApplication::setActiveWindow(frame.get());
    Edit()->setFocus();
    ASSERT_TRUE(Edit()->hasFocus());
    QPointer<QWidget> screen = frame->GetActiveView();
    new FocusOutInTeardown(*frame, *Edit());
    frame.reset();
    EXPECT_TRUE(screen.isNull());
}

}  // namespace
