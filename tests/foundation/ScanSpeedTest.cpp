// The scan-speed rule: whole 100 ms ticks from the first to the latest
// change against the limit for the code's length; pasted text is typed.
#include "foundation/ScanSpeed.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The code's characters arriving one change each, evenly over totalMs.
std::string FlagOfKeyedCode(std::size_t length, std::int64_t totalMs)
{
    ScanSpeed speed;
    for (std::size_t i = 1; i <= length; ++i)
        speed.OnChange(i, length < 2 ? 0 : totalMs * static_cast<std::int64_t>(i - 1) /
                                               static_cast<std::int64_t>(length - 1),
                       false);
    return speed.Flag(length);
}

TEST(ScanSpeedTest, KeyedCodesCountAsScannedWithinTheLimitOfTheirLength)
{
    struct Case {
        std::size_t length;
        std::int64_t totalMs;
        const char* flag;
    };
    const Case cases[] = {
        {3, 100, "Y"},  {3, 101, "N"},  {5, 200, "Y"},  {5, 201, "N"},  {8, 200, "Y"},
        {8, 2000, "N"}, {10, 400, "Y"}, {10, 495, "N"}, {12, 500, "Y"}, {12, 1000, "N"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FlagOfKeyedCode(c.length, c.totalMs), c.flag) << c.length << " in " << c.totalMs << " ms";
}

TEST(ScanSpeedTest, ACodeArrivingInOneChangeIsScannedUnlessPasted)
{
    ScanSpeed speed;
    speed.OnChange(12, 5000, false);
    EXPECT_EQ(speed.Flag(12), "Y");
    speed.Reset();
    speed.OnChange(12, 5000, true);
    EXPECT_EQ(speed.Flag(12), "N");
}

TEST(ScanSpeedTest, APasteInsideAnEntryMakesItTypedUntilTheFieldIsEmptied)
{
    ScanSpeed speed;
    speed.OnChange(1, 0, false);
    speed.OnChange(6, 10, true);
    speed.OnChange(7, 20, false);
    EXPECT_EQ(speed.Flag(7), "N");
    speed.OnChange(0, 30, false);
    EXPECT_FALSE(speed.IsTiming());
    EXPECT_EQ(speed.Flag(0), "N");
    speed.OnChange(7, 40, false);
    EXPECT_EQ(speed.Flag(7), "Y");
}

}  // namespace
