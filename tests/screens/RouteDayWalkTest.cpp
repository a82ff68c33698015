// A route day through the route screens: from the route manager through the
// route start to the stop list, and back through the route selection to the
// route end and the route manager, with the route file and both route
// transactions on the device afterwards.
#include "screens/RouteScreensFixture.h"

#include "platform/Clock.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace {

class RouteDayWalkTest : public RouteScreensFixture {};

TEST_F(RouteDayWalkTest, FromTheRouteManagerThroughStartAndEndBackToIt)
{
    Clock::SetFixed(QDateTime(QDate(2024, 1, 8), QTime(6, 30)));
    ShowScreen(ScreenClass::RoutemanView);
    EXPECT_EQ(Text(1021), "2");
    EXPECT_EQ(Text(1024), "1");

    Find<CImageButton>(1027)->click();
    ASSERT_EQ(Shown(), "CRouteSelectView");
    // The route selection's part: route 4711 chosen, no safety check now.
    ChooseRoute(kNewRoute);
    script.answers["IsSelectedRouteNew"] = 1;
    script.answers["AskSafetyCheck"] = 0;
    frame->SwitchView(cmd::kStartRoute);
    ASSERT_EQ(Shown(), "CRouteStartView");

    Type("45210");
    frame->SwitchView(cmd::kNext);
    ASSERT_EQ(Shown(), "CStopSelectView");
    EXPECT_EQ(doc->m_routes.GetAt(kNewRoute)->GetStartTime(), "06:30");

    // Every stop visited: the route may be ended.
    for (const auto& stop : doc->m_currentRoute.GetStops())
        stop->SetStatus(1);
    ASSERT_TRUE(doc->m_currentRoute.SaveStops());

    // Back on the stop list acts as Start on the route manager.
    Clock::SetFixed(QDateTime(QDate(2024, 1, 8), QTime(16, 40)));
    frame->SwitchView(cmd::kBack);
    ASSERT_EQ(Shown(), "CRouteSelectView");
    ChooseRoute(kNewRoute);
    doc->m_bSafetyDone = true;
    frame->SwitchView(cmd::kEndRoute);
    ASSERT_EQ(Shown(), "CRouteEndView");
    EXPECT_EQ(Text(1504), "45210.0");

    Type("45390.5");
    EXPECT_EQ(Text(1508), "180.5");
    frame->SwitchView(cmd::kNext);
    ASSERT_EQ(Shown(), "CRoutemanView");
    EXPECT_EQ(Text(1024), "2");

    const std::string routeFile = FileBytes("KELXmlV2/Route_4711.xml");
    EXPECT_NE(routeFile.find("StartTime=\"06:30\" EndTime=\"16:40\" StartMileage=\"45210.0\" EndMileage=\"45390.5\""),
              std::string::npos)
        << routeFile;
    const std::string transactions = FileBytes("KELXmlV2/Export/RouteTransaction_4711.xml");
    EXPECT_NE(transactions.find("ID=\"1\" RouteID=\"4711\" StartTime=\"06:30\" StartMileage=\"45210\""),
              std::string::npos)
        << transactions;
    EXPECT_NE(transactions.find("ID=\"2\" RouteID=\"4711\" EndTime=\"16:40\""), std::string::npos) << transactions;
    EXPECT_FALSE(HostExists("KELXmlV2/Work/RouteTransaction_4711.xml"));
}

}  // namespace
