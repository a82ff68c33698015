#pragma once
// The route that the route-day screens work on: the route-list entry at the
// document's current route index, and what the screens do with it.
#include <string>

class CRouteHeader;
class CTMateDoc;

namespace route_choice {

// The entry at the current route index; a negative index becomes 0 (stored
// in the document) when the list has routes, an index past the end gives
// the first entry. Null when the device has no routes.
CRouteHeader* ChosenRouteEntry(CTMateDoc& doc);
// The route id as it names the route's files: no decimals.
std::string RouteIdText(const CRouteHeader& entry);
// The entry made the current route (its stops loaded) with its header.
void MakeCurrentRoute(CTMateDoc& doc, const CRouteHeader& entry);
// The entry's safety checks loaded into the document's list, and the
// checks-done flag set from them.
void LoadSafetyChecks(CTMateDoc& doc, const CRouteHeader& entry);

}  // namespace route_choice
