// The route-day driver as a program of its own, for the kill test: it
// starts the program on the device root, offscreen, and does every step of
// the day that the files do not show as done. Before each step it prints
// "step <name>", after it "file steps <n>" (the file steps the step took)
// and "done <name>", so that the test knows what it is doing.
//   tmate_e2e_driver <device root> <port of the test web service> [options]
//     --kill-when-moved <file>  kills itself the moment a file step has put
//                               that transaction file into Export: right
//                               after the move of it to Export.
//     --kill-in <step> <n>      kills itself right after the n-th file step
//                               of that step (by its name) took effect, or
//                               after its last when it takes fewer.
//     --kill-at <file> appears|goes <n>
//                               kills itself right after the n-th file step
//                               since the device file appeared (or went,
//                               after it had been there); 0: the step that
//                               made it so.
//     --stop-before <step>      ends the day before that step.
//     --day <day>               the steps of that day: whole (the default),
//                               delivery or quv.
#include "app/dialogs/DialogSeam.h"
#include "e2e/RouteDayDriver.h"
#include "platform/DeviceFile.h"
#include "platform/DevicePath.h"
#include "platform/FaultInjection.h"

#include <QApplication>
#include <QLocale>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <string>

namespace {

struct Options {
    std::string root;
    int port = 0;
    std::string killWhenMoved;
    std::string killIn;
    int killAfter = 0;
    std::string stopBefore;
    RouteDayDriver::Day day = RouteDayDriver::Day::Whole;
    std::string killAtFile;
    bool killWhenGone = false;
    int killAtStep = 0;
};

bool ParseOptions(int argc, char** argv, Options& options)
{
    if (argc < 3)
        return false;
    options.root = argv[1];
    options.port = std::atoi(argv[2]);
    for (int i = 3; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--kill-when-moved" && i + 1 < argc)
            options.killWhenMoved = argv[++i];
        else if (option == "--kill-in" && i + 2 < argc) {
            options.killIn = argv[++i];
            options.killAfter = std::atoi(argv[++i]);
        } else if (option == "--kill-at" && i + 3 < argc) {
            options.killAtFile = argv[++i];
            const std::string when = argv[++i];
            if (when != "appears" && when != "goes")
                return false;
            options.killWhenGone = when == "goes";
            options.killAtStep = std::atoi(argv[++i]);
        } else if (option == "--stop-before" && i + 1 < argc) {
            options.stopBefore = argv[++i];
        } else if (option == "--day" && i + 1 < argc) {
            const auto day = RouteDayDriver::DayNamed(argv[++i]);
            if (!day)
                return false;
            options.day = *day;
        } else {
            return false;
        }
    }
    return true;
}

// The file steps of the running step, and whether it is the one to kill.
std::atomic<int> g_stepsTaken{0};
std::atomic<bool> g_inKilledStep{false};
// For --kill-at: whether the file was there, and the steps since it
// appeared or went (-1 before).
bool g_fileWasThere = false;
int g_stepsSince = -1;

void WatchFileSteps(const Options& options)
{
    FaultInjection::WatchSteps([options] {
        const int taken = ++g_stepsTaken;
        if (g_inKilledStep && taken == options.killAfter)
            std::raise(SIGKILL);
        if (!options.killWhenMoved.empty() && DeviceFile::Exists("\\KELXmlV2\\Export\\" + options.killWhenMoved))
            std::raise(SIGKILL);
        if (options.killAtFile.empty())
            return;
        if (g_stepsSince >= 0) {
            ++g_stepsSince;
        } else {
            const bool there = DeviceFile::Exists(options.killAtFile);
            if (options.killWhenGone ? g_fileWasThere && !there : there)
                g_stepsSince = 0;
            g_fileWasThere = g_fileWasThere || there;
        }
        if (g_stepsSince == options.killAtStep)
            std::raise(SIGKILL);
    });
}

}  // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::cerr << "usage: tmate_e2e_driver <device root> <port> [--kill-when-moved <file>] "
                     "[--kill-in <step> <n>] [--kill-at <file> appears|goes <n>] [--stop-before <step>] "
                     "[--day whole|delivery|quv]"
                  << std::endl;
        return 2;
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    DevicePath::SetRoot(options.root);
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    DialogSeam::SetFailureHook([](const std::string& message) { std::cerr << "dialog: " << message << std::endl; });
    DialogSeam::RequireScript(true);
    DialogSeam::InstallCoreMessageBoxes();

    RouteDayDriver::PrepareDevice(options.port);
    WatchFileSteps(options);
    RouteDayDriver driver;
    bool ok = driver.Start();
    for (RouteDayDriver::Step step : RouteDayDriver::StepsOf(options.day)) {
        const std::string name = RouteDayDriver::StepName(step);
        if (name == options.stopBefore)
            break;
        if (!ok || RouteDayDriver::IsDone(step))
            continue;
        std::cout << "step " << name << std::endl;
        g_stepsTaken = 0;
        g_inKilledStep = name == options.killIn;
        ok = driver.Run(step) && RouteDayDriver::IsDone(step);
        // What earlier kills left can spare a step a file step or two: one
        // that took fewer than the kill point is killed after its last.
        if (g_inKilledStep && options.killAfter > 0)
            std::raise(SIGKILL);
        g_inKilledStep = false;
        std::cout << "file steps " << g_stepsTaken << std::endl;
        if (ok)
            std::cout << "done " << name << std::endl;
    }
    for (const std::string& error : driver.Errors())
        std::cerr << error << std::endl;
    std::cout << (ok ? "day done" : "day failed") << std::endl;
    return ok ? 0 : 1;
}
