#pragma once
// The future inventory of an invoice row: the quantity the driver plans for
// the customer's next delivery, kept as the row's FutureInv text and written
// with the invoice at once.
#include <memory>
#include <string>

class CInvoice;
class CInvoiceItem;

// Whole numbers; a FutureInv that is empty or 0 counts as not set, and the
// future is then the current inventory.
struct InventoryChange {
    int current = 0;
    int future = 0;
    int change = 0;
};

InventoryChange StartInventoryChange(const CInvoiceItem& row);

// The range of a typed change.
constexpr int kMaxInventoryChange = 99999;

// The message key for a typed change: "" when it is valid (the empty text
// and a lone "-" are 0), "msgEnterNr" for a character other than a digit or
// '-', "msgEnterValidNr99999" outside -99999..99999.
std::string CheckInventoryChangeText(const std::string& text);
// The future for a valid change text.
int FutureFromChange(int current, const std::string& changeText);

// The invoice's file as it is now, read into a new invoice (empty when it
// cannot be read). A write that failed may have failed after its file was in
// place; what the program holds follows this, not the write's answer.
std::unique_ptr<CInvoice> ReadInvoiceOnFile(const CInvoice& invoice, const std::string& key);

enum class FutureInvSave { Saved, NoRow, Negative, WriteFailed };

// Stores the text as the row's FutureInv ("" clears it) and writes the
// invoice. The row must still be one of the invoice's rows: a row chosen on
// an earlier screen may be gone since. A text whose value is below 0 is
// refused. After a failed write the row holds what the file says.
FutureInvSave SaveFutureInventory(CInvoice& invoice, CInvoiceItem* row, const std::string& text,
                                  const std::string& routeId);
