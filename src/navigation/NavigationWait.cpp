/*
 * Polls a condition against the program's clock and pauses through a replaceable function.
 */
#include "navigation/NavigationWait.h"

#include "platform/Clock.h"

#include <chrono>
#include <mutex>
#include <thread>

namespace {
std::mutex g_sleepMutex;
NavSleepFunction g_sleep;
}  // namespace

void SetNavSleepFunction(NavSleepFunction sleep)
{
    std::lock_guard lock(g_sleepMutex);
    g_sleep = std::move(sleep);
}

void NavSleep(int ms)
{
    // Copied under the lock but called outside it, so a long pause does not hold up
    // SetNavSleepFunction.
    NavSleepFunction sleep;
    {
        std::lock_guard lock(g_sleepMutex);
        sleep = g_sleep;
    }
    if (sleep)
        sleep(ms);
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

bool NavWaitUntil(const std::function<bool()>& ready, std::int64_t timeoutMs, int stepMs)
{
    const std::int64_t start = Clock::TickMs();
    for (;;) {
        // Asked before the time check, so even a timeoutMs of 0 gives one try.
        if (ready())
            return true;
        if (Clock::TickMs() - start >= timeoutMs)
            return false;
        NavSleep(stepMs);
    }
}
