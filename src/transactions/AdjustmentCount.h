#pragma once
// What a line adjustment carries into its stop and route, kept while the
// invoice is written and the stop and route files follow. The record is the
// file "AdjustCount_<stop ID>_<route ID>.xml" in the data folder (never in
// Work, so it is not sent to the server):
//
//   <AdjustCount StopID="3101" RouteID="501" Invoice="880101" PAY="45.00"
//                TPL="0.00" TMA="5.00" StopPay="45.00" PlusCharge="0.00"
//                PlusCOD="0.00" MinusCharge="0.00" MinusCOD="5.00"/>
//
// It holds the values the invoice, the stop and the route end up with, not
// the amounts added, so putting it in twice changes nothing. It is written
// before the invoice and removed once the stop and route files carry the
// adjustment. After a crash in between, the next choice of the route puts
// it in when the invoice's file has the record's totals and drops it when
// not: an adjusted invoice never leaves the stop's pay total or the route's
// totals behind.
#include "route/RouteTotals.h"

#include <optional>
#include <string>

class CInvoice;
class CStop;
struct RouteDay;

class CAdjustmentCount {
public:
    std::string stopId;
    std::string routeId;
    std::string invoice;
    double pay = 0.0;
    double tpl = 0.0;
    double tma = 0.0;
    double stopPay = 0.0;
    AmountPair plusAdjustments;
    AmountPair minusAdjustments;

    // Through the safe write; false when the names are unsafe or the file
    // was not written.
    bool Write(const std::string& root) const;
    static std::optional<CAdjustmentCount> Read(const std::string& root, const std::string& stopId,
                                                const std::string& routeId);
    static bool Remove(const std::string& root, const std::string& stopId, const std::string& routeId);

    // Whether the invoice has the totals the adjustment left it with.
    bool IsIn(const CInvoice& invoice) const;
    // Puts the adjustment into the stop, the day's current route and its
    // entry, and saves the stop data, the stop file and the route file;
    // false when one of them was not written.
    bool ApplyTo(RouteDay& day, CStop& stop) const;
    // After a crash: finishes or drops every record of the current route.
    static void Recover(RouteDay& day);

private:
    static std::string FilePath(const std::string& root, const std::string& stopId, const std::string& routeId);
};
