#pragma once
// What a settlement counts into its stop and route, kept while the invoice
// is marked settled and the stop and route files are written. The record is
// the file "SettleCount_<stop ID>_<route ID>.xml" in the data folder (never
// in Work, so it is not sent to the server):
//
//   <SettleCount StopID="3101" RouteID="501" Invoice="880101" StopCash="34.27"
//                SettledInvoices="1" SettledStops="1" CollectionsCOD="34.27"
//                CollectionsCharge="0.00"/>
//
// It holds the values the stop and the route end up with, not the amounts
// added, so putting it in twice changes nothing. It is written before the
// invoice and removed once the stop and route files carry the count. After
// a crash in between, the next choice of the route puts it in when the
// invoice reads settled and drops it when not: a settled invoice is never
// left uncounted (its stop could not be departed) nor counted twice.
#include <optional>
#include <string>

class CStop;
struct RouteDay;

class CSettlementCount {
public:
    std::string stopId;
    std::string routeId;
    std::string invoice;
    double stopCash = 0.0;
    int settledInvoices = 0;
    unsigned settledStops = 0;
    double collectionsCOD = 0.0;
    double collectionsCharge = 0.0;

    // Through the safe write; false when the names are unsafe or the file
    // was not written.
    bool Write(const std::string& root) const;
    static std::optional<CSettlementCount> Read(const std::string& root, const std::string& stopId,
                                                const std::string& routeId);
    static bool Remove(const std::string& root, const std::string& stopId, const std::string& routeId);

    // Puts the count into the stop, the day's current route and its entry,
    // and saves the stop data, the stop file and the route file; false when
    // one of them was not written.
    bool ApplyTo(RouteDay& day, CStop& stop) const;
    // After a crash: finishes or drops every record of the current route.
    static void Recover(RouteDay& day);

private:
    static std::string FilePath(const std::string& root, const std::string& stopId, const std::string& routeId);
};
