// The program's start to its first painted screen, beside a bare Qt Widgets
// program (a main window with one word), both offscreen and at the
// program's scale, each started as a fresh process: the time runs from just
// before the process is started (so its exec and the loading of its
// libraries count) until it reports its first paint. The two take turns,
// 21 pairs, so that a busy machine slows both alike; the medians are
// compared. The device root has been started once, as a device is every
// morning but its first. The aim is at most 1.5 times the bare program.
#include "BenchSupport.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

const int kPairs = 21;

struct DeviceRoot {
    std::filesystem::path root;
    DeviceRoot()
    {
        char pattern[] = "/tmp/tmate-bench-XXXXXX";
        root = ::mkdtemp(pattern);
    }
    ~DeviceRoot()
    {
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
};

// Milliseconds from the start of the program to its first paint; negative
// when it never painted.
double StartOnce(const char* program, const std::filesystem::path& deviceRoot)
{
    int ends[2];
    if (::pipe(ends) != 0)
        return -1;
    const std::string fd = "TMATE_BENCH_PAINT_FD=" + std::to_string(ends[1]);
    const std::string root = "TMATE_DEVICE_ROOT=" + deviceRoot.string();
    std::vector<std::string> environment = {fd, root, "QT_QPA_PLATFORM=offscreen", "QT_SCALE_FACTOR=2"};
    for (char** variable = environ; *variable; ++variable) {
        const std::string text = *variable;
        if (text.rfind("QT_QPA_PLATFORM=", 0) != 0 && text.rfind("QT_SCALE_FACTOR=", 0) != 0 &&
            text.rfind("TMATE_DEVICE_ROOT=", 0) != 0)
            environment.push_back(text);
    }
    std::vector<char*> envp;
    for (std::string& text : environment)
        envp.push_back(text.data());
    envp.push_back(nullptr);
    std::string name = program;
    char* argv[] = {name.data(), nullptr};

    const auto start = std::chrono::steady_clock::now();
    pid_t child = -1;
    const bool started = ::posix_spawn(&child, program, nullptr, nullptr, argv, envp.data()) == 0;
    ::close(ends[1]);
    char painted = 0;
    const bool told = started && ::read(ends[0], &painted, 1) == 1;
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    ::close(ends[0]);
    if (started)
        ::waitpid(child, nullptr, 0);
    return told ? ms : -1;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct Result {
    double bare = 0;
    double program = 0;
};
Result g_result;

void BM_StartPairs(benchmark::State& state)
{
    DeviceRoot device;
    // The device's first start installs its files; the measured ones follow.
    if (StartOnce(TMATE_BENCH_PROGRAM, device.root) < 0) {
        state.SkipWithError("the program did not start");
        return;
    }
    for (auto _ : state) {
        std::vector<double> bare;
        std::vector<double> program;
        for (int pair = 0; pair < kPairs; ++pair) {
            bare.push_back(StartOnce(TMATE_BENCH_BARE, device.root));
            program.push_back(StartOnce(TMATE_BENCH_PROGRAM, device.root));
            if (bare.back() < 0 || program.back() < 0) {
                state.SkipWithError("a start never painted");
                return;
            }
        }
        g_result = {Median(bare), Median(program)};
        state.counters["bare_ms_min"] = *std::min_element(bare.begin(), bare.end());
        state.counters["bare_ms_median"] = g_result.bare;
        state.counters["program_ms_min"] = *std::min_element(program.begin(), program.end());
        state.counters["program_ms_median"] = g_result.program;
        state.counters["program_ms_max"] = *std::max_element(program.begin(), program.end());
        state.SetIterationTime(g_result.program / 1000);
    }
}
BENCHMARK(BM_StartPairs)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    if (g_result.bare > 0) {
        std::printf("\nMedians of %d fresh starts each: %.1f ms against %.1f ms\n", kPairs, g_result.program,
                    g_result.bare);
        PrintAim("The start to the first screen against a bare window's", g_result.program / g_result.bare, 1.5);
    }
    benchmark::Shutdown();
    return 0;
}
