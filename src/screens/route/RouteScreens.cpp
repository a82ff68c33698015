#include "screens/route/RouteScreens.h"

#include "app/ViewRegistry.h"
#include "screens/route/MarkUndeliverableView.h"
#include "screens/route/RouteEndView.h"
#include "screens/route/RouteSelectView.h"
#include "screens/route/RouteStartView.h"
#include "screens/route/RoutemanView.h"
#include "screens/route/SafetyView.h"
#include "screens/route/StopActionsView.h"
#include "screens/route/StopSelectView.h"
#include "screens/route/StopsArrivalview.h"
#include "screens/route/StopChangeOrderView.h"
#include "screens/route/StopInstructionView.h"

#include <memory>

void RegisterRouteScreens(ViewRegistry& views)
{
    views.Register(ScreenClass::RoutemanView, [](CTMateDoc& doc) { return std::make_unique<CRoutemanView>(doc); });
    views.Register(ScreenClass::RouteSelectView,
                   [](CTMateDoc& doc) { return std::make_unique<CRouteSelectView>(doc); });
    views.Register(ScreenClass::SafetyView, [](CTMateDoc& doc) { return std::make_unique<CSafetyView>(doc); });
    views.Register(ScreenClass::StopSelectView, [](CTMateDoc& doc) { return std::make_unique<CStopSelectView>(doc); });
    views.Register(ScreenClass::StopsArrivalView,
                   [](CTMateDoc& doc) { return std::make_unique<CStopsArrivalview>(doc); });
    views.Register(ScreenClass::RouteStartView,
                   [](CTMateDoc& doc) { return std::make_unique<CRouteStartView>(doc); });
    views.Register(ScreenClass::RouteEndView, [](CTMateDoc& doc) { return std::make_unique<CRouteEndView>(doc); });
    views.Register(ScreenClass::StopActionsView,
                   [](CTMateDoc& doc) { return std::make_unique<CStopActionsView>(doc); });
    views.Register(ScreenClass::MarkUndeliverableView,
                   [](CTMateDoc& doc) { return std::make_unique<CMarkUndeliverableView>(doc); });
    views.Register(ScreenClass::StopChangeOrderView,
                   [](CTMateDoc& doc) { return std::make_unique<CStopChangeOrderView>(doc); });
    views.Register(ScreenClass::StopInstructionView,
                   [](CTMateDoc& doc) { return std::make_unique<CStopInstructionView>(doc); });
}
