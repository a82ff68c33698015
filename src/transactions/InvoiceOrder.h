#pragma once
// An extra quantity of an invoice row's product ordered for the next
// delivery: the ordering reason's code becomes the row's ORC and the
// quantity its OQ, and the invoice is written at once.
#include <string>

class CInvoice;

// The message key for a typed order quantity: "" when valid (the empty
// text too; a lone "-" is 0 where a sign is allowed). Laundry XAF takes
// 0..9999 and digits only ("msgEnterNr", "msgEnterValidNr9999"); every
// other laundry -9999..9999 ("msgEnterNrNotAlfaNumeric",
// "msgEnterValidNr99999").
std::string CheckOrderQuantityText(const std::string& text, bool laundryXAF);

enum class OrderSave { Saved, NoRow, NoReason, WriteFailed };

// Writes the order into the row at the position. Without a row or a reason
// nothing is changed or written. After a failed write the row holds what
// the file says.
OrderSave SaveInvoiceOrder(CInvoice& invoice, int row, const std::string& reasonCode,
                           const std::string& quantityText, const std::string& routeId);
