// TMate: the route program of a textile rental laundry.
#include "app/DisplayCheck.h"
#include "platform/DevicePath.h"

#include <QApplication>
#include <QWidget>

#include <iostream>

int main(int argc, char** argv)
{
    std::string message;
    if (!DisplayCheck::HasDisplay(message)) {
        std::cerr << message << std::endl;
        return 2;
    }
    DevicePath::SetRoot(DevicePath::ResolveRoot(argc, argv));

    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle("TMate");
    window.resize(480, 640);
    window.show();
    return app.exec();
}
