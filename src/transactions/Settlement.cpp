/*
 * Settles an invoice by working out the new stop and route counts first, keeping them as a record,
 * then saving the invoice and last applying the record to the stop and the route. The record has
 * to be written before the invoice, because it is what a restart uses to finish the counting. Two
 * separate functions move an invoice's adjustments into or out of the totals and store them in a
 * route header with new pay-this amounts.
 */
#include "transactions/Settlement.h"

#include "foundation/TextConvert.h"
#include "route/CurrentRoute.h"
#include "route/Stop.h"
#include "transactions/Invoice.h"
#include "transactions/RouteDay.h"
#include "transactions/SettlementCount.h"

namespace {

constexpr const char* kSettled = "Settled";

// Rounding after each sum keeps binary fractions from adding up: 0.1 + 0.2 is stored as 0.3.
double Cents(double value)
{
    return RoundDecimal(value, 2);
}

// What the settlement makes of the stop's and the route's counts.
CSettlementCount CountSettlement(const CCurrentRoute& route, const CStop& stop, const CInvoice& invoice,
                                 double collected, int invoiceCount)
{
    // The record holds the resulting totals, not the increases, so putting it in twice gives the
    // same figures as once.
    CSettlementCount count;
    count.stopId = stop.GetStopID();
    count.routeId = route.GetRouteIDText();
    count.invoice = FormatDecimal(invoice.GetNumber(), 0);
    count.stopCash = Cents(stop.GetTotalCash() + collected);
    count.settledInvoices = stop.GetSettledInvoiceCount() + 1;
    // With 3 invoices and 2 settled before, the count becomes 3 and the route gains a settled
    // stop; with 1 settled before, it becomes 2 and the route's number stays.
    const bool allSettled = count.settledInvoices >= invoiceCount;
    count.settledStops = route.GetSettledStops() + (allSettled ? 1 : 0);
    const bool cod = invoice.GetCOD() == 'Y';
    // The cash goes to one side, COD for 'Y' and charge for anything else. The other side is
    // copied unchanged, since the record sets both.
    count.collectionsCOD = cod ? Cents(route.GetTotalCollectionsCOD() + collected) : route.GetTotalCollectionsCOD();
    count.collectionsCharge =
        cod ? route.GetTotalCollectionsCharge() : Cents(route.GetTotalCollectionsCharge() + collected);
    return count;
}

// The invoice fields a settlement writes, to put back when it fails.
struct SettlementFields {
    double col;
    std::string pid;
    std::string sta;
    std::string und;
    std::string chk;

    static SettlementFields Of(const CInvoice& invoice)
    {
        return {invoice.GetCOL(), invoice.GetPID(), invoice.GetSTA(), invoice.GetUND(), invoice.GetCHK()};
    }
    void StoreIn(CInvoice& invoice) const
    {
        invoice.SetCOL(col);
        invoice.SetPID(pid);
        invoice.SetSTA(sta);
        invoice.SetUND(und);
        invoice.SetCHK(chk);
    }
};

// An invoice whose file still says open is not counted as settled.
bool WriteSettledInvoice(CInvoice& invoice, const CollectedCash& cash, const std::string& routeId)
{
    const SettlementFields before = SettlementFields::Of(invoice);
    invoice.SetCOL(Cents(cash.amount));
    invoice.SetPID(cash.initials);
    invoice.SetSTA(kSettled);
    invoice.SetUND("");
    invoice.SetCHK(cash.checkNumber);
    if (invoice.Save(routeId))
        return true;
    // The invoice in memory goes back to its earlier values, so it does not say settled when
    // saving failed.
    before.StoreIn(invoice);
    return false;
}

}  // namespace

StepResult SettleInvoice(RouteDay& day, CStop& stop, CInvoice& invoice, const CollectedCash& cash,
                         int invoiceCount, bool* allSettled)
{
    BeginFileSteps();
    const std::string routeId = day.route.GetRouteIDText();
    // Must run before anything is changed, as it adds to the current figures of stop and route.
    const CSettlementCount count = CountSettlement(day.route, stop, invoice, Cents(cash.amount), invoiceCount);
    // The count is kept before the invoice says settled: a crash before the
    // stop and route carry it is finished at the next choice of the route.
    if (!count.Write(day.storage))
        return StepResult::FileFailed("Settlement not started: its count could not be kept");
    if (!WriteSettledInvoice(invoice, cash, routeId)) {
        const StepResult failed = StepResult::FileFailed("Invoice not settled");
        // Without a settled invoice there is nothing to count, so the record goes too.
        CSettlementCount::Remove(day.storage, count.stopId, routeId);
        return failed;
    }
    // Set before the counts are applied, so the caller has the answer even when that step fails.
    // On the earlier failures it is left untouched, and null is allowed.
    if (allSettled)
        *allSettled = count.settledInvoices >= invoiceCount;
    // The record stays for the next choice of the route when the count is
    // not all on file.
    if (!count.ApplyTo(day, stop))
        return StepResult::LaterFileFailed("Settlement not counted into the stop and route files");
    CSettlementCount::Remove(day.storage, count.stopId, routeId);
    return StepResult::Done();
}

void AddInvoiceAdjustments(RouteTotals& totals, const CInvoice& invoice, double sign)
{
    const bool cod = invoice.GetCOD() == 'Y';
    // References into the totals, so the sums below change the caller's object. With plus
    // adjustments of 12.50 and an invoice TPL of 2.50, sign -1 leaves 10.00. A removal cancels an
    // addition provided the invoice's side and amounts have not changed in between.
    double& plus = totals.plusAdjustments.Side(cod);
    double& minus = totals.minusAdjustments.Side(cod);
    plus = Cents(plus + sign * invoice.GetTPL());
    minus = Cents(minus + sign * invoice.GetTMA());
}

void StoreAdjustments(CRouteHeader& route, const RouteTotals& totals)
{
    // Starts from the route's own totals so that undelivered and collection amounts survive; just
    // the adjustments come from the caller.
    RouteTotals stored = route.GetTotals();
    stored.plusAdjustments = totals.plusAdjustments;
    stored.minusAdjustments = totals.minusAdjustments;
    for (bool cod : {false, true}) {
        const double prebilled = cod ? route.GetPrebilledAmountCOD() : route.GetPrebilledAmountCharge();
        // Example: prebilled 100.00, plus 5.00, minus 2.00, undelivered 10.00 gives 93.00.
        stored.payThisAmount.Side(cod) = Cents(prebilled + stored.plusAdjustments.Side(cod) -
                                               stored.minusAdjustments.Side(cod) - stored.totalUndelivered.Side(cod));
    }
    route.SetTotals(stored);
}
