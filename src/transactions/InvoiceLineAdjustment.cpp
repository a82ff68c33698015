#include "transactions/InvoiceLineAdjustment.h"

#include "foundation/TextConvert.h"
#include "transactions/Invoice.h"
#include "transactions/InvoiceItem.h"
#include "transactions/InvoiceLineRecalc.h"

namespace {

// The line takes what the screen showed: the picked-up quantity where it
// was shown, and the price the adjustment was calculated with.
void TakeShownValues(CInvoiceItem& line, const LineAdjustmentEntry& entry, const LineSaveContext& context)
{
    if (context.pickUpShown)
        line.SetPQ(entry.pickUpQty);
    line.SetPR(AdjustmentPrice(line, context.laundryXAF));
}

bool ApplyReason(CInvoice& invoice, int row, CInvoiceItem& line, const LineAdjustmentEntry& entry)
{
    const std::string& code = *entry.reasonCode;
    const double amount = RoundDecimal(entry.amount, 2);
    if (!invoice.ApplyAdjustment(row, amount, code))
        return false;
    line.SetARC(entry.adjustedQty != 0 || amount != 0 ? code : "");
    line.SetAQ(entry.adjustedQty);
    line.SetADQ(entry.adjustedDelQty);
    // The replacement row is the one the invoice finds for the line.
    invoice.ApplyAutoReplacement(row, code);
    return true;
}

}  // namespace

LineSaveResult SaveInvoiceLine(CInvoice& invoice, int row, const LineAdjustmentEntry& entry,
                               const LineSaveContext& context)
{
    if (context.locked)
        return LineSaveResult::Locked;
    CInvoiceItem* line = invoice.GetRow(row);
    if (!line)
        return LineSaveResult::NoLine;
    if (entry.reasonCode && !ApplyReason(invoice, row, *line, entry))
        return LineSaveResult::NotApplied;
    TakeShownValues(*line, entry, context);
    invoice.SetUND("");
    if (invoice.Save(context.routeId))
        return LineSaveResult::Saved;
    invoice.ReadXml(context.routeId);
    return LineSaveResult::WriteFailed;
}
