#include "transactions/InvoiceLineAdjustment.h"

#include "foundation/TextConvert.h"
#include "route/CurrentRoute.h"
#include "route/Stop.h"
#include "transactions/AdjustmentCount.h"
#include "transactions/Invoice.h"
#include "transactions/InvoiceItem.h"
#include "transactions/InvoiceLineRecalc.h"
#include "transactions/RouteDay.h"
#include "transactions/Settlement.h"

namespace {

// The line takes what the screen showed: the picked-up quantity where it
// was shown, and the price the adjustment was calculated with.
void TakeShownValues(CInvoiceItem& line, const LineAdjustmentEntry& entry, const LineSaveContext& context)
{
    if (context.pickUpShown)
        line.SetPQ(entry.pickUpQty);
    line.SetPR(AdjustmentPrice(line, context.laundryXAF));
}

bool ApplyReason(CInvoice& invoice, int row, CInvoiceItem& line, const LineAdjustmentEntry& entry)
{
    const std::string& code = *entry.reasonCode;
    const double amount = RoundDecimal(entry.amount, 2);
    if (!invoice.ApplyAdjustment(row, amount, code))
        return false;
    line.SetARC(entry.adjustedQty != 0 || amount != 0 ? code : "");
    line.SetAQ(entry.adjustedQty);
    line.SetADQ(entry.adjustedDelQty);
    // The replacement row is the one the invoice finds for the line.
    invoice.ApplyAutoReplacement(row, code);
    return true;
}

// The adjustment in the program's invoice only.
LineSaveResult ApplyInvoiceLine(CInvoice& invoice, int row, const LineAdjustmentEntry& entry,
                                const LineSaveContext& context)
{
    if (context.locked)
        return LineSaveResult::Locked;
    CInvoiceItem* line = invoice.GetRow(row);
    if (!line)
        return LineSaveResult::NoLine;
    if (entry.reasonCode && !ApplyReason(invoice, row, *line, entry))
        return LineSaveResult::NotApplied;
    TakeShownValues(*line, entry, context);
    invoice.SetUND("");
    return LineSaveResult::Saved;
}

// What the stop and the route end up with when the invoice's totals go from
// what `before` holds to the invoice's own.
CAdjustmentCount CountAdjustment(const RouteDay& day, const CStop& stop, const CInvoice& invoice,
                                 double stopPayWithout, RouteTotals totalsWithout)
{
    AddInvoiceAdjustments(totalsWithout, invoice, 1);
    CAdjustmentCount count;
    count.stopId = stop.GetStopID();
    count.routeId = day.route.GetRouteIDText();
    count.invoice = FormatDecimal(invoice.GetNumber(), 0);
    count.pay = invoice.GetPAY();
    count.tpl = invoice.GetTPL();
    count.tma = invoice.GetTMA();
    count.stopPay = RoundDecimal(stopPayWithout + invoice.GetPAY(), 2);
    count.plusAdjustments = totalsWithout.plusAdjustments;
    count.minusAdjustments = totalsWithout.minusAdjustments;
    return count;
}

}  // namespace

LineSaveResult SaveInvoiceLine(CInvoice& invoice, int row, const LineAdjustmentEntry& entry,
                               const LineSaveContext& context)
{
    const LineSaveResult applied = ApplyInvoiceLine(invoice, row, entry, context);
    if (applied != LineSaveResult::Saved)
        return applied;
    if (invoice.Save(context.routeId))
        return LineSaveResult::Saved;
    invoice.ReadXml(context.routeId);
    return LineSaveResult::WriteFailed;
}

StepResult AdjustInvoiceLine(RouteDay& day, CStop& stop, CInvoice& invoice, int row,
                             const LineAdjustmentEntry& entry, const LineSaveContext& context)
{
    BeginFileSteps();
    // Without a reason only the picked-up quantity changes: no totals move.
    if (!entry.reasonCode) {
        switch (SaveInvoiceLine(invoice, row, entry, context)) {
        case LineSaveResult::Saved: return StepResult::Done();
        case LineSaveResult::WriteFailed: return StepResult::FileFailed("Line not saved");
        default: return StepResult::Refused("Line may not be adjusted");
        }
    }
    const double stopPayWithout = stop.GetPayTotal() - invoice.GetPAY();
    RouteTotals totalsWithout = day.route.GetTotals();
    AddInvoiceAdjustments(totalsWithout, invoice, -1);
    if (ApplyInvoiceLine(invoice, row, entry, context) != LineSaveResult::Saved)
        return StepResult::Refused("Line may not be adjusted");

    // The record is kept before the invoice changes on file: a crash before
    // the stop and route carry it is finished at the next choice of the route.
    const CAdjustmentCount count = CountAdjustment(day, stop, invoice, stopPayWithout, totalsWithout);
    if (!count.Write(day.storage)) {
        const StepResult failed = StepResult::FileFailed("Adjustment not started: its count could not be kept");
        invoice.ReadXml(context.routeId);
        return failed;
    }
    if (!invoice.Save(context.routeId)) {
        const StepResult failed = StepResult::FileFailed("Invoice not adjusted");
        invoice.ReadXml(context.routeId);
        CAdjustmentCount::Remove(day.storage, count.stopId, count.routeId);
        return failed;
    }
    if (!count.ApplyTo(day, stop))
        return StepResult::LaterFileFailed("Adjustment not carried into the stop and route files");
    CAdjustmentCount::Remove(day.storage, count.stopId, count.routeId);
    return StepResult::Done();
}
