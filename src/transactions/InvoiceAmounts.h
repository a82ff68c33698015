#pragma once
// Money on invoices: amounts are doubles in the currency, shown and stored
// with two decimals. Two amounts are equal when they are equal in whole
// cents, so that float noise (1.10 + 2.20) never makes a full payment short.
#include <cstdint>

// The largest line amount, as far as the driver can type one.
inline constexpr double kMaxLineAmount = 9999999.99;

// The amount in whole cents, rounded as RoundAmount rounds; saturates far
// beyond any amount, and a value that is no number gives 0.
std::int64_t AmountCents(double amount);
// -1, 0 or 1 as a is below, equal to or above b, in whole cents.
int CompareAmounts(double a, double b);
// The amount held within the line bounds; a value that is no number gives 0.
double BoundLineAmount(double amount);
// quantity x price rounded to cents, halves away from zero (1 x 0.285 is
// 0.29), held within the line bounds.
double LineAmount(double quantity, double price);
