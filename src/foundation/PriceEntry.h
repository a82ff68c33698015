#pragma once
// The price field of the wearer and product screens, checked on every
// change of its text: a decimal comma is the decimal point, leading zeros
// go, a character that is not a digit or the one point is removed, decimals beyond the configured count are cut,
// and a fifth digit before the point puts the previous text back. One
// repair per call, as each keystroke is checked on its own.
#include <string>
#include <string_view>

struct PriceEntry {
    enum class Problem {
        None,
        BadCharacter,     // "msgInvPrice"
        TooManyDecimals,  // "msgDec", with the decimals count
        TooBig,           // "msgPriceTooBig", the largest value and "!"
    };
    std::string text;  // what the field shows afterwards
    Problem problem = Problem::None;
};

// The typed price with each decimal comma taken as the decimal point, as a
// driver types "2,35" for 2.35.
std::string WithDecimalPoint(std::string_view typed);

// `typed` is the field's new text, `previous` the text it showed before.
PriceEntry FilterPriceEntry(std::string_view typed, std::string_view previous, int decimals);

// A price that a line may not carry while price entry is on: 0, or above
// 10000.
bool IsInvalidEnteredPrice(double price);
