// The writes of a downloaded day of 300 stops (a stop's data, business
// hours, delivery notes and invoice, and the route's own files: 1,210
// files) as the download does them: staged, committed over the route's
// files of the day before, each file's data and each folder on disk before
// the route counts as downloaded. Beside the same files written anew with
// one flush each and nothing else. The aim: at most 1.5 times that.
//
// The device root lies on the real disk (/tmp): the flushes are what is
// measured. The splitting of the payload into its files is left out.
#include "sync/DownloadStaging.h"

#include "BenchSupport.h"
#include "MedianReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

const int kStops = 300;
const char* const kRoute = "501";

using Files = std::vector<std::pair<std::string, std::string>>;

std::string Filler(const std::string& tag, int stop, int size)
{
    std::string text = "<" + tag + " ID=\"" + std::to_string(stop) + "\">";
    while (static_cast<int>(text.size()) < size)
        text += "<L C=\"PRODUCT-" + std::to_string(text.size()) + "\" Q=\"12\" P=\"1.25\" />";
    return text + "</" + tag + ">";
}

const Files& Day()
{
    static const Files files = [] {
        Files day;
        const std::string key = std::string("_") + kRoute + ".xml";
        for (const char* name : {"Route", "Stop", "AdjReason", "ContactCategory", "Safety", "Words", "Flags",
                                 "FinishingMethods", "Products", "DeliverySchemes"})
            day.emplace_back(std::string(name) + key, Filler(name, 0, 20000));
        for (int stop = 1; stop <= kStops; ++stop) {
            const std::string id = std::to_string(3000 + stop);
            day.emplace_back("StopData_" + id + key, Filler("StopData", stop, 1500));
            day.emplace_back("BussHrs_" + id + key, Filler("BussHours", stop, 300));
            day.emplace_back("DeliveryStop_" + id + key, Filler("DeliveryNotes", stop, 4000));
            day.emplace_back("Inv_" + std::to_string(700000 + stop) + key, Filler("Invoice", stop, 2500));
        }
        return day;
    }();
    return files;
}

// The device with the folders the day is written into.
struct DeviceRoot : TempDeviceRoot {
    DeviceRoot()
    {
        std::filesystem::create_directories(Path() / "KELXmlV2" / "Done");
        std::filesystem::create_directories(Path() / "Plain");
    }
};

DeviceRoot& Root()
{
    static DeviceRoot root;
    return root;
}

// Each run replaces the day that the run before it left.
void BM_DownloadDay(benchmark::State& state)
{
    Root();
    for (auto _ : state) {
        CDownloadStaging staging("");
        bool written = staging.Begin();
        for (const auto& [name, bytes] : Day())
            written = written && staging.Stage(name, bytes, {});
        written = written && staging.Commit(kRoute);
        if (!written) {
            state.SkipWithError("the day was not written");
            return;
        }
    }
}
BENCHMARK(BM_DownloadDay)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);

bool WriteFlushed(const std::filesystem::path& path, const std::string& bytes)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    const bool ok = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) && ::fsync(fd) == 0;
    return ::close(fd) == 0 && ok;
}

void BM_SameFilesOneFlushEach(benchmark::State& state)
{
    const std::filesystem::path folder = Root().Path() / "Plain";
    for (auto _ : state) {
        // New files each time, as the download's are.
        state.PauseTiming();
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        state.ResumeTiming();
        for (const auto& [name, bytes] : Day()) {
            if (!WriteFlushed(folder / name, bytes)) {
                state.SkipWithError("a file was not written");
                return;
            }
        }
    }
}
BENCHMARK(BM_SameFilesOneFlushEach)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);

class RatioReporter : public MedianReporter {
public:
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\n");
        PrintAim("The download's writes of " + std::to_string(Day().size()) +
                     " files against writing them with one flush each",
                 Ratio("BM_DownloadDay", "BM_SameFilesOneFlushEach"), 1.5);
    }
};

}  // namespace

int main(int argc, char** argv)
{
    RatioReporter reporter;
    RunInterleaved(argc, argv, reporter);
    return 0;
}
