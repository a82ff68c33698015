#pragma once
// What the driver entered on the invoice line adjustment screen for the line
// being adjusted.
#include <optional>
#include <string>

struct LineAdjustmentEntry {
    double amount = 0;       // the adjustment amount
    int adjustedQty = 0;     // the adjusted billed quantity
    int adjustedDelQty = 0;  // the adjusted delivered quantity
    std::string pickUpQty;   // the pick-up quantity text, kept only where it was shown
    // The code of the adjustment reason chosen; none when no reason is.
    std::optional<std::string> reasonCode;
};
