#pragma once
// The settlement of one invoice of a stop and the route totals that invoice
// adjustments move, without a screen.
//
// Settling writes in this order: the count record (SettlementCount), the
// invoice marked settled, the stop data, the stop file and the route file
// with the count, then the record goes. A crash before the invoice says
// settled leaves a record that the next choice of the route drops; a crash
// after it leaves one that the next choice puts in: the settlement is
// counted once.
#include "transactions/StepResult.h"

#include <string>

class CInvoice;
class CRouteHeader;
class CStop;
struct RouteDay;
struct RouteTotals;

struct CollectedCash {
    double amount = 0;  // rounded to cents when stored
    std::string initials;
    std::string checkNumber;
};

// invoiceCount is the number of the stop's invoices; allSettled tells
// whether every one of them is settled now.
StepResult SettleInvoice(RouteDay& day, CStop& stop, CInvoice& invoice, const CollectedCash& cash,
                         int invoiceCount, bool* allSettled);

// Adds (sign 1) or removes (sign -1) the invoice's plus and minus
// adjustments on its side (COD or charge) of the totals, in cents.
void AddInvoiceAdjustments(RouteTotals& totals, const CInvoice& invoice, double sign);
// The route takes the totals' adjustments; its pay-this amounts follow
// from its prebilled amounts, the adjustments and the undelivered totals.
void StoreAdjustments(CRouteHeader& route, const RouteTotals& totals);
