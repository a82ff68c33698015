#include "screens/route/RouteScreens.h"

#include "app/ViewRegistry.h"
#include "screens/route/RouteEndView.h"
#include "screens/route/RouteStartView.h"
#include "screens/route/RoutemanView.h"

#include <memory>

void RegisterRouteScreens(ViewRegistry& views)
{
    views.Register(ScreenClass::RoutemanView, [](CTMateDoc& doc) { return std::make_unique<CRoutemanView>(doc); });
    views.Register(ScreenClass::RouteStartView,
                   [](CTMateDoc& doc) { return std::make_unique<CRouteStartView>(doc); });
    views.Register(ScreenClass::RouteEndView, [](CTMateDoc& doc) { return std::make_unique<CRouteEndView>(doc); });
}
