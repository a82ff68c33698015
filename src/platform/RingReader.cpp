#include "platform/RingReader.h"

#include <liburing.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

enum Step : unsigned { kLook = 0, kOpen = 1, kRead = 2, kClose = 3 };
constexpr unsigned kSteps = 4;

std::uint64_t Tag(std::size_t slot, Step step)
{
    return (static_cast<std::uint64_t>(slot) << 2) | step;
}

// Looking at a file, opening it into a registered slot, reading and closing
// it: without these the ring is of no use here.
bool Supported(io_uring& ring)
{
    io_uring_probe* probe = io_uring_get_probe_ring(&ring);
    if (!probe)
        return false;
    const bool all = io_uring_opcode_supported(probe, IORING_OP_STATX) &&
                     io_uring_opcode_supported(probe, IORING_OP_OPENAT) &&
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
    looks_ = std::make_unique<struct statx[]>(kBatch);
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
    if (!Prepare(requests)) {
        Close();
        return;
    }
    const int submitted = io_uring_submit_and_wait(ring_.get(), static_cast<unsigned>(requests.size() * kSteps));
    if (submitted <= 0) {
        Close();
        return;
    }
    Collect(static_cast<std::size_t>(submitted), results);
    // A ring that took only part of the batch is not trusted with the next.
    if (static_cast<std::size_t>(submitted) != requests.size() * kSteps) {
        results.assign(requests.size(), Result {});
        Close();
    }
}

// Each file is looked at, opened, read and closed in one chain; the close
// follows the read even when the read fails, so that every slot is free
// again. The open cannot wait for a pipe's writer, and it makes no terminal
// the program's own; what it opened counts only when the look saw a regular
// file.
bool RingReader::Prepare(const std::vector<Request>& requests)
{
    // The queue holds the steps of each file of a batch, and every batch
    // empties it: less room means the ring is not as this class left it.
    if (io_uring_sq_space_left(ring_.get()) < requests.size() * kSteps)
        return false;
    for (std::size_t k = 0; k < requests.size(); ++k) {
        io_uring_sqe* look = io_uring_get_sqe(ring_.get());
        io_uring_prep_statx(look, requests[k].folder, requests[k].name, AT_NO_AUTOMOUNT, STATX_TYPE | STATX_SIZE,
                            &looks_[k]);
        look->flags |= IOSQE_IO_LINK;
        io_uring_sqe_set_data64(look, Tag(k, kLook));
        io_uring_sqe* open = io_uring_get_sqe(ring_.get());
        io_uring_prep_openat_direct(open, requests[k].folder, requests[k].name, O_RDONLY | O_NONBLOCK | O_NOCTTY, 0,
                                    static_cast<unsigned>(k));
        open->flags |= IOSQE_IO_LINK;
        io_uring_sqe_set_data64(open, Tag(k, kOpen));
        io_uring_sqe* read = io_uring_get_sqe(ring_.get());
        io_uring_prep_read(read, static_cast<int>(k), slots_.get() + k * kSlotSize, kSlotSize, 0);
        read->flags |= IOSQE_FIXED_FILE | IOSQE_IO_HARDLINK;
        io_uring_sqe_set_data64(read, Tag(k, kRead));
        io_uring_sqe* close = io_uring_get_sqe(ring_.get());
        io_uring_prep_close_direct(close, static_cast<unsigned>(k));
        io_uring_sqe_set_data64(close, Tag(k, kClose));
    }
    return true;
}

// Waits for every step submitted. A read counts only when its own look and
// open in this batch succeeded: a slot is never read for a file opened
// before.
void RingReader::Collect(std::size_t submitted, std::vector<Result>& results)
{
    std::vector<int> looked(results.size(), -1);
    std::vector<int> opened(results.size(), -1);
    std::vector<int> read(results.size(), -1);
    for (std::size_t seen = 0; seen < submitted;) {
        io_uring_cqe* cqe = nullptr;
        const int waited = io_uring_wait_cqe(ring_.get(), &cqe);
        if (waited == -EINTR || waited == -EAGAIN)
            continue;
        if (waited < 0) {
            // The kernel may still write into the slots: they are given up,
            // never freed under it.
            static_cast<void>(slots_.release());
            static_cast<void>(looks_.release());
            results.assign(results.size(), Result {});
            Close();
            return;
        }
        const std::uint64_t tag = io_uring_cqe_get_data64(cqe);
        const std::size_t slot = static_cast<std::size_t>(tag >> 2);
        if (slot < results.size() && (tag & 3) == kLook)
            looked[slot] = cqe->res;
        else if (slot < results.size() && (tag & 3) == kOpen)
            opened[slot] = cqe->res;
        else if (slot < results.size() && (tag & 3) == kRead)
            read[slot] = cqe->res;
        io_uring_cqe_seen(ring_.get(), cqe);
        ++seen;
    }
    for (std::size_t k = 0; k < results.size(); ++k) {
        // A read that fills the slot may have left part of the file, and one
        // of another length than the look saw read a file that changed.
        const struct statx& look = looks_[k];
        const bool regular = looked[k] >= 0 && (look.stx_mask & STATX_TYPE) != 0 && S_ISREG(look.stx_mode) &&
                             (look.stx_mask & STATX_SIZE) != 0;
        if (regular && opened[k] >= 0 && read[k] >= 0 && static_cast<std::size_t>(read[k]) < kSlotSize &&
            static_cast<std::uint64_t>(read[k]) == look.stx_size)
            results[k] = {true, std::string_view(slots_.get() + k * kSlotSize, static_cast<std::size_t>(read[k]))};
    }
}
