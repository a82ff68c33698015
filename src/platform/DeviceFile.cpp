#include "platform/DeviceFile.h"

#include "platform/DevicePath.h"
#include "platform/FolderIndex.h"
#include "platform/FolderFlushes.h"
#include "platform/FaultInjection.h"
#include "platform/RingReader.h"
#include "platform/Utf8.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>

namespace fs = std::filesystem;

namespace {

const char kTempMarker[] = ".tmate-tmp-";

thread_local FileResult t_lastFailure;

// A failed write is kept for LastFailure, with the device path of the file
// it was for, before it goes back to the caller.
FileResult Recorded(FileResult failure, std::string_view device)
{
    if (failure.file.empty())
        failure.file = device;
    t_lastFailure = failure;
    return failure;
}

FileResult Failed(std::string why, int code, std::string_view device)
{
    return Recorded(FileResult::Failure(std::move(why), code), device);
}

// errno names the reason; it is read before anything else can change it.
FileResult ErrnoResult(const std::string& what, const fs::path& path)
{
    const int code = errno;
    return FileResult::Failure(what + " " + path.string() + ": " + std::strerror(code), code);
}

FileResult ErrnoFailure(const std::string& what, const fs::path& path, std::string_view device)
{
    return Recorded(ErrnoResult(what, path), device);
}

// One primitive step guarded by the fault seam.
template <typename Fn>
bool Step(Fn&& fn)
{
    if (FaultInjection::BeforeStep()) {
        errno = EIO;
        return false;
    }
    const bool ok = fn();
    if (ok)
        FaultInjection::AfterStep();
    return ok;
}

// A step that changes the file system at host: a storage that the fault
// seam made read-only refuses it as the kernel would.
template <typename Fn>
bool ChangeStep(const fs::path& host, Fn&& fn)
{
    return Step([&] {
        if (FaultInjection::RefuseChange(host)) {
            errno = EROFS;
            return false;
        }
        return fn();
    });
}

bool WriteAll(int fd, std::string_view bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// A write of file data to `target`: a full or read-only disk (the fault
// seam) refuses it as the kernel would.
bool WriteData(int fd, std::string_view bytes, const fs::path& target)
{
    if (const int refused = bytes.empty() ? 0 : FaultInjection::RefuseWrite(target); refused != 0) {
        errno = refused;
        return false;
    }
    return WriteAll(fd, bytes);
}

// Left to a run's single flush of the folder when the caller asked for one.
bool SyncFolder(const fs::path& folder)
{
    return FolderFlushes::FlushOrNote(folder);
}

// mkstemp's six characters after the marker.
constexpr std::size_t kTempSuffixLength = 6;

bool IsTempName(const std::string& name)
{
    return name.find(kTempMarker) != std::string::npos;
}

// Exactly the form Write gives its temporary file: "." + the target's name +
// the marker + the six characters mkstemp filled in.
bool IsWriteTempName(const std::string& name)
{
    const std::size_t marker = sizeof kTempMarker - 1;
    if (name.size() < 2 + marker + kTempSuffixLength || name.front() != '.')
        return false;
    const std::size_t at = name.size() - kTempSuffixLength - marker;
    if (name.compare(at, marker, kTempMarker) != 0)
        return false;
    return std::all_of(name.end() - kTempSuffixLength, name.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

bool MatchFrom(const std::u32string& p, std::size_t pi, const std::u32string& n, std::size_t ni)
{
    // Iterative glob matching with backtracking on the last '*'.
    std::size_t starP = std::u32string::npos;
    std::size_t starN = 0;
    while (ni < n.size()) {
        if (pi < p.size() && (p[pi] == U'?' || utf8::FoldCase(p[pi]) == utf8::FoldCase(n[ni]))) {
            ++pi;
            ++ni;
        } else if (pi < p.size() && p[pi] == U'*') {
            starP = pi++;
            starN = ni;
        } else if (starP != std::u32string::npos) {
            pi = starP + 1;
            ni = ++starN;
        } else {
            return false;
        }
    }
    while (pi < p.size() && p[pi] == U'*')
        ++pi;
    return pi == p.size();
}

// The characters of a name for matching. A byte that is not UTF-8 (a name
// written in a code page) becomes a value of its own beyond Unicode, so it
// matches only the same byte, as the name index compares it; decoding it
// to the replacement character would make all such bytes one.
std::u32string DecodeForMatch(std::string_view text)
{
    constexpr char32_t kRawByte = 0x110000;
    std::u32string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        if (const auto c = utf8::DecodeAt(text, i))
            out.push_back(*c);
        else
            out.push_back(kRawByte + static_cast<unsigned char>(text[i++]));
    }
    return out;
}

// Windows wildcard matching of a decoded pattern against a decoded name.
bool MatchDecoded(const std::u32string& p, const std::u32string& n)
{
    if (MatchFrom(p, 0, n, 0))
        return true;
    // "name.*" also matches "name" without an extension.
    if (p.size() >= 2 && p.compare(p.size() - 2, 2, U".*") == 0 && n.find(U'.') == std::u32string::npos)
        return MatchFrom(p.substr(0, p.size() - 2), 0, n, 0);
    return false;
}

// The pattern's ASCII letters before its first wildcard, folded: a name
// that does not start with them cannot match, and most names of a big
// folder are turned away by them without decoding.
std::string AsciiHead(std::string_view pattern)
{
    // "name.*" also matches "name" alone: its head stops before the ".*".
    if (pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == ".*")
        pattern.remove_suffix(2);
    std::string head;
    for (char c : pattern) {
        if (c == '*' || c == '?' || static_cast<unsigned char>(c) >= 0x80)
            break;
        head.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c);
    }
    return head;
}

bool StartsWithFolded(std::string_view name, std::string_view head)
{
    if (name.size() < head.size())
        return false;
    for (std::size_t i = 0; i < head.size(); ++i) {
        const char c = name[i];
        if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c) != head[i])
            return false;
    }
    return true;
}

// As std::filesystem tells it: a link counts as what it points to.
bool IsFolderEntry(const fs::path& folder, const dirent& entry)
{
    if (entry.d_type != DT_LNK && entry.d_type != DT_UNKNOWN)
        return entry.d_type == DT_DIR;
    std::error_code ec;
    return fs::is_directory(folder / entry.d_name, ec);
}

// The safe write of a host path that is already resolved; device names it
// for the driver.
FileResult WriteHost(const fs::path& target, std::string_view bytes, std::string_view device)
{
    const fs::path folder = target.parent_path();
    std::string tempName = ".";
    tempName.append(target.filename().string()).append(kTempMarker).append(kTempSuffixLength, 'X');
    std::string temp = (folder / tempName).string();

    int fd = -1;
    if (!ChangeStep(target, [&] { return (fd = ::mkstemp(temp.data())) >= 0; }))
        return ErrnoFailure("cannot create a temporary file for", target, device);

    struct stat old {};
    const mode_t mode = ::stat(target.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0600;
    ::fchmod(fd, mode);

    auto fail = [&](const std::string& what) {
        const FileResult why = ErrnoFailure(what, target, device);
        if (fd >= 0)
            ::close(fd);
        ::unlink(temp.c_str());
        return why;
    };
    if (!Step([&] { return WriteData(fd, bytes, target); }))
        return fail("cannot write");
    if (!Step([&] { return ::fsync(fd) == 0; }))
        return fail("cannot flush");
    const int closing = fd;
    fd = -1;
    if (::close(closing) != 0)
        return fail("cannot close");
    if (!ChangeStep(target, [&] { return ::rename(temp.c_str(), target.c_str()) == 0; }))
        return fail("cannot replace");
    if (!Step([&] { return SyncFolder(folder); }))
        return ErrnoFailure("cannot flush the folder of", target, device);
    return FileResult::Success();
}

}  // namespace

bool DeviceFile::Exists(std::string_view path)
{
    const fs::path host = DevicePath::ToHost(path);
    std::error_code ec;
    return !host.empty() && fs::exists(host, ec);
}

bool DeviceFile::IsFolder(std::string_view path)
{
    const fs::path host = DevicePath::ToHost(path);
    std::error_code ec;
    return !host.empty() && fs::is_directory(host, ec);
}

namespace {

// A read never waits at the open: a named pipe without a writer would hold
// a plain open for good, and a terminal would become the program's own.
// Whatever opens is read only when it proves a regular file (ReadOpened).
constexpr int kReadFlags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY;

// The file opened read-only: as asked first, which is one look for a name
// that is there as written; only a miss asks the case-insensitive lookup.
// The host path it opened, or tried last, is left in host.
int OpenForReading(std::string_view path, fs::path& host)
{
    host = DevicePath::AsAsked(path);
    if (host.empty())
        return -1;
    int fd = ::open(host.c_str(), kReadFlags);
    if (fd >= 0 || (errno != ENOENT && errno != ENOTDIR))
        return fd;
    fs::path found = DevicePath::ToHost(path);
    if (found == host) {
        errno = ENOENT;
        return -1;
    }
    host = std::move(found);
    return ::open(host.c_str(), kReadFlags);
}

// What stands in a file's place when it is no file, for the log.
const char* KindOfNonFile(mode_t mode)
{
    if (S_ISDIR(mode))
        return "a folder";
    if (S_ISFIFO(mode))
        return "a named pipe";
    if (S_ISSOCK(mode))
        return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "a device";
    return "no regular file";
}

}  // namespace

namespace {

FileBytes ReadFailure(const std::string& host, int code)
{
    FileBytes result;
    result.state = FileBytes::State::Failed;
    result.error = "cannot read " + host + ": " + std::strerror(code);
    return result;
}

// The rest of a file opened for reading, which it closes; host names it in
// a failure and for the read faults of tests. It stays text: taking a path
// apart costs more than reading a small file. Anything but a regular file
// (a folder, a named pipe, a socket, a device) is there and cannot be read:
// its reader keeps it and writes nothing over it, as for an unreadable file.
FileBytes ReadOpened(int fd, const std::string& host)
{
    FileBytes result;
    auto failed = [&host](int code) { return ReadFailure(host, code); };
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        const int code = errno;
        ::close(fd);
        return failed(code);
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        result.state = FileBytes::State::Failed;
        result.error = "cannot read " + host + ": " + KindOfNonFile(st.st_mode) + " stands in the file's place";
        return result;
    }
    // Most files are small: one read that leaves room has met the file's end.
    char head[16384];
    ssize_t first = 0;
    while ((first = ::read(fd, head, sizeof head)) < 0 && errno == EINTR) {
    }
    if (first < 0 || FaultInjection::ReadFails(host)) {
        const int code = first < 0 ? errno : EIO;
        ::close(fd);
        return failed(code);
    }
    std::string& bytes = result.bytes;
    if (static_cast<std::size_t>(first) < sizeof head) {
        ::close(fd);
        bytes.assign(head, static_cast<std::size_t>(first));
        result.state = FileBytes::State::Read;
        return result;
    }
    // The rest straight into the result, the size as the file says plus room
    // to see its end; a file that grows meanwhile is read on to its end.
    bytes.assign(std::max(static_cast<std::size_t>(st.st_size), sizeof head) + 1, '\0');
    std::memcpy(bytes.data(), head, sizeof head);
    std::size_t done = sizeof head;
    for (;;) {
        if (done == bytes.size())
            bytes.resize(bytes.size() * 2);
        const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            const int code = errno;
            ::close(fd);
            return failed(code);
        }
        if (n == 0)
            break;
        done += static_cast<std::size_t>(n);
        // A read of a regular file that leaves room has met its end.
        if (done < bytes.size())
            break;
    }
    ::close(fd);
    bytes.resize(done);
    result.state = FileBytes::State::Read;
    return result;
}

// A file that is not there reads as missing, any other refusal as failed.
FileBytes OpenFailed(const std::string& host, int code)
{
    return code == ENOENT || code == ENOTDIR ? FileBytes {} : ReadFailure(host, code);
}

// The kind (d_type) of each entry of a folder, by its name.
using EntryKinds = std::unordered_map<std::string, unsigned char>;

// A folder of ReadEach, opened once for all its files; fd < 0 when it could
// not be, and its files are then read one by one by their whole paths.
struct OpenFolder {
    std::string_view device;
    std::string host;
    int fd = -1;
    std::optional<EntryKinds> kinds;  // its listing, once a batch wanted it
};

// The folder's listing; empty when it cannot be read.
EntryKinds ListKinds(int folder)
{
    EntryKinds kinds;
    const int fd = ::openat(folder, ".", O_RDONLY | O_CLOEXEC | O_DIRECTORY);
    if (fd < 0)
        return kinds;
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return kinds;
    }
    while (const dirent* entry = ::readdir(dir))
        kinds.emplace(entry->d_name, entry->d_type);
    ::closedir(dir);
    return kinds;
}

// Closes the folders however ReadEach ends.
struct OpenFolders {
    std::vector<OpenFolder> folders;
    OpenFolders() = default;
    OpenFolders(const OpenFolders&) = delete;
    OpenFolders& operator=(const OpenFolders&) = delete;
    ~OpenFolders()
    {
        for (const OpenFolder& folder : folders) {
            if (folder.fd >= 0)
                ::close(folder.fd);
        }
    }
    // The folder of that device path, opened at its first file.
    const OpenFolder& Of(std::string_view device)
    {
        auto folder = std::find_if(folders.begin(), folders.end(),
                                   [&](const OpenFolder& open) { return open.device == device; });
        if (folder != folders.end())
            return *folder;
        OpenFolder added {device, DevicePath::AsAsked(device).native(), -1, std::nullopt};
        if (!added.host.empty())
            added.fd = ::open(added.host.c_str(), O_RDONLY | O_CLOEXEC | O_DIRECTORY);
        return folders.emplace_back(std::move(added));
    }
};

// The file's name in its folder, or none for a path that ReadEach leaves to
// Read: one without a folder, or whose last part is no plain name.
std::optional<std::size_t> NameStart(std::string_view path)
{
    const std::size_t slash = path.find_last_of("\\/");
    if (slash == std::string_view::npos || slash == 0)
        return std::nullopt;
    const std::string_view name = path.substr(slash + 1);
    if (name.empty() || name == "." || name == "..")
        return std::nullopt;
    return slash + 1;
}

// A file of ReadEach in its open folder: the folder (none for a path that
// ReadEach leaves to Read) and the file's name there.
struct InFolder {
    const OpenFolder* folder = nullptr;
    const char* name = nullptr;

    // The host path, which names the file in a failure and for the read
    // faults of tests.
    std::string Host() const { return folder->host + "/" + name; }
};

// Valid until the next folder is opened.
InFolder Locate(OpenFolders& open, const std::string& path)
{
    const std::optional<std::size_t> name = NameStart(path);
    if (!name)
        return {};
    return {&open.Of(std::string_view(path).substr(0, *name - 1)), path.c_str() + *name};
}

// The file as Read gives it, looked up by name alone in its open folder.
FileBytes ReadInFolder(OpenFolders& open, const std::string& path)
{
    const InFolder file = Locate(open, path);
    if (!file.folder)
        return DeviceFile::Read(path);
    const int fd = file.folder->fd < 0 ? -1 : ::openat(file.folder->fd, file.name, kReadFlags);
    // A name there in another case, or a folder that could not be opened,
    // takes the whole lookup of Read.
    if (fd < 0 && (file.folder->fd < 0 || errno == ENOENT || errno == ENOTDIR))
        return DeviceFile::Read(path);
    const int code = errno;
    return fd < 0 ? OpenFailed(file.Host(), code) : ReadOpened(fd, file.Host());
}

// Setting up a ring costs a few system calls: a handful of files are read
// one by one.
constexpr std::size_t kRingFrom = 8;
// The ring reads only what a look proved a regular file. Where a batch holds
// this many files of one folder, one listing of the folder is their look,
// in place of a system call for each.
constexpr std::size_t kListFrom = 16;

// A file of a batch that the ring reads: its request, and its host path for
// the read faults of tests.
struct RingFile {
    std::size_t request = 0;
    std::string host;
};

// One batch of ReadEach: the files the ring takes whole are handed over as
// it read them; every other file, and one whose read a test has made fail,
// is read as ReadInFolder reads it, which tells why it is missing or failed.
void ReadBatch(const std::vector<std::string>& paths, std::size_t first, std::size_t end, OpenFolders& open,
               RingReader* ring, const std::function<void(std::size_t, FileBytes)>& take)
{
    std::vector<RingReader::Request> requests;
    std::vector<std::optional<RingFile>> inRing(end - first);
    struct Candidate {
        std::size_t path;
        std::size_t folder;  // in open.folders, which may grow meanwhile
        const char* name;
    };
    std::vector<Candidate> candidates;
    for (std::size_t i = first; ring && ring->Ready() && i < end; ++i) {
        const InFolder file = Locate(open, paths[i]);
        if (file.folder && file.folder->fd >= 0)
            candidates.push_back({i, static_cast<std::size_t>(file.folder - open.folders.data()), file.name});
    }
    std::vector<std::size_t> inFolder(open.folders.size());
    for (const Candidate& c : candidates)
        ++inFolder[c.folder];
    for (const Candidate& c : candidates) {
        OpenFolder& folder = open.folders[c.folder];
        if (!folder.kinds && inFolder[c.folder] >= kListFrom)
            folder.kinds = ListKinds(folder.fd);
        RingReader::Request request {folder.fd, c.name};
        if (folder.kinds) {
            // Not listed by that name (missing, or in another case), or no
            // file: the ordinary read tells what it is.
            const auto entry = folder.kinds->find(c.name);
            if (entry == folder.kinds->end())
                continue;
            request.regular = entry->second == DT_REG;
            if (!request.regular && entry->second != DT_LNK && entry->second != DT_UNKNOWN)
                continue;
        }
        inRing[c.path - first] = RingFile {requests.size(), folder.host + "/" + c.name};
        requests.push_back(request);
    }
    std::vector<RingReader::Result> results;
    if (!requests.empty())
        ring->Read(requests, results);
    for (std::size_t i = first; i < end; ++i) {
        const std::optional<RingFile>& file = inRing[i - first];
        if (file && results[file->request].taken && !FaultInjection::ReadFails(file->host)) {
            take(i, FileBytes {FileBytes::State::Read, std::string(results[file->request].bytes), {}});
            continue;
        }
        take(i, ReadInFolder(open, paths[i]));
    }
}

}  // namespace

FileBytes DeviceFile::Read(std::string_view path)
{
    fs::path host;
    const int fd = OpenForReading(path, host);
    if (host.empty())
        return {};
    if (fd < 0)
        return OpenFailed(host.native(), errno);
    return ReadOpened(fd, host.native());
}

void DeviceFile::ReadEach(const std::vector<std::string>& paths,
                          const std::function<void(std::size_t, FileBytes)>& take)
{
    OpenFolders open;
    std::optional<RingReader> ring;
    if (paths.size() >= kRingFrom)
        ring.emplace();
    for (std::size_t first = 0; first < paths.size(); first += RingReader::kBatch)
        ReadBatch(paths, first, std::min(paths.size(), first + RingReader::kBatch), open, ring ? &*ring : nullptr,
                  take);
}

std::optional<std::string> DeviceFile::ReadBytes(std::string_view path)
{
    FileBytes read = Read(path);
    if (read.state != FileBytes::State::Read)
        return std::nullopt;
    return std::move(read.bytes);
}

FileResult DeviceFile::LastFailure()
{
    return t_lastFailure;
}

FileResult DeviceFile::LastFailureOr(std::string_view what)
{
    if (!t_lastFailure.ok)
        return t_lastFailure;
    return FileResult::Failure(std::string(what) + " was not written");
}

void DeviceFile::ClearLastFailure()
{
    t_lastFailure = FileResult::Success();
}

FileResult DeviceFile::RefuseWrite(std::string_view path, std::string_view why)
{
    FileResult refused = FileResult::Failure(std::string(path) + " was not written: " + std::string(why), EIO);
    refused.unreadable = true;
    return Recorded(std::move(refused), path);
}

namespace {

// A copy onto a target that is already resolved; to names it in messages.
FileResult CopyTo(std::string_view from, std::string_view to, const fs::path& target, bool replace)
{
    std::error_code ec;
    if (!replace && !target.empty() && fs::exists(target, ec))
        return FileResult::Failure("target exists: " + std::string(to), EEXIST);
    // A source that is not there has nothing to lose; one that cannot be
    // read is a failure the step must hear of.
    FileBytes source;
    bool looked = false;
    if (!Step([&] {
            looked = true;
            return (source = DeviceFile::Read(from)).state == FileBytes::State::Read;
        })) {
        if (looked && !source.Failed())
            return FileResult::Failure("cannot read " + std::string(from) + ": no such file", ENOENT);
        FileResult unread =
            FileResult::Failure(looked ? source.error : "cannot read " + std::string(from) + ": " + std::strerror(EIO), EIO);
        unread.unreadable = true;
        return Recorded(std::move(unread), from);
    }
    if (target.empty())
        return Failed("invalid path: " + std::string(to), EINVAL, to);
    return WriteHost(target, source.bytes, to);
}

// The file's data on disk: a file that some other writer did not flush
// lies whole under its new name all the same.
bool FlushFile(const fs::path& path)
{
    return FolderFlushes::FlushPath(path, O_NOFOLLOW);
}

// A rename that keeps an existing target when asked to: false with errno
// EEXIST then, or EINVAL where the file system cannot refuse to replace.
bool RenameFile(const fs::path& source, const fs::path& target, bool replace)
{
    if (replace)
        return ::rename(source.c_str(), target.c_str()) == 0;
    return ::renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0;
}

// A move by renaming: it needs no new space, and at every moment the file
// lies whole under one of its two names. The rename is the move's one step;
// the file's data and both folders are flushed after it. None when a rename
// cannot do it (no plain file, folders on two file systems, a file system
// that cannot refuse to replace): the move then copies.
std::optional<FileResult> MoveByRename(std::string_view from, std::string_view to, const fs::path& source,
                                       const fs::path& target, bool replace)
{
    struct stat info {};
    if (source.empty() || target.empty() || ::lstat(source.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    // A file that cannot be read stays where it is, as it did when a move
    // copied it; its step is told that it is kept.
    if (FaultInjection::ReadFails(source.native())) {
        FileResult unread = FileResult::Failure("cannot read " + source.string() + ": " + std::strerror(EIO), EIO);
        unread.unreadable = true;
        return Recorded(std::move(unread), from);
    }
    if (!ChangeStep(target, [&] { return RenameFile(source, target, replace); })) {
        const int code = errno;
        if (code == EXDEV || (!replace && (code == EINVAL || code == ENOSYS)))
            return std::nullopt;
        if (code == EEXIST)
            return FileResult::Failure("target exists: " + std::string(to), EEXIST);
        errno = code;
        return ErrnoFailure("cannot move to", target, to);
    }
    const fs::path targetFolder = target.parent_path();
    const fs::path sourceFolder = source.parent_path();
    if (!FlushFile(target) || !SyncFolder(targetFolder) ||
        (sourceFolder != targetFolder && !SyncFolder(sourceFolder)))
        return ErrnoFailure("cannot flush", target, to);
    return FileResult::Success();
}

}  // namespace

FileResult DeviceFile::Write(std::string_view path, std::string_view bytes)
{
    const fs::path target = DevicePath::ToHost(path);
    if (target.empty())
        return Failed("invalid path: " + std::string(path), EINVAL, path);
    return WriteHost(target, bytes, path);
}

int DeviceFile::RemoveLeftoverTempFiles(std::string_view folder)
{
    const fs::path host = DevicePath::ToHost(folder);
    std::error_code ec;
    if (host.empty() || !fs::is_directory(host, ec))
        return 0;
    int removed = 0;
    // Links are not followed: only the folder's own tree is tidied.
    for (fs::recursive_directory_iterator it(host, fs::directory_options::skip_permission_denied, ec), end;
         !ec && it != end; it.increment(ec)) {
        std::error_code entry;
        if (it->is_symlink(entry) || !it->is_regular_file(entry) ||
            !IsWriteTempName(it->path().filename().string()))
            continue;
        if (Step([&] { return ::unlink(it->path().c_str()) == 0; }))
            ++removed;
    }
    return removed;
}

// Only the log appends: its failures are not kept as the last write failure.
FileResult DeviceFile::Append(std::string_view path, std::string_view bytes)
{
    const fs::path target = DevicePath::ToHost(path);
    if (target.empty())
        return FileResult::Failure("invalid path: " + std::string(path), EINVAL);
    int fd = -1;
    // Never waits for a reader of a named pipe in the log's place, and
    // appends only to a regular file.
    const int flags = O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
    if (!ChangeStep(target, [&] { return (fd = ::open(target.c_str(), flags, 0600)) >= 0; }))
        return ErrnoResult("cannot open", target);
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return FileResult::Failure("cannot append to " + target.string() + ": no regular file", EINVAL);
    }
    // Not flushed: a log line is not worth a disk flush each, and a crash
    // loses at most the last lines the system had not written yet.
    const bool written = Step([&] { return WriteData(fd, bytes, target); });
    const FileResult result = written ? FileResult::Success() : ErrnoResult("cannot append to", target);
    ::close(fd);
    return result;
}

FileResult DeviceFile::Copy(std::string_view from, std::string_view to, bool replace)
{
    return CopyTo(from, to, DevicePath::ToHost(to), replace);
}

FileResult DeviceFile::Move(std::string_view from, std::string_view to, bool replace)
{
    // Deleting the source of a move onto itself would delete the only copy.
    std::error_code ec;
    const fs::path source = DevicePath::ToHost(from);
    const fs::path target = DevicePath::ToHost(to);
    if (!source.empty() && (source == target || fs::equivalent(source, target, ec)))
        return FileResult::Failure("source and target are the same file: " + std::string(from), EINVAL);
    // The target is resolved once for the whole move: a name that does not
    // exist yet costs a lookup in the folder each time it is asked for.
    if (std::optional<FileResult> renamed = MoveByRename(from, to, source, target, replace))
        return std::move(*renamed);
    // Only where a rename cannot move it: copied, flushed, then deleted.
    FileResult copied = CopyTo(from, to, target, replace);
    if (!copied)
        return copied;
    return Remove(from);
}

FileResult DeviceFile::Remove(std::string_view path)
{
    const fs::path host = DevicePath::ToHost(path);
    if (host.empty())
        return FileResult::Failure("invalid path: " + std::string(path), EINVAL);
    if (!ChangeStep(host, [&] { return ::unlink(host.c_str()) == 0; }))
        return ErrnoResult("cannot delete", host);
    SyncFolder(host.parent_path());
    return FileResult::Success();
}

FileResult DeviceFile::CheckWritable(std::string_view folder)
{
    const fs::path host = DevicePath::ToHost(folder);
    if (host.empty())
        return Failed("invalid path: " + std::string(folder), EINVAL, folder);
    if (FaultInjection::ReadOnly()) {
        FaultInjection::NoteRefusedChange(host);
        errno = EROFS;
        return ErrnoFailure("cannot write in", host, folder);
    }
    if (::access(host.c_str(), W_OK | X_OK) != 0)
        return ErrnoFailure("cannot write in", host, folder);
    return FileResult::Success();
}

FileResult DeviceFile::CreateFolder(std::string_view path)
{
    const fs::path host = DevicePath::ToHost(path);
    if (host.empty())
        return Failed("invalid path: " + std::string(path), EINVAL, path);
    std::error_code ec;
    // A folder that is there already is no change.
    const bool there = fs::is_directory(host, ec);
    if (!Step([&] {
            if (!there && FaultInjection::RefuseChange(host))
                ec = std::make_error_code(std::errc::read_only_file_system);
            else
                fs::create_directories(host, ec);
            return !ec;
        }))
        return Failed("cannot create folder " + host.string() + ": " + (ec ? ec.message() : std::strerror(EIO)),
                      ec ? ec.value() : EIO, path);
    if (!fs::is_directory(host, ec))
        return Failed("not a folder: " + host.string(), ENOTDIR, path);
    return FileResult::Success();
}

FileResult DeviceFile::RemoveFolder(std::string_view path)
{
    const fs::path host = DevicePath::ToHost(path);
    if (host.empty())
        return FileResult::Failure("invalid path: " + std::string(path), EINVAL);
    if (!ChangeStep(host, [&] { return ::rmdir(host.c_str()) == 0; }))
        return ErrnoResult("cannot remove folder", host);
    return FileResult::Success();
}

std::vector<std::string> DeviceFile::List(std::string_view folder, std::string_view pattern, Kind kind)
{
    std::vector<std::string> names;
    const fs::path host = DevicePath::ToHost(folder);
    if (host.empty())
        return names;
    DIR* dir = ::opendir(host.c_str());
    if (!dir)
        return names;
    const std::u32string decodedPattern = DecodeForMatch(pattern);
    const std::string head = AsciiHead(pattern);
    // Each name's folded key is made once, not once per comparison.
    std::vector<std::pair<std::string, std::string>> keyed;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name == "." || name == ".." || !StartsWithFolded(name, head) || IsTempName(std::string(name)) ||
            !MatchDecoded(decodedPattern, DecodeForMatch(name)))
            continue;
        if (kind != Kind::Both && (kind == Kind::Folders) != IsFolderEntry(host, *entry))
            continue;
        keyed.emplace_back(FolderIndex::Fold(name), std::string(name));
    }
    ::closedir(dir);
    std::sort(keyed.begin(), keyed.end());
    names.reserve(keyed.size());
    for (auto& [key, name] : keyed)
        names.push_back(std::move(name));
    return names;
}

bool DeviceFile::WildcardMatch(std::string_view pattern, std::string_view name)
{
    return MatchDecoded(DecodeForMatch(pattern), DecodeForMatch(name));
}
