// Pictures of the route day as a new user sees it: the program starts on a
// temporary device root, offscreen, against the test web service on
// 127.0.0.1 serving the demo route day, and the route-day driver drives the
// day through the screens. Each screen the day passes through, as the driver
// has filled it in, and the settlement's cash and signature dialogs are
// written as PNG, named after their class, into the folder named on the
// command line. On the way the stop order (from the route selection) and
// the stop instructions (from the stop actions' Info) are opened as well,
// and the make-alike's sizes and the exchange from the wearer list. The
// pictures are taken at scale 2, the scale the program starts with on a
// desktop. The button pictures of the README's table are written beside
// them, into buttons/<icon id>.png.
#include "app/controls/ButtonIcons.h"
#include "app/dialogs/CollectedCashDlg.h"
#include "app/dialogs/DialogSeam.h"
#include "app/dialogs/InvoiceSignDlg.h"
#include "app/dialogs/MessagePopupDlg.h"
#include "app/document/ScreenIds.h"
#include "app/document/TMateDoc.h"
#include "app/frame/MainFrame.h"
#include "e2e/DialogCloseWatch.h"
#include "e2e/RouteDayDriver.h"
#include "peer/TestPeer.h"
#include "platform/DevicePath.h"
#include "route/RouteHeader.h"
#include "screens/account/OrderEnterDlg.h"
#include "screens/route/RouteSelectView.h"
#include "screens/route/StopActionsView.h"
#include "screens/wearer/WearerView.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPixmap>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <set>
#include <string>

namespace fs = std::filesystem;

namespace {

// The route selection's stop order button.
constexpr int kStopOrderButton = 1041;

// One picture per screen or dialog: the last time the day shows it, so the
// route-level screens show the day's progress.
class Pictures {
public:
    explicit Pictures(fs::path out) : out_(std::move(out)) {}

    void Take(const std::string& name, QWidget& widget)
    {
        const fs::path file = out_ / (name + ".png");
        if (!widget.grab().save(QString::fromStdString(file.string()), "PNG")) {
            std::cerr << "cannot write " << file.string() << "\n";
            failed_ = true;
            return;
        }
        written_.insert(file.string());
    }

    bool Failed() const { return failed_; }
    const std::set<std::string>& Written() const { return written_; }

private:
    fs::path out_;
    std::set<std::string> written_;
    bool failed_ = false;
};

void FlushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

std::string DialogClass(const std::string& key)
{
    static const std::map<std::string, std::string> classes = {
        {CCollectedCashDlg::kSeamKey, "CCollectedCashDlg"},
        {CInvoiceSignDlg::kSeamKey, "CInvoiceSignDlg"},
        {COrderEnterDlg::kSeamKey, "COrderEnterDlg"},
    };
    const auto found = classes.find(key);
    return found == classes.end() ? key : found->second;
}

bool Click(RouteDayDriver& driver, int id)
{
    QWidget* view = driver.Frame().GetActiveView();
    auto* button = view ? view->findChild<QAbstractButton*>(QStringLiteral("c%1").arg(id)) : nullptr;
    if (!button || !button->isVisible() || !button->isEnabled())
        return false;
    button->click();
    FlushDeletes();
    return true;
}

// Opens a screen from the shown one with the button `id`, takes its picture
// and goes back; false when the day cannot go on from where it is.
bool Visit(RouteDayDriver& driver, Pictures& pictures, int id, const std::string& screen)
{
    const std::string from = driver.Shown();
    if (!Click(driver, id) || driver.Shown() != screen) {
        std::cerr << "skipped " << screen << ": not reached from " << from << "\n";
        return driver.Shown() == from;
    }
    pictures.Take(screen, driver.Frame());
    driver.Frame().SwitchView(cmd::kBack);
    FlushDeletes();
    if (driver.Shown() != from) {
        std::cerr << "back from " << screen << " shows " << driver.Shown() << "\n";
        return false;
    }
    return true;
}

// The stop order of the driven route, from the route selection.
bool VisitStopOrder(RouteDayDriver& driver, Pictures& pictures)
{
    auto* view = dynamic_cast<CRouteSelectView*>(driver.Frame().GetActiveView());
    if (!view)
        return false;
    CTMateDoc& doc = driver.Doc();
    for (int i = 0; i < doc.m_routes.GetCount(); ++i) {
        if (std::to_string(static_cast<long long>(doc.m_routes.GetAt(i)->GetRouteID())) == RouteDayDriver::kRouteId)
            view->SelectRouteAt(i);
    }
    return Visit(driver, pictures, kStopOrderButton, "CStopChangeOrderView");
}

// The stop's invoice list, which the stop actions skip for a stop with one
// invoice; from the stop actions and back.
bool VisitInvoiceList(RouteDayDriver& driver, Pictures& pictures)
{
    driver.Frame().SwitchView(cmd::kInvoiceList);
    FlushDeletes();
    if (driver.Shown() != "CInvSelectView") {
        std::cerr << "skipped CInvSelectView: not reached from the stop actions\n";
        return driver.Shown() == "CStopActionsView";
    }
    pictures.Take("CInvSelectView", driver.Frame());
    driver.Frame().SwitchView(cmd::kBack);
    FlushDeletes();
    return driver.Shown() == "CStopActionsView";
}

// Chooses the wearer-list row with this text; false when it is not shown.
bool ChooseWearerRow(RouteDayDriver& driver, const std::string& text, bool report = true)
{
    auto* list = dynamic_cast<CWearerView*>(driver.Frame().GetActiveView());
    for (int row = 0; list && row < list->RowCount(); ++row) {
        if (list->RowText(row) == text) {
            list->OnListClick(row);
            return true;
        }
    }
    if (report)
        std::cerr << "wearer row not shown: " << text << "\n";
    return false;
}

void TypeText(QWidget* view, int id, const QString& text)
{
    if (auto* edit = view->findChild<QLineEdit*>(QStringLiteral("c%1").arg(id)))
        edit->setText(text);
}

void ChooseFirst(QWidget* view, int id, int at = 0)
{
    if (auto* list = view->findChild<QComboBox*>(QStringLiteral("c%1").arg(id)); list && list->count() > at)
        list->setCurrentIndex(at);
}

void Switch(RouteDayDriver& driver, int command)
{
    driver.Frame().SwitchView(command);
    FlushDeletes();
}

// The make-alike's size selection and the exchange, from the wearer list
// and back without saving: Jonas Albers' garments, for a new wearer and in
// another size.
bool VisitWearerChanges(RouteDayDriver& driver, Pictures& pictures)
{
    if (!Click(driver, CStopActionsView::kGarments) || driver.Shown() != "CWearerView")
        return false;
    const std::string wearer = "2              Albers";
    if (ChooseWearerRow(driver, wearer)) {
        Switch(driver, cmd::kMakeALike);
        QWidget* view = driver.Frame().GetActiveView();
        TypeText(view, 1285, QStringLiteral("42"));
        TypeText(view, 1117, QStringLiteral("Neumann"));
        TypeText(view, 1118, QStringLiteral("Lena"));
        ChooseFirst(view, 1216);
        Switch(driver, cmd::kWearerPage2);
        Switch(driver, cmd::kSelectSize);
        if (driver.Shown() == "CSelectSizeView") {
            view = driver.Frame().GetActiveView();
            for (int row = 0; row < 4; ++row)
                ChooseFirst(view, 1216 + row, 1 + row);
            pictures.Take("CSelectSizeView", driver.Frame());
        } else {
            std::cerr << "skipped CSelectSizeView: " << driver.Shown() << "\n";
        }
        for (int back = 0; back < 4 && driver.Shown() != "CWearerView"; ++back)
            Switch(driver, cmd::kBack);
    }
    // The wearer's garments may still be open from the make-alike.
    const std::string garment = " KJ-WS L";
    if (ChooseWearerRow(driver, garment, false) ||
        (ChooseWearerRow(driver, wearer) && ChooseWearerRow(driver, garment))) {
        Switch(driver, cmd::kExchange);
        if (driver.Shown() == "CExchangeProdView") {
            ChooseFirst(driver.Frame().GetActiveView(), 1294, 3);
            pictures.Take("CExchangeProdView", driver.Frame());
            Switch(driver, cmd::kBack);
        } else {
            std::cerr << "skipped CExchangeProdView: " << driver.Shown() << "\n";
        }
    }
    Switch(driver, cmd::kBack);
    return driver.Shown() == "CStopActionsView";
}

// The questions and warnings of the day, named after their titles
// ("Dialog-Confirm"); the dialogs the driver fills in are taken filled in,
// by the driver's watcher.
void TakeQuestion(Pictures& pictures, QDialog& dialog)
{
    if (dynamic_cast<CCollectedCashDlg*>(&dialog) || dynamic_cast<CInvoiceSignDlg*>(&dialog) ||
        dynamic_cast<COrderEnterDlg*>(&dialog))
        return;
    QString title = dialog.windowTitle();
    if (const auto* label = dialog.findChild<QLabel*>(); title.isEmpty() && label)
        title = label->text();
    QString name;
    for (const QChar c : title.left(30)) {
        if (c.isLetterOrNumber() && c.unicode() < 128)
            name += c;
    }
    // A pop-up is titled with the customer's name: its kind goes first.
    const std::string kind = dynamic_cast<CMessagePopupDlg*>(&dialog) ? "Dialog-Popup-" : "Dialog-";
    pictures.Take(kind + (name.isEmpty() ? std::string("Untitled") : name.toStdString()), dialog);
}

bool DriveDay(Pictures& pictures)
{
    RouteDayDriver driver;
    driver.Watch({
        .screen = [&](const std::string& screen) { pictures.Take(screen, driver.Frame()); },
        .dialog = [&](const std::string& key, QDialog& dialog) { pictures.Take(DialogClass(key), dialog); },
    });
    const DialogCloseWatch questions([&pictures](QDialog& dialog) { TakeQuestion(pictures, dialog); });
    bool ok = driver.Start();
    for (RouteDayDriver::Step step : RouteDayDriver::Steps()) {
        if (!ok)
            break;
        if (step == RouteDayDriver::Step::SafetyCheck)
            ok = VisitStopOrder(driver, pictures);
        ok = ok && driver.Run(step);
        if (ok && step == RouteDayDriver::Step::AdjustInvoiceLine)
            ok = VisitInvoiceList(driver, pictures);
        if (ok && step == RouteDayDriver::Step::ChangeQuantity)
            ok = VisitWearerChanges(driver, pictures);
        if (ok && step == RouteDayDriver::Step::SettleInvoice)
            ok = Visit(driver, pictures, CStopActionsView::kInfo, "CStopInstructionView");
    }
    for (const std::string& error : driver.Errors())
        std::cerr << error << "\n";
    return ok;
}

// The screens of a laundry with the code QUV, from its day's first stop:
// only their pictures are taken, the other screens keep the main day's. Its
// invoice rows, with the New Service and Clean Count buttons, are
// CInvDetailsView-quv.
bool DriveQuvDay(Pictures& pictures)
{
    RouteDayDriver driver;
    const std::map<std::string, std::string> screens = {{"CCountCleanView", "CCountCleanView"},
                                                        {"CInvQUVDetailView", "CInvQUVDetailView"},
                                                        {"CInventoryChangeView", "CInventoryChangeView"},
                                                        {"CInvDetailsView", "CInvDetailsView-quv"}};
    driver.Watch({.screen = [&](const std::string& screen) {
        if (const auto picture = screens.find(screen); picture != screens.end())
            pictures.Take(picture->second, driver.Frame());
    },
                  .dialog = {}});
    bool ok = driver.Start();
    for (RouteDayDriver::Step step : RouteDayDriver::QuvDaySteps()) {
        ok = ok && driver.Run(step);
        if (step == RouteDayDriver::Step::AdjustInvoiceLine)
            break;
    }
    for (const std::string& error : driver.Errors())
        std::cerr << error << "\n";
    return ok;
}

fs::path MakeDeviceRoot()
{
    std::string pattern = (fs::temp_directory_path() / "tmate-shots-XXXXXX").string();
    return mkdtemp(pattern.data()) ? fs::path(pattern) : fs::path();
}

// Serves the route day of `data` on a fresh device root and drives it.
bool TakeDay(const fs::path& data, Pictures& pictures, bool (*drive)(Pictures&))
{
    const fs::path root = MakeDeviceRoot();
    if (root.empty()) {
        std::cerr << "cannot make a device root\n";
        return false;
    }
    DevicePath::SetRoot(root);
    // What the day expects on the device beside the download, where it has any.
    std::error_code copied;
    fs::copy(data.string() + "-device", root, fs::copy_options::recursive, copied);
    peer::PeerOptions options;
    options.dataDir = data;
    peer::TestPeer service(options);
    bool ok = service.Start();
    if (!ok) {
        std::cerr << "the test web service did not start\n";
    } else {
        RouteDayDriver::PrepareDevice(service.Port());
        ok = drive(pictures);
        service.Stop();
    }
    std::error_code ec;
    fs::remove_all(root, ec);
    return ok;
}

// The pictures of the buttons a driver meets on the day, each once.
bool WriteButtonPictures(const fs::path& out)
{
    constexpr int kIds[] = {413, 425, 422, 416, 410, 419, 431, 558, 440, 451, 444, 447, 457, 459, 461, 465,
                            472, 474, 478, 550, 484, 525, 528, 573, 542, 490, 493, 554, 499, 502, 505, 511,
                            515, 518, 532, 533};
    fs::create_directories(out);
    bool ok = true;
    for (int id : kIds) {
        const QPixmap picture = LoadButtonIcon(id, QSize(38, 38));
        const fs::path file = out / (std::to_string(id) + ".png");
        if (picture.isNull() || !picture.save(QString::fromStdString(file.string()), "PNG")) {
            std::cerr << "cannot write " << file.string() << "\n";
            ok = false;
        }
    }
    return ok;
}

int TakePictures(const fs::path& out)
{
    Pictures pictures(out);
    const bool ok = TakeDay(TMATE_DEMO_DIR, pictures, DriveDay) &&
                    TakeDay(std::string(TMATE_DEMO_DIR) + "-quv", pictures, DriveQuvDay);
    for (const std::string& file : pictures.Written())
        std::cout << file << "\n";
    return ok && WriteButtonPictures(out / "buttons") && !pictures.Failed() ? 0 : 1;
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
    setenv("QT_SCALE_FACTOR", "2", 0);
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    DialogSeam::SetFailureHook([](const std::string& message) { std::cerr << "dialog: " << message << "\n"; });
    DialogSeam::RequireScript(true);
    DialogSeam::InstallCoreMessageBoxes();
    return TakePictures(out);
}
