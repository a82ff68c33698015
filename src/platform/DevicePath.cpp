#include "platform/DevicePath.h"

#include "platform/FolderIndex.h"

#include <cstdlib>
#include <mutex>
#include <vector>

namespace {

std::mutex g_rootMutex;
std::filesystem::path g_root;

std::vector<std::string> SplitDevicePath(std::string_view path, bool& escapes)
{
    std::vector<std::string> parts;
    std::string current;
    escapes = false;
    auto flush = [&] {
        if (current.empty() || current == ".") {
            current.clear();
            return;
        }
        if (current == "..") {
            escapes = true;
            current.clear();
            return;
        }
        parts.push_back(current);
        current.clear();
    };
    for (char c : path) {
        if (c == '\\' || c == '/')
            flush();
        else
            current.push_back(c);
    }
    flush();
    return parts;
}

// The existing entry of the folder whose name matches case-insensitively,
// the name as asked first; the name as asked when there is none.
std::string FindEntry(const std::filesystem::path& folder, const std::string& name)
{
    std::error_code ec;
    if (std::filesystem::exists(folder / name, ec))
        return name;
    return FolderIndex::Find(folder, name).value_or(name);
}

}  // namespace

std::filesystem::path DevicePath::ResolveRoot(int argc, const char* const* argv)
{
    const std::string_view flag = "--device-root";
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == flag && i + 1 < argc)
            return std::filesystem::path(argv[i + 1]);
        if (arg.size() > flag.size() + 1 && arg.substr(0, flag.size()) == flag && arg[flag.size()] == '=')
            return std::filesystem::path(std::string(arg.substr(flag.size() + 1)));
    }
    if (const char* env = std::getenv("TMATE_DEVICE_ROOT"); env && *env)
        return env;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "tmate" / "device";
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home && *home ? home : ".") / ".local" / "share" / "tmate" / "device";
}

void DevicePath::SetRoot(const std::filesystem::path& root)
{
    std::lock_guard lock(g_rootMutex);
    g_root = root;
}

std::filesystem::path DevicePath::Root()
{
    std::lock_guard lock(g_rootMutex);
    return g_root;
}

std::filesystem::path DevicePath::AsAsked(std::string_view devicePath)
{
    if (devicePath.empty())
        return {};
    // Joined as text, as the path's "/" joins a part without a separator:
    // a large stop reads hundreds of files, each through this.
    std::string host = Root().native();
    host.reserve(host.size() + devicePath.size() + 1);
    std::size_t start = 0;
    while (start <= devicePath.size()) {
        std::size_t end = devicePath.find_first_of("\\/", start);
        if (end == std::string_view::npos)
            end = devicePath.size();
        const std::string_view part = devicePath.substr(start, end - start);
        if (part == "..")
            return {};
        if (!part.empty() && part != ".") {
            if (!host.empty() && host.back() != '/')
                host.push_back('/');
            host += part;
        }
        start = end + 1;
    }
    return std::filesystem::path(std::move(host));
}

std::filesystem::path DevicePath::ToHost(std::string_view devicePath)
{
    std::filesystem::path host = AsAsked(devicePath);
    if (host.empty())
        return {};
    // A path that exists as asked is found in one look, not one per folder.
    std::error_code ec;
    if (std::filesystem::exists(host, ec))
        return host;
    // A missing file of a folder that is there as asked is looked up in
    // that folder's name index alone.
    const std::filesystem::path folder = host.parent_path();
    if (host != Root() && std::filesystem::is_directory(folder, ec)) {
        const std::string name = host.filename().string();
        return folder / FolderIndex::Find(folder, name).value_or(name);
    }
    bool escapes = false;
    const std::vector<std::string> parts = SplitDevicePath(devicePath, escapes);
    const std::filesystem::path root = Root();
    host = root;
    for (const std::string& part : parts)
        host /= FindEntry(host, part);
    return host;
}

bool DevicePath::SameName(std::string_view a, std::string_view b)
{
    return a == b || FolderIndex::Fold(a) == FolderIndex::Fold(b);
}
