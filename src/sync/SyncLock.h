#pragma once
// The one process-wide guard of a whole synchronisation: the driver's data
// exchange (upload, archive, download, reload) and the background export
// (upload, archive) each hold it from start to end, so they never run side
// by side and never work on the Export folder at the same time. It also
// guards what they share in the document (the uploaded route keys).
//
// Only tried, never waited for: a holder that is busy elsewhere decides
// itself what to do (the export thread gives up, the data exchange waits
// for the export thread to end first). A second try on the holding thread
// fails as well; it never deadlocks.
#include <atomic>

class SyncLock {
public:
    // Tries to take the guard; Owns tells whether it did.
    SyncLock();
    ~SyncLock();
    SyncLock(const SyncLock&) = delete;
    SyncLock& operator=(const SyncLock&) = delete;

    bool Owns() const { return owns_; }
    // Gives the guard back early; nothing when it is not held by this object.
    void Release();
    // True while any object holds the guard.
    static bool IsHeld();

private:
    bool owns_ = false;
};
