// The rules of an invoice line while the driver adjusts it: what follows
// from a changed quantity, amount or delivered quantity, what is refused,
// and what the save checks once more.
#include "foundation/XmlFile.h"
#include "transactions/Invoice.h"
#include "transactions/InvoiceAmounts.h"
#include "transactions/InvoiceItem.h"
#include "transactions/InvoiceLineRecalc.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

namespace {

// Builds a line from attribute text and runs it through RecalcInvoiceLine, which takes the line,
// the rules derived from it and the settings, the edit that changed and the three edit texts. It
// fills in the adjustment values and returns messages, the edit to focus and the texts to display.
// Most of the behaviour is held in one table; separate tests cover the minimum quantity, the
// automatic replacement row and the reading of numbers from edits. The lines here never touch a
// file.
std::unique_ptr<CInvoiceItem> Line(const std::string& attributes)
{
    return CInvoiceItem::FromXml(ParseXml("<IIS_ROW " + attributes + " />"), false);
}

// The defaults are what a case written with {} runs under. Setting pdaDelPickUp to 'N' brings in
// the picked-up check of the save, and the laundry code "XAF" uncouples the delivered quantity
// from the billed one.
struct Config {
    char pdaDelPickUp = 'Y';
    char allowAdjustDelQty = 'N';
    std::string laundryCode = "ABC";
};

// Values and display texts after the call. A case that stops early expects the values it started
// with and empty display texts.
struct Expected {
    bool ok = true;
    int adjQty = 0;
    double adjAmount = 0;
    int adjDelQty = 0;
    std::vector<LineMessage> messages;
    int focus = 0;
    std::string adjustedQty;
    std::string adjustedAmount;
    std::string adjustedDelQty;
};

// Cases are filled by position, so a new member belongs at the end or every row has to be changed.
// hadQtyAdj says that the driver had already adjusted the quantity, which then no longer follows
// the delivered one.
struct RecalcCase {
    const char* name;
    const char* line;
    Config config;
    int changedId;
    LineAdjustTexts texts;
    bool hadQtyAdj;
    Expected expected;
};

// Text key first, caption key second, as the recalculation returns them.
const LineMessage kNegDelQty{"msgNegDelQty", "msgInvData"};
const LineMessage kNotAllowed{"msgNotAllowedToAdjust", "msgInvData"};
const LineMessage kBadCharacter{"msgEnterNrNotAlfaNumeric", "msgInvData"};

// Minimum per delivery: rent, minimum based, MF 4.
constexpr char kMinimumLine[] = R"(T="1" BM="2" MF="4" DQ="5" MQ="8" PBQ="8" PR="2.50" PA="20.00")";
// With ten pieces at 1.2345 the exact price is 12.345, so this line also shows where rounding to
// cents happens. Taking off three gives -3.7035, stored as -3.70, and leaves 12.35 - 3.70 = 8.65.
constexpr char kWashLine[] = R"(T="2" DQ="10" PBQ="10" PR="1.2345" PA="12.35")";

// On the minimum line, 5 delivered minus 2 is 3, below the minimum of 8, so 8 stay billed; plus 4
// is 9, one above, which adds 2.50. On the wash line -12 would leave -2 delivered: the delivered
// adjustment returns to 0 with a message, while the billed quantity is held at -10. In the last
// case 5 minus 1e12 does not fit an int and is held at INT_MIN, so 1000000000000 - 2147483648 =
// 997852516352 is shown.
const std::vector<RecalcCase> kRecalcCases = {
    {"the minimum holds below it", kMinimumLine, {}, line_edit::kDelQty, {"0", "0", "-2"}, false,
     {true, 0, 0, -2, {}, 0, "8", "20.00", "3"}},
    {"above the minimum one unit is billed", kMinimumLine, {}, line_edit::kDelQty, {"0", "0", "4"}, false,
     {true, 1, 2.50, 4, {}, 0, "9", "22.50", "9"}},
    {"minimum line delivered below zero", R"(T="1" BM="2" MF="2" DQ="3" MQ="2" PBQ="1" PR="1")", {},
     line_edit::kDelQty, {"0", "0", "-5"}, false, {true, 2, 2, 0, {kNegDelQty}, 0, "3", "2.00", "3"}},
    {"delivered drives the quantity, in cents", kWashLine, {}, line_edit::kDelQty, {"0", "0", "-3"}, false,
     {true, -3, -3.70, -3, {}, 0, "7", "8.65", "7"}},
    {"delivered below zero, quantity held at minus PBQ", kWashLine, {}, line_edit::kDelQty, {"0", "0", "-12"},
     false, {true, -10, -12.35, 0, {kNegDelQty}, 0, "0", "0.00", "10"}},
    {"an earlier quantity adjustment stays", kWashLine, {}, line_edit::kDelQty, {"4", "1.00", "-2"}, true,
     {true, 4, 1.00, -2, {}, 0, "14", "13.35", "8"}},
    {"an earlier quantity adjustment, delivered below zero", kWashLine, {}, line_edit::kDelQty,
     {"4", "1.00", "-11"}, true, {true, 4, 1.00, 0, {kNegDelQty}, 0, "14", "13.35", "10"}},
    {"no delivered adjustment on a soil weight line", R"(T="3" DQ="10" PBQ="10" PR="1")", {},
     line_edit::kDelQty, {"1", "0", "-3"}, false, {true, 1, 0, -3, {}, 0, "11", "0.00", "7"}},
    {"quantity below minus PBQ", kWashLine, {}, line_edit::kQuantity, {"-11", "0", "3"}, false,
     {true, 0, 0, 0, {kNotAllowed}, line_edit::kQuantity, "10", "12.35", "10"}},
    {"quantity below minus PBQ keeps the delivered one with XAF", kWashLine, {'Y', 'N', "XAF"},
     line_edit::kQuantity, {"-11", "0", "3"}, false,
     {true, 0, 0, 3, {kNotAllowed}, line_edit::kQuantity, "10", "12.35", "13"}},
    {"a quantity whose amount goes below the prebilled amount", R"(T="2" DQ="10" PBQ="10" PR="10" PA="5")", {},
     line_edit::kQuantity, {"-1", "0", "-1"}, false,
     {true, 0, 0, 0, {kNotAllowed}, line_edit::kQuantity, "10", "5.00", "10"}},
    {"the delivered quantity follows the quantity", R"(T="2" DQ="1" PBQ="10" PR="1" PA="10")", {},
     line_edit::kQuantity, {"2", "0", "0"}, false, {true, 2, 2, 2, {}, 0, "12", "12.00", "3"}},
    {"but not below nothing delivered", R"(T="2" DQ="1" PBQ="10" PR="1" PA="10")", {}, line_edit::kQuantity,
     {"-3", "0", "0"}, false, {true, -3, -3, -1, {}, 0, "7", "7.00", "0"}},
    {"with XAF the delivered quantity stays", R"(T="2" DQ="1" PBQ="10" PR="1" PA="10")", {'Y', 'N', "XAF"},
     line_edit::kQuantity, {"2", "0", "5"}, false, {true, 2, 2, 5, {}, 0, "12", "12.00", "6"}},
    {"an amount below the prebilled amount", R"(T="5" PA="50")", {}, line_edit::kAmount, {"0", "-60", "4"},
     false, {true, 0, 0, 0, {kNotAllowed}, line_edit::kAmount, "0", "50.00", "0"}},
    {"a credit line has no limit", R"(T="5" PA="-50")", {}, line_edit::kAmount, {"0", "-60", "0"}, false,
     {true, 0, -60, 0, {}, 0, "0", "-110.00", "0"}},
    {"an amount with two points stops the recalculation", kWashLine, {}, line_edit::kQuantity,
     {"3", "1.2.3", "0"}, false, {false, 7, 7, 7, {kBadCharacter}, line_edit::kAmount, "", "", ""}},
    {"a quantity that is no whole number", kWashLine, {}, line_edit::kQuantity, {"1-", "0", "0"}, false,
     {false, 7, 7, 7, {kBadCharacter}, line_edit::kQuantity, "", "", ""}},
    {"the save wants the picked-up quantity", R"(T="1" SER="2" PBQ="1")", {'N', 'N', "ABC"}, line_edit::kSave,
     {"0", "0", "0"}, false, {false, 7, 7, 7, {{"msgFillPickQty", ""}}, line_edit::kPickedUp, "", "", ""}},
    {"without the Pick Up tab it does not", R"(T="1" SER="2" PBQ="1")", {}, line_edit::kSave, {"0", "0", "0"},
     false, {true, 0, 0, 0, {}, 0, "1", "0.00", "0"}},
    {"another control skips the pick-up check", R"(T="1" SER="2" PBQ="1")", {'N', 'N', "ABC"}, 1071,
     {"0", "0", "0"}, false, {true, 0, 0, 0, {}, 0, "1", "0.00", "0"}},
    {"half a cent rounds away from zero", R"(T="5" PR="0.285")", {}, line_edit::kQuantity, {"1", "0", "0"},
     false, {true, 1, 0.29, 0, {}, 0, "1", "0.29", "0"}},
    {"and below zero too", R"(T="5" PR="2.345" PBQ="-4" PA="-1")", {}, line_edit::kQuantity,
     {"-1", "0", "0"}, false, {true, -1, -2.35, 0, {}, 0, "-5", "-3.35", "0"}},
    {"a derived amount is held at the largest line amount", R"(T="5" PR="1e300")", {}, line_edit::kQuantity,
     {"9999999", "0", "0"}, false, {true, 9999999, kMaxLineAmount, 0, {}, 0, "9999999", "9999999.99", "0"}},
    {"a derived quantity is held within whole numbers", R"(T="1" BM="2" MF="2" PBQ="1e12" PR="1")", {},
     line_edit::kDelQty, {"0", "0", "5"}, false,
     {true, INT_MIN, -kMaxLineAmount, 5, {}, 0, "997852516352", "-9999999.99", "5"}},
};

}  // namespace

// One pass per table row. The name of the case is in the trace, since the checks are the same for
// all of them.
TEST(InvoiceLineRecalcTest, RecalculationTable)
{
    for (const auto& c : kRecalcCases) {
        SCOPED_TRACE(c.name);
        const auto line = Line(c.line);
        // Built from the line as well as the settings, so the rules must be made anew for each
        // line.
        const auto rules =
            LineAdjustRules::Of(*line, c.config.pdaDelPickUp, c.config.allowAdjustDelQty, c.config.laundryCode);
        // Values a failed check must leave alone.
        LineAdjustValues values{7, 7, 7, "", c.hadQtyAdj, false};
        // The changed edit decides what follows from what: a new delivered quantity can move the
        // billed one, a new quantity the amount. values goes in with the earlier state and comes
        // out with the result.
        const LineRecalcOutcome out = RecalcInvoiceLine(*line, rules, c.changedId, c.texts, values);
        const Expected& e = c.expected;
        EXPECT_EQ(out.ok, e.ok);
        EXPECT_EQ(values.adjQty, e.adjQty);
        // Compared as cents, because a product such as -3 x 1.2345 need not equal the written
        // decimal as a double.
        EXPECT_EQ(AmountCents(values.adjAmount), AmountCents(e.adjAmount));
        EXPECT_EQ(values.adjDelQty, e.adjDelQty);
        EXPECT_EQ(out.messages, e.messages);
        EXPECT_EQ(out.focus, e.focus);
        // The tab comes forward just when the focus goes to the picked-up edit; without that the
        // focus would land on a hidden control.
        EXPECT_EQ(out.showPickUpTab, e.focus == line_edit::kPickedUp);
        EXPECT_EQ(out.adjustedQty, e.adjustedQty);
        EXPECT_EQ(out.adjustedAmount, e.adjustedAmount);
        EXPECT_EQ(out.adjustedDelQty, e.adjustedDelQty);
    }
}

TEST(InvoiceLineRecalcTest, MinimumQuantityIsCheckedOnlyBySaving)
{
    using Verdict = MinimumQuantityCheck::Verdict;
    // With 8 prebilled and a minimum of 10, one more makes 9 and is questioned, two more make
    // exactly 10 and pass. The same 9 is refused outright under XAF. The line with BM="1" has no
    // such minimum, so 8 passes there.
    const struct {
        const char* line;
        int adjQty;
        bool xaf;
        Verdict verdict;
        const char* before;
    } cases[] = {
        {R"(T="1" BM="2" MQ="10" PBQ="8")", 1, false, Verdict::Ask, "msgMinimumQty3"},
        {R"(T="1" BM="2" MQ="10" PBQ="8")", 1, true, Verdict::Refuse, "msgMinimumQty"},
        {R"(T="1" BM="2" MQ="10" PBQ="8")", 2, false, Verdict::Fine, ""},
        {R"(T="1" BM="1" MQ="10" PBQ="8")", 0, true, Verdict::Fine, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.line) + " adjusted by " + std::to_string(c.adjQty));
        const auto line = Line(c.line);
        const MinimumQuantityCheck check = CheckMinimumQuantity(*line, c.adjQty, c.xaf);
        EXPECT_EQ(check.verdict, c.verdict);
        EXPECT_EQ(check.before, c.before);
        // The message comes in three parts, with the minimum as text between two message keys.
        // Asking and refusing use different pairs of keys.
        if (c.verdict != Verdict::Fine) {
            EXPECT_EQ(check.minimum, "10");
            EXPECT_EQ(check.after, c.xaf ? "msgMinimumQty2" : "msgMinimumQty4");
        }

        // The laundry code carries the same XAF choice that was passed directly above, so both
        // ways must reach the same verdict.
        const auto rules = LineAdjustRules::Of(*line, 'Y', 'N', c.xaf ? "XAF" : "ABC");
        const LineAdjustTexts texts{std::to_string(c.adjQty), "0", "0"};
        LineAdjustValues values;
        // The same texts twice, with only the changed control different: saving reports the
        // verdict, typing in the quantity reports Fine.
        EXPECT_EQ(RecalcInvoiceLine(*line, rules, line_edit::kSave, texts, values).minimum.verdict, c.verdict);
        EXPECT_EQ(RecalcInvoiceLine(*line, rules, line_edit::kQuantity, texts, values).minimum.verdict,
                  Verdict::Fine)
            << "typing is never stopped by the minimum";
    }
}

TEST(InvoiceLineRecalcTest, AutoReplacementBillsItsPercentageOfTheQuantity)
{
    // The product is divided by 100 last. 25 x 28 / 100 is exactly 7, while a factor slightly
    // above 0.28 would give a little more than 7, and rounding up would bill 8. 10 x 7.1 / 100 is
    // 0.71 and counts as 1.
    const struct {
        const char* billed;
        const char* percentage;
        double quantity;
    } cases[] = {
        {"25", "28", 7},   // 25 x 28 / 100, not 25 x 0.28000000000000003
        {"10", "7.1", 1},  // a started piece counts whole
        {"100", "14.3", 15},
        {"0", "28", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.billed) + " x " + c.percentage + " %");
        // A new invoice for each case, so no quantity is left over from the one before.
        CInvoice invoice;
        // The percentage comes from the SRP of this row and the billed quantity from its PBQ.
        invoice.InsertRow(Line(std::string(R"(ID="line" N="1" T="7" E="Y" SRC="4" PBQ=")") + c.billed +
                               R"(" SRP=")" + c.percentage + R"(")"));
        // The row that receives the result: its AQ takes the quantity, and its own price makes the
        // amount, 7 x 1.50 = 10.50 in the first case.
        invoice.InsertRow(Line(R"(ID="auto" N="2" T="8" E="Y" PR="1.50")"));
        // The index names the source row 0, yet the checks below look at row 1, where the
        // replacement is billed.
        ASSERT_TRUE(invoice.ApplyAutoReplacement(0, "DMG"));
        EXPECT_EQ(invoice.GetRow(1)->GetAQ(), c.quantity);
        EXPECT_EQ(AmountCents(invoice.GetRow(1)->GetAA()), AmountCents(c.quantity * 1.50));
    }
}

TEST(InvoiceLineRecalcTest, EditsAreReadWhole)
{
    // A text counts only if all of it is a number; "1-" is not read as 1. 2147483648 is one more
    // than an int holds, so it fails as a whole number but is still an amount. An exponent is
    // refused by both readers, and spaces around a number are accepted.
    const struct {
        const char* text;
        bool whole;
        int value;
        bool amount;
        double amountValue;
    } cases[] = {
        {"12", true, 12, true, 12},       {" -3 ", true, -3, true, -3},  {"+4", true, 4, true, 4},
        {"", false, 0, false, 0},         {"-", false, 0, false, 0},     {"1-", false, 0, false, 0},
        {"2147483648", false, 0, true, 2147483648.0},                    {"1.5", false, 0, true, 1.5},
        {"0.", false, 0, true, 0},        {".5.3", false, 0, false, 0},  {"-0.", false, 0, true, 0},
        {"1e5", false, 0, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Starts at a value that no accepted case expects, so a reader that reports success
        // without storing anything is noticed.
        int whole = -1;
        EXPECT_EQ(ReadWholeNumber(c.text, whole), c.whole);
        // The value is compared only after a successful read; what a failed one leaves behind is
        // not part of the rule.
        if (c.whole) {
            EXPECT_EQ(whole, c.value);
        }
        double amount = -1;
        EXPECT_EQ(ReadAmount(c.text, amount), c.amount);
        // The "-0." case may give a negative zero, which compares equal to 0.
        if (c.amount) {
            EXPECT_EQ(amount, c.amountValue);
        }
    }
}
