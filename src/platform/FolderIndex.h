#pragma once
// Case-insensitive lookup of a name in a folder of this machine, in constant
// time per name however many files the folder holds. The first lookup that
// misses the exact name scans the folder once into an index of folded name to
// real name; from then on the kernel reports every change to the folder
// (inotify: our own writes, renames and deletes and those of any other
// program alike, whatever the timestamp granularity) and the index takes each
// one in. Each lookup also checks the folder's identity and change time, so a
// folder that was replaced, or changed where no report came, is scanned again.
// Without inotify every lookup scans, as before there was an index.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class FolderIndex {
public:
    // The real name of an entry of the folder that matches the name
    // case-insensitively; none when the folder holds no such entry or cannot
    // be read.
    static std::optional<std::string> Find(const std::filesystem::path& folder, std::string_view name);
    // For each folder and each of the names, the real name of a file (no
    // folder) of the folder that matches it case-insensitively, the name as
    // asked first; each folder is checked once for all of them. An empty
    // folder path finds nothing.
    static std::vector<std::vector<std::optional<std::string>>> FindFiles(
        const std::vector<std::filesystem::path>& folders, const std::vector<std::string>& names);

    // The name with its letters folded (ASCII and Latin-1; bytes that are not
    // UTF-8 are kept as they are): two names are the same on the device
    // exactly when their folded names are equal.
    static std::string Fold(std::string_view name);
};
