// The soil count of a large stop as the driver meets it: the screen opens
// on a stop with 500 soil tickets, one count is typed into the first row and
// Ok saves. Beside the same on a stop with one ticket. The aims: Ok at most
// twice the small stop's, the opening at most five times.
//
// The device root lies on the real disk (/tmp), with its flushes: a save
// that writes more than it must pays for it here.
#include "app/TMateApp.h"
#include "app/controls/CellEdit.h"
#include "app/controls/FontListCtrl.h"
#include "app/document/ScreenIds.h"
#include "app/document/TMateDoc.h"
#include "app/frame/MainFrame.h"
#include "foundation/AppContext.h"
#include "platform/RingReader.h"
#include "route/Stop.h"
#include "screens/route/RouteChoice.h"
#include "screens/route/StopActionsView.h"
#include "screens/wearer/SoilCountView.h"

#include "BenchSupport.h"
#include "MedianReporter.h"

#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <fcntl.h>
#include <time.h>
#include <unistd.h>
#include <vector>

namespace {

const int kLargeStop = 500;
const int kRowsPerTicket = 4;

void Put(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    if (!out)
        std::abort();
}

std::string Ticket(int number)
{
    std::string text = "<SoilTicket InvNr=\"INV" + std::to_string(number) + "\" InvID=\"" +
                       std::to_string(9000 + number) + "\" STNr=\"" + std::to_string(number) + "\" ID=\"T" +
                       std::to_string(number) + "\" CD=\"\"> <SOIL_TICKET_LINES> ";
    for (int row = 0; row < kRowsPerTicket; ++row) {
        const std::string id = std::to_string(number * 10 + row);
        text += "<STL_ROW  ID=\"R" + id + "\" N=\"" + id + "\" C=\"SHIRT" + std::to_string(row) +
                "\" DSC=\"Work shirt\" SC=\"L\" FM=\"\" DQ=\"5\" INV=\"100\" CKP=\"-999\" CA=\"-999\" CL=\"-999\" "
                "BM=\"0\" />";
    }
    return text + "</SOIL_TICKET_LINES>\r\n</SoilTicket>";
}

// A device with one route of one open stop that lists the tickets, and
// the program's document and frame on it.
class SoilStop {
public:
    explicit SoilStop(int tickets)
    {
        AppContext::SetStorageName("");
        const std::filesystem::path data = root_.Path() / "KELXmlV2";
        for (const char* folder : {"Work", "Export", "Log", "Done"})
            std::filesystem::create_directories(data / folder);
        Put(data / "Config.xml", "<Config FileVersion=\"25.31\" SoilCountLoss=\"Y\" SoilDeviationPercentage=\"100\"/>");
        Put(data / "Route_9.xml", "<Route  RouteID=\"9\" Date=\"20240106\" RouteNumber=\"2\" StartTime=\"07:30\" "
                                  "TotalStops=\"1\" SettledStops=\"0\"/>");
        Put(data / "Stop_9.xml", "<StopHeaderData RouteID=\"9\"><Stop ID=\"12\" StopNu=\"1\" CustID=\"7\" CNr=\"5\" "
                                 "CNa=\"Laundry client\" Status=\"0\" AT=\"10:50\" DT=\"00:00\" /></StopHeaderData>");
        std::vector<std::string> ids;
        for (int i = 0; i < tickets; ++i) {
            ids.push_back("T" + std::to_string(i));
            Put(data / ("SoilTicket_T" + std::to_string(i) + "_9.xml"), Ticket(i));
        }
        doc_ = std::make_unique<CTMateDoc>();
        doc_->m_config.SetDefaults();
        doc_->m_config.Load();
        frame_ = std::make_unique<CMainFrame>(*doc_);
        CTMateApp::RegisterViews(frame_->GetViewRegistry());
        CTMateApp::InstallProviders(*doc_, *frame_);
        frame_->show();
        doc_->m_routes.SetFolder("");
        doc_->m_routes.Load();
        doc_->m_nCurrentRoute = 0;
        route_choice::MakeCurrentRoute(*doc_, *doc_->m_routes.GetAt(0));
        doc_->m_nCurrentStop = 0;
        doc_->GetCurrentStop()->SetSoilTicketIDs(ids);
    }
    ~SoilStop()
    {
        frame_.reset();
        doc_.reset();
    }

    // From the stop actions screen, by its button, as the driver opens it.
    CSoilCountView* Open()
    {
        auto* button = frame_->GetActiveView()->findChild<QAbstractButton*>(
            QStringLiteral("c%1").arg(CStopActionsView::kSoilCount));
        if (!button)
            return nullptr;
        button->click();
        return dynamic_cast<CSoilCountView*>(frame_->GetActiveView());
    }
    // Types the value into the first row's soil cell and commits it with Enter.
    static bool Count(CSoilCountView& view, int value)
    {
        view.List()->setCurrentItem(view.List()->topLevelItem(0));
        CCellEdit* editor = view.List()->EditCell(0, 2);
        if (!editor)
            return false;
        editor->setText(QString::number(value));
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(editor, &enter);
        return view.List()->topLevelItem(0)->text(2) == QString::number(value);
    }
    bool Ok()
    {
        frame_->SwitchView(cmd::kSoilCountOk);
        return frame_->m_nCurrentScreen != screen::kSoilCount;
    }
    void ShowStopActions() { frame_->SwitchView(cmd::kStopActions); }
    std::filesystem::path DataFolder() const { return root_.Path() / "KELXmlV2"; }

private:
    TempDeviceRoot root_;
    std::unique_ptr<CTMateDoc> doc_;
    std::unique_ptr<CMainFrame> frame_;
};

double Since(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Control goes back to the event loop between the driver's taps, and with it
// the screens left behind go, as in the program: without this, every screen
// of every iteration would stay, hidden, and slow the later ones.
void Settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// This thread's CPU time in seconds: a busy machine that takes the processor
// away in the middle of a part lengthens its real time, not this.
double ThreadCpu()
{
    timespec now {};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

enum class Part { Open, Ok };

// Each iteration opens, counts and saves; only the part asked for is timed.
void MeasureCount(benchmark::State& state, Part part)
{
    SoilStop stop(static_cast<int>(state.range(0)));
    stop.ShowStopActions();
    Settle();
    int value = 0;
    double cpu = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        double cpuStart = ThreadCpu();
        CSoilCountView* view = stop.Open();
        const double opened = Since(start);
        const double openedCpu = ThreadCpu() - cpuStart;
        if (!view || !SoilStop::Count(*view, 1 + value++ % 9)) {
            state.SkipWithError("the count was not taken");
            return;
        }
        start = std::chrono::steady_clock::now();
        cpuStart = ThreadCpu();
        const bool saved = stop.Ok();
        const double ok = Since(start);
        const double okCpu = ThreadCpu() - cpuStart;
        if (!saved) {
            state.SkipWithError("Ok did not save");
            return;
        }
        state.SetIterationTime(part == Part::Open ? opened : ok);
        cpu += part == Part::Open ? openedCpu : okCpu;
        Settle();
    }
    state.counters["part_cpu_ms"] = benchmark::Counter(cpu * 1e3, benchmark::Counter::kAvgIterations);
}

void BM_SoilCountOpen(benchmark::State& state)
{
    MeasureCount(state, Part::Open);
}
BENCHMARK(BM_SoilCountOpen)->Arg(1)->Arg(kLargeStop)->UseManualTime()->Unit(benchmark::kMillisecond)
    ->Repetitions(7)->ReportAggregatesOnly(true);

void BM_SoilCountOk(benchmark::State& state)
{
    MeasureCount(state, Part::Ok);
}
BENCHMARK(BM_SoilCountOk)->Arg(1)->Arg(kLargeStop)->UseManualTime()->Unit(benchmark::kMillisecond)
    ->Repetitions(7)->ReportAggregatesOnly(true);

// The same ticket files opened, read and closed one by one with bare system
// calls and nothing else, no program code: what reading them costs without
// the kernel's ring, through which the opening reads them in batches. On a
// machine where a system call is dear, this alone is a large part of an
// opening without the ring.
void BM_ReadTicketFilesBare(benchmark::State& state)
{
    SoilStop stop(static_cast<int>(state.range(0)));
    std::vector<std::string> paths;
    for (int i = 0; i < state.range(0); ++i)
        paths.push_back((stop.DataFolder() / ("SoilTicket_T" + std::to_string(i) + "_9.xml")).string());
    std::vector<char> buffer(16384);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (const std::string& path : paths) {
            const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
            if (fd < 0 || ::read(fd, buffer.data(), buffer.size()) <= 0) {
                state.SkipWithError("a ticket file could not be read");
                return;
            }
            ::close(fd);
        }
        state.SetIterationTime(Since(start));
    }
}
BENCHMARK(BM_ReadTicketFilesBare)->Arg(kLargeStop)->UseManualTime()->Unit(benchmark::kMillisecond)
    ->Repetitions(7)->ReportAggregatesOnly(true);

class RatioReporter : public MedianReporter {
public:
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        const std::string large = "/" + std::to_string(kLargeStop);
        const std::string tickets = std::to_string(kLargeStop) + " tickets against one";
        std::printf("\nIn CPU time: opening %.2f times, Ok %.2f times\n", CpuRatio("BM_SoilCountOpen"),
                    CpuRatio("BM_SoilCountOk"));
        const double one = Median("BM_SoilCountOpen/1");
        const double bare = Median("BM_ReadTicketFilesBare" + large);
        if (one > 0 && bare > 0)
            std::printf("Reading the %d ticket files one by one with bare system calls, and nothing else: %.2f times "
                        "the one-ticket opening\n",
                        kLargeStop, bare / one);
        std::printf("The kernel's ring for reading many files: %s\n",
                    RingReader().Ready() ? "offered" : "not offered (the files are read one by one)");
        const bool open = PrintAim("Opening the count at " + tickets, Ratio("BM_SoilCountOpen" + large, "BM_SoilCountOpen/1"), 5);
        const bool ok = PrintAim("Ok at " + tickets, Ratio("BM_SoilCountOk" + large, "BM_SoilCountOk/1"), 2);
        PrintAllAims("The soil count of a large stop", open && ok);
    }

private:
    double CpuRatio(const std::string& name) const
    {
        const double large = CounterMedian(name + "/" + std::to_string(kLargeStop), "part_cpu_ms");
        const double one = CounterMedian(name + "/1", "part_cpu_ms");
        return large > 0 && one > 0 ? large / one : 0;
    }
};

}  // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication application(argc, argv);
    RatioReporter reporter;
    RunInterleaved(argc, argv, reporter);
    return 0;
}
