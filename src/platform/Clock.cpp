/*
 * Serves either the system's time plus an offset or a stored time that stands still. One mutex
 * guards the mode and its values, so a reader never sees a change half made.
 */
#include "platform/Clock.h"

#include <chrono>
#include <mutex>

namespace {
std::mutex g_mutex;
bool g_fixed = false;
QDateTime g_now;
std::int64_t g_tick = 0;
// How far Advance moved the system's time.
std::int64_t g_systemAheadMs = 0;
}  // namespace

QDateTime Clock::Now()
{
    std::lock_guard lock(g_mutex);
    return g_fixed ? g_now : QDateTime::currentDateTime().addMSecs(g_systemAheadMs);
}

std::int64_t Clock::TickMs()
{
    std::int64_t ahead = 0;
    {
        std::lock_guard lock(g_mutex);
        if (g_fixed)
            return g_tick;
        ahead = g_systemAheadMs;
    }
    using namespace std::chrono;
    // The steady clock does not jump when the wall time is set, so time-outs keep their length.
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count() + ahead;
}

void Clock::SetFixed(const QDateTime& now, std::int64_t tickMs)
{
    std::lock_guard lock(g_mutex);
    g_fixed = true;
    g_now = now;
    g_tick = tickMs;
}

void Clock::Advance(std::int64_t ms)
{
    std::lock_guard lock(g_mutex);
    if (!g_fixed) {
        // Adds up: two calls with 500 put Now and TickMs 1000 ms ahead until UseSystem clears it.
        g_systemAheadMs += ms;
        return;
    }
    g_now = g_now.addMSecs(ms);
    g_tick += ms;
}

void Clock::UseSystem()
{
    std::lock_guard lock(g_mutex);
    g_fixed = false;
    g_systemAheadMs = 0;
}
