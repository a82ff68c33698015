#pragma once
// The save of the driver's adjustment of one invoice line: the line takes
// the reason, quantities and amount, the invoice's totals and its
// auto-replacement row follow, the invoice file is written, and the stop's
// pay total and the route's adjustment totals follow the invoice.
#include "transactions/LineAdjustmentEntry.h"
#include "transactions/StepResult.h"

#include <string>

class CInvoice;
class CStop;
struct RouteDay;

struct LineSaveContext {
    // The invoice may not be adjusted (settled, stop not arrived, or
    // AllowInvoiceAdjust not 'Y'): nothing is changed or written.
    bool locked = true;
    // PDADelPickUp 'N': the screen showed the picked-up quantity, so the
    // line takes it; otherwise the line keeps its PQ.
    bool pickUpShown = false;
    bool laundryXAF = false;
    std::string routeId;
};

enum class LineSaveResult { Saved, Locked, NoLine, NotApplied, WriteFailed };

// On WriteFailed the invoice is read again from its file, so that what the
// program holds is what the file says and a later save cannot carry the
// adjustment that was refused here.
LineSaveResult SaveInvoiceLine(CInvoice& invoice, int row, const LineAdjustmentEntry& entry,
                               const LineSaveContext& context);

// The driver's step: with a reason, the invoice, the stop and the route
// change together, kept by the adjustment's count record (AdjustmentCount)
// from before the invoice is written until the stop and route files carry
// it. Without a reason only the line's picked-up quantity is saved.
StepResult AdjustInvoiceLine(RouteDay& day, CStop& stop, CInvoice& invoice, int row,
                             const LineAdjustmentEntry& entry, const LineSaveContext& context);
