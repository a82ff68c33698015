#include "platform/Clock.h"

#include <gtest/gtest.h>

TEST(ClockTest, FixedClockMovesOnlyWhenAdvanced)
{
    const QDateTime start(QDate(2024, 3, 5), QTime(8, 30, 0));
    Clock::SetFixed(start, 1000);
    EXPECT_EQ(Clock::Now(), start);
    EXPECT_EQ(Clock::TickMs(), 1000);
    Clock::Advance(1500);
    EXPECT_EQ(Clock::Now(), start.addMSecs(1500));
    EXPECT_EQ(Clock::TickMs(), 2500);
    Clock::UseSystem();
    EXPECT_GT(Clock::Now().date().year(), 2000);
}

// A test on the system's time lets the driver pause by moving the clock
// ahead instead of sleeping; the system's time again drops that advance.
TEST(ClockTest, SystemClockMovesAheadWhenAdvanced)
{
    constexpr std::int64_t kHourMs = 60 * 60 * 1000;
    Clock::UseSystem();
    const std::int64_t tick = Clock::TickMs();
    const QDateTime now = Clock::Now();
    Clock::Advance(kHourMs);
    EXPECT_GE(Clock::TickMs() - tick, kHourMs);
    EXPECT_GE(now.msecsTo(Clock::Now()), kHourMs);
    Clock::UseSystem();
    EXPECT_LT(Clock::TickMs() - tick, kHourMs);
    EXPECT_LT(now.msecsTo(Clock::Now()), kHourMs);
}
