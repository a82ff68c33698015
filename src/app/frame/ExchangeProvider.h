#pragma once
// The data exchange with the laundry and what belongs to it: the route
// data re-initialisation and the background export's check.
class ExchangeProvider {
public:
    virtual ~ExchangeProvider() = default;
    // Before the route manager opens: Config.xml and the route list read
    // again, no route, stop or invoice selected, the data folders made.
    virtual void ReinitRouteData() {}
    // The data-exchange command; true when it succeeded.
    virtual bool OnDataExchange() { return false; }
    // The export check: when the document's sync-due flag is set, clears it
    // and starts the background export.
    virtual void ExportIfDue() {}
};
