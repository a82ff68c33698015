#pragma once
// The start and the end of a route day, each one write order:
//
//   start: the mileage as typed into its note (RouteMileageNote.h), the
//          start record into Work\RouteTransaction_<route>.xml, the
//          route's files to Export, then the route file with the start time
//          and mileage (from then on the route counts as started), and the
//          note is removed;
//   end:   the note and the end record the same way, every file of the
//          route left in Work to Export, then the route file with the end
//          time and mileage (from then on the route counts as ended), and
//          the note is removed.
//
// The record is the crash record of its step: a step cut off after its
// record was written and before the route file says so is finished from
// the record (FinishCutOffStartEnd), never done a second time, so the server
// gets each record once and with one time. A file that fails after the
// record leaves the step incomplete, not failed: it is on record, and the
// next try or the next opening of the route finishes it.
#include "transactions/StepResult.h"

#include <string>

class CCurrentRoute;
class CRouteHeader;
class CRouteTransaction;
struct RouteDay;

// Writes the route record through the day's list (Load, AddOrUpdate,
// Replace, Save) and, for a start ("1") or an end ("2"), moves the route's
// files to Export.
StepResult SaveRouteRecord(RouteDay& day, const CRouteTransaction& given);

// Starts the route of the day's entry: it becomes the current route.
StepResult StartRouteDay(RouteDay& day, const std::string& startTime, double startMileage);

// Ends the route of the day's entry: it becomes the current route. The
// record carries the route's voucher, safety remarks and totals. Once the
// route file says ended, the housekeeping: with debugChecks a warning in
// the debug log for every signature image left in Work and every signed
// invoice without its image in Export, and a copy of the data folder when
// there was one; the Log folder's log files are deleted in every case. The
// export becomes due when AutoSyncRoute is 'Y'.
StepResult EndRouteDay(RouteDay& day, const std::string& endTime, double endMileage, bool debugChecks = false);

// The day's entry made the current route (its stops loaded, its header
// taken), and every step on it that a crash cut off finished before
// anything reads the route's state: a route start or end from its record,
// settlement counts from theirs.
void OpenRouteDay(RouteDay& day);

// A start or an end whose record exists (Work, else Export) while the route
// file does not say so is finished from the record: its files go to Export
// and the route file (and the entry, when given) take the record's time and
// the mileage as typed (from the step's note, else the record's). The route must be selected with its header. True when something
// was finished.
bool FinishCutOffStartEnd(const std::string& storage, CCurrentRoute& route, CRouteHeader* entry);

// The same for every route of the device that has a route record waiting:
// for the start-up, before anything reads the routes.
int FinishCutOffRouteDays(const std::string& storage);
