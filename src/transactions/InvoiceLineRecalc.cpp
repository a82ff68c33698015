/*
 * Checks the typed adjustments of one invoice line and derives the values that depend on the edit
 * that changed. RecalcInvoiceLine first runs the checks that can refuse the input, then hands over
 * to the handler of the changed edit, and last formats the adjusted results. The handlers share
 * the caller's values and one outcome, which collects messages, focus and the request to refresh
 * the edits. The committed flags in those values decide whether the billed or the delivered
 * quantity leads.
 */
#include "transactions/InvoiceLineRecalc.h"

#include "foundation/TextConvert.h"
#include "transactions/ChargeType.h"
#include "transactions/InvoiceAmounts.h"
#include "transactions/InvoiceItem.h"
#include "transactions/InvoiceLineEntry.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <string_view>

namespace {

// Sales: the third charge type whose delivered quantity is adjustable.
constexpr int kSalesType = 5;

constexpr char kInvData[] = "msgInvData";
constexpr char kNegDelQty[] = "msgNegDelQty";
constexpr char kNotAllowed[] = "msgNotAllowedToAdjust";

// A quantity derived from doubles of the line, the fraction dropped towards
// zero; held within the int range so that a line from the file cannot make
// the conversion overflow.
int WholeOf(double value)
{
    // Clamping does not remove a NaN, and converting one to int is undefined.
    if (std::isnan(value))
        return 0;
    return static_cast<int>(std::clamp(std::trunc(value), double(INT_MIN), double(INT_MAX)));
}

std::string Trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

void Refuse(LineRecalcOutcome& out, const char* text)
{
    out.messages.push_back({text, kInvData});
}

// Step 1 of the save: a pick-up line needs its picked-up quantity.
bool PickUpMissing(const LineAdjustRules& rules, int changedId, const LineAdjustValues& values,
                   LineRecalcOutcome& out)
{
    // Checked on the save alone, so the driver can fill the other edits first.
    if (changedId != line_edit::kSave || !rules.pickUpRequired || !values.pickedUp.empty())
        return false;
    out.messages.push_back({"msgFillPickQty", ""});
    out.showPickUpTab = true;
    out.focus = line_edit::kPickedUp;
    return true;
}

bool AmountTextRefused(const std::string& amountText, LineRecalcOutcome& out)
{
    // The validator replaces an out-of-range number with "0", so it works on a copy and the
    // screen's text stays as typed.
    std::string copy = amountText;
    const EntryTextCheck check = ValidateDecimalText(copy);
    if (check.ok)
        return false;
    Refuse(out, check.message.c_str());
    out.focus = line_edit::kAmount;
    return true;
}

// Parses into locals and stores them only when all three texts are good, so a refusal leaves the
// previous values whole. The first bad text, in the order quantity, amount, delivered quantity,
// gets the message and the focus.
bool ReadValues(const LineAdjustTexts& texts, LineAdjustValues& values, LineRecalcOutcome& out)
{
    int qty = 0;
    int delQty = 0;
    double amount = 0;
    const struct {
        bool ok;
        int edit;
    } reads[] = {{ReadWholeNumber(texts.qty, qty), line_edit::kQuantity},
                 {ReadAmount(texts.amount, amount), line_edit::kAmount},
                 {ReadWholeNumber(texts.delQty, delQty), line_edit::kDelQty}};
    for (const auto& read : reads) {
        if (!read.ok) {
            Refuse(out, "msgEnterNrNotAlfaNumeric");
            out.focus = read.edit;
            return false;
        }
    }
    values.adjQty = qty;
    values.adjAmount = amount;
    values.adjDelQty = delQty;
    return true;
}

// The delivered quantity would go below zero: only said for a line that
// had deliveries, then the delivered adjustment is dropped.
void DropNegativeDelivery(double dq, LineAdjustValues& values, LineRecalcOutcome& out)
{
    if (dq == 0)
        return;
    Refuse(out, kNegDelQty);
    values.adjDelQty = 0;
}

// Derives the billed quantity and amount from the delivered adjustment. A minimum-per-delivery
// line bills at least its minimum; another line copies the adjustment unless a billed adjustment
// was committed earlier, in which case only the delivered quantity is checked.
void DelQtyChanged(const CInvoiceItem& line, const LineAdjustRules& rules, LineAdjustValues& values,
                   LineRecalcOutcome& out)
{
    const double dq = line.GetDQ();
    const bool belowZero = values.adjDelQty < 0 && dq + values.adjDelQty < 0;
    if (rules.minimumPerDelivery) {
        if (belowZero)
            DropNegativeDelivery(dq, values, out);
        // With DQ 10, MQ 8, PBQ 10 and an adjustment of -4, the delivered 6 is raised to 8 and the
        // billed adjustment becomes -2. A negative delivery must be dropped before this, since the
        // sum uses the corrected value.
        const double delivered = std::max(dq + values.adjDelQty, line.GetMQ());
        values.adjQty = WholeOf(delivered - line.GetPBQ());
        values.adjAmount = LineAmount(values.adjQty, AdjustmentPrice(line, rules.laundryXAF));
    } else if (!values.hadQtyAdj) {
        values.adjQty = values.adjDelQty;
        if (belowZero)
            DropNegativeDelivery(dq, values, out);
        // Billing stops at zero: with PBQ 3, an adjustment of -5 becomes -3. The amount is
        // calculated afterwards so that it follows the limited quantity.
        if (values.adjQty < 0 && line.GetPBQ() + values.adjQty < 0)
            values.adjQty = WholeOf(-line.GetPBQ());
        values.adjAmount = LineAmount(values.adjQty, AdjustmentPrice(line, rules.laundryXAF));
    } else if (belowZero) {
        DropNegativeDelivery(dq, values, out);
    }
    out.pushValues = true;
}

// Resets the adjustment that would take the line below nothing billed.
void ResetNotAllowed(const LineAdjustRules& rules, int focus, LineAdjustValues& values, LineRecalcOutcome& out)
{
    Refuse(out, kNotAllowed);
    values.adjQty = 0;
    values.adjAmount = 0;
    // With XAF the delivered adjustment is independent of the billed one, so a billed reset leaves
    // it alone.
    if (!rules.laundryXAF)
        values.adjDelQty = 0;
    out.focus = focus;
}

// Derives the amount from the billed quantity and, where the billed quantity leads, the delivered
// adjustment too.
void QtyChanged(const CInvoiceItem& line, const LineAdjustRules& rules, LineAdjustValues& values,
                LineRecalcOutcome& out)
{
    values.adjAmount = LineAmount(values.adjQty, AdjustmentPrice(line, rules.laundryXAF));
    out.pushValues = true;
    // The driver committed a delivered adjustment of their own, so only the amount follows the
    // quantity and the delivered figure is not overwritten.
    if (rules.allowAdjustDelQty && values.hadDelQtyAdj)
        return;
    const double pbq = line.GetPBQ();
    const double pa = line.GetPA();
    // A line whose quantity or amount is already negative is exempt from that half of the test;
    // otherwise it could not be adjusted at all while below zero.
    const bool notAllowed = (pbq >= 0 && pbq + values.adjQty < 0) || (pa >= 0 && pa + values.adjAmount < 0);
    if (notAllowed) {
        ResetNotAllowed(rules, line_edit::kQuantity, values, out);
    } else if (!rules.laundryXAF && pbq > 0) {
        const double dq = line.GetDQ();
        // Delivered follows billed but not below zero: with DQ 2, a billed adjustment of -5 gives
        // a delivered adjustment of -2.
        values.adjDelQty = values.adjQty + dq < 0 ? WholeOf(-dq) : values.adjQty;
    }
}

// An amount stands on its own: no quantity is derived from it. The edits are refreshed only after
// a reset, so an accepted amount is not rewritten while it is being typed.
void AmountChanged(const CInvoiceItem& line, const LineAdjustRules& rules, LineAdjustValues& values,
                   LineRecalcOutcome& out)
{
    const double pa = line.GetPA();
    // Rounded as the shown result is: with PA 10.00, typing -10.004 counts as -10.00 and passes.
    if (pa >= 0 && pa + RoundDecimal(values.adjAmount, 2) < 0) {
        ResetNotAllowed(rules, line_edit::kAmount, values, out);
        out.pushValues = true;
    }
}

void ShowResults(const CInvoiceItem& line, const LineAdjustValues& values, LineRecalcOutcome& out)
{
    out.adjustedQty = FormatDecimal(line.GetPBQ() + values.adjQty, 0);
    out.adjustedAmount = FormatDecimal(line.GetPA() + RoundDecimal(values.adjAmount, 2), 2);
    out.adjustedDelQty = FormatDecimal(line.GetDQ() + values.adjDelQty, 0);
}

}  // namespace

LineAdjustRules LineAdjustRules::Of(const CInvoiceItem& line, char pdaDelPickUp, char allowAdjustDelQty,
                                    const std::string& laundryCode)
{
    const int type = line.GetT();
    LineAdjustRules rules;
    rules.delQtyGroup = type == charge_type::kRent || type == charge_type::kWash || type == kSalesType;
    rules.minimumPerDelivery =
        type == charge_type::kRent && line.GetBM() == 2 && (line.GetMF() == 2 || line.GetMF() == 4);
    // Exact comparison: a lower-case 'y' leaves the setting off.
    rules.allowAdjustDelQty = allowAdjustDelQty == 'Y';
    rules.pickUpRequired = pdaDelPickUp == 'N' && line.GetSER() != 0;
    rules.laundryXAF = laundryCode == "XAF";
    return rules;
}

double AdjustmentPrice(const CInvoiceItem& line, bool laundryXAF)
{
    const double pbq = line.GetPBQ();
    // PBQ 4 and PA 10.00 without a price give 2.50. The test for a zero PBQ guards the division.
    if (laundryXAF && pbq != 0 && line.GetPR() == 0 && line.GetPA() != 0)
        return line.GetPA() / pbq;
    return line.GetPR();
}

LineRecalcOutcome RecalcInvoiceLine(const CInvoiceItem& line, const LineAdjustRules& rules, int changedId,
                                    const LineAdjustTexts& texts, LineAdjustValues& values)
{
    LineRecalcOutcome out;
    // The checks stop at the first refusal, so one message is shown at a time and ok stays false
    // with no results filled in.
    if (PickUpMissing(rules, changedId, values, out) || AmountTextRefused(texts.amount, out) ||
        !ReadValues(texts, values, out))
        return out;
    // A delivered change on a line outside the group derives nothing, and neither does the save;
    // both still go on to the results.
    if (changedId == line_edit::kDelQty && rules.delQtyGroup)
        DelQtyChanged(line, rules, values, out);
    else if (changedId == line_edit::kQuantity)
        QtyChanged(line, rules, values, out);
    else if (changedId == line_edit::kAmount)
        AmountChanged(line, rules, values, out);
    if (changedId == line_edit::kSave)
        out.minimum = CheckMinimumQuantity(line, values.adjQty, rules.laundryXAF);
    ShowResults(line, values, out);
    out.ok = true;
    return out;
}

MinimumQuantityCheck CheckMinimumQuantity(const CInvoiceItem& line, int adjQty, bool laundryXAF)
{
    MinimumQuantityCheck check;
    // Exactly the minimum is fine. With MQ 10 and PBQ 12, an adjustment of -2 passes and -3 does
    // not.
    if (line.GetBM() != 2 || !(line.GetMQ() > line.GetPBQ() + adjQty))
        return check;
    check.minimum = FormatDecimal(line.GetMQ(), 0);
    if (laundryXAF) {
        check.verdict = MinimumQuantityCheck::Verdict::Refuse;
        check.before = "msgMinimumQty";
        check.after = "msgMinimumQty2";
    } else {
        check.verdict = MinimumQuantityCheck::Verdict::Ask;
        check.before = "msgMinimumQty3";
        check.after = "msgMinimumQty4";
    }
    return check;
}

bool ReadWholeNumber(const std::string& text, int& value)
{
    std::string number = Trimmed(text);
    // from_chars takes a minus but no plus, so one leading plus is removed first.
    if (!number.empty() && number.front() == '+')
        number.erase(0, 1);
    if (number.empty() || number.front() == '+')
        return false;
    const char* end = number.data() + number.size();
    const auto [stop, error] = std::from_chars(number.data(), end, value);
    // Requiring the whole text to be consumed refuses "12a"; a number too large for int comes back
    // as an error.
    return error == std::errc() && stop == end;
}

bool ReadAmount(const std::string& text, double& value)
{
    const std::string number = Trimmed(text);
    const std::size_t start = !number.empty() && (number[0] == '-' || number[0] == '+') ? 1 : 0;
    const std::string_view body = std::string_view(number).substr(start);
    const bool digitsAndOnePoint = body.find_first_not_of(".0123456789") == std::string_view::npos &&
                                   std::count(body.begin(), body.end(), '.') <= 1;
    // At least one digit is needed, so "-.5" passes while "." and "-" do not. Exponents such as
    // "1e5" fail the character test.
    if (!digitsAndOnePoint || body.find_first_of("0123456789") == std::string_view::npos)
        return false;
    value = StringToDouble(number);
    // A very long run of digits can overflow to infinity. The value has been written by then, so
    // callers must ignore it on false.
    return std::isfinite(value);
}
