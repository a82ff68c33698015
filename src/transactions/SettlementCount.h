#pragma once
// What a settlement counts into its stop and route, kept while the invoice
// is marked settled and the stop and route files are written (a stop count
// record):
//
//   <SettleCount StopID="3101" RouteID="501" Invoice="880101" StopCash="34.27"
//                SettledInvoices="1" SettledStops="1" CollectionsCOD="34.27"
//                CollectionsCharge="0.00"/>
//
// The invoice shows the settlement when its file reads settled: a settled
// invoice is never left uncounted (its stop could not be departed) nor
// counted twice.
#include "transactions/StopCountRecord.h"

#include <string>

struct SettlementCounts {
    double stopCash = 0.0;
    int settledInvoices = 0;
    unsigned settledStops = 0;
    double collectionsCOD = 0.0;
    double collectionsCharge = 0.0;
};

using CSettlementCount = CStopCountRecord<SettlementCounts>;
