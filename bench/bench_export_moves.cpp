// Moving the files of each finished stop from Work to Export, as departure
// and the route end do, while Export already holds 10,000 files of earlier
// days whose upload failed. The cost of one stop should not grow with the
// files already moved: the report gives the cost per stop over the first and
// the last tenth of the stops, and their ratio.
//
// It runs twice: with the device root in /dev/shm where the machine has
// it, so that the disk's flushes, which cost the same for every stop, do not
// hide the lookups; and on the real disk (/tmp) with its real flushes, as
// the device meets it.
#include "platform/DevicePath.h"
#include "route/Stop.h"
#include "transactions/ExportMove.h"

#include "BenchSupport.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

const char* const kRoute = "501";
const int kFilesInExport = 10000;

struct DeviceRoot {
    std::filesystem::path root;
    explicit DeviceRoot(bool onDisk)
    {
        std::error_code ec;
        const bool shm = !onDisk && std::filesystem::is_directory("/dev/shm", ec);
        std::string pattern = shm ? "/dev/shm/tmate-bench-XXXXXX" : "/tmp/tmate-bench-XXXXXX";
        root = ::mkdtemp(pattern.data());
        DevicePath::SetRoot(root);
    }
    ~DeviceRoot()
    {
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
};

// Written straight to the host folder: the setting up is not measured.
void Put(const std::string& relative, const std::string& bytes)
{
    std::ofstream out(DevicePath::Root() / relative, std::ios::binary);
    out << bytes;
    if (!out)
        std::abort();
}

// Export with the files of earlier routes.
void FillExport()
{
    const std::string work = "KELXmlV2/Work/";
    const std::string exportFolder = "KELXmlV2/Export/";
    std::filesystem::create_directories(DevicePath::Root() / work);
    std::filesystem::create_directories(DevicePath::Root() / exportFolder);
    for (int i = 0; i < kFilesInExport; ++i)
        Put(exportFolder + "DeliveryStop_" + std::to_string(i % 500 + 1) + "_" + std::to_string(100 + i / 500) + ".xml",
            "<DeliveryStop/>");
}

// The files one stop leaves in Work. They are put there just before the
// stop's move, so that every stop finds Work alike and only Export grows.
void PutStopFiles(int stop)
{
    const std::string work = "KELXmlV2/Work/";
    const std::string body = "<Transactions><T Type=\"Arrival\"/></Transactions>";
    const std::string key = std::to_string(stop) + "_" + kRoute;
    Put(work + "StopTransaction_" + key + ".xml", body);
    Put(work + "DeliveryTransaction_" + key + ".xml", body);
    Put(work + "DeliveryStop_" + key + ".xml", "<DeliveryStop/>");
    Put(work + "Transaction_" + key + ".xml", body);
}

double Average(const std::vector<double>& costs, std::size_t from, std::size_t to)
{
    double sum = 0;
    for (std::size_t i = from; i < to; ++i)
        sum += costs[i];
    return sum / static_cast<double>(to - from);
}

void BM_MoveStopsToExport(benchmark::State& state)
{
    const int stops = static_cast<int>(state.range(0));
    const bool onDisk = state.range(1) != 0;
    for (auto _ : state) {
        DeviceRoot root(onDisk);
        FillExport();
        std::vector<double> costs;
        costs.reserve(static_cast<std::size_t>(stops));
        for (int number = 1; number <= stops; ++number) {
            PutStopFiles(number);
            CStop stop;
            stop.SetStopID(std::to_string(number));
            stop.SetRouteID(std::stod(kRoute));
            const auto start = std::chrono::steady_clock::now();
            const FileSetResult result = MoveStopFilesToExport("", &stop, kRoute);
            costs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            if (!result || result.done != 4) {
                state.SkipWithError("a stop's files were not all moved");
                return;
            }
        }
        const std::size_t tenth = costs.size() / 10;
        const double first = Average(costs, 0, tenth);
        const double last = Average(costs, costs.size() - tenth, costs.size());
        double total = 0;
        for (double cost : costs)
            total += cost;
        state.SetIterationTime(total / 1000);
        state.counters["ms_per_stop_first"] = first;
        state.counters["ms_per_stop_last"] = last;
        state.counters["last_to_first"] = last / first;
    }
}
BENCHMARK(BM_MoveStopsToExport)
    ->ArgNames({"stops", "disk"})
    ->Args({300, 0})
    ->Args({3000, 0})
    ->Args({300, 1})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

class FlatnessReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const auto first = run.counters.find("ms_per_stop_first");
            const auto last = run.counters.find("ms_per_stop_last");
            if (first != run.counters.end() && last != run.counters.end())
                lines_.push_back({run.benchmark_name(), first->second.value, last->second.value});
        }
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\n");
        bool flat = !lines_.empty();
        for (const Line& line : lines_) {
            char costs[160];
            std::snprintf(costs, sizeof costs, "%s, %.3f ms per stop at the start, %.3f ms at the end",
                          line.name.c_str(), line.first, line.last);
            flat = PrintAim(costs, line.first > 0 ? line.last / line.first : 0, 1.5) && flat;
        }
        PrintAllAims("The cost per stop stays flat in memory and on the disk", flat);
    }

private:
    struct Line {
        std::string name;
        double first;
        double last;
    };
    std::vector<Line> lines_;
};

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    FlatnessReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
