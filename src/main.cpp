// TMate: the route program of a textile rental laundry.
#include "app/DisplayCheck.h"
#include "app/SettingsPasswordCommand.h"
#include "app/TMateApp.h"
#include "platform/DevicePath.h"

#include <QApplication>

#include <cstdlib>
#include <iostream>

int main(int argc, char** argv)
{
    DevicePath::SetRoot(DevicePath::ResolveRoot(argc, argv));
    if (HasSetSettingsPasswordOption(argc, argv))
        return RunSetSettingsPasswordFromStdin();

    std::string message;
    if (!DisplayCheck::HasDisplay(message)) {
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
