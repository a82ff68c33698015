#pragma once
// The route the driver works on: a route header with the route's stops in
// route order (ascending stop number as unsigned, equal numbers by customer
// number, then file order), read from the stop file "Stop_<route id>.xml".
// It writes the stop file and the route file "Route_<route id>.xml" back.
//
// The route id text is the key of every per-route file name. A route is
// selected by its numeric id; an id of 0 or below (or not finite) is refused
// and nothing changes, so no file of route 0 is ever read or written.
#include "foundation/ObjectList.h"
#include "route/RouteHeader.h"
#include "route/Stop.h"

#include <string>

class CCurrentRoute : public CRouteHeader {
public:
    CCurrentRoute() = default;
    ~CCurrentRoute() override;
    CCurrentRoute(const CCurrentRoute&) = delete;
    CCurrentRoute& operator=(const CCurrentRoute&) = delete;

    // The storage name ("" for the device's own storage); the route keeps
    // "\" + name as its data folder and gives its stops the same.
    void SetFolder(const std::string& storageName);
    std::string GetFolder() const { return m_folder; }

    std::string GetRouteIDText() const { return m_routeIdText; }
    void SetRouteIDText(const std::string& text) { m_routeIdText = text; }
    std::string GetRouteDescription() const { return m_description; }
    void SetRouteDescription(const std::string& text) { m_description = text; }
    std::string GetRouteStartTime() const { return m_startTime; }
    void SetRouteStartTime(const std::string& time) { m_startTime = time; }
    std::string GetRouteEndTime() const { return m_endTime; }
    void SetRouteEndTime(const std::string& time) { m_endTime = time; }
    std::string GetRouteSafetyRemarks() const { return m_safetyRemarks; }
    void SetRouteSafetyRemarks(const std::string& remarks) { m_safetyRemarks = remarks; }

    // 1 at once, stops kept as they are, for the route that is selected
    // already. Otherwise takes the id (and its text) and returns LoadStops.
    // 0, and nothing changed, for an id of 0 or below.
    int SelectRoute(double routeId);
    // The next SelectRoute reads the stop file again, even of the same route.
    void ResetRouteID() { m_routeId = -1; }
    // Takes a route-list entry's fields; the stops are not loaded.
    void CopyHeader(const CRouteHeader& entry);

    // Reads the stop file of the selected route in place of the stops: 1
    // read; 0 no route selected (the stops stay), no file, an empty file, or
    // a file that does not parse (logged; SaveStops will not overwrite it).
    // A stop whose id could not name a file is logged and left out.
    int LoadStops();
    void RemoveAllStops();
    // Write the files through the safe write; false, and logged, when the
    // route has no usable id or the file cannot be written.
    bool SaveStops();
    bool SaveRoute();
    std::string StopsToXml() const;
    std::string RouteToXml() const;
    std::string GetRouteXml() const { return RouteToXml(); }

    int GetStopCount() const { return static_cast<int>(m_stops.size()); }
    // The stop at the position, or null outside the list.
    CStop* GetStopAt(int index) const;
    const ObjectList<CStop>& GetStops() const { return m_stops; }

    // Stops of status 1.
    int CountVisitedStops() const;
    // Stops of status 2.
    int CountUndeliveredStops() const;
    // "Settled" once the route is ended or every stop is visited or
    // undelivered; else "<open>-<total>".
    std::string GetStatusText() const;
    bool HasStopNumber(int number) const;
    // Exchanges the numbers and places of two stops.
    void SwapStops(int first, int second);
    // Gives the stop the number and moves it before the first stop with a
    // greater number, or to the end. Does not check for a duplicate number.
    void MoveStop(int index, int newNumber);

private:
    std::string StopFilePath() const;
    std::string RouteFilePath() const;

    std::string m_routeIdText;
    std::string m_description;
    std::string m_startTime;
    std::string m_endTime;
    std::string m_safetyRemarks;
    std::string m_folder;
    std::string m_storageName;
    double m_routeId = -1;
    ObjectList<CStop> m_stops;
    // The stop file that the last load could not parse; "" when none.
    std::string m_unparsedStopFile;
};
