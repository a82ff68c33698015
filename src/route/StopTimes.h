#pragma once
// The times and marks of a stop that an arrival, a departure or an
// undeliverable marking changes: taken before the step and put back when the
// step could not be saved, so the stop does not read as done in memory while
// its files say otherwise.
#include "route/Stop.h"

#include <string>

struct StopTimes {
    std::string arrival;
    std::string departure;
    std::string undeliverableReason;
    int travelMinutes = 0;
    int visitMinutes = 0;
    int status = 0;

    static StopTimes Of(const CStop& stop)
    {
        return {stop.GetArrivalTime(),     stop.GetDepartureTime(), stop.GetUndeliverableReason(),
                stop.GetTravelMinutes(),   stop.GetVisitMinutes(),  stop.GetStatus()};
    }

    void StoreIn(CStop& stop) const
    {
        stop.SetArrivalTime(arrival);
        stop.SetDepartureTime(departure);
        stop.SetUndeliverableReason(undeliverableReason);
        stop.SetTravelMinutes(travelMinutes);
        stop.SetVisitMinutes(visitMinutes);
        stop.SetStatus(status);
    }
};
