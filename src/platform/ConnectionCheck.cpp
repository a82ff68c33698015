/*
 * Decides from the host setting and the local interface list whether a connection exists. Connect
 * accepts a loopback host first and otherwise takes the first interface, in list order, that is
 * up, running and not loopback. The list comes from getifaddrs or from a replacement held under a
 * mutex.
 */
#include "platform/ConnectionCheck.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <algorithm>
#include <cctype>
#include <mutex>

namespace {

std::mutex g_sourceMutex;
std::function<std::vector<ConnectionCheck::Interface>()> g_source;

std::string NumericAddress(const sockaddr* address)
{
    // Stays empty for address families other than IPv4 and IPv6, which is how SystemInterfaces
    // knows to leave such entries out.
    char text[INET6_ADDRSTRLEN] = {};
    if (address->sa_family == AF_INET) {
        const auto* v4 = reinterpret_cast<const sockaddr_in*>(address);
        inet_ntop(AF_INET, &v4->sin_addr, text, sizeof text);
    } else if (address->sa_family == AF_INET6) {
        const auto* v6 = reinterpret_cast<const sockaddr_in6*>(address);
        inet_ntop(AF_INET6, &v6->sin6_addr, text, sizeof text);
    }
    return text;
}

std::vector<ConnectionCheck::Interface> SystemInterfaces()
{
    std::vector<ConnectionCheck::Interface> found;
    ifaddrs* list = nullptr;
    // A failed query looks like a machine without interfaces, so Connect gives 0 unless the host
    // is loopback.
    if (getifaddrs(&list) != 0)
        return found;
    for (const ifaddrs* entry = list; entry != nullptr; entry = entry->ifa_next) {
        // getifaddrs may list an interface without an address, and lists one with several
        // addresses once for each.
        if (entry->ifa_addr == nullptr)
            continue;
        const std::string address = NumericAddress(entry->ifa_addr);
        if (address.empty())
            continue;
        found.push_back({entry->ifa_name, address, (entry->ifa_flags & IFF_UP) != 0,
                         (entry->ifa_flags & IFF_RUNNING) != 0, (entry->ifa_flags & IFF_LOOPBACK) != 0});
    }
    freeifaddrs(list);
    return found;
}

std::vector<ConnectionCheck::Interface> CurrentInterfaces()
{
    // Copied so that the source runs outside the lock and may take its time.
    std::function<std::vector<ConnectionCheck::Interface>()> source;
    {
        std::lock_guard lock(g_sourceMutex);
        source = g_source;
    }
    return source ? source() : SystemInterfaces();
}

std::string_view WithoutScheme(std::string_view host)
{
    for (std::string_view scheme : {"http://", "https://"}) {
        if (host.size() >= scheme.size() &&
            std::equal(scheme.begin(), scheme.end(), host.begin(),
                       [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); }))
            return host.substr(scheme.size());
    }
    return host;
}

}  // namespace

bool ConnectionCheck::IsConnected(std::string_view serviceHost)
{
    return Connect(serviceHost, nullptr) == 1;
}

int ConnectionCheck::Connect(std::string_view serviceHost, std::string* address)
{
    if (address != nullptr)
        address->clear();
    if (IsLoopbackHost(serviceHost)) {
        if (address != nullptr)
            *address = std::string(WithoutScheme(serviceHost));
        return 1;
    }
    for (const Interface& item : CurrentInterfaces()) {
        if (item.up && item.running && !item.loopback) {
            if (address != nullptr)
                *address = item.address;
            return 1;
        }
    }
    return 0;
}

bool ConnectionCheck::IsLoopbackHost(std::string_view serviceHost)
{
    std::string host(WithoutScheme(serviceHost));
    // Drop a port or path that came along with the setting.
    if (!host.empty() && host.front() == '[') {
        const auto close = host.find(']');
        // "[::1]:8080" has its bracket at 4, so three characters from 1 on give "::1".
        host = host.substr(1, close == std::string::npos ? std::string::npos : close - 1);
    } else if (std::count(host.begin(), host.end(), ':') <= 1) {
        // Two or more colons mean a bare IPv6 address, which is kept whole: cutting "::1" at its
        // first colon would leave nothing. "localhost:8080/x" becomes "localhost".
        host = host.substr(0, host.find_first_of(":/"));
    }
    std::transform(host.begin(), host.end(), host.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (host == "localhost" || host == "::1")
        return true;
    in_addr v4{};
    if (inet_pton(AF_INET, host.c_str(), &v4) == 1)
        return (ntohl(v4.s_addr) >> 24) == 127;
    return false;
}

void ConnectionCheck::SetInterfaceSource(std::function<std::vector<Interface>()> source)
{
    std::lock_guard lock(g_sourceMutex);
    g_source = std::move(source);
}

void ConnectionCheck::UseSystemInterfaces()
{
    // An empty function makes CurrentInterfaces fall back to getifaddrs.
    SetInterfaceSource(nullptr);
}
