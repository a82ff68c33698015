#pragma once
// The device's file system. Every path is a device path (see DevicePath).
// Every write of a whole file goes through Write, the one safe write: a
// temporary file in the same folder, flushed to disk and renamed over the
// target, so a power cut leaves the old file or the new one, never a torn one.
#include "platform/FileResult.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class DeviceFile {
public:
    enum class Kind { Files, Folders, Both };

    static bool Exists(std::string_view path);
    static bool IsFolder(std::string_view path);
    // The file's bytes; Missing when there is no such file, Failed with the
    // reason when it is there and cannot be read (permissions, an I/O error)
    // or something else stands in its place (a folder, a named pipe, a
    // socket, a device). Opening never waits, whatever stands there.
    static FileBytes Read(std::string_view path);
    // Each file as Read gives it, handed to take with its place in paths,
    // in order, a batch of files at a time: a large stop never holds all its
    // files in memory at once. Each folder is opened once for all its files,
    // which are then looked up by name alone, and a batch is read through
    // the kernel's ring where there is one: a large stop reads hundreds of
    // files from one folder.
    static void ReadEach(const std::vector<std::string>& paths,
                         const std::function<void(std::size_t, FileBytes)>& take);
    // The bytes, or none when the file is missing or cannot be read.
    static std::optional<std::string> ReadBytes(std::string_view path);

    static FileResult Write(std::string_view path, std::string_view bytes);
    // Appends to a log-like file, without a flush; creates the file when missing.
    static FileResult Append(std::string_view path, std::string_view bytes);

    // Copy with or without replacing an existing target; the copy itself is a
    // safe write, so a failed copy never leaves a torn target.
    static FileResult Copy(std::string_view from, std::string_view to, bool replace);
    // Renames the file within the device's file system, then flushes its
    // data and both folders: it needs no new space, and at any moment the
    // file lies whole under one of its two names. Where a rename cannot do
    // it (another file system) it copies, flushes, and only then deletes the
    // source. A failure leaves the file at its source, unless it was renamed
    // and only the flush after it failed.
    static FileResult Move(std::string_view from, std::string_view to, bool replace);
    static FileResult Remove(std::string_view path);

    static FileResult CreateFolder(std::string_view path);  // with missing parents
    // Whether files can be created, renamed and deleted in the folder, as
    // far as can be told without writing; the failure names the folder.
    static FileResult CheckWritable(std::string_view folder);
    static FileResult RemoveFolder(std::string_view path);  // only an empty one

    // Removes the temporary files of safe writes that a crash cut off, in
    // the folder and its subfolders; only names that Write makes match. For
    // the start-up, while nothing writes yet. Returns how many went.
    // The last failed write on this thread (a Write, the copy of a Copy or
    // Move, a CreateFolder, or a write refused by its owner): a step whose
    // functions give only true or false can still tell the driver why. Clear
    // it before the step. Deletes and log appends do not count: a step does
    // not depend on them.
    static FileResult LastFailure();
    static void ClearLastFailure();
    // For a writer that answers only true or false: the failed write it
    // left (cleared before it ran), or a failure saying `what` was not
    // written when none was kept (an unsafe name refused before any write).
    static FileResult LastFailureOr(std::string_view what);
    // An owner that will not write over a file it could not read reports it
    // here; the failure (EIO) is kept as the last one and returned.
    static FileResult RefuseWrite(std::string_view path, std::string_view why);

    static int RemoveLeftoverTempFiles(std::string_view folder);

    // Names (not paths) in the folder that match the wildcard pattern, sorted
    // by name, so that nothing depends on the order of the directory.
    static std::vector<std::string> List(std::string_view folder, std::string_view pattern,
                                         Kind kind = Kind::Files);

    // Windows wildcard matching, case-insensitive: '*' any run, '?' one
    // character, and a pattern ending in ".*" also matches a name without that
    // extension ("*.*" matches every name).
    static bool WildcardMatch(std::string_view pattern, std::string_view name);
};
