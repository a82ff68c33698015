#pragma once
// The outcome of a file operation: success, or the reason it failed.
#include <cerrno>
#include <string>
#include <utility>

struct FileResult {
    // What went wrong, as the driver is told it.
    enum class Reason { StorageFull, FolderNotWritable, FileUnreadable, Other };

    bool ok = true;
    std::string error;  // for the log: may name paths of the host machine
    // The system's error number of the failure (ENOSPC, EACCES, ...); 0 when
    // none is known. The driver's message names a full disk or a folder that
    // cannot be written from it.
    int code = 0;
    // The device path of the file that was not written (or not read, for a
    // file kept because it cannot be read); "" when none is known. Never a
    // path of the host machine: the driver may be shown it.
    std::string file;
    // The write was refused or failed because a file it depends on cannot be
    // read: that file is kept as it is.
    bool unreadable = false;

    static FileResult Success() { return {}; }
    static FileResult Failure(std::string why, int code = 0) { return {false, std::move(why), code, {}, false}; }
    explicit operator bool() const { return ok; }
    Reason WhatWentWrong() const
    {
        if (unreadable)
            return Reason::FileUnreadable;
        if (code == ENOSPC || code == EDQUOT)
            return Reason::StorageFull;
        if (code == EACCES || code == EPERM || code == EROFS)
            return Reason::FolderNotWritable;
        return Reason::Other;
    }
    // A failure the driver can clear: a full storage, or a folder that
    // cannot be written. Trying again after that may succeed.
    bool ForSpaceOrAccess() const
    {
        const Reason reason = WhatWentWrong();
        return !ok && (reason == Reason::StorageFull || reason == Reason::FolderNotWritable);
    }
};

// A whole file's bytes, or why there are none. A missing file is no failure;
// a file that exists and cannot be read is one, and its reader must neither
// take it for empty nor write over it.
struct FileBytes {
    enum class State { Read, Missing, Failed };
    State state = State::Missing;
    std::string bytes;
    std::string error;  // why it could not be read (Failed only)

    bool Failed() const { return state == State::Failed; }
};
