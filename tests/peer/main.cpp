// tmate_test_peer: the test web service as a program, for the demo and for
// trying the device against it by hand. Listens on 127.0.0.1 only.
//   tmate_test_peer [--port N] [--data DIR] [--record DIR] [--mode M] [--delay MS] [--spelling S]
// --spelling chooses how result documents spell the empty namespace of
// Message and Code: quotes (xmlns=""), quot (xmlns=&quot;&quot;, the
// default), apostrophes (xmlns=''), apos (xmlns=&apos;&apos;), none.
// With --port 0 (the default) it picks a free port; either way it prints the
// port on the first line of its output. It stops on SIGINT or SIGTERM.
#include "peer/TestPeer.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {
int Usage()
{
    std::fprintf(stderr,
                 "usage: tmate_test_peer [--port N] [--data DIR] [--record DIR] [--mode MODE] [--delay MS] "
                 "[--spelling S]\n"
                 "modes: normal fault message pda004 pda006 pda007 http500 open404 empty html html-probe "
                 "truncated unended bad-payload blank-message no-return-value\n"
                 "spellings: quotes quot apostrophes apos none\n");
    return 2;
}

bool ParseNumber(const char* text, int low, int high, int& value)
{
    char* end = nullptr;
    const long number = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || number < low || number > high)
        return false;
    value = static_cast<int>(number);
    return true;
}

bool ParseArguments(int argc, char** argv, peer::PeerOptions& options, int& port)
{
    for (int i = 1; i < argc; i += 2) {
        const std::string_view name = argv[i];
        if (i + 1 >= argc)
            return false;
        const char* value = argv[i + 1];
        if (name == "--port") {
            if (!ParseNumber(value, 0, 65535, port))
                return false;
        } else if (name == "--data") {
            options.dataDir = value;
        } else if (name == "--record") {
            options.recordDir = value;
        } else if (name == "--mode") {
            const auto mode = peer::ParsePeerMode(value);
            if (!mode)
                return false;
            options.mode = *mode;
        } else if (name == "--spelling") {
            const auto spelling = peer::ParseSpelling(value);
            if (!spelling)
                return false;
            options.spelling = *spelling;
        } else if (name == "--delay") {
            if (!ParseNumber(value, 0, 3600000, options.delayMs))
                return false;
        } else {
            return false;
        }
    }
    return true;
}
}  // namespace

int main(int argc, char** argv)
{
    peer::PeerOptions options;
    int port = 0;
    if (!ParseArguments(argc, argv, options, port))
        return Usage();

    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);  // before the server's threads start

    peer::TestPeer service(options);
    if (!service.Start(port)) {
        std::fprintf(stderr, "tmate_test_peer: cannot listen on 127.0.0.1:%d\n", port);
        return 1;
    }
    std::printf("%d\n", service.Port());
    std::fflush(stdout);

    int received = 0;
    sigwait(&signals, &received);
    service.Stop();
    return 0;
}
