#pragma once
// The names in a folder of the test's device root, sorted, for comparing
// whole folder contents in one expectation.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

inline std::vector<std::string> HostNames(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        names.push_back(it->path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

using Names = std::vector<std::string>;
