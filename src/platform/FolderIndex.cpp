#include "platform/FolderIndex.h"

#include "platform/Utf8.h"

#include <algorithm>
#include <cerrno>
#include <mutex>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Watches are a shared resource of the user: the program indexes few folders
// (Work, Export, ...), so a long-running test run that touches many is
// trimmed instead of taking every watch.
constexpr std::size_t kMaxFolders = 64;

constexpr uint32_t kEntryEvents = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO;
constexpr uint32_t kWatchMask = kEntryEvents | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;

struct Folder {
    int watch = -1;
    dev_t device = 0;
    ino_t inode = 0;
    timespec changed {};
    bool reported = false;  // a change was reported since the change time was taken
    bool stale = false;     // the reports cannot be trusted: scan again
    // Folded name to the real names that fold to it, first the one a lookup
    // gives; a case-sensitive file system may hold several.
    std::unordered_map<std::string, std::vector<std::string>> names;
    std::unordered_set<std::string> subfolders;  // the real names that are folders

    void Add(const std::string& name, bool folder)
    {
        std::vector<std::string>& real = names[FolderIndex::Fold(name)];
        if (std::find(real.begin(), real.end(), name) == real.end())
            real.push_back(name);
        if (folder)
            subfolders.insert(name);
        else
            subfolders.erase(name);
    }
    void Drop(const std::string& name)
    {
        subfolders.erase(name);
        const auto it = names.find(FolderIndex::Fold(name));
        if (it == names.end())
            return;
        std::erase(it->second, name);
        if (it->second.empty())
            names.erase(it);
    }
    // Every entry of the folder; false when it cannot be read whole.
    bool Scan(const fs::path& folder)
    {
        std::error_code ec;
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
            std::error_code kind;
            Add(it->path().filename().string(), it->is_directory(kind));
        }
        return !ec;
    }
    // The real name of a file (no folder) whose name folds to key, the
    // name's folded form.
    std::optional<std::string> FindFile(const std::string& name, const std::string& key) const
    {
        const auto it = names.find(key);
        if (it == names.end())
            return std::nullopt;
        if (std::find(it->second.begin(), it->second.end(), name) != it->second.end() && !subfolders.count(name))
            return name;
        for (const std::string& real : it->second) {
            if (!subfolders.count(real))
                return real;
        }
        return std::nullopt;
    }
};

bool SameTime(const timespec& a, const timespec& b)
{
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

std::optional<std::string> ScanFor(const fs::path& folder, const std::string& key)
{
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string candidate = it->path().filename().string();
        if (FolderIndex::Fold(candidate) == key)
            return candidate;
    }
    return std::nullopt;
}

class Index {
public:
    ~Index()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }

    std::optional<std::string> Find(const fs::path& folder, std::string_view name)
    {
        const std::string key = FolderIndex::Fold(name);
        std::lock_guard lock(mutex_);
        if (!Ready())
            return ScanFor(folder, key);
        bool missing = false;
        Folder* entry = Checked(folder, missing);
        if (!entry)
            return missing ? std::nullopt : ScanFor(folder, key);
        const auto it = entry->names.find(key);
        if (it == entry->names.end())
            return std::nullopt;
        return it->second.front();
    }

    std::vector<std::optional<std::string>> FindFiles(const fs::path& folder, const std::vector<std::string>& names,
                                                      const std::vector<std::string>& keys)
    {
        std::lock_guard lock(mutex_);
        Folder scanned;
        bool missing = false;
        const Folder* entry = Ready() ? Checked(folder, missing) : nullptr;
        if (!entry && !missing) {
            // Without a watch the folder is read once for all the names.
            scanned.Scan(folder);
            entry = &scanned;
        }
        std::vector<std::optional<std::string>> found(names.size());
        for (std::size_t i = 0; !missing && i < names.size(); ++i)
            found[i] = entry->FindFile(names[i], keys[i]);
        return found;
    }

private:
    // The folder's index after the reports so far, checked against the
    // folder as it is now; none when the folder is not there (missing) or
    // cannot be watched.
    Folder* Checked(const fs::path& folder, bool& missing)
    {
        TakeReports();
        struct stat st {};
        if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
            Forget(folder.string());
            missing = true;
            return nullptr;
        }
        return Current(folder, st);
    }

    bool Ready()
    {
        if (!tried_) {
            tried_ = true;
            fd_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        }
        return fd_ >= 0;
    }

    // The index of the folder, built or rebuilt when it cannot be trusted;
    // none when the folder cannot be watched.
    Folder* Current(const fs::path& folder, const struct stat& st)
    {
        const std::string path = folder.string();
        auto it = folders_.find(path);
        if (it != folders_.end()) {
            Folder& known = it->second;
            const bool same = !known.stale && known.device == st.st_dev && known.inode == st.st_ino;
            // A change of the change time that no report explains was made
            // where inotify does not see (a network file system): scan again.
            if (same && (known.reported || SameTime(known.changed, st.st_mtim))) {
                known.changed = st.st_mtim;
                known.reported = false;
                return &known;
            }
            Forget(path);
        }
        return Build(folder);
    }

    Folder* Build(const fs::path& folder)
    {
        if (folders_.size() >= kMaxFolders)
            ForgetAll();
        // Watch first and scan after: a change during the scan is reported
        // and taken in on the next lookup.
        const int watch = ::inotify_add_watch(fd_, folder.c_str(), kWatchMask);
        if (watch < 0)
            return nullptr;
        struct stat st {};
        if (::stat(folder.c_str(), &st) != 0) {
            ::inotify_rm_watch(fd_, watch);
            return nullptr;
        }
        Folder entry;
        entry.watch = watch;
        entry.device = st.st_dev;
        entry.inode = st.st_ino;
        entry.changed = st.st_mtim;
        if (!entry.Scan(folder)) {
            ::inotify_rm_watch(fd_, watch);
            return nullptr;
        }
        // A watch on the same folder under another path (a link) is shared.
        for (auto& [otherPath, other] : folders_) {
            if (other.watch == watch)
                other.stale = true;
        }
        const std::string path = folder.string();
        watches_[watch] = path;
        return &(folders_[path] = std::move(entry));
    }

    void Forget(const std::string& path)
    {
        const auto it = folders_.find(path);
        if (it == folders_.end())
            return;
        const int watch = it->second.watch;
        folders_.erase(it);
        const auto owner = watches_.find(watch);
        if (owner != watches_.end() && owner->second == path) {
            watches_.erase(owner);
            ::inotify_rm_watch(fd_, watch);
        }
    }

    void ForgetAll()
    {
        for (const auto& [watch, path] : watches_)
            ::inotify_rm_watch(fd_, watch);
        watches_.clear();
        folders_.clear();
    }

    void TakeReports()
    {
        alignas(inotify_event) char buffer[16384];
        for (;;) {
            const ssize_t n = ::read(fd_, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return;
            for (ssize_t at = 0; at < n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                Take(*event);
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
    }

    void Take(const inotify_event& event)
    {
        if (event.mask & IN_Q_OVERFLOW) {
            for (auto& [path, folder] : folders_)
                folder.stale = true;
            return;
        }
        const auto owner = watches_.find(event.wd);
        if (owner == watches_.end())
            return;
        const auto it = folders_.find(owner->second);
        if (it == folders_.end())
            return;
        Folder& folder = it->second;
        if (event.mask & IN_IGNORED) {
            // The folder is gone and so is its watch.
            folders_.erase(it);
            watches_.erase(owner);
            return;
        }
        if (event.mask & (IN_DELETE_SELF | IN_MOVE_SELF)) {
            folder.stale = true;
            return;
        }
        if (event.len == 0 || !(event.mask & kEntryEvents))
            return;
        const std::string name(event.name);
        if (event.mask & (IN_CREATE | IN_MOVED_TO))
            folder.Add(name, (event.mask & IN_ISDIR) != 0);
        else
            folder.Drop(name);
        folder.reported = true;
    }

    std::mutex mutex_;
    bool tried_ = false;
    int fd_ = -1;
    std::unordered_map<std::string, Folder> folders_;
    std::unordered_map<int, std::string> watches_;
};

Index& TheIndex()
{
    static Index index;
    return index;
}

}  // namespace

std::optional<std::string> FolderIndex::Find(const fs::path& folder, std::string_view name)
{
    return TheIndex().Find(folder, name);
}

std::vector<std::vector<std::optional<std::string>>> FolderIndex::FindFiles(const std::vector<fs::path>& folders,
                                                                           const std::vector<std::string>& names)
{
    // A large stop asks for hundreds of names in each of its folders: each
    // name is folded once for all of them.
    std::vector<std::string> keys;
    keys.reserve(names.size());
    for (const std::string& name : names)
        keys.push_back(Fold(name));
    std::vector<std::vector<std::optional<std::string>>> found;
    found.reserve(folders.size());
    for (const fs::path& folder : folders)
        found.push_back(folder.empty() ? std::vector<std::optional<std::string>>(names.size())
                                       : TheIndex().FindFiles(folder, names, keys));
    return found;
}

std::string FolderIndex::Fold(std::string_view name)
{
    std::string key;
    key.reserve(name.size());
    for (std::size_t i = 0; i < name.size();) {
        const auto byte = static_cast<unsigned char>(name[i]);
        // Names are nearly always ASCII: fold those bytes without decoding.
        if (byte < 0x80) {
            key.push_back(byte >= 'A' && byte <= 'Z' ? static_cast<char>(byte + 32) : name[i]);
            ++i;
        } else if (const auto c = utf8::DecodeAt(name, i)) {
            utf8::Append(key, utf8::FoldCase(*c));
        } else {
            // A byte that is not UTF-8 (a name written in a code page) stays
            // itself: two such names are the same only byte for byte.
            key.push_back(name[i]);
            ++i;
        }
    }
    return key;
}
