/*
 * Reads and writes a route's four settlement amounts for one side, so callers can work with either
 * side through one struct, and turns both sides into a text that can be compared.
 */
#include "route/RouteSideTotals.h"

#include "foundation/TextConvert.h"
#include "route/RouteHeader.h"

RouteSideTotals ReadRouteSide(const CRouteHeader& route, bool cod)
{
    // The braces fill RouteSideTotals by position: undelivered, payThis, minus, plus. Changing the
    // order of its fields without changing both returns would silently swap amounts.
    if (cod)
        return {route.GetTotalUndeliveredCOD(), route.GetPayThisAmountCOD(), route.GetMinusAdjustmentsCOD(),
                route.GetPlusAdjustmentsCOD()};
    return {route.GetTotalUndeliveredCharge(), route.GetPayThisAmountCharge(), route.GetMinusAdjustmentsCharge(),
            route.GetPlusAdjustmentsCharge()};
}

void WriteRouteSide(CRouteHeader& route, bool cod, const RouteSideTotals& side)
{
    if (cod) {
        route.SetTotalUndeliveredCOD(side.undelivered);
        route.SetPayThisAmountCOD(side.payThis);
        route.SetMinusAdjustmentsCOD(side.minus);
        route.SetPlusAdjustmentsCOD(side.plus);
    } else {
        route.SetTotalUndeliveredCharge(side.undelivered);
        route.SetPayThisAmountCharge(side.payThis);
        route.SetMinusAdjustmentsCharge(side.minus);
        route.SetPlusAdjustmentsCharge(side.plus);
    }
}

std::string RouteTotalsStamp(const CRouteHeader& route)
{
    std::string text;
    // Charge comes before COD, in the same order and format as RouteTotals::UndeliveredStamp, so
    // equal amounts give equal stamps.
    for (bool cod : {false, true}) {
        const RouteSideTotals side = ReadRouteSide(route, cod);
        for (double amount : {side.undelivered, side.payThis, side.minus, side.plus})
            text += FormatDecimal(amount, 2) + ";";
    }
    return text;
}
