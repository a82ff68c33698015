#pragma once
// Whether a code in an entry field came from the barcode reader or was
// typed by hand. A reader delivers a whole code within fractions of a
// second; a hand takes longer. The time from the first to the latest
// change of the entry is measured in whole 100 ms ticks of the program's
// clock, a tick begun counting as a tick, and compared with the limit for
// the code's length: 1 tick up to 3 characters, 2 up to 5, 4 up to 10, 5
// beyond. Text pasted into the field counts as typed, whatever its speed:
// it did not come from the reader.
#include <cstddef>
#include <cstdint>
#include <string>

class ScanSpeed {
public:
    // Idle: no entry is being timed.
    void Reset();
    // The field changed to text of `length` characters at `tickMs`; an
    // emptied field starts the next entry afresh.
    void OnChange(std::size_t length, std::int64_t tickMs, bool pasted);
    bool IsTiming() const { return firstMs_ >= 0; }
    // The whole ticks from the first to the latest change; 0 when idle.
    std::int64_t ElapsedTicks() const;
    bool IsFast(std::size_t length) const;
    // "Y" for a fast entry, else "N".
    std::string Flag(std::size_t length) const { return IsFast(length) ? "Y" : "N"; }

    static constexpr std::int64_t kTickMs = 100;
    // The most ticks a reader takes for a code of that length.
    static std::int64_t LimitTicks(std::size_t length);

private:
    std::int64_t firstMs_ = -1;
    std::int64_t latestMs_ = -1;
    bool pasted_ = false;
};
