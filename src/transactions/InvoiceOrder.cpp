/*
 * Checks a typed order quantity and writes an order into one invoice row. The check returns a
 * message key and changes nothing. The save does not repeat it, so the limits hold only when the
 * caller has checked the text first. The row is changed in memory before the invoice is written,
 * and a failed write brings it back in line with the file.
 */
#include "transactions/InvoiceOrder.h"

#include "foundation/InputCheck.h"
#include "foundation/TextConvert.h"
#include "transactions/FutureInventory.h"
#include "transactions/Invoice.h"
#include "transactions/InvoiceItem.h"

namespace {

constexpr int kMaxOrderQuantity = 9999;

}  // namespace

std::string CheckOrderQuantityText(const std::string& text, bool laundryXAF)
{
    if (laundryXAF) {
        switch (CheckUnsignedEntry(text, kMaxOrderQuantity, 0)) {
        case kEntryValid: return {};
        case kEntryBadCharacter: return "msgEnterNr";
        default: return "msgEnterValidNr9999";
        }
    }
    switch (CheckIntegerEntry(text, kMaxOrderQuantity, -kMaxOrderQuantity)) {
    case kEntryValid: return {};
    case kEntryBadCharacter: return "msgEnterNrNotAlfaNumeric";
    default: return "msgEnterValidNr99999";
    }
}

OrderSave SaveInvoiceOrder(CInvoice& invoice, int row, const std::string& reasonCode,
                           const std::string& quantityText, const std::string& routeId)
{
    CInvoiceItem* item = invoice.GetRow(row);
    if (!item)
        return OrderSave::NoRow;
    if (reasonCode.empty())
        return OrderSave::NoReason;
    // Kept as the fallback for a failed write when the invoice read back has no row at this
    // position.
    const std::string reasonBefore = item->GetORC();
    const double quantityBefore = item->GetOQ();
    item->SetORC(reasonCode);
    item->SetOQ(StringToInt(quantityText));
    if (invoice.Save(routeId))
        return OrderSave::Saved;
    // The write may have failed after its file was in place.
    const std::unique_ptr<CInvoice> file = ReadInvoiceOnFile(invoice, routeId);
    const CInvoiceItem* onFile = file->GetRow(row);
    // With OQ 0 before and 5 typed, a file still holding the old invoice puts 0 back, while one
    // already replaced leaves 5, so screen and file agree.
    item->SetORC(onFile ? onFile->GetORC() : reasonBefore);
    item->SetOQ(onFile ? onFile->GetOQ() : quantityBefore);
    return OrderSave::WriteFailed;
}
