#pragma once
// The charge types of invoice rows (the row's T) and their display names.
#include <cstdint>
#include <string>

namespace charge_type {

// The types the invoice calculations rely on.
inline constexpr std::int16_t kRent = 1;
inline constexpr std::int16_t kWash = 2;
inline constexpr std::int16_t kAutoReplacement = 8;
inline constexpr std::int16_t kSpecialCharge = 16;  // a surcharge row
inline constexpr std::int16_t kMinimumCharge = 17;
inline constexpr std::int16_t kTax = 18;

// The fixed English name of the type ("Rent", "Stock Charge"); "" for 0 and
// for a type outside the known ones (0 to 23).
std::string ChargeTypeName(int type);

}  // namespace charge_type
