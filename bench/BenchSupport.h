#pragma once
// What the benchmarks share: a device root of their own, and a run whose
// repetitions take turns.
#include "platform/DevicePath.h"

#include <benchmark/benchmark.h>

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
