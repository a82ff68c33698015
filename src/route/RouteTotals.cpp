/*
 * Builds the comparison text of the totals an undeliverable stop changes, and copies those totals
 * between sets.
 */
#include "route/RouteTotals.h"

#include "foundation/TextConvert.h"

std::string RouteTotals::UndeliveredStamp() const
{
    std::string text;
    for (bool cod : {false, true}) {
        // Stamps are compared as whole texts, so this order must match RouteTotalsStamp:
        // undelivered, pay-this, minus, plus.
        for (double amount : {totalUndelivered.Side(cod), payThisAmount.Side(cod), minusAdjustments.Side(cod),
                              plusAdjustments.Side(cod)})
            text += FormatDecimal(amount, 2) + ";";
    }
    return text;
}

void RouteTotals::CopyUndeliveredSides(const RouteTotals& from)
{
    plusAdjustments = from.plusAdjustments;
    minusAdjustments = from.minusAdjustments;
    totalUndelivered = from.totalUndelivered;
    payThisAmount = from.payThisAmount;
}
