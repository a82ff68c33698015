#include "route/RouteSideTotals.h"

#include "route/RouteHeader.h"

RouteSideTotals ReadRouteSide(const CRouteHeader& route, bool cod)
{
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
