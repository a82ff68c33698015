#pragma once
// The folder flushes of a run of writes, done once per folder instead of
// once per file. While a Deferral of it lives on this thread, DeviceFile's
// Write, Copy, Move and Remove still flush each file's own data but note
// its folder here instead of flushing it; Flush then flushes each noted
// folder once. A caller may tell anyone that the files are on disk only
// after Flush succeeded.
#include "platform/FileResult.h"

#include <fcntl.h>
#include <filesystem>
#include <set>
#include <string_view>

class FolderFlushes {
public:
    class Deferral {
    public:
        explicit Deferral(FolderFlushes& flushes);
        ~Deferral();
        Deferral(const Deferral&) = delete;
        Deferral& operator=(const Deferral&) = delete;

    private:
        FolderFlushes* previous_;
    };

    // Flushes every noted folder; the first that fails says why and stays
    // noted, so that a retry flushes it again.
    FileResult Flush();
    void Forget() { folders_.clear(); }

    // Moves a file of the device into another folder of the same device by
    // renaming it: its data, which a safe write flushed, is not copied
    // again. Both folders are noted. A file on another file system is
    // moved as DeviceFile::Move does.
    FileResult Rename(std::string_view from, std::string_view to);

    // A folder's flush as DeviceFile does it: noted when a deferral lives
    // on this thread, else done at once (false: errno says why).
    static bool FlushOrNote(const std::filesystem::path& folder);

    // Flushes one file or folder by its path, opened read-only with these
    // flags added (false: errno says why).
    static bool FlushPath(const std::filesystem::path& path, int openFlags);

private:
    static bool FlushNow(const std::filesystem::path& folder) { return FlushPath(folder, O_DIRECTORY); }
    void Note(const std::filesystem::path& folder) { folders_.insert(folder); }

    std::set<std::filesystem::path> folders_;
};
