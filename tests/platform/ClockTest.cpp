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

// A skip moves either clock ahead at once, and the system's stays ahead.
TEST(ClockTest, ASkipMovesEitherClockAheadAndNeverBack)
{
    const QDateTime start(QDate(2024, 3, 5), QTime(8, 30, 0));
    Clock::SetFixed(start, 1000);
    Clock::Skip(500);
    EXPECT_EQ(Clock::Now(), start.addMSecs(500));
    EXPECT_EQ(Clock::TickMs(), 1500);

    Clock::UseSystem();
    const std::int64_t tick = Clock::TickMs();
    const QDateTime now = Clock::Now();
    Clock::Skip(60000);
    EXPECT_GE(Clock::TickMs(), tick + 60000);
    EXPECT_GE(Clock::Now(), now.addMSecs(60000));
    Clock::UseSystem();
    EXPECT_LT(Clock::TickMs(), tick + 60000);
}
