/*
 * Looks up the English name of a numeric charge type in a fixed table.
 */
#include "transactions/ChargeType.h"

#include <array>

namespace charge_type {

namespace {

// The position is the type number, so the order must not change: Tax is 18.
constexpr std::array<const char*, 24> kNames = {
    "",
    "Rent",
    "Wash",
    "Soil Weight",
    "Clean Weight",
    "Sales",
    "Repair",
    "Replacement",
    "Auto Replacement",
    "Loss Charge",
    "Residual Value",
    "Garment Insurance",
    "Prep & Emblem",
    "Finance Charge",
    "Cash Delay",
    "Miscellaneous",
    "Special Charge",
    "Minimum Charge",
    "Tax",
    "Emblem Rent",
    "Locker Rent",
    "Locker Service",
    "Lease",
    "Stock Charge",
};

}  // namespace

std::string ChargeTypeName(int type)
{
    // Checked before the unsigned cast; -1 and 24 both return an empty text.
    if (type < 0 || type >= static_cast<int>(kNames.size()))
        return {};
    return kNames[static_cast<std::size_t>(type)];
}

}  // namespace charge_type
