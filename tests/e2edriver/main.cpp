// The route-day driver as a program of its own, for the kill test: it
// starts the program on the device root, offscreen, and does every step of
// the day that the files do not show as done. Before each step it prints
// "step <name>", after it "done <name>", so that the test knows what it is
// doing.
//   tmate_e2e_driver <device root> <port of the test web service> [<file>]
// With a file name (of a transaction file) the driver kills itself the
// moment a file step leaves that file both in Work and in Export: a move to
// Export that has written its copy and not yet removed the Work file.
#include "app/DialogSeam.h"
#include "e2e/RouteDayDriver.h"
#include "platform/DeviceFile.h"
#include "platform/DevicePath.h"
#include "platform/FaultInjection.h"

#include <QApplication>
#include <QLocale>

#include <csignal>
#include <cstdlib>
#include <iostream>
#include <string>

namespace {

void KillWhenInWorkAndExport(const std::string& name)
{
    FaultInjection::WatchSteps([name] {
        if (DeviceFile::Exists("\\KELXmlV2\\Work\\" + name) && DeviceFile::Exists("\\KELXmlV2\\Export\\" + name))
            std::raise(SIGKILL);
    });
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3 && argc != 4) {
        std::cerr << "usage: tmate_e2e_driver <device root> <port> [<file>]" << std::endl;
        return 2;
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    DevicePath::SetRoot(argv[1]);
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    DialogSeam::SetFailureHook([](const std::string& message) { std::cerr << "dialog: " << message << std::endl; });
    DialogSeam::RequireScript(true);
    DialogSeam::InstallCoreMessageBoxes();

    RouteDayDriver::PrepareDevice(std::atoi(argv[2]));
    if (argc == 4)
        KillWhenInWorkAndExport(argv[3]);
    RouteDayDriver driver;
    bool ok = driver.Start();
    for (RouteDayDriver::Step step : RouteDayDriver::Steps()) {
        if (!ok || RouteDayDriver::IsDone(step))
            continue;
        std::cout << "step " << RouteDayDriver::StepName(step) << std::endl;
        ok = driver.Run(step) && RouteDayDriver::IsDone(step);
        if (ok)
            std::cout << "done " << RouteDayDriver::StepName(step) << std::endl;
    }
    for (const std::string& error : driver.Errors())
        std::cerr << error << std::endl;
    std::cout << (ok ? "day done" : "day failed") << std::endl;
    return ok ? 0 : 1;
}
