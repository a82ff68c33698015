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
