#pragma once
// The Export files one upload carried, each with what it was when it was
// read (ExportFileStamp): a file of that name that is another version now
// was not sent as it is. Written as text, one file a line: the stamp, a tab
// and the name.
#include <string>
#include <string_view>
#include <vector>

struct UploadRecord {
    struct Entry {
        std::string name;   // within the Export folder
        std::string stamp;  // "" when the file was not stamped: it is taken as it is
        bool operator==(const Entry&) const = default;
    };

    // The data root whose Export folder holds the files.
    std::string dataRoot;
    std::vector<Entry> entries;

    bool Empty() const { return entries.empty(); }
    std::string Text() const;
    // The entries of a text that Text wrote; a line it cannot read names no
    // file, whose file then stays in Export and goes out again.
    static std::vector<Entry> EntriesOf(std::string_view text);
    // Adds the entries that are not in it yet.
    void Add(const std::vector<Entry>& more);
};
