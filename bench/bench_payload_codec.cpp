// Packing an upload body and unpacking a download payload, each against the
// system's own tools on the same data (gzip -6 | base64 -w0, base64 -d | gunzip).
#include "sync/PayloadCodec.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <unistd.h>

namespace {

constexpr std::size_t kUploadBytes = 20u * 1000 * 1000;
constexpr std::size_t kDownloadBytes = 50u * 1000 * 1000;

// Route-like XML with varied ids, names and amounts: compresses as real data does.
std::string RouteLikeXml(std::size_t bytes, unsigned seed)
{
    std::mt19937 random(seed);
    static const char* names[] = {"Meyer", "Schmidt", "Laundry Hall", "St. Anna Clinic", "Hotel Post", "Bakery Huber"};
    std::string text = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><Data>\r\n";
    while (text.size() < bytes) {
        text += "<Line ID=\"" + std::to_string(random() % 1000000) + "\" Customer=\"" + names[random() % 6] +
                "\" Product=\"P" + std::to_string(random() % 5000) + "\" Qty=\"" + std::to_string(random() % 200) +
                "\" Price=\"" + std::to_string(random() % 10000 / 100.0).substr(0, 5) + "\" Date=\"2024" +
                std::to_string(10 + random() % 3) + std::to_string(10 + random() % 18) + "\"/>\r\n";
    }
    text.resize(bytes);
    return text;
}

class TempFile {
public:
    explicit TempFile(const std::string& bytes)
    {
        char pattern[] = "/tmp/tmate-bench-XXXXXX";
        close(mkstemp(pattern));
        path_ = pattern;
        std::ofstream(path_, std::ios::binary) << bytes;
    }
    ~TempFile() { std::filesystem::remove(path_); }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

std::string RunTool(const std::string& command, const std::string& inputPath)
{
    std::string output;
    if (FILE* pipe = popen(("< " + inputPath + " " + command).c_str(), "r")) {
        char buffer[1 << 16];
        std::size_t n = 0;
        while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
            output.append(buffer, n);
        pclose(pipe);
    }
    return output;
}

const std::string& UploadBody()
{
    static const std::string body = RouteLikeXml(kUploadBytes, 1);
    return body;
}

const std::string& DownloadText()
{
    static const std::string text = RouteLikeXml(kDownloadBytes, 2);
    return text;
}

const std::string& DownloadPayload()
{
    static const std::string payload = [] {
        TempFile file(DownloadText());
        return RunTool("gzip -6 -c | base64 -w0", file.Path());
    }();
    return payload;
}

void BM_PackUpload(benchmark::State& state)
{
    const std::string& body = UploadBody();
    for (auto _ : state)
        benchmark::DoNotOptimize(PayloadCodec::Pack(body));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * body.size()));
}

void BM_PackUploadTools(benchmark::State& state)
{
    TempFile file(UploadBody());
    for (auto _ : state)
        benchmark::DoNotOptimize(RunTool("gzip -6 -c | base64 -w0", file.Path()));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * UploadBody().size()));
}

void BM_UnpackDownload(benchmark::State& state)
{
    const std::string& payload = DownloadPayload();
    for (auto _ : state) {
        auto text = PayloadCodec::Unpack(payload, std::size_t{64} << 20);
        if (!text)
            state.SkipWithError("unpack failed");
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kDownloadBytes));
}

void BM_UnpackDownloadTools(benchmark::State& state)
{
    TempFile file(DownloadPayload());
    for (auto _ : state)
        benchmark::DoNotOptimize(RunTool("base64 -d | gunzip -c", file.Path()));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kDownloadBytes));
}

BENCHMARK(BM_PackUpload)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PackUploadTools)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_UnpackDownload)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_UnpackDownloadTools)->Unit(benchmark::kMillisecond)->Iterations(5);

// Keeps each benchmark's time per iteration so main can print the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            seconds_[run.run_name.function_name] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    void PrintRatio(const char* what, const std::string& ours, const std::string& tools) const
    {
        const auto a = seconds_.find(ours);
        const auto b = seconds_.find(tools);
        if (a != seconds_.end() && b != seconds_.end() && b->second > 0)
            std::printf("%s: %.2fx the time of the system tools (goal: within 1.5x)\n", what, a->second / b->second);
    }

private:
    std::map<std::string, double> seconds_;
};

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("pack 20 MB upload", "BM_PackUpload", "BM_PackUploadTools");
    reporter.PrintRatio("unpack 50 MB download", "BM_UnpackDownload", "BM_UnpackDownloadTools");
    benchmark::Shutdown();
    return 0;
}
