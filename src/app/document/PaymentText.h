#pragma once
// How payment values are kept and shown: amounts are held in whole cents,
// and a check number never goes to a log in clear.
#include <string>
#include <string_view>

// The amount rounded to two decimals (half away from zero).
double RoundToCents(double amount);

// The check number with every character but the last four replaced by '*';
// a number of four characters or fewer is shown whole.
std::string MaskCheckNumber(std::string_view checkNumber);

// The amount text cut after its second decimal; other texts unchanged.
std::string CutAfterTwoDecimals(std::string_view text);
