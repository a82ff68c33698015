#include "platform/RingReader.h"

#include <liburing.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

enum Step : unsigned { kOpen = 0, kRead = 1, kClose = 2 };
constexpr unsigned kSteps = 3;

std::uint64_t Tag(std::size_t slot, Step step)
{
    return (static_cast<std::uint64_t>(slot) << 2) | step;
}

// Opening into a registered slot, reading and closing it: without these the
// ring is of no use here.
bool Supported(io_uring& ring)
{
    io_uring_probe* probe = io_uring_get_probe_ring(&ring);
    if (!probe)
        return false;
    const bool all = io_uring_opcode_supported(probe, IORING_OP_OPENAT) &&
                     io_uring_opcode_supported(probe, IORING_OP_READ) &&
                     io_uring_opcode_supported(probe, IORING_OP_CLOSE);
    io_uring_free_probe(probe);
    return all;
}

}  // namespace

RingReader::RingReader() : ring_(std::make_unique<io_uring>())
{
    if (io_uring_queue_init(kBatch * kSteps, ring_.get(), 0) < 0) {
        ring_.reset();
        return;
    }
    // The files are opened into the ring's own table, never into the
    // process's: another thread's descriptors are never touched.
    if (!Supported(*ring_) || io_uring_register_files_sparse(ring_.get(), kBatch) < 0) {
        Close();
        return;
    }
    // Left uninitialised: a small file touches one page of its slot.
    slots_ = std::make_unique_for_overwrite<char[]>(kBatch * kSlotSize);
}

RingReader::~RingReader()
{
    Close();
}

void RingReader::Close()
{
    if (!ring_)
        return;
    io_uring_queue_exit(ring_.get());
    ring_.reset();
}

void RingReader::Read(const std::vector<Request>& requests, std::vector<Result>& results)
{
    results.assign(requests.size(), Result {});
    if (!ring_ || requests.empty() || requests.size() > kBatch)
        return;
    const std::vector<Queued> queued = Look(requests);
    if (queued.empty())
        return;
    if (!Prepare(requests, queued)) {
        Close();
        return;
    }
    const int submitted = io_uring_submit_and_wait(ring_.get(), static_cast<unsigned>(queued.size() * kSteps));
    if (submitted <= 0) {
        Close();
        return;
    }
    Collect(queued, static_cast<std::size_t>(submitted), results);
    // A ring that took only part of the batch is not trusted with the next.
    if (static_cast<std::size_t>(submitted) != queued.size() * kSteps) {
        results.assign(requests.size(), Result {});
        Close();
    }
}

// Only a regular file that fits a slot is worth the ring: a named pipe, a
// socket or a device is left to the caller, and so is a large file. The
// look is one system call per file that the caller's listing did not show
// regular: in the ring a look is always handed to a worker thread, which
// costs more than it saves.
std::vector<RingReader::Queued> RingReader::Look(const std::vector<Request>& requests) const
{
    std::vector<Queued> queued;
    for (std::size_t k = 0; k < requests.size(); ++k) {
        if (requests[k].regular) {
            queued.push_back({k, std::nullopt});
            continue;
        }
        struct stat st {};
        if (::fstatat(requests[k].folder, requests[k].name, &st, AT_NO_AUTOMOUNT) == 0 && S_ISREG(st.st_mode) &&
            static_cast<std::uint64_t>(st.st_size) < kSlotSize)
            queued.push_back({k, static_cast<std::size_t>(st.st_size)});
    }
    return queued;
}

// Each file is opened, read and closed in one chain; the close follows the
// read even when the read fails, so that every slot is free again. The open
// never waits for a pipe's writer and makes no terminal the program's own,
// should something else have taken the file's place since the look.
bool RingReader::Prepare(const std::vector<Request>& requests, const std::vector<Queued>& queued)
{
    // The queue holds the three steps of each file of a batch, and every
    // batch empties it: less room means the ring is not as this class left it.
    if (io_uring_sq_space_left(ring_.get()) < queued.size() * kSteps)
        return false;
    for (std::size_t slot = 0; slot < queued.size(); ++slot) {
        const Request& request = requests[queued[slot].request];
        io_uring_sqe* open = io_uring_get_sqe(ring_.get());
        io_uring_prep_openat_direct(open, request.folder, request.name, O_RDONLY | O_NONBLOCK | O_NOCTTY, 0,
                                    static_cast<unsigned>(slot));
        open->flags |= IOSQE_IO_LINK;
        io_uring_sqe_set_data64(open, Tag(slot, kOpen));
        io_uring_sqe* read = io_uring_get_sqe(ring_.get());
        io_uring_prep_read(read, static_cast<int>(slot), slots_.get() + slot * kSlotSize, kSlotSize, 0);
        read->flags |= IOSQE_FIXED_FILE | IOSQE_IO_HARDLINK;
        io_uring_sqe_set_data64(read, Tag(slot, kRead));
        io_uring_sqe* close = io_uring_get_sqe(ring_.get());
        io_uring_prep_close_direct(close, static_cast<unsigned>(slot));
        io_uring_sqe_set_data64(close, Tag(slot, kClose));
    }
    return true;
}

// Waits for every step submitted. A read counts only when its own open in
// this batch succeeded: a slot is never read for a file opened before. A
// read that fills the slot may have left part of the file, and one of
// another length than the reader's look saw read a file that changed.
void RingReader::Collect(const std::vector<Queued>& queued, std::size_t submitted, std::vector<Result>& results)
{
    std::vector<int> opened(queued.size(), -1);
    std::vector<int> read(queued.size(), -1);
    for (std::size_t seen = 0; seen < submitted;) {
        io_uring_cqe* cqe = nullptr;
        const int waited = io_uring_wait_cqe(ring_.get(), &cqe);
        if (waited == -EINTR || waited == -EAGAIN)
            continue;
        if (waited < 0) {
            // The kernel may still write into the slots: they are given up,
            // never freed under it.
            static_cast<void>(slots_.release());
            results.assign(results.size(), Result {});
            Close();
            return;
        }
        const std::uint64_t tag = io_uring_cqe_get_data64(cqe);
        const std::size_t slot = static_cast<std::size_t>(tag >> 2);
        if (slot < queued.size() && (tag & 3) == kOpen)
            opened[slot] = cqe->res;
        else if (slot < queued.size() && (tag & 3) == kRead)
            read[slot] = cqe->res;
        io_uring_cqe_seen(ring_.get(), cqe);
        ++seen;
    }
    for (std::size_t slot = 0; slot < queued.size(); ++slot) {
        if (opened[slot] < 0 || read[slot] < 0)
            continue;
        const auto length = static_cast<std::size_t>(read[slot]);
        if (queued[slot].size ? length == *queued[slot].size : length < kSlotSize)
            results[queued[slot].request] = {true, std::string_view(slots_.get() + slot * kSlotSize, length)};
    }
}
