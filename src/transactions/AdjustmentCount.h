#pragma once
// What a line adjustment carries into its stop and route, kept while the
// invoice is written and the stop and route files follow (a stop count
// record):
//
//   <AdjustCount StopID="3101" RouteID="501" Invoice="880101" PAY="45.00"
//                TPL="0.00" TMA="5.00" StopPay="45.00" PlusCharge="0.00"
//                PlusCOD="0.00" MinusCharge="0.00" MinusCOD="5.00"/>
//
// The invoice shows the adjustment when its file has the record's totals:
// an adjusted invoice never leaves the stop's pay total or the route's
// totals behind.
#include "route/RouteTotals.h"
#include "transactions/StopCountRecord.h"

#include <string>

class CInvoice;

struct AdjustmentCounts {
    double pay = 0.0;
    double tpl = 0.0;
    double tma = 0.0;
    double stopPay = 0.0;
    AmountPair plusAdjustments;
    AmountPair minusAdjustments;

    // Whether the invoice has the totals the adjustment left it with.
    bool IsIn(const CInvoice& invoice) const;
};

using CAdjustmentCount = CStopCountRecord<AdjustmentCounts>;
