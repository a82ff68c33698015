/*
 * Runs one thread that sets the caller's flag and counts a tick whenever its wait ends without a
 * stop. mutex_ guards the stop, run and tick state; wake_ rouses the loop, and ticked_ tells Tick
 * of a new tick or the loop's end.
 */
#include "sync/SyncTicker.h"

#include <system_error>

SyncTicker::~SyncTicker()
{
    Stop();
}

bool SyncTicker::Start(int syncTimer)
{
    if (started_)
        return false;
    started_ = true;
    // SyncTimer 0 or less: the ticker ends at once, for the whole run.
    if (syncTimer <= 0)
        return true;
    std::lock_guard lock(mutex_);
    if (stopping_)
        return true;
    try {
        // Set under the mutex that the loop must take first, so it cannot overwrite the false the
        // loop leaves when it ends.
        running_ = true;
        thread_ = std::thread(&SyncTicker::Loop, this);
    } catch (const std::system_error&) {
        running_ = false;
        return false;
    }
    return true;
}

void SyncTicker::Stop()
{
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable())
        thread_.join();
}

bool SyncTicker::Tick()
{
    std::unique_lock lock(mutex_);
    if (!running_)
        return false;
    const std::uint64_t target = ticks_ + 1;
    ++pendingTicks_;
    wake_.notify_all();
    // With ticks_ at 4 the target is 5; testing running_ too keeps a Stop from leaving the caller
    // waiting.
    ticked_.wait(lock, [&] { return ticks_ >= target || !running_; });
    return ticks_ >= target;
}

std::uint64_t SyncTicker::Ticks() const
{
    std::lock_guard lock(mutex_);
    return ticks_;
}

void SyncTicker::Loop()
{
    std::unique_lock lock(mutex_);
    while (true) {
        const auto due = [this] { return stopping_ || pendingTicks_ > 0; };
        if (manual_)
            wake_.wait(lock, due);
        else
            wake_.wait_for(lock, kInterval, due);
        if (stopping_)
            break;
        if (pendingTicks_ > 0)
            --pendingTicks_;
        flag_.store(true);
        ++ticks_;
        ticked_.notify_all();
    }
    running_ = false;
    ticked_.notify_all();
}
