#pragma once
// The outcome of a file operation: success, or the reason it failed.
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

    static FileResult Success() { return {}; }
    static FileResult Failure(std::string why)
    {
        LastFileFailure() = why;
        return {false, std::move(why)};
    }
    explicit operator bool() const { return ok; }
};
