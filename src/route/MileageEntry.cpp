/*
 * Checks a typed mileage in a fixed order: blanks and leading zeros go first, then stray
 * characters, the range, the start's above-0 rule, an open decimal point and surplus decimals. A
 * repair hands its text back to CheckMileageEntry, so the two call each other until nothing is
 * left to repair.
 */
#include "route/MileageEntry.h"

#include "foundation/InputCheck.h"
#include "foundation/TextConvert.h"

namespace {

std::string_view TrimBlanks(std::string_view text)
{
    constexpr std::string_view blanks = " \t\r\n";
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

MileageMessage InvalidCharacter(MileageKind kind)
{
    return {kind == MileageKind::Start ? "msgInvalidStartMileage" : "msgInvalidEndMileage", "msgInvData",
            MileageIcon::Exclamation};
}

// The repaired text checked again, with the message of the repair after
// whatever that check says.
MileageCheck Repaired(const std::string& repaired, MileageKind kind, MileageMessage message)
{
    // The inner check fills its messages first, so a text with a bad character and two decimals
    // lists msgDecAllowed before the invalid-character message.
    MileageCheck check = CheckMileageEntry(repaired, kind);
    check.messages.push_back(std::move(message));
    return check;
}

}  // namespace

MileageCheck CheckMileageEntry(std::string_view typed, MileageKind kind)
{
    MileageCheck check;
    const std::string text = TrimLeadingZeros(TrimBlanks(typed));
    if (text.find_first_not_of('0') == std::string::npos) {
        // Nothing to check yet: the field keeps what was typed.
        check.fieldText = std::string(typed);
        check.empty = true;
        return check;
    }
    const std::string cleaned = CleanDecimalEntry(text);
    // Recursion ends only because cleaning an already cleaned text changes nothing; the decimal
    // cut below relies on the same.
    if (cleaned != text)
        return Repaired(cleaned, kind, InvalidCharacter(kind));

    check.fieldText = text;
    check.value = StringToDouble(text);
    // Tested before the decimals are cut: 999999999.95 is refused here, not shortened to
    // 999999999.9.
    if (check.value > kMaxMileage || check.value < 0) {
        check.outOfRange = true;
        check.messages.push_back({"msgMaxStartMileage", "msgInvData", MileageIcon::Exclamation});
        return check;
    }
    // Reached by a text such as "0.0", whose point keeps it from counting as empty above.
    if (kind == MileageKind::Start && check.value <= 0) {
        check.messages.push_back({"msgMileagePozitive", "", MileageIcon::None});
        return check;
    }
    if (text.back() == '.')
        return check;  // a decimal digit is still to come
    const std::string cut = LimitDecimalDigits(text, 1);
    if (cut != text)
        return Repaired(cut, kind, {"msgDecAllowed", "msgInvData", MileageIcon::None});
    check.complete = true;
    return check;
}
