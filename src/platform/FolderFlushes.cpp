/*
 * Gathers the folders whose entries changed and fsyncs each once instead of after every file. A
 * Deferral puts its FolderFlushes into a thread-local pointer; FlushOrNote adds to that object
 * while the pointer is set and flushes at once otherwise. Flush then works through the set, and
 * Rename adds to it directly.
 */
#include "platform/FolderFlushes.h"

#include "platform/DeviceFile.h"
#include "platform/DevicePath.h"
#include "platform/FaultInjection.h"

#include <cerrno>
#include <cstring>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

thread_local FolderFlushes* t_current = nullptr;

}  // namespace

// Remembers the deferral already in force, so that nested ones restore it in reverse order;
// flushes must outlive this object.
FolderFlushes::Deferral::Deferral(FolderFlushes& flushes) : previous_(t_current)
{
    t_current = &flushes;
}

FolderFlushes::Deferral::~Deferral()
{
    t_current = previous_;
}

bool FolderFlushes::FlushOrNote(const std::filesystem::path& folder)
{
    if (t_current) {
        t_current->Note(folder);
        return true;
    }
    return FlushNow(folder);
}

bool FolderFlushes::FlushPath(const std::filesystem::path& path, int openFlags)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | openFlags);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    // Saved because close may overwrite errno, from which callers take the reason.
    const int code = errno;
    ::close(fd);
    errno = code;
    return ok;
}

FileResult FolderFlushes::Flush()
{
    while (!folders_.empty()) {
        const std::filesystem::path folder = *folders_.begin();
        const bool refused = FaultInjection::BeforeStep();
        if (refused)
            errno = EIO;
        if (refused || !FlushNow(folder)) {
            const int code = errno;
            return FileResult::Failure("cannot flush the folder " + folder.string() + ": " + std::strerror(code),
                                       code);
        }
        FaultInjection::AfterStep();
        // Erased only after success, so a failed flush or an exception from AfterStep leaves the
        // folder noted.
        folders_.erase(folders_.begin());
    }
    return FileResult::Success();
}

FileResult FolderFlushes::Rename(std::string_view from, std::string_view to)
{
    const std::filesystem::path source = DevicePath::ToHost(from);
    const std::filesystem::path target = DevicePath::ToHost(to);
    if (source.empty() || target.empty())
        return FileResult::Failure("invalid path: " + std::string(source.empty() ? from : to), EINVAL);
    if (FaultInjection::BeforeStep())
        return FileResult::Failure("cannot move " + source.string() + ": " + std::strerror(EIO), EIO);
    // A storage that the fault seam made read-only refuses the rename as the
    // kernel would, like every other change of the file layer.
    if (FaultInjection::RefuseChange(target))
        return FileResult::Failure("cannot move " + source.string() + ": " + std::strerror(EROFS), EROFS);
    if (std::rename(source.c_str(), target.c_str()) != 0) {
        const int code = errno;
        if (code == EXDEV) {
            // A rename cannot cross file systems; under this deferral the folders Move would flush
            // are noted here instead.
            Deferral deferral(*this);
            return DeviceFile::Move(from, to, true);
        }
        return FileResult::Failure("cannot move " + source.string() + ": " + std::strerror(code), code);
    }
    FaultInjection::AfterStep();
    // A rename changes the entries of both folders, so both need a flush; the set holds a shared
    // one once.
    Note(source.parent_path());
    Note(target.parent_path());
    return FileResult::Success();
}
