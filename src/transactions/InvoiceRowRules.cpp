/*
 * Derives what an invoice row shows and allows from the row's own fields, and picks the invoice of
 * a stop to work on. Nothing here changes a row or an invoice; each function answers from its
 * arguments, so the answers must be asked for again after a change. Whether a reason can be chosen
 * feeds into whether the adjustment opens, and the group of derived charges is kept out of both
 * the reason choice and the offered reasons.
 */
#include "transactions/InvoiceRowRules.h"

#include "data/AdjReasonMgr.h"
#include "foundation/TextConvert.h"
#include "transactions/ChargeType.h"
#include "transactions/InvoiceHeader.h"
#include "transactions/InvoiceItem.h"
#include "transactions/InvoiceMgr.h"

namespace {

constexpr char kSettled[] = "Settled";
constexpr int kSales = 5;
constexpr int kReplacement = 7;
constexpr int kLossCharge = 9;
constexpr int kResidualValue = 10;
constexpr int kCashDelay = 14;
constexpr int kLease = 22;
constexpr int kLastType = 23;

bool IsNoSize(const std::string& size)
{
    return size == "-" || size == "*";
}

// Cash delay, special charge, minimum charge and tax rows follow from the
// others; the driver never adjusts them.
bool IsDerivedCharge(int type)
{
    return type == kCashDelay || (type >= charge_type::kSpecialCharge && type <= charge_type::kTax);
}

// A filled WM replaces the whole text. Otherwise DSC "Shirt" with SC "42" gives "Shirt 42", and
// with "-" or "*" just "Shirt".
std::string Description(const CInvoiceItem& row)
{
    if (!row.GetWM().empty())
        return row.GetWM();
    return IsNoSize(row.GetSC()) ? row.GetDSC() : row.GetDSC() + " " + row.GetSC();
}

std::string ReasonText(const CInvoiceItem& row, const CAdjReasonMgr& reasons)
{
    if (row.GetARC().empty())
        return {};
    const CAdjReason* reason = reasons.FindByCode(row.GetARC());
    return reason ? reason->GetReasonDescription() : std::string();
}

}  // namespace

InvoiceRowColour RowColour(const CInvoiceItem& row)
{
    // The tests run from weakest to strongest and a later one overwrites the earlier: a picked-up
    // row of type kLossCharge turns green first and ends orange.
    InvoiceRowColour colour = InvoiceRowColour::Default;
    const bool pickedUp = !row.GetPQ().empty();
    if (row.GetSER() == 1 && !pickedUp)
        colour = InvoiceRowColour::Blue;
    if (row.GetSER() == 2 && row.GetDQ() != row.GetQTP() && !pickedUp)
        colour = InvoiceRowColour::Red;
    if (pickedUp || row.GetT() == kResidualValue)
        colour = InvoiceRowColour::Green;
    if (row.GetT() == kLossCharge)
        colour = InvoiceRowColour::Orange;
    return colour;
}

std::array<std::string, 9> InvoiceRowTexts(const CInvoiceItem& row, const CAdjReasonMgr& reasons)
{
    // The order is the column order of the screen. Quantities and amount include their adjustment,
    // so DQ 10 with ADQ -2 shows "8"; the amount stays blank unless E is 'Y', and an adjustment of
    // 0 is blank too.
    return {row.GetWN(),
            row.GetC(),
            row.GetTDS().empty() ? row.GetChargeTypeName() : row.GetTDS(),
            Description(row),
            FormatDecimal(row.GetDQ() + row.GetADQ(), 0),
            FormatDecimal(row.GetPBQ() + row.GetAQ(), 0),
            row.GetE() == 'Y' ? FormatDecimal(row.GetPA() + row.GetAA(), 2) : std::string(),
            row.GetAA() != 0 ? FormatDecimal(row.GetAA(), 2) : std::string(),
            ReasonText(row, reasons)};
}

bool CanOpenAdjustment(const CInvoiceItem* row, char pdaDelPickUp)
{
    if (!row)
        return false;
    // 'Y' opens the screen for any row, even one whose reason cannot be chosen; 'N' adds the rows
    // with a nonzero SER. Another value leaves just the rows with a choosable reason.
    return CanChooseReason(*row) || pdaDelPickUp == 'Y' || (row->GetSER() != 0 && pdaDelPickUp == 'N');
}

bool CanOrderRow(const CInvoiceItem* row)
{
    if (!row || !row->GetWM().empty())
        return false;
    const int type = row->GetT();
    return type == charge_type::kRent || type == charge_type::kWash || type == kSales || type == kLease;
}

bool CanChooseReason(const CInvoiceItem& row)
{
    return row.GetE() == 'Y' && !IsDerivedCharge(row.GetT()) && row.GetSC() != "*";
}

AdjReasonRefs OfferedReasons(const CInvoiceItem& row, const CAdjReasonMgr& reasons)
{
    AdjReasonRefs offered;
    const int type = row.GetT();
    // Types outside 1 to 23 and derived charges get an empty list, so the last branch below sees
    // known types alone.
    if (type < 1 || type > kLastType || IsDerivedCharge(type))
        return offered;
    if (type == charge_type::kRent || type == charge_type::kWash)
        FilterBillingAdjReasons(reasons.GetRecords(), offered, 'N', 'x', 'N');
    else if (type >= kReplacement && type <= kLossCharge)
        FilterBillingAdjReasons(reasons.GetRecords(), offered, 'N', 'x', 'x');
    else
        FilterBillingAdjReasons(reasons.GetRecords(), offered, 'N', 'N', 'N');
    return offered;
}

InvoiceChoice ChooseInvoice(const CInvoiceMgr& invoices, double number, bool stopArrived, char allowInvoiceAdjust)
{
    const CInvoiceHeader* invoice = invoices.FindByNumber(number);
    const bool open = stopArrived && invoice && invoice->GetSTA() != kSettled;
    // A number not found gives a null invoice, which counts as not open: locked and not to be
    // settled.
    InvoiceChoice choice{!open, open};
    // Locks the lines but leaves settleAllowed as it was, so an open invoice can still be settled.
    if (allowInvoiceAdjust != 'Y')
        choice.locked = true;
    return choice;
}

int FirstOpenInvoice(const CInvoiceMgr& invoices)
{
    for (int i = 0; i < invoices.GetCount(); ++i) {
        // A record with an empty status counts as open: "Settled", "" gives position 1.
        if (invoices.GetAt(i)->GetSTA() != kSettled)
            return i;
    }
    return invoices.GetCount() > 0 ? 0 : -1;
}
