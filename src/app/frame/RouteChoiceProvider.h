#pragma once
// Choosing a route: the safety question on the chosen route, whether that
// route is still to be started, its safety remarks and the stop order.
// The route screens supply it (screens/route).
class RouteChoiceProvider {
public:
    virtual ~RouteChoiceProvider() = default;
    // Works on the document alone, so it may run while the route selection
    // or the route manager is shown.
    virtual bool AskSafetyCheck() { return false; }
    virtual bool IsSelectedRouteNew() { return false; }
    virtual void EditSafetyRemarks() {}
    virtual void MoveSelectedStop(bool /*up*/) {}
};
