#include "navigation/NavigatorChannel.h"

#include "navigation/NavigationFiles.h"
#include "platform/DeviceFile.h"

#include <cerrno>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>

#include <signal.h>

namespace {
std::int32_t g_requestCounter = 0;

// A process that has ended but was not yet reaped by its parent still
// answers kill(0); its state letter in /proc tells it is a zombie.
bool IsZombie(long pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t close = text.rfind(')');
    return close != std::string::npos && close + 2 < text.size() && (text[close + 2] == 'Z' || text[close + 2] == 'X');
}

// Only a plain decimal number, so that no other text names a process.
long ParsePid(const std::string& text)
{
    std::string digits = text;
    while (!digits.empty() && (digits.back() == '\n' || digits.back() == '\r' || digits.back() == ' '))
        digits.pop_back();
    if (digits.empty() || digits.size() > 9)
        return 0;
    for (char c : digits)
        if (c < '0' || c > '9')
            return 0;
    return std::stol(digits);
}
}  // namespace

std::uint32_t GetNavigatorWindow()
{
    const auto text = DeviceFile::ReadBytes(NavExchangePath(kNavPresenceFile));
    if (!text)
        return 0;
    const long pid = ParsePid(*text);
    return IsProcessRunning(static_cast<std::uint32_t>(pid)) ? static_cast<std::uint32_t>(pid) : 0;
}

bool IsProcessRunning(std::uint32_t pid)
{
    if (pid == 0 || pid > static_cast<std::uint32_t>(std::numeric_limits<pid_t>::max()))
        return false;
    if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno != EPERM)
        return false;
    return !IsZombie(static_cast<long>(pid));
}

bool PostNavigatorMessage(std::int32_t requestId, std::uint32_t ownerId)
{
    const std::string text = "RequestId=" + std::to_string(requestId) + "\nOwner=" + std::to_string(ownerId) + "\n";
    return DeviceFile::Write(NavExchangePath(kNavMessageFile), text).ok;
}

std::int32_t NextNavRequestId()
{
    // Wraps like the 32-bit counter it stands for, skipping 0.
    auto next = [](std::int32_t n) {
        return n == std::numeric_limits<std::int32_t>::max() ? std::numeric_limits<std::int32_t>::min() : n + 1;
    };
    g_requestCounter = next(g_requestCounter);
    if (g_requestCounter == 0)
        g_requestCounter = next(g_requestCounter);
    return g_requestCounter;
}
