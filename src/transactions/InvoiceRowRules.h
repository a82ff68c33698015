#pragma once
// What the invoice screens show of an invoice's rows and which rows the
// driver may adjust or order for; and which invoice of a stop is chosen and
// what the driver may do with it. No widget: the screens ask these.
#include "data/ReasonFilters.h"

#include <array>
#include <string>

class CAdjReasonMgr;
class CInvoiceItem;
class CInvoiceMgr;

// The text colour of a row on the invoice details.
enum class InvoiceRowColour { Default, Blue, Red, Green, Orange };
InvoiceRowColour RowColour(const CInvoiceItem& row);

// The nine columns of a row on the invoice details: wearer, product, line
// type, description, delivered, billed, amount, adjustment, reason.
std::array<std::string, 9> InvoiceRowTexts(const CInvoiceItem& row, const CAdjReasonMgr& reasons);

// Whether the adjustment screen may be opened for the row (null: none).
bool CanOpenAdjustment(const CInvoiceItem* row, char pdaDelPickUp);
// Whether the driver may order for the row.
bool CanOrderRow(const CInvoiceItem* row);
// Whether the reason of the row may be chosen on the adjustment screen.
bool CanChooseReason(const CInvoiceItem& row);
// The billing reasons offered for the row's charge type, in list order.
AdjReasonRefs OfferedReasons(const CInvoiceItem& row, const CAdjReasonMgr& reasons);

// What the driver may do with the chosen invoice of a stop.
struct InvoiceChoice {
    bool locked = true;          // its lines may not be adjusted
    bool settleAllowed = false;  // it may be settled
};
// An invoice that is not among the stop's cannot be settled; without
// AllowInvoiceAdjust 'Y' it cannot be adjusted.
InvoiceChoice ChooseInvoice(const CInvoiceMgr& invoices, double number, bool stopArrived, char allowInvoiceAdjust);
// The position of the first invoice that is not settled; 0 when all are,
// -1 for none.
int FirstOpenInvoice(const CInvoiceMgr& invoices);
