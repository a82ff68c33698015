#pragma once
// The views of the route-day screens, registered with the main frame's view
// registry at start-up.
class ViewRegistry;

void RegisterRouteScreens(ViewRegistry& views);
