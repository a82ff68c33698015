/*
 * Joins inode, size and modification time into one text, such as "12:340:1700000000.5" for a file
 * changed 5 ns past that second.
 */
#include "sync/ExportFileStamp.h"

#include "platform/DevicePath.h"

#include <sys/stat.h>

std::string ExportFileStamp(std::string_view path)
{
    const auto host = DevicePath::ToHost(path);
    struct stat info {};
    if (host.empty() || ::stat(host.c_str(), &info) != 0)
        return {};
    return std::to_string(info.st_ino) + ":" + std::to_string(info.st_size) + ":" +
           std::to_string(info.st_mtim.tv_sec) + "." + std::to_string(info.st_mtim.tv_nsec);
}
