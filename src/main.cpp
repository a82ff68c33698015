// TMate: the route program of a textile rental laundry.
#include "app/CommandLine.h"
#include "app/DisplayCheck.h"
#include "app/TMateApp.h"
#include "app/frame/SettingsPasswordCommand.h"
#include "platform/DevicePath.h"

#include <QApplication>

#include <cstdlib>
#include <iostream>

int main(int argc, char** argv)
{
    // Read before anything is touched: the help and a refused command line
    // leave the device root as it is.
    const CommandLine line = CommandLine::Parse(argc, argv);
    switch (line.GetAction()) {
    case CommandLine::Action::Help:
        std::cout << CommandLine::HelpText();
        return 0;
    case CommandLine::Action::Refuse:
        std::cerr << "tmate: " << line.Problem() << "\n\n" << CommandLine::HelpText();
        return 2;
    case CommandLine::Action::SetSettingsPassword:
        DevicePath::SetRoot(DevicePath::ResolveRoot(argc, argv));
        return RunSetSettingsPasswordFromStdin();
    case CommandLine::Action::Run:
        break;
    }
    DevicePath::SetRoot(DevicePath::ResolveRoot(argc, argv));

    std::string message;
    if (!DisplayCheck::HasDisplay(argv[0], message)) {
        std::cerr << message << std::endl;
        return 2;
    }
    // The screens are laid out for the hand-held's 240 x 320 display; shown
    // twice as large unless the user chose a scale.
    if (!std::getenv("QT_SCALE_FACTOR"))
        setenv("QT_SCALE_FACTOR", "2", 1);

    QApplication app(argc, argv);
    CTMateApp tmate;
    if (!tmate.InitInstance()) {
        std::cerr << "TMate could not start." << std::endl;
        return 1;
    }
    return app.exec();
}
