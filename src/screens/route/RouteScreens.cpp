/*
 * Ties the route-day screens to the application at start-up. RegisterRouteScreens pairs the screen
 * identifiers with their view classes, and InstallRouteProviders gives the frame the object
 * through which it reaches the route choice. The two are separate because the registry needs no
 * document, while the provider is bound to one document and one frame.
 */
#include "screens/route/RouteScreens.h"

#include "app/frame/MainFrame.h"
#include "app/frame/ViewRegistry.h"
#include "screens/route/MarkUndeliverableView.h"
#include "screens/route/RouteChoiceFrameProvider.h"
#include "screens/route/RouteEndView.h"
#include "screens/route/RouteSelectView.h"
#include "screens/route/RouteStartView.h"
#include "screens/route/RoutemanView.h"
#include "screens/route/SafetyView.h"
#include "screens/route/StopActionsView.h"
#include "screens/route/StopChangeOrderView.h"
#include "screens/route/StopInstructionView.h"
#include "screens/route/StopSelectView.h"
#include "screens/route/StopsArrivalview.h"

#include <memory>

void RegisterRouteScreens(ViewRegistry& views)
{
    // The pairs are made by hand: a view class that is to be opened through its identifier needs
    // both its header and its own line here.
    views.Register(ScreenClass::RoutemanView, ViewRegistry::Of<CRoutemanView>());
    views.Register(ScreenClass::RouteSelectView, ViewRegistry::Of<CRouteSelectView>());
    views.Register(ScreenClass::SafetyView, ViewRegistry::Of<CSafetyView>());
    views.Register(ScreenClass::StopSelectView, ViewRegistry::Of<CStopSelectView>());
    views.Register(ScreenClass::StopsArrivalView, ViewRegistry::Of<CStopsArrivalview>());
    views.Register(ScreenClass::RouteStartView, ViewRegistry::Of<CRouteStartView>());
    views.Register(ScreenClass::RouteEndView, ViewRegistry::Of<CRouteEndView>());
    views.Register(ScreenClass::StopActionsView, ViewRegistry::Of<CStopActionsView>());
    views.Register(ScreenClass::MarkUndeliverableView, ViewRegistry::Of<CMarkUndeliverableView>());
    views.Register(ScreenClass::StopChangeOrderView, ViewRegistry::Of<CStopChangeOrderView>());
    views.Register(ScreenClass::StopInstructionView, ViewRegistry::Of<CStopInstructionView>());
}

void InstallRouteProviders(CTMateDoc& doc, CMainFrame& frame)
{
    // Installed under the interface type, so the frame can ask for RouteChoiceProvider without
    // knowing the class behind it.
    frame.Providers().Install<RouteChoiceProvider>(std::make_shared<CRouteChoiceFrameProvider>(doc, frame));
}
