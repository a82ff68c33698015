#pragma once
// Whether the machine has a data connection for the synchronisation: it has
// one when a network interface other than loopback is up and running with an
// address, or when the service host itself is a loopback address (then no
// network is needed). Nothing is dialled: the machine's network is managed
// outside the program.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class ConnectionCheck {
public:
    struct Interface {
        std::string name;
        std::string address;  // numeric IPv4 or IPv6 text
        bool up = false;
        bool running = false;
        bool loopback = false;
    };

    // serviceHost: the host setting, with or without "http://" / "https://".
    static bool IsConnected(std::string_view serviceHost);
    // 1 connected, 0 not; address (when given) receives the address that
    // decided it, or "" when none did.
    static int Connect(std::string_view serviceHost, std::string* address);

    // "localhost", 127.x.x.x, "::1" or "[::1]", after an optional scheme.
    static bool IsLoopbackHost(std::string_view serviceHost);

    // Test seam: where the interfaces come from (getifaddrs when unset).
    static void SetInterfaceSource(std::function<std::vector<Interface>()> source);
    static void UseSystemInterfaces();
};
