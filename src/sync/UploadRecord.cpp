/*
 * Writes a record's entries as lines of text, reads them back, and merges entry lists without
 * repeats.
 */
#include "sync/UploadRecord.h"

#include <algorithm>

std::string UploadRecord::Text() const
{
    std::string text;
    for (const Entry& entry : entries)
        text.append(entry.stamp).append("\t").append(entry.name).append("\n");
    return text;
}

std::vector<UploadRecord::Entry> UploadRecord::EntriesOf(std::string_view text)
{
    std::vector<Entry> entries;
    while (!text.empty()) {
        // The last line may lack its line break: find then gives npos and the line runs to the
        // end.
        const std::size_t end = std::min(text.find('\n'), text.size());
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        const std::size_t tab = line.find('\t');
        // A tab at position 0 means an empty stamp and is accepted; an empty name is not.
        if (tab == std::string_view::npos || tab + 1 == line.size())
            continue;
        entries.push_back({std::string(line.substr(tab + 1)), std::string(line.substr(0, tab))});
    }
    return entries;
}

void UploadRecord::Add(const std::vector<Entry>& more)
{
    for (const Entry& entry : more) {
        if (std::find(entries.begin(), entries.end(), entry) == entries.end())
            entries.push_back(entry);
    }
}
