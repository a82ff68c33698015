// The program as its own main starts it, on the device root that
// TMATE_DEVICE_ROOT names, until its first screen paints. Linked as the
// program is, so that it loads the same libraries.
#include "FirstPaint.h"

#include "app/TMateApp.h"
#include "platform/DevicePath.h"

#include <QApplication>

int main(int argc, char** argv)
{
    DevicePath::SetRoot(DevicePath::ResolveRoot(argc, argv));
    QApplication application(argc, argv);
    FirstPaint paint;
    CTMateApp tmate;
    if (!tmate.InitInstance())
        return 1;
    return application.exec();
}
