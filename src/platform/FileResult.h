#pragma once
// The outcome of a file operation: success, or the reason it failed.
#include <string>
#include <utility>

struct FileResult {
    bool ok = true;
    std::string error;

    static FileResult Success() { return {}; }
    static FileResult Failure(std::string why) { return {false, std::move(why)}; }
    explicit operator bool() const { return ok; }
};
