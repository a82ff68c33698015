#pragma once
// What the benchmarks share: a device root of their own, a run whose
// repetitions take turns, and the closing lines that tell whether each aim
// was met.
#include "platform/DevicePath.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

// A fresh device root under the folder ("/tmp" is the real disk), removed
// with everything in it at the end.
class TempDeviceRoot {
public:
    explicit TempDeviceRoot(const std::string& under = "/tmp")
    {
        std::string pattern = under + "/tmate-bench-XXXXXX";
        if (!::mkdtemp(pattern.data()))
            std::abort();
        root_ = pattern;
        DevicePath::SetRoot(root_);
    }
    ~TempDeviceRoot()
    {
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    TempDeviceRoot(const TempDeviceRoot&) = delete;
    TempDeviceRoot& operator=(const TempDeviceRoot&) = delete;

    const std::filesystem::path& Path() const { return root_; }

private:
    std::filesystem::path root_;
};

// Runs the benchmarks with their repetitions taking turns unless told
// otherwise, so that a busy machine slows ours and the reference alike.
inline void RunInterleaved(int argc, char** argv, benchmark::BenchmarkReporter& reporter)
{
    std::vector<char*> args(argv, argv + argc);
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave);
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
}

// One line: what was measured, its ratio to its reference and the aim:
// "<what>: 1.23 times (aim: at most 1.5): met". A ratio of 0 (a side that
// did not run) is not met. Whether it was met.
inline bool PrintAim(const std::string& what, double ratio, double most)
{
    const bool met = ratio > 0 && ratio <= most;
    std::printf("%s: %.2f times (aim: at most %g): %s\n", what.c_str(), ratio, most, met ? "met" : "NOT met");
    return met;
}

// The last line of a benchmark with more than one aim: all of them met or not.
inline void PrintAllAims(const std::string& what, bool met)
{
    std::printf("%s: %s\n", what.c_str(), met ? "met" : "NOT met");
}
