#pragma once
// The records of the route day that the driver's steps change, as the
// application's document holds them. The application hands them to the
// steps; the steps own the order of the writes and their crash records.
#include "platform/FileResult.h"
#include "transactions/StepResult.h"

#include <atomic>
#include <functional>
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
    // Files out of Export what an upload sent and could not file yet (the
    // service has it); success when none of it is left there. Empty when
    // the day has nothing of the kind.
    std::function<FileResult()> fileSentExports = {};
};

// Before a step takes a stop's or the route's files from Export (moved back
// into Work, or read as the base of the list it writes into Work): what an
// upload sent is filed first, since taken back it would go out again with
// the new records. Failed, with nothing changed, while some of it cannot be
// filed: the step must not take place then.
StepResult FileSentExportsFirst(const RouteDay& day);
