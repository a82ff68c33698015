// What the edits of the invoice line adjustment take while the driver types.
#include "transactions/InvoiceLineEntry.h"
#include "transactions/InvoiceLineRecalc.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Feeds texts, as they would stand in an edit after a key press, to the functions that decide what
// the edit shows next. A validator judges a whole text, ChangeAdjustText weighs a typed text
// against the last accepted one, and LeaveAdjustText tidies what remains when the edit is left.
// CommitAdjustments then records whether a quantity was adjusted. The picked-up quantity has rules
// of its own, for digits only and with plus and minus steps. These functions work on plain values,
// so the tests need no folder or screen.
constexpr char kBad[] = "msgEnterNrNotAlfaNumeric";
constexpr char kRange[] = "msgEnterValidNr9999999";

}  // namespace

TEST(InvoiceLineEntryTest, Validators)
{
    // The two refusals differ: a bad character leaves the text for the driver to correct, while a
    // number beyond seven digits is replaced by "0". An empty text is accepted.
    const struct {
        bool decimal;
        const char* text;
        bool ok;
        const char* message;
        const char* after;
    } cases[] = {
        {false, "", true, "", ""},
        {false, "-9999999", true, "", "-9999999"},
        {false, "12a", false, kBad, "12a"},
        {false, "1.5", false, kBad, "1.5"},
        {false, "10000000", false, kRange, "0"},
        {false, "-10000000", false, kRange, "0"},
        {true, "9999999.99", true, "", "9999999.99"},
        {true, "1.2.3", false, kBad, "1.2.3"},
        {true, "10000000", false, kRange, "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // A copy, because the validators change the text they are given.
        std::string text = c.text;
        const EntryTextCheck check = c.decimal ? ValidateDecimalText(text) : ValidateIntegerText(text);
        EXPECT_EQ(check.ok, c.ok);
        EXPECT_EQ(check.message, c.message);
        EXPECT_EQ(text, c.after);
    }
}

TEST(InvoiceLineEntryTest, TypingIntoAnAdjustmentEdit)
{
    constexpr auto kQty = AdjustEditKind::Quantity;
    constexpr auto kAmount = AdjustEditKind::Amount;
    // The third value of the change is true wherever the resulting text differs from the typed
    // one. The fourth is true for "-5" and for a number reset to 0, but not for a lone "-" or a
    // refused character, which bring no new number. A sign typed after a single 0 takes its place:
    // "0-" becomes "-".
    const struct {
        AdjustEditKind kind;
        const char* typed;
        const char* lastAccepted;
        AdjustTextChange change;
    } cases[] = {
        {kQty, "-", "", {"-", "", false, false}},
        {kQty, "-5", "-", {"-5", "", false, true}},
        {kQty, "0-", "0", {"-", "", true, false}},
        {kQty, "0+", "0", {"", "", true, false}},
        {kQty, "-0", "-", {"-0", "", false, false}},
        {kQty, "12a", "12", {"12", kBad, true, false}},
        // A refused character never makes another number of what was there.
        {kQty, "1.5", "1", {"1", kBad, true, false}},
        {kQty, "1.5", "", {"", kBad, true, false}},
        {kQty, "1-", "1", {"1", kBad, true, false}},
        {kQty, "10000000", "1000000", {"0", kRange, true, true}},
        {kAmount, ".", "", {"0.", "", true, true}},
        {kAmount, "-.", "-", {"-0.", "", true, true}},
        {kAmount, "1.2.3", "1.2", {"1.2", kBad, true, false}},
        {kAmount, "2.5", "2.", {"2.5", "", false, true}},
        {kAmount, ".5.3", "", {"", kBad, true, false}},
        {kAmount, "10000000", "1000000", {"0", kRange, true, true}},
    };
    // A refusal goes back to the last accepted text. Dropping only the point from "1.5" would turn
    // 1 into 15.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " after " + c.lastAccepted);
        EXPECT_EQ(ChangeAdjustText(c.kind, c.typed, c.lastAccepted), c.change);
    }
}

TEST(InvoiceLineEntryTest, LeavingAnEditWithAHalfTypedNumberStoresZero)
{
    // A lone sign or an empty quantity becomes "0", a lone sign or point in an amount "0.0". "0."
    // stays, since it already reads as an amount of zero.
    const struct {
        AdjustEditKind kind;
        const char* text;
        const char* left;
    } cases[] = {
        {AdjustEditKind::Quantity, "-", "0"},   {AdjustEditKind::Quantity, "", "0"},
        {AdjustEditKind::Quantity, "+0", "0"},  {AdjustEditKind::Quantity, "-4", "-4"},
        {AdjustEditKind::Amount, "-", "0.0"},   {AdjustEditKind::Amount, ".", "0.0"},
        {AdjustEditKind::Amount, "0.", "0."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LeaveAdjustText(c.kind, c.text), c.left) << c.text;

    LineAdjustValues values;
    values.adjQty = 2;
    values.adjDelQty = 3;
    CommitAdjustments(values, false);
    EXPECT_TRUE(values.hadQtyAdj);
    EXPECT_FALSE(values.hadDelQtyAdj) << "only under AllowAdjustDelQty";
    // Back at zero the quantity no longer counts as adjusted. The delivered quantity is still 3
    // and now sets its flag, because the second argument allows it.
    values.adjQty = 0;
    CommitAdjustments(values, true);
    EXPECT_FALSE(values.hadQtyAdj);
    EXPECT_TRUE(values.hadDelQtyAdj);
}

TEST(InvoiceLineEntryTest, PickedUpQuantity)
{
    // Here non-digits are dropped and the digits kept, "-3" giving "3", whereas an adjustment edit
    // returns to its last accepted text.
    const struct {
        const char* typed;
        const char* text;
        bool refused;
    } typing[] = {{"7x", "7", true}, {"12", "12", false}, {"-3", "3", true}, {"", "", false}};
    for (const auto& c : typing) {
        const PickUpTextChange change = ChangePickUpText(c.typed);
        EXPECT_EQ(change.text, c.text) << c.typed;
        EXPECT_EQ(change.refused, c.refused) << c.typed;
    }

    // Steps stay within 0 to 9999. The first button flag goes off at the top and the second at the
    // bottom, and an empty text counts as 0, so one step up gives 1.
    const struct {
        const char* text;
        int step;
        const char* after;
        PickUpButtons buttons;
    } steps[] = {
        {"9998", 1, "9999", {false, true}},
        {"9999", 1, "9999", {false, true}},
        {"1", -1, "0", {true, false}},
        {"0", -1, "0", {true, false}},
        {"", 1, "1", {true, true}},
    };
    for (const auto& c : steps) {
        SCOPED_TRACE(std::string(c.text) + (c.step > 0 ? " plus" : " minus"));
        const std::string after = StepPickUp(c.text, c.step);
        EXPECT_EQ(after, c.after);
        EXPECT_EQ(PickUpButtonsFor(after), c.buttons);
    }
    // An empty edit has the same buttons as one showing 0.
    EXPECT_EQ(PickUpButtonsFor(""), (PickUpButtons{true, false}));
}
