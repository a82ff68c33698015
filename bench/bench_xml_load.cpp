// Loading a large record file the way the loaders do (ReadXmlFile, ParseXml,
// the CXmlElement child walk, every attribute read as text) against pugixml
// alone parsing the same bytes and reading the same attributes. Prints the
// ratio of the two; the aim is at most 1.3.
#include "foundation/XmlElement.h"
#include "foundation/XmlFile.h"
#include "platform/DeviceFile.h"
#include "platform/DevicePath.h"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

const char* const kPath = "\\KELXmlV2\\Products_4711.xml";
const char* const kAttributes[] = {"PC", "PD", "SZ", "FM", "PR", "GR", "UN", "PF"};

// About 20 MB of product records with CR LF line ends and some Windows-1252
// letters, as the server writes them.
std::string MakeProductsFile()
{
    std::string bytes = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<Products>\r\n";
    char line[256];
    for (int i = 0; bytes.size() < 20u * 1024 * 1024; ++i) {
        std::snprintf(line, sizeof line,
                      "<Product PC=\"%06d\" PD=\"%s %d\" SZ=\"%d\" FM=\"F%02d\" PR=\"%d.%02d\" GR=\"G%03d\" "
                      "UN=\"ST\" PF=\"%c\"/>\r\n",
                      i, (i % 7 == 0) ? "Kittel wei\xDF" : "Work jacket &amp; trousers", i % 977, 40 + i % 30,
                      i % 12, i % 90, i % 100, i % 250, (i % 2) ? 'Y' : 'N');
        bytes += line;
    }
    bytes += "</Products>\r\n";
    return bytes;
}

struct DeviceRoot {
    std::filesystem::path root;
    DeviceRoot()
    {
        char pattern[] = "/tmp/tmate-bench-XXXXXX";
        root = ::mkdtemp(pattern);
        DevicePath::SetRoot(root);
        DeviceFile::CreateFolder("\\KELXmlV2");
        if (!DeviceFile::Write(kPath, MakeProductsFile()))
            std::abort();
    }
    ~DeviceRoot()
    {
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
};

DeviceRoot& Root()
{
    static DeviceRoot root;
    return root;
}

void BM_LoadThroughXmlElement(benchmark::State& state)
{
    Root();
    for (auto _ : state) {
        const std::string text = ReadXmlFile(kPath);
        const CXmlElement root = ParseXml(text);
        std::size_t total = 0;
        for (CXmlElement pos = root.ChildBegin(); pos.GetIndex() != root.ChildEnd().GetChildCount(); pos.Next()) {
            for (const char* name : kAttributes)
                total += GetXmlAttribute(pos, name).size();
        }
        benchmark::DoNotOptimize(total);
    }
}

void BM_LoadPugixmlAlone(benchmark::State& state)
{
    Root();
    for (auto _ : state) {
        const std::optional<std::string> bytes = DeviceFile::ReadBytes(kPath);
        pugi::xml_document document;
        document.load_buffer(bytes->data(), bytes->size(), pugi::parse_default, pugi::encoding_latin1);
        std::size_t total = 0;
        for (pugi::xml_node node : document.document_element().children()) {
            for (const char* name : kAttributes)
                total += std::strlen(node.attribute(name).value());
        }
        benchmark::DoNotOptimize(total);
    }
}

BENCHMARK(BM_LoadThroughXmlElement)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_LoadPugixmlAlone)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Keeps the mean real time of each benchmark to print their ratio.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration)
                times[run.run_name.function_name] = run.GetAdjustedRealTime();
        }
    }
    std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto ours = reporter.times.find("BM_LoadThroughXmlElement");
    const auto pugi = reporter.times.find("BM_LoadPugixmlAlone");
    if (ours != reporter.times.end() && pugi != reporter.times.end() && pugi->second > 0)
        std::printf("ratio XmlElement load / pugixml alone: %.2f (aim: at most 1.30)\n", ours->second / pugi->second);
    benchmark::Shutdown();
    return 0;
}
