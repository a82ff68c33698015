#pragma once
// The crash record of a step that changes an invoice and then carries what
// the change means into the stop and route files (the line adjustment, the
// settlement). The record is the file "<name>_<stop ID>_<route ID>.xml" in
// the data folder (never in Work, so it is not sent to the server), one
// element named <name> with the stop, the route, the invoice and the
// step's own values:
//
//   <name StopID="3101" RouteID="501" Invoice="880101" .../>
//
// It holds the values the stop and the route end up with, not the amounts
// added, so putting it in twice changes nothing. It is written before the
// invoice and removed once the stop and route files carry it. After a crash
// in between, the next choice of the route puts it in when the invoice's
// file shows the step and drops it when not.
//
// `Counts` holds the step's values; each record defines for its own counts
// what differs: its name, its attributes, whether the invoice on file shows
// the step, how the values go into the stop and the route, and the log line
// of a record finished after a restart.
#include <optional>
#include <string>

class CCurrentRoute;
class CRouteHeader;
class CStop;
struct RouteDay;
namespace pugi {
class xml_node;
}

template <typename Counts>
class CStopCountRecord : public Counts {
public:
    std::string stopId;
    std::string routeId;
    std::string invoice;

    // Through the safe write; false when the names are unsafe or the file
    // was not written.
    bool Write(const std::string& root) const;
    static std::optional<CStopCountRecord> Read(const std::string& root, const std::string& stopId,
                                                const std::string& routeId);
    static bool Remove(const std::string& root, const std::string& stopId, const std::string& routeId);

    // Puts the values into the stop, the day's current route and its entry,
    // and saves the stop data, the stop file and the route file; false when
    // one of them was not written.
    bool ApplyTo(RouteDay& day, CStop& stop) const;
    // After a crash: finishes or drops every record of the current route.
    static void Recover(RouteDay& day);

private:
    static std::string FilePath(const std::string& root, const std::string& stopId, const std::string& routeId);

    // Defined for each record's counts.
    static const char* Name();
    std::string Attributes() const;
    void ReadFrom(const pugi::xml_node& node);
    bool IsOnFile(const std::string& root) const;
    void IntoStop(CStop& stop) const;
    // `entry` is the day's entry of the route, null when it is another's.
    void IntoRoute(CCurrentRoute& route, CRouteHeader* entry) const;
    std::string RecoveredLog() const;
};
