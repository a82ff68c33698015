// Loading the master data of a large customer as the wearer screens do:
// the route's products (20,000 products with their sizes), the customer's
// products (2,000 with their finishing methods) and the reference lists.
// Compared with pugixml alone reading and parsing the same files; the aim is
// at most twice its time. Before the timed runs, one load in a fresh process
// measures what stays resident: at most 1.5 times what the lists themselves
// hold. On a busy machine, --benchmark_enable_random_interleaving=true
// spreads the load's changes over both sides.
#include "data/AdjReasonMgr.h"
#include "data/ContactCategory.h"
#include "data/Department.h"
#include "data/EmblemTmp.h"
#include "data/FinishingMethod.h"
#include "data/Flag.h"
#include "data/Frequency.h"
#include "data/Function.h"
#include "data/Locker.h"
#include "data/ProdPerCustMgr.h"
#include "data/ProductMgr.h"
#include "platform/DeviceFile.h"
#include "platform/DevicePath.h"

#include "BenchSupport.h"
#include "MedianReporter.h"

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>
#include <pugixml.hpp>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <filesystem>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {

// The route number and the customer number appear in the file names that Files() builds and in the
// keys that LoadAll passes. Files() spells the customer as the text "100234", so the two must
// change together.
const char* const kRoute = "4711";
const double kCustomer = 100234;

// \xDF is one ISO-8859-1 byte, which fits the encoding declared at the top of the products file.
// The ampersand is escaped twice, so one pass of XML parsing still leaves an entity in the text.
const char* const kDescriptions[] = {"Work jacket", "Trousers", "Kittel wei\xDF", "Polo &amp;amp; shirt",
                                     "Apron",       "Coat",     "T-shirt",       "Overall"};

std::string Products()
{
    std::string bytes = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<Products>\r\n";
    char line[256];
    // 7919 shares no factor with 20000, so each code from P000000 to P019999 comes up once, in
    // mixed order. Product 1 gets PID 100001, code P007919 and the description "Trousers 44"
    // (104729 % 997 = 44). The largest product here, 19999 * 104729 = 2,094,475,271, still fits an
    // int; a count much above 20,000 would not.
    for (int i = 0; i < 20000; ++i) {
        // Descriptions in no order, so that the list has to sort them.
        std::snprintf(line, sizeof line, "<P PID=\"%d\" C=\"P%06d\" D=\"%s %d\"><Ss>", 100000 + i, (i * 7919) % 20000,
                      kDescriptions[i % 8], (i * 104729) % 997);
        bytes += line;
        for (int s = 0; s < 4; ++s) {
            std::snprintf(line, sizeof line, "<S I=\"%d\" C=\"%d\"/>", 40 + s, 44 + 2 * s);
            bytes += line;
        }
        bytes += "</Ss></P>\r\n";
    }
    return bytes + "</Products>\r\n";
}

std::string CustomerProducts()
{
    std::string bytes = "<CustomerProducts>\r\n";
    char line[128];
    // The ids reuse the 7919 step, so the 2,000 entries are distinct and lie within the 100000 to
    // 119999 of the route's products. The two method ids come from 0 to 8 and 10 to 14, so they
    // differ within a product and exist among the 40 finishing methods.
    for (int i = 0; i < 2000; ++i) {
        std::snprintf(line, sizeof line, "<P ID=\"%d\"><FMS><F I=\"%d\"/><F I=\"%d\"/></FMS></P>\r\n",
                      100000 + (i * 7919) % 20000, i % 9, 10 + i % 5);
        bytes += line;
    }
    return bytes + "</CustomerProducts>\r\n";
}

// Fills a format once per record, giving it the record's index three times. A format with fewer
// conversions leaves the rest unused, so one helper serves lists with one, two or three numbers. A
// format must take ints only, and no more than three.
std::string Records(int count, const char* format)
{
    std::string bytes = "<List>\r\n";
    char line[256];
    for (int i = 0; i < count; ++i) {
        std::snprintf(line, sizeof line, format, i, i, i);
        bytes += line;
    }
    return bytes + "</List>\r\n";
}

// Builds the eleven files, one for each list that LoadAll reads. The names carry the keys,
// customer before route; only the frequencies have neither, as they are loaded without a key.
std::map<std::string, std::string> Files()
{
    const std::string route = kRoute;
    const std::string customer = "100234";
    return {
        {"Products_" + route + ".xml", Products()},
        {"CustomerProduct_" + customer + "_" + route + ".xml", CustomerProducts()},
        {"AdjReason_" + route + ".xml",
         Records(60, "<R RC=\"R%d\" RD=\"Reason %d &amp;amp; more\" UR=\"Y\" IAR=\"N\" LCR=\"N\" BAR=\"Y\" "
                     "OR=\"N\" UO=\"%d\"/>\r\n")},
        {"ContactCategory_" + route + ".xml", Records(20, "<C C=\"C%d\" Desc=\"Category %d\"/>\r\n")},
        {"FinishingMethods_" + route + ".xml", Records(40, "<F I=\"%d\" D=\"Method %d\"/>\r\n")},
        {"Flags_" + route + ".xml", Records(30, "<F ID=\"%d\" Des=\"Flag %d\"/>\r\n")},
        {"Frequency.xml", Records(12, "<F code=\"W%d\" desc=\"Every %d weeks\"/>\r\n")},
        {"Department_" + customer + "_" + route + ".xml", Records(200, "<D A=\"Y\" D=\"Department %d\" ID=\"%d\"/>\r\n")},
        {"EmblemTemplate_" + customer + "_" + route + ".xml", Records(50, "<E A=\"Y\" Des=\"Emblem %d\" ID=\"%d\"/>\r\n")},
        {"Function_" + customer + "_" + route + ".xml", Records(80, "<F D=\"Function %d\" I=\"%d\"/>\r\n")},
        {"Locker_" + customer + "_" + route + ".xml", Records(500, "<L I=\"%d\" B=\"Bank %d\" L=\"%d\"/>\r\n")},
    };
}

// The folder that both sides read: the lists through their device paths, pugixml through
// hostFiles, which holds the host path of each file written.
struct DeviceRoot {
    std::filesystem::path root;
    std::vector<std::filesystem::path> hostFiles;
    DeviceRoot()
    {
        char pattern[] = "/tmp/tmate-bench-XXXXXX";
        root = ::mkdtemp(pattern);
        // The root must be set before the folder and the files are made, since DeviceFile is given
        // device paths and hostFiles expects the result under this root.
        DevicePath::SetRoot(root);
        DeviceFile::CreateFolder("\\KELXmlV2");
        for (const auto& [name, bytes] : Files()) {
            if (!DeviceFile::Write("\\KELXmlV2\\" + name, bytes))
                std::abort();
            hostFiles.push_back(root / "KELXmlV2" / name);
        }
    }
    ~DeviceRoot()
    {
        // With an error code remove_all reports a failure instead of throwing, which a destructor
        // must not do.
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
};

DeviceRoot& Root()
{
    // Built at the first call and removed at exit, so the memory measurement and both benchmarks
    // share one set of files.
    static DeviceRoot root;
    return root;
}

struct MasterData {
    CProductMgr products;
    CProdPerCustMgr customerProducts;
    CAdjReasonMgr reasons;
    CContactCategoryMgr categories;
    CFinishingMethodMgr methods;
    CFlagMgr flags;
    CFrequencyMgr frequencies;
    CDepartmentMgr departments;
    CEmblemTmpMgr emblems;
    CFunctionMgr functions;
    CLockerMgr lockers;
};

// Bytes the process keeps in memory now.
double ResidentBytes()
{
    // The first two numbers in statm are the total and the resident size in pages, hence the page
    // size: 2,500 pages of 4,096 bytes are 10,240,000 bytes. If the file can't be read, the result
    // is 0.
    std::ifstream statm("/proc/self/statm");
    double pages = 0;
    double resident = 0;
    statm >> pages >> resident;
    return resident * static_cast<double>(::sysconf(_SC_PAGESIZE));
}

int LoadAll(MasterData& data)
{
    const std::string key = kRoute;
    int read = 0;
    // A timed run loads the same lists with the same keys again and again, so the remembered key
    // is cleared before each load. The frequencies take no key and get only their folder.
    for (CDataList* list : std::initializer_list<CDataList*>{&data.products, &data.customerProducts, &data.reasons,
                                                             &data.categories, &data.methods, &data.flags,
                                                             &data.departments, &data.emblems, &data.functions,
                                                             &data.lockers}) {
        list->SetFolder("");
        list->ResetLoadedKey();
    }
    data.frequencies.SetFolder("");
    // The results are added up, and the callers accept nothing but 11, one for each list.
    read += data.products.Load(key);
    read += data.customerProducts.Load(kCustomer, key);
    read += data.reasons.Load(key);
    read += data.categories.Load(key);
    read += data.methods.Load(key);
    read += data.flags.Load(key);
    read += data.frequencies.Load();
    read += data.departments.Load(kCustomer, key);
    read += data.emblems.Load(kCustomer, key);
    read += data.functions.Load(kCustomer, key);
    read += data.lockers.Load(kCustomer, key);
    return read;
}

// What one heap block takes, as the allocator gave it.
double Block(const void* pointer)
{
    // The pointer must be the start of a heap block. The usable size can be larger than what was
    // asked for, so rounding by the allocator counts as held by the lists.
    return static_cast<double>(::malloc_usable_size(const_cast<void*>(pointer)));
}

// A string's own block, when its text does not fit inside the string.
double Text(const std::string& text)
{
    const char* inside = reinterpret_cast<const char*>(&text);
    const bool onHeap = text.data() < inside || text.data() >= inside + sizeof text;
    return onHeap ? Block(text.data()) : 0;
}

// The block behind a vector, with the room it has reserved but not filled. A vector without
// capacity has no block to ask about.
template <class Vector>
double Array(const Vector& items)
{
    return items.capacity() > 0 ? Block(items.data()) : 0;
}

// The bytes the large lists hold: their records, texts and arrays.
double ListBytes(const MasterData& data)
{
    // Counts the products and the customer's products only. The nine other lists, of 12 to 500
    // records each, are in the resident figure but not here, which can only raise the ratio.
    double bytes = Array(data.products.GetRecords()) + Array(data.customerProducts.GetRecords());
    for (const auto& product : data.products) {
        bytes += Block(product.get());
        // The getters give copies; the record's own strings are measured
        // through its sizes array and the copies' lengths.
        const std::string code = product->GetCode();
        const std::string description = product->GetDescription();
        // A libstdc++ string keeps up to 15 characters inside itself, so a code such as P007919
        // adds nothing. For longer texts the copy's block stands for the record's own.
        bytes += code.size() > 15 ? Block(code.data()) : 0;
        bytes += description.size() > 15 ? Block(description.data()) : 0;
        bytes += Array(product->GetSizes());
        for (const ProductSize& size : product->GetSizes())
            bytes += Text(size.code);
    }
    for (const auto& product : data.customerProducts)
        bytes += Block(product.get()) + Array(product->GetFmIds());
    return bytes;
}

// Both figures are in bytes: how much the resident size grew over one load, and what ListBytes
// counts afterwards.
struct MemoryUse {
    double resident = 0;
    double lists = 0;
};

// One load in a process that has loaded nothing yet.
MemoryUse MeasureMemory()
{
    // The files are generated and written first, then the freed heap is given back. Otherwise the
    // load could fill pages that were already resident, and its growth would look too small.
    Root();
    ::malloc_trim(0);
    const double before = ResidentBytes();
    auto data = std::make_unique<MasterData>();
    if (LoadAll(*data) != 11)
        std::abort();
    MemoryUse use;
    // The second reading comes before ListBytes, whose string copies would add to it. There is no
    // trim in between, so memory that the load freed but the allocator kept counts as resident.
    use.resident = ResidentBytes() - before;
    use.lists = ListBytes(*data);
    return use;
}

void BM_LoadMasterData(benchmark::State& state)
{
    Root();
    // The lists outlive the iterations, so each load after the first also pays for replacing the
    // records of the one before.
    MasterData data;
    for (auto _ : state) {
        if (LoadAll(data) != 11)
            state.SkipWithError("a list was not read");
        benchmark::DoNotOptimize(data.products.GetAt(0));
    }
    state.counters["products"] = data.products.GetCount();
}
// Repetitions are what give a median, the only aggregate that MedianReporter keeps. It is kept
// under the function's name, which the reporter below repeats as text.
BENCHMARK(BM_LoadMasterData)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);

void BM_PugixmlParseOnly(benchmark::State& state)
{
    const DeviceRoot& root = Root();
    for (auto _ : state) {
        std::size_t nodes = 0;
        for (const auto& path : root.hostFiles) {
            pugi::xml_document document;
            if (!document.load_file(path.c_str()))
                state.SkipWithError("pugixml could not parse");
            // Counting the records under each root element uses the parsed tree, so that the work
            // can't be dropped: 22,992 over the eleven files.
            nodes += std::distance(document.document_element().begin(), document.document_element().end());
        }
        benchmark::DoNotOptimize(nodes);
    }
}
BENCHMARK(BM_PugixmlParseOnly)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);

// Prints the ratio of the medians of the two after the usual report (the
// median, because a busy machine slows single repetitions down).
class RatioReporter : public MedianReporter {
public:
    explicit RatioReporter(MemoryUse memory) : memory_(memory) {}

    // Runs once all benchmarks have reported, so the medians are complete. If a filter left one
    // side out, the ratio is 0 and the aim counts as not met.
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\n");
        const bool load = PrintAim("Loading the master data against pugixml parsing the same files",
                                   Ratio("BM_LoadMasterData", "BM_PugixmlParseOnly"), 2);
        char resident[120];
        std::snprintf(resident, sizeof resident, "After one load %.1f MB stay resident for lists of %.1f MB",
                      memory_.resident / 1e6, memory_.lists / 1e6);
        // Lists of 0 bytes give a ratio of 0, which PrintAim shows as not met, instead of a
        // division by zero.
        const bool memory = PrintAim(resident, memory_.lists > 0 ? memory_.resident / memory_.lists : 0, 1.5);
        PrintAllAims("The master data load", load && memory);
    }

private:
    MemoryUse memory_;
};

}  // namespace

int main(int argc, char** argv)
{
    // Must stay ahead of the benchmarks: their loads would leave heap behind that a later
    // measurement could reuse unseen.
    const MemoryUse memory = MeasureMemory();
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter(memory);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
