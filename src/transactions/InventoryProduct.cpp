/*
 * Turns one product line into its XML element, with the price in the caller's decimals and the
 * other numbers without decimals.
 */
#include "transactions/InventoryProduct.h"

#include "foundation/TextConvert.h"

namespace {

// The name goes in unescaped, so pass only plain element names.
std::string Whole(const char* name, double value)
{
    return std::string("<") + name + ">" + FormatDecimal(value, 0) + "</" + name + ">";
}

}  // namespace

std::string CInventoryProduct::ToXml(int priceDecimals) const
{
    return "<Product>" + Whole("PID", PID) + Whole("SID", SID) + Whole("FID", FID) + Whole("Qty", Qty) +
           Whole("Chg", Chg) + Whole("TID", TID) + "<Price>" + FormatDecimal(Price, priceDecimals) + "</Price>" +
           Whole("OrgPID", OrgPID) + Whole("OrgSID", OrgSID) + "</Product>";
}
