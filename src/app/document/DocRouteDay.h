#pragma once
// The document's records of the route day, as the core steps of the
// driver's work take them.
#include "transactions/RouteDay.h"

class CTMateDoc;

// The entry is the route list's entry at the current route index.
RouteDay DocRouteDay(CTMateDoc& doc);
