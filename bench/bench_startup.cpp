// The program's start to its first painted screen, beside a bare Qt Widgets
// window that shows one word, shown the same way, both offscreen and each in a fresh process: from
// just before the application object until the first paint event reaches a
// widget. The device root has been started once, as a
// device is every morning but its first. The aim is at most 1.5 times the
// bare window.
#include "app/TMateApp.h"
#include "platform/DevicePath.h"

#include "MedianReporter.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QObject>
#include <QLabel>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Notes the first paint event of any widget.
class PaintWatch : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType())
            painted = true;
        return false;
    }
    bool painted = false;
};

struct DeviceRoot {
    std::filesystem::path root;
    DeviceRoot()
    {
        char pattern[] = "/tmp/tmate-bench-XXXXXX";
        root = ::mkdtemp(pattern);
        DevicePath::SetRoot(root);
    }
    ~DeviceRoot()
    {
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
};

// Runs the events until a widget has painted; false after ten seconds.
bool WaitForPaint(PaintWatch& watch)
{
    QElapsedTimer waited;
    waited.start();
    while (!watch.painted) {
        if (waited.elapsed() > 10000)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// Each start runs in a process of its own, forked before any Qt object
// exists, so that both pay for the application object, the platform plugin
// and the fonts as a real start does. The child gives the milliseconds from
// before the application object to the first paint, or a negative number.
template <class Show>
double StartInChild(Show show)
{
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        const auto start = std::chrono::steady_clock::now();
        int argc = 1;
        char name[] = "tmate";
        char* argv[] = {name, nullptr};
        QApplication application(argc, argv);
        PaintWatch watch;
        application.installEventFilter(&watch);
        const bool shown = show() && WaitForPaint(watch);
        const double ms = shown ? std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count()
                                : -1;
        const ssize_t written = ::write(pipeEnds[1], &ms, sizeof ms);
        ::_exit(written == sizeof ms ? 0 : 1);
    }
    ::close(pipeEnds[1]);
    double ms = -1;
    if (child < 0 || ::read(pipeEnds[0], &ms, sizeof ms) != sizeof ms)
        ms = -1;
    ::close(pipeEnds[0]);
    if (child > 0)
        ::waitpid(child, nullptr, 0);
    return ms;
}

template <class Show>
void MeasureStarts(benchmark::State& state, Show show)
{
    for (auto _ : state) {
        const double ms = StartInChild(show);
        if (ms < 0) {
            state.SkipWithError("the first screen never painted");
            return;
        }
        state.SetIterationTime(ms / 1000);
    }
}

void BM_BareWindow(benchmark::State& state)
{
    MeasureStarts(state, [] {
        // One word of text: the first text drawn sets up the fonts, which
        // every real window pays for.
        auto* window = new QLabel(QStringLiteral("Trek Mate"));
        window->resize(240, 320);
        window->show();
        return true;
    });
}
BENCHMARK(BM_BareWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);

void BM_ProgramStart(benchmark::State& state)
{
    static DeviceRoot root;
    // The device's first start installs its files; the measured ones follow.
    static const bool firstStart = StartInChild([] { return (new CTMateApp())->InitInstance(); }) >= 0;
    if (!firstStart) {
        state.SkipWithError("the program did not start");
        return;
    }
    MeasureStarts(state, [] { return (new CTMateApp())->InitInstance(); });
}
BENCHMARK(BM_ProgramStart)->UseManualTime()->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);

// Prints the ratio of the medians after the usual report.
class RatioReporter : public MedianReporter {
public:
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        const double ours = Median("BM_ProgramStart");
        const double bare = Median("BM_BareWindow");
        if (ours > 0 && bare > 0)
            std::printf("\nThe start to the first screen takes %.2f times as long as a bare window's first paint "
                        "(aim: at most 1.5): %s\n",
                        ours / bare, ours / bare <= 1.5 ? "met" : "NOT met");
    }
};

}  // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // As the program shows its screens.
    if (!std::getenv("QT_SCALE_FACTOR"))
        setenv("QT_SCALE_FACTOR", "2", 1);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
