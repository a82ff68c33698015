// Opening a large route as the route screens do: the route list of a device
// with 30 routes, the selection of the route with 300 stops, and the stop
// data of every one of its stops. Compared with pugixml alone reading and
// parsing the same files; the aim is at most twice its time.
#include "foundation/AppContext.h"
#include "platform/DeviceFile.h"
#include "platform/DevicePath.h"
#include "route/CurrentRoute.h"
#include "route/RouteHeaderMgr.h"
#include "route/StopDataXml.h"

#include "BenchSupport.h"
#include "MedianReporter.h"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {

// LoadRouteList expects exactly this many routes back from the folder, so the count and the files
// that Files() writes change together.
const int kRoutes = 30;
const int kStops = 300;
// The ID that RouteFile gives for i = 15, the one route with kStops stops. StopFile and Files()
// spell out the same number as text, so a change here must be made there too.
const double kLargeRoute = 100015;
const char* const kDate = "20240105";

// Builds one Route element for i from 0 to 29. The day stays within 1 to 28 and then starts again,
// so i = 28 gives 20240101 like i = 0. The escape \xFC is a single Windows-1252 byte and ends
// before the l, which is no hex digit.
std::string RouteFile(int i)
{
    // snprintf cuts longer text off without failing. Attributes added beyond this size would cost
    // the element its closing mark, and the file would no longer parse.
    char text[1024];
    std::snprintf(text, sizeof text,
                  "<Route  RouteID=\"%d\" Date=\"202401%02d\" RouteNumber=\"%d\" StartTime=\"07:30\" EndTime=\"\" "
                  "StartMileage=\"12345.7\" EndMileage=\"0.0\" RouteDescription=\"Route %d North &amp; East\" "
                  "RouteManNumber=\"42\" RouteManName=\"Jan M\xFCller\" TruckCode=\"TR-%d\" TruckDesc=\"Truck\" "
                  "PrebilledAmountCharge=\"100.50\" PrebilledAmountCOD=\"20.00\" PlusAdjustmentsCharge=\"1.00\" "
                  "PlusAdjustmentsCOD=\"2.00\" MinusAdjustmentsCharge=\"3.00\" MinusAdjustmentsCOD=\"4.00\" "
                  "TotalUndeliveredCharge=\"5.00\" TotalUndeliveredCOD=\"6.00\" PayThisAmountCharge=\"7.00\" "
                  "PayThisAmountCOD=\"8.00\" TotalCollectionsCharge=\"9.00\" TotalCollectionsCOD=\"10.00\" "
                  "VoucherAmount=\"3.00\" TotalStops=\"%d\" SettledStops=\"%d\" SafetyRemarks=\"ok\"/>",
                  100000 + i, 1 + i % 28, (i * 7) % 13, i, i, i == 15 ? kStops : 20, i % 3 == 0 ? 20 : 4);
    return text;
}

std::string StopFile()
{
    std::string bytes = "<StopHeaderData RouteID=\"100015\">";
    char text[1024];
    // 7919 shares no factor with 300, so the formula gives each number from 1 to 300 exactly once:
    // i = 0, 1, 2 become stops 1, 120 and 239. Another kStops must keep that property or stop
    // numbers repeat.
    for (int i = 0; i < kStops; ++i) {
        // Stop numbers in no order, so that the route has to sort them.
        std::snprintf(text, sizeof text,
                      "<Stop ID=\"%d\" StopNu=\"%d\" CustID=\"%d\" CNr=\"%d\" CNa=\"Customer %d &amp; Sons\" "
                      "CA1=\"Main Street %d\" CA2=\"\" Cit=\"Springfield\" Sta=\"IL\" Zip=\"62701\" CPN=\"Anna\" "
                      "CPP=\"555-1234\" CPM=\"555-9876\" Status=\"%d\" RD=\"246\" GW=\"52123456\" GL=\"4123456\" "
                      "DeI =\"Back door&#13;&#10;Ring twice\" DrI =\"Beware of the dog\"  BrkS =\"12:00\" "
                      "BrkE =\"13:00\" DayS=\"08:00\" DayE=\"17:00\" CAN =\"Main Street\" HNr=\"%d\" CC=\"US\" "
                      "AT=\"00:00\" DT=\"00:00\" TM=\"12\" VM=\"25\" />",
                      5000 + i, (i * 7919) % kStops + 1, 9000 + i, 4000 + i, i, i, i % 4, i);
        bytes += text;
    }
    return bytes + "</StopHeaderData>";
}

std::string StopDataFile(int i)
{
    // Repeats the formulas of the other files: the large route's RouteNumber, 105 % 13 = 1, and
    // the StopNu and CNr of the same i in StopFile, for i = 1 the values 120 and 4001.
    const std::string prefix = CallPrefix(kDate, 15 * 7 % 13, (i * 7919) % kStops + 1, 4000 + i);
    char text[4096];
    // The calls are written in the order 3, 1, 2 and the contacts out of alphabetical order. Each
    // stop takes three invoice numbers of its own: i = 1 has 700003 to 700005, and i = 2 goes on
    // at 700006.
    std::snprintf(text, sizeof text,
                  "<StopData> <StopD ID=\"%d\" AT=\"08:15\" DT=\"08:40\" ND=\"\" TM=\"12\" VM=\"25\" PT=\"125.50\"  "
                  "TCC=\"0.00\"  PM=\"1\" SS=\"N\" VSS=\"Y\" SR=\"Y\" OSS=\"N\" Ag=\"10.00\" A30=\"20.00\" "
                  "A60=\"0.00\" A90=\"-5.25\"  OC=\"1.50\" LD=\"20231201\" LN=\"REF %d\" LA=\"99.99\" LM=\"N\" "
                  "EM=\"N\" CRA=\"A\" StopType=\"2\" DelNote=\"N\" UND=\"\" NDD=\"\"><CPs>"
                  "<CP  Nr=\"1\" N=\"Miller\" F=\"Owner\" P=\"555-1\" M=\"555-2\" />"
                  "<CP  Nr=\"2\" N=\"Baker\" F=\"Chef\" P=\"555-3\" M=\"\" />"
                  "<CP  Nr=\"3\" N=\"Adams\" F=\"Clerk\" P=\"\" M=\"555-4\" /></CPs><Cs>"
                  "<C Nr = \"%s3\"  PDA = \"N\" /><C Nr = \"%s1\"  PDA = \"N\" /><C Nr = \"%s2\"  PDA = \"Y\" />"
                  "</Cs><SI>1</SI><Invs><Inv InvNr=\"%d\" /><Inv InvNr=\"%d\" /><Inv InvNr=\"%d\" /></Invs>"
                  "<SoilTickets><St SoilTicketID=\"ST%d\" /><St SoilTicketID=\"SU%d\" /></SoilTickets>"
                  "</StopD></StopData>",
                  5000 + i, i, prefix.c_str(), prefix.c_str(), prefix.c_str(), 700000 + 3 * i, 700001 + 3 * i,
                  700002 + 3 * i, i, i);
    return text;
}

// Maps file names without a folder to their bytes: 30 route files, one stop file and 300 stop data
// files, 331 in all.
std::map<std::string, std::string> Files()
{
    std::map<std::string, std::string> files;
    for (int i = 0; i < kRoutes; ++i)
        files["Route_" + std::to_string(100000 + i) + ".xml"] = RouteFile(i);
    files["Stop_100015.xml"] = StopFile();
    for (int i = 0; i < kStops; ++i)
        files[StopDataFileName(std::to_string(5000 + i), "100015")] = StopDataFile(i);
    return files;
}

struct DeviceRoot {
    std::filesystem::path root;
    std::vector<std::filesystem::path> hostFiles;
    DeviceRoot()
    {
        char pattern[] = "/tmp/tmate-bench-XXXXXX";
        // mkdtemp writes the folder's final name into the X's, so the pattern has to be a writable
        // array and not a pointer to a literal.
        root = ::mkdtemp(pattern);
        DevicePath::SetRoot(root);
        AppContext::SetStorageName("");
        DeviceFile::CreateFolder("\\KELXmlV2\\Log");
        for (const auto& [name, bytes] : Files()) {
            // Written by device path here and remembered by host path below, so that both sides of
            // the comparison read the same bytes. A file left out would shorten the measured work,
            // so a failed write ends the run.
            if (!DeviceFile::Write("\\KELXmlV2\\" + name, bytes))
                std::abort();
            hostFiles.push_back(root / "KELXmlV2" / name);
        }
    }
    ~DeviceRoot()
    {
        // With an error code remove_all reports a failure instead of throwing, and an exception
        // leaving a destructor would end the program.
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
};

DeviceRoot& Root()
{
    // Built on the first call and shared by all benchmarks until the program exits. Each benchmark
    // calls Root() before its loop, which keeps the writing of the files out of the measured time.
    static DeviceRoot root;
    return root;
}

bool LoadRouteList(CRouteHeaderMgr& routes)
{
    routes.SetFolder("");
    return routes.Load() == kRoutes;
}

bool SelectLargeRoute(CCurrentRoute& route)
{
    route.SetFolder("");
    // The benchmarks select the same route on the same object in every iteration, so its ID is
    // reset before each selection.
    route.ResetRouteID();
    return route.SelectRoute(kLargeRoute) == 1 && route.GetStopCount() == kStops;
}

// Needs a route already selected, since it walks that route's stops.
bool LoadEveryStopData(CCurrentRoute& route)
{
    const std::string key = route.GetRouteIDText();
    bool read = true;
    for (const auto& stop : route.GetStops()) {
        stop->LoadStopData(stop->GetStopID(), key, 7, kDate);
        // One failed stop makes the result false for good but does not end the loop, so every stop
        // is still loaded.
        read = read && stop->GetComInitFlag();
    }
    return read;
}

void BM_OpenLargeRoute(benchmark::State& state)
{
    Root();
    CRouteHeaderMgr routes;
    CCurrentRoute route;
    for (auto _ : state) {
        // The order matters: || runs the steps from left to right and stops at the first failure,
        // and the stop data needs the stops that the selection brought in.
        if (!LoadRouteList(routes) || !SelectLargeRoute(route) || !LoadEveryStopData(route))
            state.SkipWithError("a file was not read");
        benchmark::DoNotOptimize(route.GetStopAt(0));
    }
}
// RatioReporter looks the results up by function name, so renaming this benchmark or the pugixml
// one means changing the strings there.
BENCHMARK(BM_OpenLargeRoute)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);

// The first step of BM_OpenLargeRoute by itself, to show its share of the whole.
void BM_RouteListOnly(benchmark::State& state)
{
    Root();
    CRouteHeaderMgr routes;
    for (auto _ : state) {
        if (!LoadRouteList(routes))
            state.SkipWithError("a route file was not read");
    }
}
BENCHMARK(BM_RouteListOnly)->Unit(benchmark::kMicrosecond)->Repetitions(7)->ReportAggregatesOnly(true);

void BM_SelectLargeRouteOnly(benchmark::State& state)
{
    Root();
    CCurrentRoute route;
    for (auto _ : state) {
        if (!SelectLargeRoute(route))
            state.SkipWithError("the stop file was not read");
    }
}
BENCHMARK(BM_SelectLargeRouteOnly)->Unit(benchmark::kMicrosecond)->Repetitions(7)->ReportAggregatesOnly(true);

// The baseline: each file is opened and parsed once, with no attribute read and no object built
// from it.
void BM_PugixmlParseOnly(benchmark::State& state)
{
    const DeviceRoot& root = Root();
    for (auto _ : state) {
        std::size_t nodes = 0;
        for (const auto& path : root.hostFiles) {
            pugi::xml_document document;
            if (!document.load_file(path.c_str()))
                state.SkipWithError("pugixml could not parse");
            // Counts the children of each root element so that the parsed tree is used: none in a
            // route file, 300 in the stop file and one in each stop data file, 600 per iteration.
            nodes += std::distance(document.document_element().begin(), document.document_element().end());
        }
        benchmark::DoNotOptimize(nodes);
    }
}
BENCHMARK(BM_PugixmlParseOnly)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);

// Prints the ratio of the medians after the usual report (the median,
// because a busy machine slows single repetitions down), of the CPU time,
// which a busy machine disturbs less, and of the real time, the aim.
class RatioReporter : public MedianReporter {
public:
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        const double cpu = CpuMedian("BM_PugixmlParseOnly");
        // Without a positive baseline median there is nothing to divide by, and the line is left
        // out.
        if (cpu > 0)
            std::printf("\nIn CPU time: %.2f times\n", CpuMedian("BM_OpenLargeRoute") / cpu);
        // The limit of 2 is held against real time; the CPU figure above is only for information.
        PrintAim("Opening the large route against pugixml parsing the same files",
                 Ratio("BM_OpenLargeRoute", "BM_PugixmlParseOnly"), 2);
    }
};

}  // namespace

int main(int argc, char** argv)
{
    RatioReporter reporter;
    // The outcome of the aim is printed and not passed on, so the exit code does not tell whether
    // it was met.
    RunInterleaved(argc, argv, reporter);
    return 0;
}
