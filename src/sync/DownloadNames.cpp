/*
 * Decides which downloaded IDs may become part of file names and which files belong to a route, by
 * plain comparison of characters.
 */
#include "sync/DownloadNames.h"

#include <string>

bool IsRouteKey(std::string_view id)
{
    if (id.empty())
        return false;
    for (char c : id) {
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}

bool IsSafeRecordName(std::string_view name)
{
    // A file name holds 255 bytes; the prefix, the route key and the safe
    // write's temporary suffix need the rest.
    constexpr std::size_t kMaxBytes = 128;
    if (name.empty() || name.size() > kMaxBytes || name.find("..") != std::string_view::npos)
        return false;
    for (char c : name) {
        // Where char is signed, UTF-8 bytes from 0x80 up would be negative and fail as control
        // characters without the cast.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F)
            return false;
        if (c == '\\' || c == '/' || c == ':' || c == '*' || c == '?')
            return false;
    }
    return true;
}

bool IsRouteKeyedName(std::string_view name, std::string_view key)
{
    if (key.empty())
        return false;
    // For key 12 the tail is "_12", so Inv_7_12.xml matches, while keys 2 and 7 do not match it.
    const std::string tail = "_" + std::string(key);
    if (name.size() >= tail.size() && name.substr(name.size() - tail.size()) == tail)
        return true;
    return name.find(tail + ".") != std::string_view::npos;
}

std::string StorageNameOf(const std::string& dataRoot)
{
    return !dataRoot.empty() && dataRoot[0] == '\\' ? dataRoot.substr(1) : dataRoot;
}
