// The garment scan at the first stop: the driver flags one of the
// customer's garments (Flag on the stop actions) and marks another for
// replacement (Replace). Each garment is skipped when its file shows it
// recorded already, so a program killed half-way records neither twice.
#include "e2e/RouteDayDriver.h"
#include "e2e/RouteDayDriverSteps.h"

#include "app/dialogs/DialogScript.h"
#include "app/document/ScreenIds.h"
#include "app/document/TMateDoc.h"
#include "app/frame/MainFrame.h"
#include "platform/DeviceFile.h"
#include "screens/route/StopActionsView.h"
#include "screens/wearer/ScanView.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>

#include <string>

namespace {

// The garment files of the first stop (customer 40117) wherever they are
// now: Work, Export or Done.
std::string GarmentFile(const std::string& prefix)
{
    const std::string name =
        prefix + RouteDayDriver::kStopId + "_40117_" + RouteDayDriver::kRouteId + ".xml";
    return driver_steps::AllCopies(name);
}

bool Holds(const std::string& prefix, const char* garment)
{
    return GarmentFile(prefix).find(std::string("<ID>") + garment + "</ID>") != std::string::npos;
}

template <class Control>
Control* ControlOf(const RouteDayDriver& driver, int id)
{
    return driver_steps::ControlOf<Control>(driver.Frame().GetActiveView(), id);
}

using driver_steps::FlushDeletes;

}  // namespace

bool RouteDayDriver::IsGarmentScanDone()
{
    return Holds("GarmentFlags_", kFlaggedGarment) && Holds("GarmentsToReplace_", kReplacedGarment);
}

bool RouteDayDriver::ScanGarments()
{
    if (!Holds("GarmentFlags_", kFlaggedGarment) &&
        !ScanGarment(CStopActionsView::kFlag, "Riss", "Naht offen", kFlaggedGarment))
        return false;
    if (!Holds("GarmentsToReplace_", kReplacedGarment) &&
        !ScanGarment(CStopActionsView::kReplace, "Verschlissen", "KW51", kReplacedGarment))
        return false;
    return true;
}

// One garment from the stop actions' Flag or Replace: the flag or reason
// chosen, the remark or reference typed, the ID scanned, Ok; then Back.
bool RouteDayDriver::ScanGarment(int button, const std::string& choice, const std::string& text, const char* garment)
{
    if (!ToStopActions())
        return false;
    auto* open = ControlOf<QAbstractButton>(*this, button);
    if (!open || !open->isVisible() || !open->isEnabled()) {
        Error("garment scan: Flag or Replace is not offered");
        return false;
    }
    open->click();
    FlushDeletes();
    if (!Expect("CScanView", "garment scan"))
        return false;
    auto* view = dynamic_cast<CScanView*>(Frame().GetActiveView());
    auto* list = ControlOf<QComboBox>(*this, CScanView::kListId);
    const int chosen = list ? list->findText(QString::fromStdString(choice)) : -1;
    if (chosen < 0) {
        Error("garment scan: " + choice + " is not offered");
        return false;
    }
    // The day's replacement reason is the one a driver finds offered first,
    // not an extra order's.
    if (!view->IsFlagMode() && list->currentIndex() != chosen) {
        Error("garment scan: the reason offered first for a replacement is " + list->currentText().toStdString());
        return false;
    }
    list->setCurrentIndex(chosen);
    const int field = view->IsFlagMode() ? CScanView::kRemarkId : CScanView::kReferenceId;
    ControlOf<QLineEdit>(*this, field)->setText(QString::fromStdString(text));
    ControlOf<QLineEdit>(*this, CScanView::kIdEditId)->setText(QString::fromLatin1(garment));
    Reached();
    DialogScript dialogs(&Doc().m_language);
    ControlOf<QAbstractButton>(*this, CScanView::kOkId)->click();
    FlushDeletes();
    Collect(dialogs, "garment scan");
    if (!Expect("CScanView", "after the garment scan's Ok"))
        return false;
    Command(cmd::kBack);
    return Expect("CStopActionsView", "after the garment scan");
}
