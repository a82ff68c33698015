/*
 * Works out the future inventory of an invoice row, checks a typed change and stores the result
 * with the invoice. StartInventoryChange gives the starting numbers, CheckInventoryChangeText has
 * to accept the text before FutureFromChange adds it, and SaveFutureInventory writes the invoice
 * and brings the row back in line with the file if that fails.
 */
#include "transactions/FutureInventory.h"

#include "foundation/InputCheck.h"
#include "foundation/TextConvert.h"
#include "transactions/Invoice.h"
#include "transactions/InvoiceItem.h"

#include <algorithm>
#include <climits>

namespace {

// Drops the fraction; a value from a file that no int holds is held to the
// nearest one instead of overflowing.
int WholeNumber(double value)
{
    // Only NaN differs from itself; clamp would let it through, and its conversion to int is
    // undefined.
    if (!(value == value))
        return 0;
    return static_cast<int>(std::clamp(value, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

}  // namespace

InventoryChange StartInventoryChange(const CInvoiceItem& row)
{
    InventoryChange start;
    start.current = WholeNumber(row.GetIQ());
    const int future = WholeNumber(StringToDouble(row.GetFutureInv()));
    start.future = future != 0 ? future : start.current;
    // With 12 in stock, a FutureInv of 15 gives a change of 3, while an empty one gives future 12
    // and change 0. The subtraction runs in double so that extreme values are clamped instead of
    // overflowing an int.
    start.change = future != 0 ? WholeNumber(static_cast<double>(future) - start.current) : 0;
    return start;
}

std::string CheckInventoryChangeText(const std::string& text)
{
    switch (CheckIntegerEntry(text, kMaxInventoryChange, -kMaxInventoryChange)) {
    case kEntryValid: return {};
    case kEntryBadCharacter: return "msgEnterNr";
    default: return "msgEnterValidNr99999";
    }
}

int FutureFromChange(int current, const std::string& changeText)
{
    return WholeNumber(static_cast<double>(current) + StringToDouble(changeText));
}

std::unique_ptr<CInvoice> ReadInvoiceOnFile(const CInvoice& invoice, const std::string& key)
{
    auto copy = std::make_unique<CInvoice>();
    std::string storage = invoice.GetFolder();
    if (!storage.empty() && storage.front() == '\\')
        storage.erase(0, 1);
    copy->SetFolder(storage);
    copy->Load(invoice.GetNumber(), key);
    return copy;
}

FutureInvSave SaveFutureInventory(CInvoice& invoice, CInvoiceItem* row, const std::string& text,
                                  const std::string& routeId)
{
    if (!row || invoice.IndexOfRow(row) < 0)
        return FutureInvSave::NoRow;
    // Tested before the row is touched, so a refused text leaves row and file as they were.
    if (StringToInt(text) < 0)
        return FutureInvSave::Negative;
    const std::string before = row->GetFutureInv();
    row->SetFutureInv(text);
    if (invoice.Save(routeId))
        return FutureInvSave::Saved;
    const std::unique_ptr<CInvoice> file = ReadInvoiceOnFile(invoice, routeId);
    // The row is found by its index in the invoice held in memory, so this relies on the file
    // listing its rows in the same order. Without such a row the earlier text is put back.
    const CInvoiceItem* onFile = file->GetRow(invoice.IndexOfRow(row));
    row->SetFutureInv(onFile ? onFile->GetFutureInv() : before);
    return FutureInvSave::WriteFailed;
}
