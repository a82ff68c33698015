#pragma once
// The outcome of a file operation: success, or the reason it failed.
#include <cerrno>
#include <string>
#include <utility>

// The reason of the last file operation on this thread that failed: for
// callers of writers that answer only true or false, so that the driver can
// still be told why a step was not recorded.
inline std::string& LastFileFailure()
{
    thread_local std::string why;
    return why;
}

struct FileResult {
    bool ok = true;
    std::string error;
    // The system's error number of the failure (ENOSPC, EACCES, ...); 0 when
    // none is known. The driver's message names a full disk or a folder that
    // cannot be written from it.
    int code = 0;

    static FileResult Success() { return {}; }
    static FileResult Failure(std::string why, int code = 0)
    {
        LastFileFailure() = why;
        return {false, std::move(why), code};
    }
    explicit operator bool() const { return ok; }
    // A failure the driver can clear: a full storage, or a folder that
    // cannot be written. Trying again after that may succeed.
    bool ForSpaceOrAccess() const
    {
        return !ok && (code == ENOSPC || code == EDQUOT || code == EACCES || code == EPERM || code == EROFS);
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
