#pragma once
// Reads batches of small files with a handful of system calls instead of
// three per file: the kernel opens, reads and closes each file of a batch
// from one submission (io_uring), after one look at each. Where a machine's
// system calls are dear, a large stop's hundreds of ticket files cost a
// fraction of the time. Where the kernel offers no ring (too old, or
// switched off), Ready is false and the caller reads its files one by one.
//
// Only what a look proves a regular file is taken (the reader's own, or the
// caller's listing of the folder), and its open never waits: a named pipe,
// a socket or a device in a file's place would otherwise hold the ring's
// wait for good, or be taken for an empty file.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

struct io_uring;

class RingReader {
public:
    // Files per submission, and the most of a file one read takes: a larger
    // file is left to the caller.
    static constexpr std::size_t kBatch = 32;
    static constexpr std::size_t kSlotSize = 16384;

    struct Request {
        int folder = -1;             // an open folder
        const char* name = nullptr;  // a plain name in it
        // The caller's listing of the folder showed a regular file of that
        // name; without it the reader looks at the file itself.
        bool regular = false;
    };
    struct Result {
        // The file's whole content when taken; not taken when it could not
        // be opened or read in one go (missing, large, an error, changed
        // while read) or is no regular file (a folder, a named pipe, a
        // socket, a device): the caller then reads it the ordinary way,
        // which tells why.
        bool taken = false;
        std::string_view bytes;  // valid until the next Read
    };

    RingReader();
    ~RingReader();
    RingReader(const RingReader&) = delete;
    RingReader& operator=(const RingReader&) = delete;

    bool Ready() const { return ring_ != nullptr; }
    // Reads up to kBatch files, a result for each request in its place.
    // After a failure of the ring itself nothing is taken, and Ready turns
    // false.
    void Read(const std::vector<Request>& requests, std::vector<Result>& results);

private:
    // A file worth the ring: its request, and its length when the reader
    // looked at it.
    struct Queued {
        std::size_t request = 0;
        std::optional<std::size_t> size;
    };

    std::vector<Queued> Look(const std::vector<Request>& requests) const;
    bool Prepare(const std::vector<Request>& requests, const std::vector<Queued>& queued);
    void Collect(const std::vector<Queued>& queued, std::size_t submitted, std::vector<Result>& results);
    void Close();

    std::unique_ptr<io_uring> ring_;
    std::unique_ptr<char[]> slots_;
};
