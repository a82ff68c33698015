#pragma once
// The soil count keeps its copies of the stop's soil tickets in Work while
// the stop is worked; the counts themselves travel in the stop's
// transactions. Once the stop is closed the copies have no further use and
// must not reach Export, where nothing would ever take them.
#include <string>

class CCurrentRoute;
class CStop;

// Removes the Work copies of the stop's soil tickets. A ticket or route id
// that could name a file outside Work is skipped.
void RemoveSoilTicketCopies(const std::string& root, const CStop& stop, const std::string& routeId);

// Removes the copies of every stop of the route that has its departure
// time (departed or marked undeliverable): the catch-up for a departure cut
// off between its record and the removal.
void RemoveClosedStopsSoilTicketCopies(const std::string& root, const CCurrentRoute& route);
