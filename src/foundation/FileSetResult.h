#pragma once
// What an operation on a set of files did. A file that could not be handled
// stays where it was; the counts tell the caller whether anything is left.
struct FileSetResult {
    int done = 0;      // files moved, copied or deleted
    int skipped = 0;   // files left alone on purpose (target exists, kept by rule)
    int failed = 0;    // files whose copy, move or delete failed
    bool refused = false;  // a folder, key, prefix or pattern was unsafe: nothing was touched for it

    bool Ok() const { return failed == 0 && !refused; }
    explicit operator bool() const { return Ok(); }

    FileSetResult& operator+=(const FileSetResult& other)
    {
        done += other.done;
        skipped += other.skipped;
        failed += other.failed;
        refused = refused || other.refused;
        return *this;
    }

    static FileSetResult Refused()
    {
        FileSetResult result;
        result.refused = true;
        return result;
    }
};
