// Packing an upload body and unpacking a download payload, each against the
// system's own tools on the same data (gzip -6 | base64 -w0, base64 -d |
// gunzip). The two tools are started straight, joined by a pipe, without a
// shell whose start would count against them.
#include "sync/PayloadCodec.h"

#include "BenchSupport.h"
#include "MedianReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// Decimal megabytes, repeated as "20 MB" and "50 MB" in the closing lines. The download size must
// also stay below the 64 MiB passed to Unpack.
constexpr std::size_t kUploadBytes = 20u * 1000 * 1000;
constexpr std::size_t kDownloadBytes = 50u * 1000 * 1000;

// Route-like XML with varied ids, names and amounts: compresses as real data does.
std::string RouteLikeXml(std::size_t bytes, unsigned seed)
{
    // A fixed seed repeats the same numbers in every run, so results from different runs compare
    // the same kind of text.
    std::mt19937 random(seed);
    static const char* names[] = {"Meyer", "Schmidt", "Laundry Hall", "St. Anna Clinic", "Hotel Post", "Bakery Huber"};
    std::string text = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><Data>\r\n";
    while (text.size() < bytes) {
        // The price is cut to five characters: 1234 / 100.0 prints as 12.340000 and becomes 12.34.
        // Months run from 10 to 12 and days from 10 to 27, so they need no leading zeros.
        text += "<Line ID=\"" + std::to_string(random() % 1000000) + "\" Customer=\"" + names[random() % 6] +
                "\" Product=\"P" + std::to_string(random() % 5000) + "\" Qty=\"" + std::to_string(random() % 200) +
                "\" Price=\"" + std::to_string(random() % 10000 / 100.0).substr(0, 5) + "\" Date=\"2024" +
                std::to_string(10 + random() % 3) + std::to_string(10 + random() % 18) + "\"/>\r\n";
    }
    // The loop overshoots by up to one line; the cut makes the size exact and may end inside a
    // tag, which doesn't matter to compression.
    text.resize(bytes);
    return text;
}

class TempFile {
public:
    explicit TempFile(const std::string& bytes)
    {
        char pattern[] = "/tmp/tmate-bench-XXXXXX";
        // mkstemp creates the file and fills in its name; the open descriptor isn't needed, as the
        // bytes are written by path.
        close(mkstemp(pattern));
        path_ = pattern;
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before a tool opens the file.
        std::ofstream(path_, std::ios::binary) << bytes;
    }
    ~TempFile() { std::filesystem::remove(path_); }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

using Command = std::vector<std::string>;

// Starts the command with the given standard input and output; its pid, or
// -1.
pid_t Start(const Command& command, int input, int output)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The copies made by dup2 stay open in the started tool, while the originals, opened with
    // O_CLOEXEC, close there. Neither tool therefore holds a stray pipe end.
    posix_spawn_file_actions_adddup2(&actions, input, STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);
    std::vector<char*> argv;
    for (const std::string& arg : command)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    // posix_spawnp looks the tool up in PATH and returns an error number on failure, when the pid
    // can't be relied on; hence the reset to -1.
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// first < inputPath | second, read back whole.
std::string RunTools(const Command& first, const Command& second, const std::string& inputPath)
{
    std::string output;
    const int input = ::open(inputPath.c_str(), O_RDONLY | O_CLOEXEC);
    int between[2];
    int back[2];
    if (input < 0 || ::pipe2(between, O_CLOEXEC) != 0 || ::pipe2(back, O_CLOEXEC) != 0)
        std::abort();
    const pid_t a = Start(first, input, between[1]);
    const pid_t b = Start(second, between[0], back[1]);
    // The parent must drop its copies once both tools run. While it held between[1], the second
    // tool would never see the end of its input, and with back[1] open the read loop below would
    // never finish.
    for (int fd : {input, between[0], between[1], back[1]})
        ::close(fd);
    char buffer[1 << 16];
    ssize_t n = 0;
    // The output is drained before waiting: a tool blocked on a full pipe would never exit.
    while ((n = ::read(back[0], buffer, sizeof buffer)) > 0)
        output.append(buffer, static_cast<std::size_t>(n));
    ::close(back[0]);
    // A pid of -1 would make waitpid wait for any child, so a tool that did not start is passed
    // over.
    for (pid_t pid : {a, b}) {
        if (pid > 0)
            ::waitpid(pid, nullptr, 0);
    }
    return output;
}

const Command kGzip{"gzip", "-6", "-c"};
// -w0 turns off line wrapping, so the payload is one unbroken line.
const Command kBase64{"base64", "-w0"};
const Command kBase64Decode{"base64", "-d"};
const Command kGunzip{"gunzip", "-c"};

const std::string& UploadBody()
{
    // Made at the first call, which both packing benchmarks do before their loops, so generating
    // it is not timed.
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
    // The payload comes from the system tools, not from PayloadCodec, so both unpacking sides read
    // the same bytes and neither reads its own work.
    static const std::string payload = [] {
        TempFile file(DownloadText());
        return RunTools(kGzip, kBase64, file.Path());
    }();
    return payload;
}

void BM_PackUpload(benchmark::State& state)
{
    const std::string& body = UploadBody();
    for (auto _ : state)
        benchmark::DoNotOptimize(PayloadCodec::Pack(body));
    // Throughput counts the plain text, not the packed result, so both packing sides are rated on
    // the same 20,000,000 bytes per pass.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * body.size()));
}

void BM_PackUploadTools(benchmark::State& state)
{
    // The file is written before the loop; the timed part still includes starting both tools and
    // reading their output back.
    TempFile file(UploadBody());
    for (auto _ : state)
        benchmark::DoNotOptimize(RunTools(kGzip, kBase64, file.Path()));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * UploadBody().size()));
}

void BM_UnpackDownload(benchmark::State& state)
{
    const std::string& payload = DownloadPayload();
    for (auto _ : state) {
        // 64 MiB is 67,108,864 bytes, which leaves room for the 50,000,000 of the unpacked text.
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
        benchmark::DoNotOptimize(RunTools(kBase64Decode, kGunzip, file.Path()));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kDownloadBytes));
}

// Medians of repetitions that take turns: a busy machine slows single runs
// of either side down.
BENCHMARK(BM_PackUpload)->Unit(benchmark::kMillisecond)->Iterations(2)->Repetitions(7)->ReportAggregatesOnly(true);
// The fixed two passes keep the library from choosing its own count; each median is taken over
// seven repetitions of two passes.
BENCHMARK(BM_PackUploadTools)->Unit(benchmark::kMillisecond)->Iterations(2)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(BM_UnpackDownload)->Unit(benchmark::kMillisecond)->Iterations(2)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(BM_UnpackDownloadTools)->Unit(benchmark::kMillisecond)->Iterations(2)->Repetitions(7)->ReportAggregatesOnly(true);

class RatioReporter : public MedianReporter {
public:
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\n");
        // The names must match the benchmark functions. Medians of 300 ms and 250 ms, for example,
        // give 1.20 and meet the aim.
        const bool pack = PrintAim("Packing a 20 MB upload against the system tools",
                                   Ratio("BM_PackUpload", "BM_PackUploadTools"), 1.5);
        const bool unpack = PrintAim("Unpacking a 50 MB download against the system tools",
                                     Ratio("BM_UnpackDownload", "BM_UnpackDownloadTools"), 1.5);
        PrintAllAims("Packing and unpacking beside the system tools", pack && unpack);
    }
};

}  // namespace

int main(int argc, char** argv)
{
    RatioReporter reporter;
    // The aims are only printed; the exit code is 0 whether or not they are met.
    RunInterleaved(argc, argv, reporter);
    return 0;
}
