// Pictures of the route-day screens: builds a device root from the route-day
// fixture, shows every route workflow screen that is built (placeholders are
// skipped) in an offscreen main frame and writes one PNG per screen into the
// folder named on the command line. No dialog waits: one that a screen
// opens is reported and answered with Cancel.
#include "app/DialogSeam.h"
#include "app/MainFrame.h"
#include "app/SignDlg.h"
#include "app/ScreenClass.h"
#include "app/TMateApp.h"
#include "app/TMateDoc.h"
#include "foundation/ShippedTranslation.h"
#include "platform/DevicePath.h"
#include "platform/DeviceFile.h"
#include "screens/route/RouteChoice.h"

#include <QApplication>
#include <QLocale>
#include <QPixmap>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

namespace fs = std::filesystem;

namespace {

// The route workflow, in the order of a route day.
constexpr ScreenClass kRouteScreens[] = {
    ScreenClass::RoutemanView,    ScreenClass::RouteSelectView, ScreenClass::SafetyView,
    ScreenClass::RouteStartView,  ScreenClass::StopSelectView,  ScreenClass::StopsArrivalView,
    ScreenClass::StopActionsView, ScreenClass::MarkUndeliverableView, ScreenClass::StopInstructionView,
    ScreenClass::StopChangeOrderView, ScreenClass::RouteEndView,
};

fs::path MakeDeviceRoot()
{
    std::string pattern = (fs::temp_directory_path() / "tmate-shots-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        return {};
    const fs::path root = pattern;
    const fs::path data = root / "KELXmlV2";
    for (const char* folder : {"Export", "Work", "Done", "Log"})
        fs::create_directories(data / folder);
    for (const auto& file : fs::directory_iterator(fs::path(TMATE_FIXTURES_DIR) / "routeday"))
        fs::copy_file(file.path(), data / file.path().filename(), fs::copy_options::overwrite_existing);
    return root;
}

void PrepareDocument(CTMateDoc& doc)
{
    DeviceFile::Write("\\KELXmlV2\\Config.xml",
                      "<Config FileVersion=\"25.31\" StopOrderChange=\"1\" SettlementActive=\"N\"/>");
    doc.m_config.SetDefaults();
    doc.m_config.Load();
    DeviceFile::Write("\\KELTM_English.txt", ShippedEnglishTranslation());
    doc.m_language.SetFilePath("\\KELTM_English.txt");
    doc.m_language.Load();
    doc.m_routes.SetFolder("");
    doc.m_routes.Load();
    doc.m_nCurrentRoute = 0;
    // The stop screens show the first stop of the first route.
    route_choice::MakeCurrentRoute(doc, *doc.m_routes.GetAt(0));
    doc.m_nCurrentStop = 0;
}

void ChooseRoute(CTMateDoc& doc, int index)
{
    if (const CRouteHeader* entry = doc.m_routes.GetAt(index)) {
        doc.m_nCurrentRoute = index;
        route_choice::MakeCurrentRoute(doc, *entry);
    }
}

// The stop screens show route 501 of the fixture, whose stops are open; the
// route-level screens after them get back the route the selection chose.
void ChooseRouteForScreen(CTMateDoc& doc, ScreenClass cls, int& savedIndex)
{
    if (cls == ScreenClass::StopSelectView) {
        savedIndex = doc.m_nCurrentRoute;
        for (int i = 0; i < doc.m_routes.GetCount(); ++i) {
            if (doc.m_routes.GetAt(i)->GetRouteID() == 501)
                ChooseRoute(doc, i);
        }
    } else if (cls == ScreenClass::StopChangeOrderView) {
        ChooseRoute(doc, savedIndex);
    }
}

// The stop screens show the first stop of the first route that has stops,
// as after the stop list.
void ChooseFirstStop(CTMateDoc& doc, ScreenClass cls)
{
    const ScreenClass stopScreens[] = {ScreenClass::MarkUndeliverableView, ScreenClass::StopInstructionView,
                                       ScreenClass::StopChangeOrderView};
    if (std::find(std::begin(stopScreens), std::end(stopScreens), cls) == std::end(stopScreens))
        return;
    CCurrentRoute& route = doc.m_currentRoute;
    route.SetFolder("");
    for (int index = 0; index < doc.m_routes.GetCount(); ++index) {
        const CRouteHeader& entry = *doc.m_routes.GetAt(index);
        route.ResetRouteID();
        route.SelectRoute(entry.GetRouteID());
        if (route.GetStopCount() == 0)
            continue;
        route.CopyHeader(entry);
        doc.m_nCurrentRoute = index;
        doc.m_nCurrentStop = 0;
        return;
    }
}

int TakePictures(const fs::path& out)
{
    CTMateDoc doc;
    PrepareDocument(doc);
    CMainFrame frame(doc);
    CTMateApp::RegisterViews(frame.GetViewRegistry());
    frame.show();
    int written = 0;
    int savedIndex = doc.m_nCurrentRoute;
    for (ScreenClass cls : kRouteScreens) {
        ChooseRouteForScreen(doc, cls, savedIndex);
        if (frame.GetViewRegistry().IsPlaceholder(cls))
            continue;
        ChooseFirstStop(doc, cls);
        if (!frame.OpenScreen(cls)) {
            std::cerr << "cannot show " << ScreenClassName(cls) << "\n";
            continue;
        }
        QApplication::processEvents();
        const fs::path file = out / (ScreenClassName(cls) + ".png");
        if (!frame.grab().save(QString::fromStdString(file.string()), "PNG")) {
            std::cerr << "cannot write " << file << "\n";
            return 1;
        }
        std::cout << file.string() << "\n";
        ++written;
    }
    // The delivery signature dialog over the stop of the last stop screen.
    CSignDlg sign(&frame, doc);
    sign.show();
    QApplication::processEvents();
    const fs::path file = out / "CSignDlg.png";
    if (sign.grab().save(QString::fromStdString(file.string()), "PNG")) {
        std::cout << file.string() << "\n";
        ++written;
    }
    sign.hide();
    return written > 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: tmate_screenshots OUTPUT-FOLDER\n";
        return 2;
    }
    const fs::path out = fs::absolute(argv[1]);
    fs::create_directories(out);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    DialogSeam::SetFailureHook([](const std::string& message) { std::cerr << "dialog: " << message << "\n"; });
    DialogSeam::RequireScript(true);
    DialogSeam::InstallCoreMessageBoxes();
    const fs::path root = MakeDeviceRoot();
    if (root.empty()) {
        std::cerr << "cannot make a device root\n";
        return 1;
    }
    DevicePath::SetRoot(root);
    const int result = TakePictures(out);
    std::error_code ec;
    fs::remove_all(root, ec);
    return result;
}
