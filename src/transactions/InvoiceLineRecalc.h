#pragma once
// The rules of one invoice line while the driver adjusts it: what the typed
// quantity, amount and delivered-quantity adjustments may be, what follows
// from each, and what the adjusted line shows. No widget: the adjustment
// screen hands in the texts of its edits and shows what comes back; the
// line itself is not changed here (the frame's save writes it).
#include <string>
#include <vector>

class CInvoiceItem;

// The edits of the adjustment screen, by their control ids; kSave is the
// frame's save, which checks everything once more.
namespace line_edit {
inline constexpr int kSave = 0;
inline constexpr int kQuantity = 1082;
inline constexpr int kAmount = 1083;
inline constexpr int kDelQty = 1245;
inline constexpr int kPickedUp = 1324;
}  // namespace line_edit

// What the screen holds for the line while the driver adjusts it.
struct LineAdjustValues {
    int adjQty = 0;         // AQ being edited
    double adjAmount = 0;   // AA being edited
    int adjDelQty = 0;      // ADQ being edited
    std::string pickedUp;   // PQ being edited
    // Set when the driver left the quantity edit with a non-zero adjustment
    // (and the delivered-quantity edit under AllowAdjustDelQty): they decide
    // which of the two drives the other.
    bool hadQtyAdj = false;
    bool hadDelQtyAdj = false;
};

// The texts of the three adjustment edits as the screen shows them.
struct LineAdjustTexts {
    std::string qty;
    std::string amount;
    std::string delQty;
};

// What the line and Config.xml decide about its adjustment.
struct LineAdjustRules {
    bool delQtyGroup = false;         // T 1, 2 or 5: the delivered quantity is adjustable
    bool minimumPerDelivery = false;  // T 1, BM 2, MF 2 or 4
    bool allowAdjustDelQty = false;   // Config.xml AllowAdjustDelQty 'Y'
    bool pickUpRequired = false;      // PDADelPickUp 'N' and a pick-up service on the line
    bool laundryXAF = false;          // Config.xml LaundryCode "XAF"

    static LineAdjustRules Of(const CInvoiceItem& line, char pdaDelPickUp, char allowAdjustDelQty,
                              const std::string& laundryCode);
};

// A box the screen shows: translation keys of the text and the caption (an
// empty caption is the default one).
struct LineMessage {
    std::string text;
    std::string caption;
    bool operator==(const LineMessage&) const = default;
};

// The minimum-quantity rule of a minimum-based line: billing fewer than the
// minimum is refused with "XAF" and asked about with any other laundry.
struct MinimumQuantityCheck {
    enum class Verdict { Fine, Refuse, Ask };
    Verdict verdict = Verdict::Fine;
    // The text is Translate(before) + " " + minimum + Translate(after),
    // under the caption "msgAdjustBilling".
    std::string before;
    std::string minimum;
    std::string after;
};

struct LineRecalcOutcome {
    bool ok = false;
    std::vector<LineMessage> messages;  // in the order shown
    int focus = 0;                      // the edit that takes the focus, 0 for none
    bool showPickUpTab = false;
    bool pushValues = false;            // the edits show the values again
    // Shown results: adjusted quantity, amount and delivered quantity.
    std::string adjustedQty;
    std::string adjustedAmount;
    std::string adjustedDelQty;
    // Only for the save: the minimum rule the screen still has to apply.
    MinimumQuantityCheck minimum;
};

// The price the line is adjusted at: its PR, or with "XAF" PA / PBQ for a
// line billed without a price.
double AdjustmentPrice(const CInvoiceItem& line, bool laundryXAF);

// Checks the typed values against the line after a change of the edit
// `changedId` (a line_edit id), derives the dependent values into `values`
// and gives the results. A reset of a value that is not allowed is no
// failure: the corrected values are the ones the save stores.
LineRecalcOutcome RecalcInvoiceLine(const CInvoiceItem& line, const LineAdjustRules& rules, int changedId,
                                    const LineAdjustTexts& texts, LineAdjustValues& values);

// The minimum rule for a billed adjustment of adjQty.
MinimumQuantityCheck CheckMinimumQuantity(const CInvoiceItem& line, int adjQty, bool laundryXAF);

// The whole number a quantity edit holds, as the screen's data exchange
// reads it: an optional sign and digits, blanks around them; false for
// anything else, the empty text included.
bool ReadWholeNumber(const std::string& text, int& value);
// The amount an amount edit holds: an optional sign, digits and at most
// one '.'; false for anything else.
bool ReadAmount(const std::string& text, double& value);
