// The demo route day as a driver reads it: at every screen and dialog the
// day passes, no text is cut inside the window. A dialog is checked as it
// closes, answered, as the driver saw it. CTest runs this program at
// scale 1 and again at scale 2 (QT_SCALE_FACTOR), the scale the program
// starts with on a desktop.
#include "e2e/DialogCloseWatch.h"
#include "e2e/RouteDayDriver.h"
#include "e2e/RouteDayService.h"

#include "app/dialogs/DialogSeam.h"
#include "app/frame/MainFrame.h"
#include "peer/TestPeer.h"
#include "support/DeviceRootFixture.h"
#include "support/DialogLayoutCheck.h"
#include "support/LayoutCheck.h"

#include <QDialog>
#include <QGuiApplication>
#include <QLabel>

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kDemo = fs::path(TMATE_FIXTURES_DIR) / ".." / ".." / "demo" / "route-day";

class RouteDayLayoutTest : public DeviceRootFixture {
protected:
    void TearDown() override
    {
        driver.reset();
        if (service)
            service->Stop();
        DeviceRootFixture::TearDown();
    }

    // Drives `steps` of the day served from `data` and checks each screen
    // and dialog as the driver meets it.
    void DriveAndCheck(const fs::path& data, const std::vector<RouteDayDriver::Step>& steps)
    {
        service = route_day::ServeDay(data, root_);
        ASSERT_NE(service, nullptr);
        driver = std::make_unique<RouteDayDriver>();
        driver->Watch({
            .screen = [this](const std::string& screen) { Check(driver->Frame(), screen); },
            .dialog = [this](const std::string& key, QDialog& dialog) { Check(dialog, key); },
        });
        const DialogCloseWatch dialogs([this](QDialog& dialog) { Check(dialog, "dialog " + Name(dialog)); });
        // Each dialog a script answers, shown and laid out: inside the main
        // window, opaque and framed, its texts clear of its buttons.
        struct Restore {
            DialogSeam::LayoutCheck previous;
            ~Restore() { DialogSeam::SetLayoutCheck(std::move(previous)); }
        } const restore{DialogSeam::SetLayoutCheck([this](QDialog& dialog, const DialogInfo& info) {
            const std::string name = Name(dialog) + " (" + info.key + ") at scale " + Scale();
            for (const std::string& finding : CheckDialogLayout(dialog, &driver->Frame(), name))
                findings.insert(finding);
        })};
        ASSERT_TRUE(driver->Start());
        for (RouteDayDriver::Step step : steps)
            ASSERT_TRUE(driver->Run(step)) << RouteDayDriver::StepName(step);
        for (const std::string& error : driver->Errors())
            ADD_FAILURE() << error;
        for (const std::string& finding : findings)
            ADD_FAILURE() << finding;
    }

    // A dialog by its title, else its first text.
    static std::string Name(const QDialog& dialog)
    {
        if (!dialog.windowTitle().isEmpty())
            return dialog.windowTitle().toStdString();
        const auto* label = dialog.findChild<QLabel*>();
        return label ? label->text().left(40).toStdString() : dialog.metaObject()->className();
    }

    static std::string Scale() { return QString::number(qGuiApp->devicePixelRatio()).toStdString(); }

    void Check(QWidget& window, const std::string& where)
    {
        const std::string at = where + " at scale " + Scale();
        for (const std::string& finding : layout_check::CutTexts(window, at))
            findings.insert(finding);
    }

    std::unique_ptr<peer::TestPeer> service;
    std::unique_ptr<RouteDayDriver> driver;
    // Each cut once, however often the day shows its screen.
    std::set<std::string> findings;
};

TEST_F(RouteDayLayoutTest, EveryScreenOfTheDayShowsItsTextsWhole)
{
    DriveAndCheck(kDemo, RouteDayDriver::Steps());
}

TEST_F(RouteDayLayoutTest, TheQuvInvoiceRowsShowTheirTextsWhole)
{
    DriveAndCheck(kDemo.parent_path() / "route-day-quv", RouteDayDriver::QuvDaySteps());
}

}  // namespace
