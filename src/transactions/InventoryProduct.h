#pragma once
// One product line of an inventory change.
#include <string>

class CInventoryProduct {
public:
    double PID = -1;  // -1 while the product is not identified
    double SID = -1;  // -1 while no size is chosen
    std::string ChosenSizeCode;  // chosen on the size selection; not stored
    double Qty = 0;
    double Chg = 0;
    double TID = 0;
    double FID = 0;
    double Price = 0;
    double OrgPID = 0;  // the product given back in an exchange
    double OrgSID = 0;
    std::string ProductCode;  // as given when the line was added; not stored
    std::string SizeCode;

    // The "<Product>" element with the price in the given decimals.
    std::string ToXml(int priceDecimals) const;
};
