/*
 * Judges and repairs typed number texts without keeping any state: a check returns a code, a
 * correction returns a new text. The checks test the characters first and convert to a number only
 * when these pass. The Filter functions rebuild the whole text in one pass, while the Clean
 * functions return at the first problem they meet, so a text with several problems takes several
 * calls. CheckNumberUpTo9999 is the one function here that also shows a message.
 */
#include "foundation/InputCheck.h"

#include "foundation/LanguageMgr.h"
#include "foundation/MessageBoxHook.h"
#include "foundation/TextConvert.h"
#include "platform/Utf8.h"

#include <algorithm>

namespace {

// Numbers are read from this many leading characters only.
constexpr std::size_t kNumberWidth = 30;
// More decimals than this are never meaningful for a double; the cap keeps a
// damaged configuration value from building a huge text.
constexpr int kMaxShownDecimals = 30;

bool IsDigit(char32_t c)
{
    return c >= U'0' && c <= U'9';
}

int ReadInteger(std::string_view text)
{
    return StringToInt(utf8::Substr(text, 0, kNumberWidth));
}

double ReadDecimal(std::string_view text)
{
    return StringToDouble(utf8::Substr(text, 0, kNumberWidth));
}

// Works on its own copy and removes c from index from onwards; from must not exceed the length.
// "1.2.3" with '.' and from 2 becomes "1.23".
std::u32string WithoutAll(std::u32string chars, char32_t c, std::size_t from = 0)
{
    chars.erase(std::remove(chars.begin() + static_cast<std::ptrdiff_t>(from), chars.end(), c), chars.end());
    return chars;
}

// Digits and '-' anywhere, optionally refusing the '-'.
int CheckWholeNumber(std::string_view text, int max, int min, bool allowMinus)
{
    // An emptied field counts as valid whatever the range is, even when min is above 0.
    if (text.empty())
        return kEntryValid;
    for (char32_t c : utf8::Decode(text)) {
        if (!IsDigit(c) && !(allowMinus && c == U'-'))
            return kEntryBadCharacter;
    }
    const int value = ReadInteger(text);
    // Both limits are allowed values. The range also applies to a half-typed number: with min 10,
    // the first "1" of "15" is already out of range.
    return (value > max || value < min) ? kEntryIntegerOutOfRange : kEntryValid;
}

// A leading '.' is not counted as the decimal point, so one more may follow.
int CheckDecimal(std::string_view text, double max, double min, bool allowMinus)
{
    if (text.empty())
        return kEntryValid;
    const std::u32string chars = utf8::Decode(text);
    const char32_t first = chars[0];
    // The first character has its own rule because only there may a sign stand; the loop below
    // starts at 1 and takes digits and a point.
    if (!IsDigit(first) && first != U'.' && !(allowMinus && first == U'-'))
        return kEntryBadCharacter;
    bool pointSeen = false;
    for (std::size_t i = 1; i < chars.size(); ++i) {
        if (chars[i] == U'.') {
            if (pointSeen)
                return kEntryBadCharacter;
            pointSeen = true;
        } else if (!IsDigit(chars[i])) {
            return kEntryBadCharacter;
        }
    }
    const double value = ReadDecimal(text);
    return (value > max || value < min) ? kEntryDecimalOutOfRange : kEntryValid;
}

// Digits, the first '.', and a sign in first position when the input has one
// there and allowedSigns lists it.
std::string FilterKeeping(std::string_view text, std::u32string_view allowedSigns, bool keepPoint)
{
    // With "-" allowed and the point kept, "-1a.2.3" becomes "-1.23": the letter and the second
    // point drop out and the digits close up.
    std::u32string out;
    bool pointSeen = false;
    const std::u32string chars = utf8::Decode(text);
    for (std::size_t i = 0; i < chars.size(); ++i) {
        const char32_t c = chars[i];
        if (IsDigit(c)) {
            out.push_back(c);
        } else if (i == 0 && allowedSigns.find(c) != std::u32string_view::npos) {
            out.push_back(c);
        } else if (keepPoint && c == U'.' && !pointSeen) {
            out.push_back(c);
            pointSeen = true;
        }
    }
    return utf8::Encode(out);
}

}  // namespace

int CheckIntegerEntry(std::string_view text, int max, int min)
{
    return CheckWholeNumber(text, max, min, true);
}

int CheckUnsignedEntry(std::string_view text, int max, int min)
{
    return CheckWholeNumber(text, max, min, false);
}

int CheckDecimalEntry(std::string_view text, double max, double min)
{
    return CheckDecimal(text, max, min, true);
}

int CheckUnsignedDecimalEntry(std::string_view text, double max, double min)
{
    return CheckDecimal(text, max, min, false);
}

bool CheckNumberUpTo9999(std::string_view text, const CLanguageMgr& table)
{
    // Digits only: a sign anywhere but in front of digits ("-", "0-5") is
    // no number at all; a negative number is below the range.
    const bool negative = text.size() > 1 && text[0] == '-';
    // A lone "-" is not taken as negative, so it stays in digits and fails the digit test. "-5"
    // leaves "5", passes that test and is reported as out of range. The empty text passes all_of
    // and is accepted by CheckIntegerEntry.
    const std::string_view digits = negative ? text.substr(1) : text;
    const bool allDigits = std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
    const int code = !allDigits ? kEntryBadCharacter
                     : negative ? kEntryIntegerOutOfRange
                                : CheckIntegerEntry(text, 9999, 0);
    if (code == kEntryValid)
        return true;
    // Only two codes can arrive here, so everything but a bad character gets the range message.
    const std::string key = code == kEntryBadCharacter ? "msgEnterNr" : "msgEnterValidNr9999";
    MessageBoxHook::ShowOk(table.Translate(key), table.Translate("msgInvData"), MessageBoxIcon::Exclamation);
    return false;
}

std::string FilterNumberText(std::string_view text)
{
    return FilterKeeping(text, U"-", true);
}

std::string FilterUnsignedNumberText(std::string_view text)
{
    return FilterKeeping(text, U"", true);
}

std::string FilterIntegerText(std::string_view text)
{
    // The point is dropped and the digits around it join: "12.5" becomes "125".
    return FilterKeeping(text, U"-+", false);
}

// Scans from the left and repairs only the first problem. A point in front removes all points
// (".5.1" gives "51"), a second point removes all points after the first ("1.2.3" gives "1.23"),
// and any other stray character goes wherever it occurs.
std::string CleanDecimalEntry(std::string_view text)
{
    const std::u32string chars = utf8::Decode(text);
    std::size_t firstPoint = std::u32string::npos;
    for (std::size_t i = 0; i < chars.size(); ++i) {
        const char32_t c = chars[i];
        if (c == U'.' && i == 0)
            return utf8::Encode(WithoutAll(chars, U'.'));
        // Must be tested before firstPoint is set below; otherwise the second point would
        // overwrite the position of the first.
        if (c == U'.' && firstPoint != std::u32string::npos)
            return utf8::Encode(WithoutAll(chars, U'.', firstPoint + 1));
        if (c == U'.')
            firstPoint = i;
        else if (!IsDigit(c))
            return utf8::Encode(WithoutAll(chars, c));
    }
    return std::string(text);
}

std::string CleanIntegerEntry(std::string_view text, bool allowNegative)
{
    const std::u32string chars = utf8::Decode(text);
    for (std::size_t i = 0; i < chars.size(); ++i) {
        const char32_t c = chars[i];
        // A permitted leading '-' must be passed over here, or the digit test below would remove
        // it.
        if (c == U'-' && i == 0 && allowNegative)
            continue;
        // Removal starts at index 1 so that a sign in front survives: "-5-3" becomes "-53".
        if (c == U'-' && i > 0)
            return utf8::Encode(WithoutAll(chars, U'-', 1));
        if (!IsDigit(c))
            return utf8::Encode(WithoutAll(chars, c));
    }
    return std::string(text);
}

std::string LimitDigitCounts(std::string_view text, int maxIntegerDigits, int maxDecimals)
{
    const std::u32string chars = utf8::Decode(text);
    int integerDigits = 0;
    int decimals = 0;
    bool pointSeen = false;
    for (char32_t c : chars) {
        if (c == U'.')
            pointSeen = true;
        else if (pointSeen)
            ++decimals;
        else
            ++integerDigits;
        if (integerDigits >= maxIntegerDigits || decimals >= maxDecimals)
            return utf8::Encode(WithoutAll(chars, c));
    }
    return std::string(text);
}

std::string TrimLeadingZeros(std::string_view text)
{
    // A single "0" and the zero in "0.5" stay, as they carry the value.
    if (text.size() < 2 || text[0] != '0' || text[1] == '.')
        return std::string(text);
    // A text of zeros only has no other character to find; min then turns npos into the length, so
    // substr does not throw and "000" becomes "".
    return std::string(text.substr(std::min(text.find_first_not_of('0'), text.size())));
}

std::string TrimTrailingZeros(std::string_view text)
{
    // Without this return "100" would lose its zeros and become "1". The search starts at index 1,
    // so ".50" also comes back unchanged.
    if (text.find('.', 1) == std::string_view::npos)
        return std::string(text);
    std::string out(text);
    // The point stops the removal, so zeros of the integer part are not reached: "10.00" becomes
    // "10." and then "10".
    out.erase(out.find_last_not_of('0') + 1);
    if (!out.empty() && out.back() == '.')
        out.pop_back();
    return out;
}

std::string TruncateDecimals(std::string_view text, int decimals)
{
    const std::u32string chars = utf8::Decode(text);
    const std::size_t point = chars.find(U'.');
    if (point == std::u32string::npos)
        return std::string(text);
    // The point itself and that many characters after it.
    const std::size_t keep = decimals < 0 ? 0 : static_cast<std::size_t>(decimals) + 1;
    // "12.345" with 2 decimals keeps 3 characters from the point on and gives "12.34"; min covers
    // texts with fewer decimals. With 0 the point remains ("12."), with a negative count it goes
    // too ("12").
    return utf8::Encode(chars.substr(0, point + std::min(keep, chars.size() - point)));
}

std::string LimitDecimalDigits(std::string_view text, int decimals)
{
    const std::size_t point = text.find('.');
    // A text with the point in front is left alone, however many decimals follow.
    if (point == std::string_view::npos || point == 0)
        return std::string(text);
    return TruncateDecimals(text, decimals);
}

std::string MaxValueText(int decimals)
{
    std::string out = "9999";
    // 2 decimals give "9999.99"; 0 or fewer give "9999" without a point.
    if (decimals > 0)
        out += "." + std::string(static_cast<std::size_t>(std::min(decimals, kMaxShownDecimals)), '9');
    return out;
}
