// Loading a large record file the way the list loaders do (ReadListDocument:
// the text read and parsed where it lies; the CXmlElement child walk, every
// attribute read as text) against pugixml's own load_file of the same file
// (as Windows-1252's Latin-1 part) reading the same attributes. Both sides
// take each attribute into a text of its own, as a loader keeps it, so that
// only the loads differ. Prints the ratio of the medians; the aim is at most
// 1.0.
#include "data/ListFile.h"
#include "foundation/XmlElement.h"
#include "foundation/XmlFile.h"
#include "platform/DeviceFile.h"

#include "BenchSupport.h"
#include "MedianReporter.h"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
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

struct DeviceRoot : TempDeviceRoot {
    DeviceRoot()
    {
        DeviceFile::CreateFolder("\\KELXmlV2");
        if (!DeviceFile::Write(kPath, MakeProductsFile()))
            std::abort();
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
        const ListDocument document = ReadListDocument(kPath);
        const CXmlElement& root = document.root;
        std::size_t total = 0;
        for (CXmlElement pos = root.ChildBegin(); pos.GetIndex() != root.ChildEnd().GetChildCount(); pos.Next()) {
            for (const char* name : kAttributes) {
                const std::string text = GetXmlAttribute(pos, name);
                benchmark::DoNotOptimize(text.data());
                total += text.size();
            }
        }
        benchmark::DoNotOptimize(total);
    }
}

void BM_LoadPugixmlAlone(benchmark::State& state)
{
    const std::filesystem::path host = Root().Path() / "KELXmlV2" / "Products_4711.xml";
    for (auto _ : state) {
        pugi::xml_document document;
        if (!document.load_file(host.c_str(), pugi::parse_default, pugi::encoding_latin1))
            state.SkipWithError("pugixml could not load the file");
        std::size_t total = 0;
        for (pugi::xml_node node : document.document_element().children()) {
            for (const char* name : kAttributes) {
                const std::string text = node.attribute(name).value();
                benchmark::DoNotOptimize(text.data());
                total += text.size();
            }
        }
        benchmark::DoNotOptimize(total);
    }
}

BENCHMARK(BM_LoadThroughXmlElement)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_LoadPugixmlAlone)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

class RatioReporter : public MedianReporter {
public:
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\n");
        PrintAim("Loading through the XML layer against pugixml's load_file",
                 Ratio("BM_LoadThroughXmlElement", "BM_LoadPugixmlAlone"), 1.0);
    }
};

}  // namespace

int main(int argc, char** argv)
{
    RatioReporter reporter;
    RunInterleaved(argc, argv, reporter);
    return 0;
}
