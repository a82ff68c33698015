/*
 * Hands out owning locks on one shared recursive mutex; a caller of TryLock must test whether the
 * result owns it.
 */
#include "sync/SyncRunLock.h"

std::recursive_mutex& SyncRunLock::Mutex()
{
    static std::recursive_mutex lock;
    return lock;
}

std::unique_lock<std::recursive_mutex> SyncRunLock::TryLock()
{
    return std::unique_lock<std::recursive_mutex>(Mutex(), std::try_to_lock);
}

std::unique_lock<std::recursive_mutex> SyncRunLock::Lock()
{
    return std::unique_lock<std::recursive_mutex>(Mutex());
}
