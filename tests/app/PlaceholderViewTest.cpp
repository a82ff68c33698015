/*
 * Checks the views that the registry hands out for screens without a view of their own, and the
 * plain base form. The frame asks the registry for a view by ScreenClass; a registered factory
 * takes precedence, otherwise a placeholder named after the class is created. A placeholder
 * refuses the frame's questions until the walk-through switch is set, and then answers so that
 * commands lead from screen to screen. That switch is shared by the placeholders, so it has to be
 * reset after each test.
 */
#include "app/ShellFixture.h"
#include "app/frame/BaseFormView.h"
#include "app/frame/PlaceholderView.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

namespace {

class PlaceholderViewTest : public ShellFixture {
protected:
    void TearDown() override
    {
        // The switch is static and would outlive the test; left on, the placeholders of a later
        // test would accept where a refusal is expected.
        CPlaceholderView::SetWalkThrough(false);
        ShellFixture::TearDown();
    }
};

TEST_F(PlaceholderViewTest, ShowsItsTitleAndOffersBack)
{
    ShowScreen(screen::kStopSelect);
    QWidget* view = frame->GetActiveView();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(frame->GetViewRegistry().IsPlaceholder(ScreenClass::StopSelectView));
    EXPECT_EQ(view->objectName().toStdString(), "CStopSelectView");
    auto* title = view->findChild<QLabel*>(QStringLiteral("c1007"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text().toStdString(), "Stop list");

    auto* back = view->findChild<QPushButton*>(QStringLiteral("back"));
    ASSERT_NE(back, nullptr);
    back->click();
    EXPECT_EQ(Shown(), "CRouteSelectView");  // Back on the stop list is 32804
    EXPECT_EQ(frame->m_nLastCommand, cmd::kRoutemanStart);
}

TEST_F(PlaceholderViewTest, EveryScreenClassHasOne)
{
    // The cast relies on the ScreenClass values running from 0 to kScreenClassCount - 1 without
    // gaps.
    for (int i = 0; i < kScreenClassCount; ++i) {
        const auto cls = static_cast<ScreenClass>(i);
        auto view = frame->GetViewRegistry().Create(cls, *doc, *frame);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->objectName().toStdString(), ScreenClassName(cls));
        EXPECT_NE(dynamic_cast<CScreenView*>(view.get()), nullptr);
    }
}

TEST_F(PlaceholderViewTest, RefusesAndLetsWalkThroughOnRequest)
{
    // The same view is asked before and after the switch is set, which shows that the switch is
    // read at each call and not stored at construction.
    CPlaceholderView view(*doc, *frame, ScreenClass::DelProductsView);
    EXPECT_FALSE(view.CheckStart());
    EXPECT_FALSE(view.Depart());
    EXPECT_EQ(view.AcceptAll(), 0);
    // A refusal is not the same number everywhere: -1 here and for SaveService, where 0 is
    // consent, but 0 for AcceptAll and AddProduct, where 3 and 1 are consent.
    EXPECT_EQ(view.AskSaveOrder(), -1);
    EXPECT_EQ(view.SaveService(), -1);
    EXPECT_EQ(view.AddProduct(), 0);

    CPlaceholderView::SetWalkThrough(true);
    EXPECT_TRUE(view.CheckStart());
    EXPECT_TRUE(view.Depart());
    EXPECT_EQ(view.AcceptAll(), 3);
    EXPECT_EQ(view.AskSaveOrder(), 0);
    EXPECT_EQ(view.SaveService(), 0);
    EXPECT_EQ(view.AddProduct(), 1);
    EXPECT_FALSE(view.HasUnsavedChanges());
}

TEST_F(PlaceholderViewTest, WalkThroughFromTheStartScreen)
{
    CPlaceholderView::SetWalkThrough(true);
    ASSERT_TRUE(frame->OpenFirstScreen());
    // Nine commands in the order of a stop: from the start screen to the stop list, arrival,
    // delivery, department, products and departure, which leads back to the stop list.
    const int commands[] = {cmd::kNext, cmd::kNext, cmd::kNext, cmd::kNext, cmd::kStopArrival, cmd::kDelivery,
                            cmd::kDeptSelOk, cmd::kDelProductsOk, cmd::kDeparted};
    for (int command : commands)
        frame->SwitchView(command);
    EXPECT_EQ(Shown(), "CStopSelectView");
}

TEST_F(PlaceholderViewTest, RegisteredViewsReplaceThePlaceholder)
{
    auto& registry = frame->GetViewRegistry();
    // The factory must be registered before OpenFirstScreen, which creates the view. It ignores
    // document and frame, as the base form needs neither.
    registry.Register(ScreenClass::TMateView, [](CTMateDoc&, CMainFrame&) { return std::make_unique<CBaseFormView>(); });
    EXPECT_FALSE(registry.IsPlaceholder(ScreenClass::TMateView));
    ASSERT_TRUE(frame->OpenFirstScreen());
    EXPECT_EQ(Shown(), "CBaseFormView");
    registry.Unregister(ScreenClass::TMateView);
    EXPECT_TRUE(registry.IsPlaceholder(ScreenClass::TMateView));
}

TEST(BaseFormView, EmptyFormWithTitleAndStrip)
{
    CBaseFormView view;
    EXPECT_EQ(view.objectName().toStdString(), "CBaseFormView");
    auto* title = view.findChild<QLabel*>(QStringLiteral("c1007"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text().toStdString(), "<FormTitle>");
    // Alignment is a set of flags, so the horizontal bit is tested alone and the vertical one may
    // be anything.
    EXPECT_TRUE(title->alignment() & Qt::AlignHCenter);
    auto* strip = view.findChild<QPushButton*>(QStringLiteral("c1248"));
    ASSERT_NE(strip, nullptr);
    EXPECT_FALSE(strip->isEnabled());
    EXPECT_GT(strip->y(), title->y());
    // It refuses what the frame might ask of it.
    EXPECT_FALSE(view.CheckStart());
}

}  // namespace
