#pragma once
// What the route-day tests look at afterwards: the files of a device folder
// and the records that reached the test web service.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace route_day {

inline std::string ReadText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline std::vector<std::string> FilesIn(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    if (std::filesystem::is_directory(folder)) {
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The records of a file as the program writes them: every element that
// closes itself, from its '<' to its '>'.
inline std::vector<std::string> Records(const std::string& bytes)
{
    std::vector<std::string> records;
    for (std::size_t start = bytes.find('<'); start != std::string::npos; start = bytes.find('<', start + 1)) {
        const std::size_t end = bytes.find('>', start);
        if (end != std::string::npos && bytes[end - 1] == '/')
            records.push_back(bytes.substr(start, end - start + 1));
    }
    return records;
}

// An upload as the service reads it: the upload masks '<' as "!lt;".
inline std::string Unmasked(const std::string& upload)
{
    std::string text = upload;
    for (std::size_t at = text.find("!lt;"); at != std::string::npos; at = text.find("!lt;", at + 1))
        text.replace(at, 4, "<");
    return text;
}

// How often each record arrived, over all uploads.
inline std::map<std::string, int> UploadedRecords(const std::vector<std::string>& uploads)
{
    std::map<std::string, int> counts;
    for (const std::string& upload : uploads) {
        for (const std::string& record : Records(Unmasked(upload)))
            ++counts[record];
    }
    return counts;
}

// Every text that stands between `open` and `close` in the uploads, in
// order: the signatures that arrived for one invoice, say.
inline std::vector<std::string> UploadedBetween(const std::vector<std::string>& uploads, const std::string& open,
                                                const std::string& close)
{
    std::vector<std::string> found;
    for (const std::string& upload : uploads) {
        const std::string text = Unmasked(upload);
        for (std::size_t at = text.find(open); at != std::string::npos; at = text.find(open, at + 1)) {
            const std::size_t start = at + open.size();
            const std::size_t end = text.find(close, start);
            if (end != std::string::npos)
                found.push_back(text.substr(start, end - start));
        }
    }
    return found;
}

// The number of uploaded records that contain every one of the parts.
inline int CountUploaded(const std::map<std::string, int>& uploaded, const std::vector<std::string>& parts)
{
    int count = 0;
    for (const auto& entry : uploaded) {
        const std::string& record = entry.first;
        if (std::all_of(parts.begin(), parts.end(),
                        [&](const std::string& part) { return record.find(part) != std::string::npos; }))
            count += entry.second;
    }
    return count;
}

}  // namespace route_day
