#pragma once
// What the edits of the invoice line adjustment take while the driver types:
// the quantity, amount and delivered-quantity adjustments and the picked-up
// quantity. No widget: the screen hands in the text an edit shows and
// writes back what comes out.
#include <string>

struct LineAdjustValues;

enum class AdjustEditKind { Quantity, Amount };

// The validators of the adjustment edits. A refused text gives the key of
// the message, shown with the caption "msgInvData" and the exclamation icon;
// a number outside -9,999,999(.99) to 9,999,999(.99) also becomes "0".
// The empty text is accepted.
struct EntryTextCheck {
    bool ok = true;
    std::string message;
};
EntryTextCheck ValidateIntegerText(std::string& text);
EntryTextCheck ValidateDecimalText(std::string& text);

// A changed text of an adjustment edit.
struct AdjustTextChange {
    std::string text;     // what the edit shows
    std::string message;  // the refusal, "" for none
    bool rewrite = false; // the edit is given `text`
    bool recalc = false;  // the line is recalculated with `text`
    bool operator==(const AdjustTextChange&) const = default;
};
// A sign typed after the initial zero starts a new number ("0-" is "-").
// A refused character brings back the last accepted text, so that "1.5"
// never becomes 15 nor "1.2.3" 1.23; a number out of range becomes "0".
// Half-typed texts ("", "-", "+", "-0", "+0") are kept but not calculated.
AdjustTextChange ChangeAdjustText(AdjustEditKind kind, const std::string& typed, const std::string& lastAccepted);

// The text an adjustment edit gets when the driver leaves it: "0" (the
// amount "0.0") for a half-typed number, else the text itself.
std::string LeaveAdjustText(AdjustEditKind kind, const std::string& text);
// After the driver left the quantity or delivered-quantity edit: what was
// committed decides which of the two drives the other from now on.
void CommitAdjustments(LineAdjustValues& values, bool allowAdjustDelQty);

// The picked-up quantity: one kind of wrong character removed per change;
// `refused` asks for the message "msgCharAllow" under "msgErrData".
struct PickUpTextChange {
    std::string text;
    bool refused = false;
};
PickUpTextChange ChangePickUpText(const std::string& typed);
// Plus stops at 9999, minus at 0 (or an empty text).
struct PickUpButtons {
    bool plus = true;
    bool minus = true;
    bool operator==(const PickUpButtons&) const = default;
};
PickUpButtons PickUpButtonsFor(const std::string& text);
// The picked-up quantity one up or down, held within 0 to 9999.
std::string StepPickUp(const std::string& text, int step);
