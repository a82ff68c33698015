#pragma once
// What the customer of a stop owes, as the aging screen shows it: the open
// amounts by age, the open credit (shown negated), the open balance and the
// last payment, each with two decimals. The amounts arrive as doubles; the
// balance is added up in whole cents, so that amounts such as 0.10 + 0.20
// never show a cent too few or a "-0.00".
#include <string>

class CStop;

class AccountAging {
public:
    struct Texts {
        std::string current;
        std::string days30;
        std::string days60;
        std::string days90;
        std::string credit;  // the open credit negated
        std::string balance;
        std::string lastPayment;
    };

    static Texts Of(const CStop& stop);
    // Current + 30 + 60 + 90 - open credit, in cents.
    static long long BalanceCents(const CStop& stop);
    // The amount rounded to whole cents (half away from zero).
    static long long Cents(double amount);
    // "-25.50", "0.00", "1234.05".
    static std::string FormatCents(long long cents);
};
