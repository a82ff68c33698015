// TMate: the route program of a textile rental laundry.
#include "app/DisplayCheck.h"
#include "app/MainFrame.h"
#include "app/PlaceholderView.h"
#include "app/TMateDoc.h"
#include "foundation/ShippedTranslation.h"
#include "platform/DevicePath.h"

#include <QApplication>

#include <cstdlib>
#include <iostream>

int main(int argc, char** argv)
{
    std::string message;
    if (!DisplayCheck::HasDisplay(message)) {
        std::cerr << message << std::endl;
        return 2;
    }
    DevicePath::SetRoot(DevicePath::ResolveRoot(argc, argv));
    // The screens are laid out for the hand-held's 240 x 320 display; shown
    // twice as large unless the user chose a scale.
    if (!std::getenv("QT_SCALE_FACTOR"))
        setenv("QT_SCALE_FACTOR", "2", 1);

    QApplication app(argc, argv);
    CTMateDoc doc;
    InstallShippedTranslation();
    doc.m_language.SetFilePath(ShippedTranslationPath());
    doc.m_language.Load();

    CMainFrame frame(doc);
    // Screens that are not built yet let the driver walk on.
    CPlaceholderView::SetWalkThrough(true);
    frame.BuildMainMenus();
    if (!frame.OpenFirstScreen()) {
        std::cerr << "TMate could not create its start screen." << std::endl;
        return 1;
    }
    frame.show();
    return app.exec();
}
