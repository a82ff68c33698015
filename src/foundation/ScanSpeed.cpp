/*
 * Keeps the times of the first and the latest change of one entry, with -1 for idle, and a paste
 * mark that stays set until the field is emptied or Reset is called.
 */
#include "foundation/ScanSpeed.h"

void ScanSpeed::Reset()
{
    firstMs_ = -1;
    latestMs_ = -1;
    pasted_ = false;
}

void ScanSpeed::OnChange(std::size_t length, std::int64_t tickMs, bool pasted)
{
    if (length == 0) {
        Reset();
        return;
    }
    if (firstMs_ < 0)
        firstMs_ = tickMs;
    latestMs_ = tickMs;
    pasted_ = pasted_ || pasted;
}

std::int64_t ScanSpeed::ElapsedTicks() const
{
    if (firstMs_ < 0 || latestMs_ <= firstMs_)
        return 0;
    // Rounds up: 101 ms gives (101 + 99) / 100 = 2 ticks, too slow for three characters.
    return (latestMs_ - firstMs_ + kTickMs - 1) / kTickMs;
}

std::int64_t ScanSpeed::LimitTicks(std::size_t length)
{
    if (length <= 3)
        return 1;
    if (length <= 5)
        return 2;
    if (length <= 10)
        return 4;
    return 5;
}

bool ScanSpeed::IsFast(std::size_t length) const
{
    // An empty field was not scanned at all.
    return length > 0 && !pasted_ && ElapsedTicks() <= LimitTicks(length);
}
