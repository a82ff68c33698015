/*
 * Guards a process-wide atomic flag with one attempt: the constructor swaps false to true, and
 * only the object whose swap succeeded sets it back.
 */
#include "sync/SyncLock.h"

namespace {
std::atomic<bool>& Held()
{
    static std::atomic<bool> held{false};
    return held;
}
}  // namespace

SyncLock::SyncLock()
{
    bool expected = false;
    owns_ = Held().compare_exchange_strong(expected, true, std::memory_order_acq_rel);
}

SyncLock::~SyncLock()
{
    Release();
}

void SyncLock::Release()
{
    if (owns_)
        Held().store(false, std::memory_order_release);
    owns_ = false;
}

bool SyncLock::IsHeld()
{
    return Held().load(std::memory_order_acquire);
}
