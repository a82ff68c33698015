#pragma once
// The one clock of the program: local date and time, and a millisecond tick
// for time-outs and repeat guards. Tests replace it so that nothing sleeps.
#include <QDateTime>

#include <cstdint>

class Clock {
public:
    static QDateTime Now();  // local date and time
    static std::int64_t TickMs();  // monotonic milliseconds

    // Test seam: a fixed time that only moves when the test moves it.
    static void SetFixed(const QDateTime& now, std::int64_t tickMs = 0);
    // Moves the clock `ms` ahead: the fixed time, or the system's time from
    // now on (a pause of the driver in a test that runs on the system's
    // time, without sleeping).
    static void Advance(std::int64_t ms);
    // The system's time again, without any advance.
    static void UseSystem();
};
