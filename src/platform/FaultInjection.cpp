/*
 * Holds the process-wide switches and counters by which a test makes file steps, writes, changes
 * and reads fail on demand. Steps, writes of data and changes have three separate counters, and
 * most arming calls restart theirs, so n is relative to that call. The file layer asks before it
 * acts (BeforeStep, RefuseWrite, RefuseChange, ReadFails) and reports afterwards through
 * AfterStep, which runs the watcher and may throw. Numbers and flags are atomics; paths, patterns
 * and the watcher sit behind mutexes.
 */
#include "platform/FaultInjection.h"

#include "platform/DeviceFile.h"

#include <atomic>
#include <cerrno>
#include <mutex>
#include <vector>

namespace {
// Steps begun, counted by BeforeStep. FailOperation, CrashAfterOperation and FillDisk all measure
// against it, so arming either of the first two restarts the numbering for the others too.
std::atomic<int> g_count{0};
std::atomic<int> g_failAt{0};
std::atomic<int> g_crashAt{0};
std::atomic<bool> g_diskFull{false};
std::atomic<int> g_fullFrom{0};
std::atomic<int> g_writes{0};
// Write number shared by the full disk and the read-only storage; g_readOnly tells which of the
// two it triggers, so the later arming replaces the earlier.
std::atomic<int> g_fullAtWrite{0};
std::atomic<bool> g_readOnly{false};
std::atomic<int> g_failWriteAt{0};
std::mutex g_refusedMutex;
std::vector<std::filesystem::path> g_refused;
std::atomic<bool> g_recordWrites{false};
std::vector<std::filesystem::path> g_written;
std::atomic<int> g_changes{0};
std::atomic<int> g_readOnlyAt{0};
// Set once the storage has turned read-only, by either trigger: from then
// on writes and changes alike are refused, as on a real read-only mount.
std::atomic<bool> g_readOnlyNow{false};
std::vector<std::filesystem::path> g_refusedChanges;
std::atomic<bool> g_anyReadFault{false};
std::mutex g_readFaultMutex;
std::vector<std::string> g_readFaults;
std::atomic<bool> g_anyWatcher{false};
std::mutex g_watcherMutex;
std::function<void()> g_watcher;
}  // namespace

void FaultInjection::FailOperation(int n)
{
    g_count = 0;
    g_failAt = n;
}

void FaultInjection::CrashAfterOperation(int n)
{
    g_count = 0;
    g_crashAt = n;
}

void FaultInjection::Reset()
{
    g_count = 0;
    g_failAt = 0;
    g_crashAt = 0;
    g_diskFull = false;
    g_writes = 0;
    g_fullAtWrite = 0;
    g_readOnly = false;
    g_failWriteAt = 0;
    g_changes = 0;
    g_readOnlyAt = 0;
    g_readOnlyNow = false;
    g_recordWrites = false;
    {
        std::lock_guard<std::mutex> lock(g_refusedMutex);
        g_refused.clear();
        g_refusedChanges.clear();
        g_written.clear();
    }
    {
        std::lock_guard<std::mutex> lock(g_readFaultMutex);
        g_readFaults.clear();
        g_anyReadFault = false;
    }
    WatchSteps(nullptr);
}

int FaultInjection::OperationCount()
{
    return g_count;
}

void FaultInjection::FillDisk(int afterSteps)
{
    // With 5 steps counted, FillDisk(2) stores 7, and DiskFull turns true once g_count reaches 7.
    // The threshold is stored before the flag, so a thread that sees the flag also sees this
    // threshold.
    g_fullFrom = g_count + afterSteps;
    g_diskFull = true;
}

bool FaultInjection::DiskFull()
{
    return g_diskFull && g_count >= g_fullFrom;
}

void FaultInjection::FillDiskAtWrite(int n)
{
    g_writes = 0;
    g_fullAtWrite = n;
    g_readOnly = false;
}

void FaultInjection::MakeReadOnlyAtWrite(int n)
{
    g_writes = 0;
    g_fullAtWrite = n;
    g_readOnly = true;
    g_readOnlyNow = false;
}

void FaultInjection::FailWriteAt(int n)
{
    g_writes = 0;
    g_failWriteAt = n;
}

int FaultInjection::RefuseWrite(const std::filesystem::path& hostPath)
{
    const int write = ++g_writes;
    if (g_recordWrites) {
        std::lock_guard<std::mutex> lock(g_refusedMutex);
        g_written.push_back(hostPath);
    }
    int code = 0;
    if (g_readOnly && g_fullAtWrite != 0 && write >= g_fullAtWrite)
        g_readOnlyNow = true;
    // Read-only is tested first and so outranks a full disk. After FillDiskAtWrite(3), writes 1
    // and 2 pass and 3 onward get ENOSPC; after FailWriteAt(3), the equality test lets write 4
    // through again.
    if (g_readOnlyNow)
        code = EROFS;
    else if (DiskFull() || (g_fullAtWrite != 0 && write >= g_fullAtWrite))
        code = ENOSPC;
    else if (g_failWriteAt != 0 && write == g_failWriteAt)
        code = EIO;
    if (code != 0) {
        std::lock_guard<std::mutex> lock(g_refusedMutex);
        g_refused.push_back(hostPath);
    }
    return code;
}

std::vector<std::filesystem::path> FaultInjection::RefusedWrites()
{
    std::lock_guard<std::mutex> lock(g_refusedMutex);
    return g_refused;
}

void FaultInjection::RecordWrites()
{
    g_writes = 0;
    g_recordWrites = true;
}

std::vector<std::filesystem::path> FaultInjection::WrittenPaths()
{
    std::lock_guard<std::mutex> lock(g_refusedMutex);
    return g_written;
}

void FaultInjection::MakeReadOnlyAtChange(int n)
{
    g_changes = 0;
    g_readOnlyAt = n;
    g_readOnlyNow = false;
}

bool FaultInjection::ReadOnly()
{
    const int at = g_readOnlyAt;
    // Looks ahead without counting: with at = 3 and two changes made, 2 + 1 >= 3 holds, as the
    // next RefuseChange would be the third.
    return g_readOnlyNow || (at != 0 && g_changes + 1 >= at);
}

bool FaultInjection::RefuseChange(const std::filesystem::path& hostPath)
{
    const int change = ++g_changes;
    const int at = g_readOnlyAt;
    if (at != 0 && change >= at)
        g_readOnlyNow = true;
    const bool refused = g_readOnlyNow;
    if (refused)
        NoteRefusedChange(hostPath);
    return refused;
}

void FaultInjection::NoteRefusedChange(const std::filesystem::path& hostPath)
{
    std::lock_guard<std::mutex> lock(g_refusedMutex);
    g_refusedChanges.push_back(hostPath);
}

std::vector<std::filesystem::path> FaultInjection::RefusedChanges()
{
    std::lock_guard<std::mutex> lock(g_refusedMutex);
    return g_refusedChanges;
}

void FaultInjection::FailReadsOf(std::string pattern)
{
    std::lock_guard<std::mutex> lock(g_readFaultMutex);
    g_readFaults.push_back(std::move(pattern));
    g_anyReadFault = true;
}

bool FaultInjection::ReadFails(std::string_view hostPath)
{
    if (!g_anyReadFault)
        return false;
    // The path is taken apart only while a test has armed a fault.
    const std::filesystem::path host(hostPath);
    const std::string name = host.filename().string();
    const std::string path = host.generic_string();
    std::lock_guard<std::mutex> lock(g_readFaultMutex);
    for (const std::string& pattern : g_readFaults) {
        const bool inFolders = pattern.find('/') != std::string::npos;
        if (inFolders ? DeviceFile::WildcardMatch("*/" + pattern, path) : DeviceFile::WildcardMatch(pattern, name))
            return true;
    }
    return false;
}

bool FaultInjection::BeforeStep()
{
    const int n = ++g_count;
    return g_failAt != 0 && n == g_failAt;
}

void FaultInjection::WatchSteps(std::function<void()> watcher)
{
    std::lock_guard<std::mutex> lock(g_watcherMutex);
    g_watcher = std::move(watcher);
    g_anyWatcher = static_cast<bool>(g_watcher);
}

void FaultInjection::AfterStep()
{
    if (g_anyWatcher) {
        // Copied under the lock but called outside it, so the watcher may itself call WatchSteps
        // or Reset without deadlocking on g_watcherMutex. The copy is empty if the watcher was
        // removed after the flag was read.
        std::function<void()> watcher;
        {
            std::lock_guard<std::mutex> lock(g_watcherMutex);
            watcher = g_watcher;
        }
        if (watcher)
            watcher();
    }
    if (g_crashAt != 0 && g_count == g_crashAt) {
        // Disarmed before the throw, so the crash fires once and does not stop the file steps a
        // test runs afterwards.
        g_crashAt = 0;
        throw SimulatedCrash();
    }
}
