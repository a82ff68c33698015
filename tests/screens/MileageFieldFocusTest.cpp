// The mileage field of the route start and the route end: while it has the
// focus, Left and Right move the caret instead of switching screens, and the
// input panel comes up when the keyboard setting asks for it.
#include "screens/RouteScreensFixture.h"

#include "app/InputPanel.h"

#include <QCoreApplication>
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

}  // namespace
