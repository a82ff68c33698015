// The aging screen's amounts: two decimals, the open credit negated, and
// the balance added up in whole cents.
#include "transactions/AccountAging.h"

#include "route/Stop.h"

#include <gtest/gtest.h>

namespace {

TEST(AccountAgingTest, TheBalanceIsTheOpenAmountsLessTheCreditInWholeCents)
{
    struct Case {
        double current, days30, days60, days90, credit;
        const char* creditText;
        const char* balance;
    };
    const Case cases[] = {
        {34.27, 0, 0, 0, 0, "0.00", "34.27"},
        {100, 20, 0, 0, 25.5, "-25.50", "94.50"},
        {10, 0, 0, 0, 25.5, "-25.50", "-15.50"},
        // As doubles these would add up to a cent too few, or to -0.00.
        {0.1, 0.2, 0, 0, 0.3, "-0.30", "0.00"},
        {0.07, 0.07, 0.07, 0.07, 0, "0.00", "0.28"},
        {1234567.89, 0, 0, 0.01, 0, "0.00", "1234567.90"},
        {0, 0, 0, 0, -5, "5.00", "5.00"},
    };
    for (const Case& c : cases) {
        CStop stop;
        stop.SetAgingCurrent(c.current);
        stop.SetAging30(c.days30);
        stop.SetAging60(c.days60);
        stop.SetAging90(c.days90);
        stop.SetOpenCredit(c.credit);
        const AccountAging::Texts texts = AccountAging::Of(stop);
        EXPECT_EQ(texts.credit, c.creditText) << c.current;
        EXPECT_EQ(texts.balance, c.balance) << c.current;
    }
}

TEST(AccountAgingTest, EveryAmountShowsTwoDecimals)
{
    CStop stop;
    stop.SetAgingCurrent(7);
    stop.SetAging30(0.5);
    stop.SetAging60(-3.2);
    stop.SetLastPaymentAmount(12.3);
    const AccountAging::Texts texts = AccountAging::Of(stop);
    EXPECT_EQ(texts.current, "7.00");
    EXPECT_EQ(texts.days30, "0.50");
    EXPECT_EQ(texts.days60, "-3.20");
    EXPECT_EQ(texts.days90, "0.00");
    EXPECT_EQ(texts.lastPayment, "12.30");
}

}  // namespace
