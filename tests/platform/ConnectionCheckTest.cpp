/*
 * Checks how a host name and the list of network interfaces together decide whether a connection
 * counts as possible. Most tests replace the system's interfaces with a fixed list through Use,
 * then compare the result of Connect, the address it fills in and IsConnected. The last test reads
 * the machine's real interfaces.
 */
#include "platform/ConnectionCheck.h"

#include <gtest/gtest.h>

namespace {

using Interface = ConnectionCheck::Interface;

class ConnectionCheckTest : public ::testing::Test {
protected:
    // The interface source outlives a test, so a list left in place would reach the next one.
    void TearDown() override { ConnectionCheck::UseSystemInterfaces(); }

    static void Use(std::vector<Interface> interfaces)
    {
        // Captured by value, since the source is called after Use has returned.
        ConnectionCheck::SetInterfaceSource([interfaces] { return interfaces; });
    }
};

// The three flags are up, carrier and loopback, as the cases below vary them.
const Interface kLoopback{"lo", "127.0.0.1", true, true, true};

}  // namespace

TEST_F(ConnectionCheckTest, LoopbackServiceNeedsNoNetwork)
{
    Use({});
    for (const char* host : {"127.0.0.1", "localhost", "LocalHost", "http://127.0.0.1", "https://localhost",
                             "127.1.2.3", "::1", "[::1]", "127.0.0.1:8080"}) {
        std::string address = "old";
        EXPECT_EQ(ConnectionCheck::Connect(host, &address), 1) << host;
        EXPECT_FALSE(address.empty()) << host;
        EXPECT_TRUE(ConnectionCheck::IsConnected(host)) << host;
    }
}

TEST_F(ConnectionCheckTest, OtherHostsNeedAnInterfaceBesidesLoopback)
{
    struct Case {
        const char* what;
        std::vector<Interface> interfaces;
        int expected;
        const char* address;
    };
    const Case cases[] = {
        {"no interfaces", {}, 0, ""},
        {"loopback only", {kLoopback, {"lo", "::1", true, true, true}}, 0, ""},
        {"network interface down", {kLoopback, {"eth0", "10.1.2.3", false, false, false}}, 0, ""},
        {"up but no carrier", {kLoopback, {"eth0", "10.1.2.3", true, false, false}}, 0, ""},
        {"network interface up", {kLoopback, {"eth0", "10.1.2.3", true, true, false}}, 1, "10.1.2.3"},
        {"link-local only still counts", {{"wlan0", "169.254.0.9", true, true, false}}, 1, "169.254.0.9"},
    };
    for (const Case& c : cases) {
        Use(c.interfaces);
        // A failed Connect must clear this old value, not leave it standing.
        std::string address = "old";
        EXPECT_EQ(ConnectionCheck::Connect("server.example", &address), c.expected) << c.what;
        EXPECT_EQ(address, c.address) << c.what;
        EXPECT_EQ(ConnectionCheck::IsConnected("10.0.0.1"), c.expected == 1) << c.what;
    }
}

TEST_F(ConnectionCheckTest, LoopbackLookalikesAreNotLoopback)
{
    for (const char* host : {"128.0.0.1", "localhost.example", "127.0.0.1.example", "", "0.0.0.0"})
        EXPECT_FALSE(ConnectionCheck::IsLoopbackHost(host)) << host;
}

TEST_F(ConnectionCheckTest, SystemInterfacesCanBeRead)
{
    // Whatever this machine has, loopback hosts pass and the call does not fail.
    EXPECT_TRUE(ConnectionCheck::IsConnected("127.0.0.1"));
    std::string address;
    const int result = ConnectionCheck::Connect("server.example", &address);
    // The outcome depends on the machine, so only the link between result and address is checked.
    EXPECT_EQ(result == 1, !address.empty());
}
