#pragma once
// The outcome of a file operation: success, or the reason it failed.
#include <string>
#include <utility>

struct FileResult {
    bool ok = true;
    std::string error;
    // The system's error number of the failure (ENOSPC, EACCES, ...); 0 when
    // none is known. The driver's message names a full disk or a folder that
    // cannot be written from it.
    int code = 0;

    static FileResult Success() { return {}; }
    static FileResult Failure(std::string why, int code = 0) { return {false, std::move(why), code}; }
    explicit operator bool() const { return ok; }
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
