#pragma once
// The ticker thread: while SyncTimer is above zero it sets a flag every
// interval (3000 ms), which the stop list's timer reads and clears. It is
// started at most once per run; with SyncTimer 0 or less at that moment it
// ends at once and never starts again. Stop (and the destructor) end it
// without waiting out the interval.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

class SyncTicker {
public:
    static constexpr std::chrono::milliseconds kInterval{3000};

    explicit SyncTicker(std::atomic<bool>& flag) : flag_(flag) {}
    ~SyncTicker();
    SyncTicker(const SyncTicker&) = delete;
    SyncTicker& operator=(const SyncTicker&) = delete;

    // Starts the thread with the SyncTimer value read by the caller; false
    // when it was started before (then nothing happens) or the thread could
    // not be created.
    bool Start(int syncTimer);
    bool WasStarted() const { return started_; }
    // Ends the thread and waits for it; it does not start again.
    void Stop();

    // Test side: with manual ticks the thread waits only for Tick or Stop.
    void SetManualTicks(bool manual) { manual_ = manual; }
    // Lets the thread tick once and waits until it has; false when it
    // has ended (or never ran).
    bool Tick();
    std::uint64_t Ticks() const;

private:
    void Loop();

    std::atomic<bool>& flag_;
    bool started_ = false;
    bool manual_ = false;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable ticked_;
    bool stopping_ = false;
    bool running_ = false;
    int pendingTicks_ = 0;
    std::uint64_t ticks_ = 0;
    std::thread thread_;
};
