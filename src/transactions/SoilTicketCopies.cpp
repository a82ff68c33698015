/*
 * Deletes the Work copies of soil tickets, for one stop or for the closed stops of a route. Both
 * ways build each file name from ticket and route ID and check those parts first, because they
 * become part of a path that is deleted.
 */
#include "transactions/SoilTicketCopies.h"

#include "foundation/DataFolder.h"
#include "foundation/FileSets.h"
#include "platform/DeviceFile.h"
#include "route/CurrentRoute.h"
#include "route/Stop.h"

void RemoveSoilTicketCopies(const std::string& root, const CStop& stop, const std::string& routeId)
{
    if (!IsSafeNamePart(routeId))
        return;
    for (const std::string& ticket : stop.GetSoilTicketIDs()) {
        if (!IsSafeNamePart(ticket))
            continue;
        const std::string path = WorkFolderPath(root) + SoilTicketFileName(ticket, routeId, "xml");
        if (DeviceFile::Exists(path))
            DeviceFile::Remove(path);
    }
}

void RemoveClosedStopsSoilTicketCopies(const std::string& root, const CCurrentRoute& route)
{
    // The route ID is checked before it goes into the search pattern. The listing spares loading
    // the data of each closed stop when no copy is left.
    const std::string routeId = route.GetRouteIDText();
    // Each copy normally goes at its stop's departure: none left, nothing to read.
    if (!IsSafeNamePart(routeId) || DeviceFile::List(WorkFolderPath(root), SoilTicketFileName("*", routeId, "xml")).empty())
        return;
    for (const auto& stop : route.GetStops()) {
        const std::string& departed = stop->GetDepartureTime();
        // Both an empty time and "00:00" mean that the stop has not departed, so its copies are
        // still in use.
        if (departed.empty() || departed == "00:00")
            continue;
        if (!stop->GetSoilTicketIDs().empty()) {
            RemoveSoilTicketCopies(root, *stop, routeId);
            continue;
        }
        // A stop whose data is not loaded names its tickets in its data file.
        CStop tickets;
        // Loaded into a temporary stop, so that the route's own stop is not filled as a side
        // effect.
        tickets.LoadStopData(stop->GetStopID(), routeId, static_cast<int>(route.GetRouteNumber()), route.GetDate());
        RemoveSoilTicketCopies(root, tickets, routeId);
    }
}
