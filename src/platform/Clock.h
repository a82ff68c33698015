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
    static void Advance(std::int64_t ms);
    // `ms` pass at once, and the clock never goes back: a fixed clock moves
    // on, the system's runs that much ahead from now on. For a program
    // driven faster than a driver's pace (the route day's taps and keys),
    // so that its guards against quick repeats see the pause.
    static void Skip(std::int64_t ms);
    // The system's own time again, nothing skipped.
    static void UseSystem();
};
