/*
 * Turns the text in an adjustment edit into what the edit should show, and says whether the line
 * is recalculated. Typed text is first normalised, then validated, then checked to read as one
 * whole number. Leaving the edit completes half-typed text and records which adjustment drives the
 * other. Nothing is remembered here: the caller keeps the last accepted text and passes it in.
 */
#include "transactions/InvoiceLineEntry.h"

#include "foundation/InputCheck.h"
#include "foundation/TextConvert.h"
#include "transactions/InvoiceLineRecalc.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

namespace {

constexpr int kMaxWhole = 9999999;
constexpr double kMaxAmount = 9999999.99;
constexpr int kMaxPickUp = 9999;
constexpr char kBadCharacter[] = "msgEnterNrNotAlfaNumeric";
constexpr char kOutOfRange[] = "msgEnterValidNr9999999";

// A refused character leaves the text alone, so the caller decides what to restore. A code that is
// neither valid nor a bad character counts as out of range and overwrites the text.
EntryTextCheck Verdict(int code, std::string& text)
{
    if (code == kEntryValid)
        return {};
    if (code == kEntryBadCharacter)
        return {false, kBadCharacter};
    text = "0";
    return {false, kOutOfRange};
}

// Texts the driver is still typing a number into: kept, not calculated.
bool IsHalfTyped(std::string_view text)
{
    constexpr std::array<std::string_view, 5> kHalfTyped = {"", "-", "+", "-0", "+0"};
    return std::find(kHalfTyped.begin(), kHalfTyped.end(), text) != kHalfTyped.end();
}

// The validators read "1-" as 1 and ".5.3" as 0.5; the value the screen
// calculates with must be the whole text, so such a text counts as a
// refused character.
bool ReadsWhole(AdjustEditKind kind, const std::string& text)
{
    int whole = 0;
    double amount = 0;
    return kind == AdjustEditKind::Quantity ? ReadWholeNumber(text, whole) : ReadAmount(text, amount);
}

// Amounts may begin with the point: "." becomes "0." and "-." becomes "-0.", which both hold a
// digit and so can be calculated at once.
std::string StartOfNumber(AdjustEditKind kind, const std::string& typed)
{
    if (typed == "0-")
        return "-";
    if (typed == "0+")
        return "";
    if (kind == AdjustEditKind::Amount && typed == ".")
        return "0.";
    if (kind == AdjustEditKind::Amount && typed == "-.")
        return "-0.";
    return typed;
}

}  // namespace

EntryTextCheck ValidateIntegerText(std::string& text)
{
    return Verdict(CheckIntegerEntry(text, kMaxWhole, -kMaxWhole), text);
}

EntryTextCheck ValidateDecimalText(std::string& text)
{
    return Verdict(CheckDecimalEntry(text, kMaxAmount, -kMaxAmount), text);
}

AdjustTextChange ChangeAdjustText(AdjustEditKind kind, const std::string& typed, const std::string& lastAccepted)
{
    std::string text = StartOfNumber(kind, typed);
    EntryTextCheck check =
        kind == AdjustEditKind::Quantity ? ValidateIntegerText(text) : ValidateDecimalText(text);
    if (check.ok && !IsHalfTyped(text) && !ReadsWhole(kind, text))
        check = {false, kBadCharacter};
    // "0-" comes out as "-": rewritten because it differs from what was typed, but not
    // recalculated because it is half typed.
    if (check.ok)
        return {text, "", text != typed, !IsHalfTyped(text)};
    // The text is already "0" here, so the line is recalculated to match it.
    if (check.message == kOutOfRange)
        return {text, check.message, true, true};
    // The values on the screen are still those of the last accepted text.
    return {lastAccepted, check.message, true, false};
}

std::string LeaveAdjustText(AdjustEditKind kind, const std::string& text)
{
    if (kind == AdjustEditKind::Amount)
        return IsHalfTyped(text) || text == "." ? "0.0" : text;
    return IsHalfTyped(text) ? "0" : text;
}

void CommitAdjustments(LineAdjustValues& values, bool allowAdjustDelQty)
{
    // A zero adjustment clears its flag, which gives the lead back to the other edit.
    values.hadQtyAdj = values.adjQty != 0;
    values.hadDelQtyAdj = allowAdjustDelQty && values.adjDelQty != 0;
}

PickUpTextChange ChangePickUpText(const std::string& typed)
{
    PickUpTextChange change;
    change.text = CleanIntegerEntry(typed, false);
    change.refused = change.text != typed;
    return change;
}

PickUpButtons PickUpButtonsFor(const std::string& text)
{
    return {text != "9999", !text.empty() && text != "0"};
}

std::string StepPickUp(const std::string& text, int step)
{
    const double count = std::trunc(StringToDouble(text));
    const double next = std::clamp(count + step, 0.0, double(kMaxPickUp));
    // Text already at or over the limit is returned as it stands when stepping up, while a step
    // down from "12000" is clamped to 9999.
    if (count >= kMaxPickUp && step > 0)
        return text;
    return FormatDecimal(next, 0);
}
