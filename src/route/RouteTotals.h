#pragma once
// The route's settlement totals, each kept for invoices on account (charge)
// and for cash on delivery (COD): the one set that the route file, the
// route list, the route-end record and the settlement rules share.
#include <string>

struct AmountPair {
    double charge = 0;
    double cod = 0;

    double& Side(bool isCod) { return isCod ? cod : charge; }
    double Side(bool isCod) const { return isCod ? cod : charge; }
};

struct RouteTotals {
    AmountPair plusAdjustments;
    AmountPair minusAdjustments;
    AmountPair totalUndelivered;
    AmountPair payThisAmount;
    AmountPair totalCollections;

    // The eight totals that marking a stop undeliverable and taking it back
    // change, as one text (two decimals, ';' after each, charge side first):
    // a crash record stamped with it tells whether the saved route already
    // carries a change.
    std::string UndeliveredStamp() const;
    // Those eight totals taken over from another set; collections stay.
    void CopyUndeliveredSides(const RouteTotals& from);
};
