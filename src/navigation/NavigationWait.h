#pragma once
// Waiting for the navigation program. Every wait of the navigation code
// measures its time on Clock::TickMs and pauses through one sleep function,
// so that tests (which fix the clock and replace the sleep) never sleep for
// real, and the program may keep its window alive while it waits.
#include <cstdint>
#include <functional>

using NavSleepFunction = std::function<void(int ms)>;

// Replaces the pause; an empty function restores the plain thread sleep.
void SetNavSleepFunction(NavSleepFunction sleep);
void NavSleep(int ms);

// Asks `ready` at once and then every stepMs until it gives true or timeoutMs
// have passed on the clock; true when it gave true.
bool NavWaitUntil(const std::function<bool()>& ready, std::int64_t timeoutMs, int stepMs);
