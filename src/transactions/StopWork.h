#pragma once
// The driver's work at a stop, each step one write order with its crash
// record, without a screen:
//
//   arrival:       an undeliverable marking taken back first (invoices,
//                  route totals, from the record of what the marking
//                  applied), then the arrival record into Work, the Export
//                  copy of the stop's records dropped, the stop's files
//                  brought back from Export, the stop's data file;
//   departure:     the departure record first (it moves the stop's files to
//                  Export), then the stop's data file, the stop file and the
//                  route file: a stop that reads departed after a crash has
//                  its record;
//   undeliverable: the record of the amounts applied, the invoices and the
//                  route file, then the undeliverable record (it moves the
//                  stop's files), then the stop's data file and the stop file.
//
// Each returns Done, Refused (nothing written) or the first file that
// failed with the file layer's reason.
#include "transactions/StepResult.h"
#include "transactions/StopTransactionValues.h"

#include <string>

class CStop;
struct RouteDay;

// Loads the stop's records into the day's list and records one; for a
// departure or an undeliverable stop the stop's files move to Export.
StepResult RecordStopTransaction(RouteDay& day, const StopTransactionValues& values);

// The stop's arrival time (and departure time) := now ("HH:mm"); its travel
// minutes from the start of the leg (the previous stop's departure, else
// the route's start), its visit minutes 0. Writes nothing.
void StampStopArrival(RouteDay& day, CStop& stop, bool alsoDeparture);

// Refused, with nothing changed, when the stop has been arrived at already.
// Failed, with nothing changed, while files that an upload sent cannot be
// filed out of Export (FileSentExportsFirst); so are the other steps here.
StepResult ArriveAtStop(RouteDay& day, CStop& stop);

// Back from the stop before it is departed: the arrival is taken back (the
// stop's times and status, its arrival record). Refused for a departed stop.
StepResult TakeBackArrival(RouteDay& day, CStop& stop);

struct Departure {
    std::string time;  // the departure time set now; empty when it was set already
};
// The stop at stopIndex of the current route departs.
StepResult DepartStop(RouteDay& day, CStop& stop, int stopIndex, Departure* departure = nullptr);

struct UndeliverableMarking {
    std::string reasonCode;
    std::string reasonText;        // for the log
    std::string nextDeliveryDate;  // "yyyyMMdd" or empty
};
// The stop at stopIndex of the current route is marked undeliverable.
StepResult MarkStopUndeliverable(RouteDay& day, CStop& stop, int stopIndex, const UndeliverableMarking& marking);

// Minutes from one "HH:mm" time of day to a later one; 0 when the second is
// not later or either is no such time.
int VisitMinutes(const std::string& arrival, const std::string& departure);
