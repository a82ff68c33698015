#pragma once
// The route header of a download decides the route key of every other file of
// the download, and it is where the driver is asked before a route that lies
// on the device already is replaced.
#include <string>
#include <string_view>

class CCurrentRoute;
class SyncHost;

class CRouteImport {
public:
    enum class Decision {
        NoRoute,   // the payload has no Route section: nothing is asked
        New,       // the route is not on the device: nothing is asked or removed
        Replace,   // the driver agreed: the route's old files go at the commit
        Declined,  // the driver said no: nothing is written
        Refused,   // a bad route ID, or unsent files of the route: nothing is written
    };

    // host null: nothing is shown and every question counts as declined.
    CRouteImport(std::string dataRoot, SyncHost* host, bool interactive, CCurrentRoute* currentRoute);

    // The text between RouteID=\" and the next \" and blank; "" when missing.
    static std::string ReadRouteId(std::string_view payload);

    // Asks what the driver wants done with the route the payload carries.
    // agreed: the driver agreed to replace it before (the same route, kept
    // because it could not be saved then): nothing is asked again.
    Decision Decide(const std::string& routeId, bool routeSectionFound, bool agreed = false);

    // Selects the route in the current route (its stops as they lie on the
    // device) and tells whether any of them was worked or the route file
    // counts settled stops.
    bool OpenImportedRoute(double routeId);

    // True when Work or Export hold a file of the route: files not yet sent.
    bool HasUnsentFiles(const std::string& routeId) const;

private:
    bool Ask(const std::string& message, int layout);
    bool RouteFileCountsSettled(const std::string& routeId) const;
    std::string Translate(const std::string& key) const;

    std::string root_;
    SyncHost* host_;
    bool interactive_;
    CCurrentRoute* currentRoute_;
};
