#pragma once
// The records of the route day that the driver's steps change, as the
// application's document holds them. The application hands them to the
// steps; the steps own the order of the writes and their crash records.
#include <atomic>
#include <string>

class CConfig;
class CCurrentRoute;
class CInvoiceMgr;
class CRouteHeader;
class CRouteTransactionMgr;
class CStopTransactionMgr;

struct RouteDay {
    std::string storage;  // the storage name of the settings ("" for the device's own)
    const CConfig& config;
    CCurrentRoute& route;
    // The route list's entry of the route being worked on; null when the
    // device has no routes.
    CRouteHeader* entry;
    CStopTransactionMgr& stopTransactions;
    CRouteTransactionMgr& routeTransactions;
    CInvoiceMgr& invoices;
    // The stop left last (-1 none): the next arrival counts its travel
    // minutes from there.
    int& previousStop;
    // Set when the background export should upload soon.
    std::atomic<bool>& syncDue;
};
