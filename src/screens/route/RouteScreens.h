#pragma once
// The views of the route-day screens, registered at start-up.

class ViewRegistry;

// Registers every built screen of the route workflow.
void RegisterRouteScreens(ViewRegistry& views);
