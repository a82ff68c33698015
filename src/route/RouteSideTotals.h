#pragma once
// The four settlement totals of one side (Charge or COD) of a route, read
// and written together: marking a stop undeliverable and undoing it on
// arrival change them per invoice on the invoice's side.
#include <string>

class CRouteHeader;

struct RouteSideTotals {
    double undelivered;
    double payThis;
    double minus;
    double plus;
};

RouteSideTotals ReadRouteSide(const CRouteHeader& route, bool cod);
void WriteRouteSide(CRouteHeader& route, bool cod, const RouteSideTotals& side);
// The route's eight totals as one text (two decimals, ';' after each): a
// record stamped with it tells whether the saved route carries a change.
std::string RouteTotalsStamp(const CRouteHeader& route);
