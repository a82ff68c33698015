#pragma once
// A test seam in the file layer: every primitive file step (create, write,
// flush, rename, delete, ...) counts as one operation. A test can make the
// N-th operation fail, or stop the "process" right after it (SimulatedCrash),
// and then check that the files on disk still hold every piece of data.
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

struct SimulatedCrash : std::runtime_error {
    SimulatedCrash() : std::runtime_error("simulated crash") {}
};

class FaultInjection {
public:
    // Operation numbers count from 1 after the call; 0 switches the fault off.
    static void FailOperation(int n);
    static void CrashAfterOperation(int n);
    static void Reset();
    static int OperationCount();

    // A full disk: every write of file data fails with ENOSPC, from now on
    // or once that many more steps have run, until Reset. Deletes and renames
    // still work, as on a real full disk.
    static void FillDisk(int afterSteps = 0);
    static bool DiskFull();
    // A disk that fills up at the n-th write of file data from now on (1:
    // the next one): that write and every later one fail with ENOSPC until
    // Reset. Counting writes, not steps, lets a test fail each file a step
    // writes in turn.
    static void FillDiskAtWrite(int n);
    // A storage that turns read-only at the n-th write of file data from now
    // on (as a card's file system does after an error): that write and every
    // later one fail with EROFS until Reset, and so does every change.
    static void MakeReadOnlyAtWrite(int n);
    // Only the n-th write of file data from now on fails, with EIO (a file
    // that cannot be written); the writes after it go through.
    static void FailWriteAt(int n);
    // Called by the file layer before it writes data to a host path: 0 when
    // the write may go ahead, else the errno it fails with (ENOSPC, EROFS or
    // EIO). A refused write is remembered by its path.
    static int RefuseWrite(const std::filesystem::path& hostPath);
    // The host paths whose writes were refused since the last Reset, in order.
    static std::vector<std::filesystem::path> RefusedWrites();
    // From now on until Reset, the host path of every write of file data is
    // noted, refused or not: a test chooses the writes to fail by their
    // files. WrittenPaths()[n - 1] is the write that FillDiskAtWrite(n) and
    // the like count as the n-th.
    static void RecordWrites();
    static std::vector<std::filesystem::path> WrittenPaths();

    // A storage that turns read-only at the n-th change from now on (1: the
    // next one): creating, renaming and deleting a file or a folder fail
    // with EROFS from that change on until Reset, and so does every write;
    // reading still works.
    // Counting changes lets a test refuse each change of a step in turn.
    static void MakeReadOnlyAtChange(int n);
    // True when the next change would be refused.
    static bool ReadOnly();
    // Called by the file layer before it changes the file system at a host
    // path: true when the storage is read-only. The refused change is
    // remembered by its path.
    static bool RefuseChange(const std::filesystem::path& hostPath);
    // Called by a check that found the storage read-only at a host path,
    // which is remembered as a refused change.
    static void NoteRefusedChange(const std::filesystem::path& hostPath);
    // The host paths of the changes refused since the last Reset, in order.
    static std::vector<std::filesystem::path> RefusedChanges();

    // Reading a file whose name matches the wildcard pattern fails with EIO
    // (as a bad sector would) although the file is there, until Reset. A
    // pattern with folders ("Work/Inv_1.xml") matches the end of the host
    // path. Mode 000 would not do: tests run as root, who reads any file.
    static void FailReadsOf(std::string pattern);
    static bool ReadFails(std::string_view hostPath);

    // Called after every step that took effect, until Reset: a test program
    // can stop itself at an exact state of the files, as a kill would.
    static void WatchSteps(std::function<void()> watcher);

    // Called by the file layer before a step: true when this step must fail.
    static bool BeforeStep();
    // Called after a step that took effect: throws SimulatedCrash when due.
    static void AfterStep();
};
