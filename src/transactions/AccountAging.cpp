/*
 * Each amount is rounded to whole cents first, and both the sums and the texts are then made from
 * those integers.
 */
#include "transactions/AccountAging.h"

#include "route/Stop.h"

#include <cmath>
#include <cstdlib>

long long AccountAging::Cents(double amount)
{
    return std::llround(amount * 100.0);
}

std::string AccountAging::FormatCents(long long cents)
{
    // Negating as unsigned stays defined even for the smallest long long.
    const unsigned long long magnitude = cents < 0 ? 0ULL - static_cast<unsigned long long>(cents)
                                                   : static_cast<unsigned long long>(cents);
    const unsigned long long fraction = magnitude % 100;
    // The sign is written separately: -5 cents gives 0 and 5, hence "-0.05".
    return std::string(cents < 0 ? "-" : "") + std::to_string(magnitude / 100) + (fraction < 10 ? ".0" : ".") +
           std::to_string(fraction);
}

long long AccountAging::BalanceCents(const CStop& stop)
{
    // Rounding each part before adding keeps the balance equal to the sum of the lines shown.
    return Cents(stop.GetAgingCurrent()) + Cents(stop.GetAging30()) + Cents(stop.GetAging60()) +
           Cents(stop.GetAging90()) - Cents(stop.GetOpenCredit());
}

AccountAging::Texts AccountAging::Of(const CStop& stop)
{
    return {FormatCents(Cents(stop.GetAgingCurrent())), FormatCents(Cents(stop.GetAging30())),
            FormatCents(Cents(stop.GetAging60())),      FormatCents(Cents(stop.GetAging90())),
            FormatCents(-Cents(stop.GetOpenCredit())),  FormatCents(BalanceCents(stop)),
            FormatCents(Cents(stop.GetLastPaymentAmount()))};
}
