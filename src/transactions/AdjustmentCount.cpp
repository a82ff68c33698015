/*
 * Supplies the adjustment-specific parts of the stop count record: its XML form, the check against
 * the invoice file, and the transfer into stop and route. Amounts are written with two decimals
 * and read back under the same attribute names. IsOnFile decides by the invoice's totals, while
 * IntoStop and IntoRoute store finished totals.
 */
#include "transactions/AdjustmentCount.h"

#include "transactions/Invoice.h"
#include "transactions/InvoiceAmounts.h"
#include "transactions/Settlement.h"
#include "transactions/StopCountRecordImpl.h"

namespace {

std::string Money(double amount)
{
    return FormatDecimal(amount, 2);
}

double MoneyOf(const pugi::xml_node& node, const char* name)
{
    // A missing attribute yields an empty text here, not a null pointer.
    return StringToDouble(node.attribute(name).value());
}

}  // namespace

bool AdjustmentCounts::IsIn(const CInvoice& invoice) const
{
    return CompareAmounts(invoice.GetPAY(), pay) == 0 && CompareAmounts(invoice.GetTPL(), tpl) == 0 &&
           CompareAmounts(invoice.GetTMA(), tma) == 0;
}

template <>
const char* CAdjustmentCount::Name()
{
    return "AdjustCount";
}

template <>
std::string CAdjustmentCount::Attributes() const
{
    return XmlAttribute("PAY", Money(pay)) + XmlAttribute("TPL", Money(tpl)) + XmlAttribute("TMA", Money(tma)) +
           XmlAttribute("StopPay", Money(stopPay)) + XmlAttribute("PlusCharge", Money(plusAdjustments.charge)) +
           XmlAttribute("PlusCOD", Money(plusAdjustments.cod)) +
           XmlAttribute("MinusCharge", Money(minusAdjustments.charge)) +
           XmlAttribute("MinusCOD", Money(minusAdjustments.cod));
}

template <>
void CAdjustmentCount::ReadFrom(const pugi::xml_node& node)
{
    pay = MoneyOf(node, "PAY");
    tpl = MoneyOf(node, "TPL");
    tma = MoneyOf(node, "TMA");
    stopPay = MoneyOf(node, "StopPay");
    plusAdjustments = {MoneyOf(node, "PlusCharge"), MoneyOf(node, "PlusCOD")};
    minusAdjustments = {MoneyOf(node, "MinusCharge"), MoneyOf(node, "MinusCOD")};
}

// The invoice as its newest file has it.
template <>
bool CAdjustmentCount::IsOnFile(const std::string& root) const
{
    // Loads a fresh invoice from disk, so unsaved changes in memory don't count; a failed load
    // means not on file.
    CInvoice onFile;
    onFile.SetFlag(0);
    onFile.SetFolder(root);
    return onFile.Load(StringToDouble(invoice), routeId) && IsIn(onFile);
}

template <>
void CAdjustmentCount::IntoStop(CStop& stop) const
{
    // Sets the total instead of adding to it, so applying the record twice gives the same result.
    stop.SetPayTotal(stopPay);
}

template <>
void CAdjustmentCount::IntoRoute(CCurrentRoute& route, CRouteHeader* entry) const
{
    // Starting from the route's present totals leaves everything but the two adjustment pairs
    // unchanged.
    RouteTotals totals = route.GetTotals();
    totals.plusAdjustments = plusAdjustments;
    totals.minusAdjustments = minusAdjustments;
    StoreAdjustments(route, totals);
    // The route header entry is optional; null updates the route alone.
    if (entry)
        StoreAdjustments(*entry, totals);
}

template <>
std::string CAdjustmentCount::RecoveredLog() const
{
    return "Adjustment of invoice " + invoice + " carried into its stop after a restart";
}

// Must stay below the specialisations, which have to be declared before this instantiates the
// class.
template class CStopCountRecord<AdjustmentCounts>;
