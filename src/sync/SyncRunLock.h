#pragma once
// The one lock of the process that every synchronisation run holds: the
// background export and the driver's data exchange must never work on the
// Export folder or the data files at the same time. A run only tries the
// lock and gives up when another thread holds it. The lock is recursive, so
// a caller may hold it across several steps (an upload, then the archiving
// of what was sent, then a download) and still call CWebServiceClient::Run
// from the same thread.
#include <mutex>

class SyncRunLock {
public:
    // Locked when the calling thread got (or already held) the lock.
    static std::unique_lock<std::recursive_mutex> TryLock();
    // Waits for the lock; for callers that must not skip their turn.
    static std::unique_lock<std::recursive_mutex> Lock();

private:
    static std::recursive_mutex& Mutex();
};
