// The day's second worked stop, 3103, whose soil is scanned bag by bag
// (ObligatedSoilScan 'Y'): the driver arrives, scans two bags, accepts the
// scans and departs. Each part is skipped when the files show it done, so
// a program killed half-way finishes the stop on its next start.
#include "e2e/RouteDayDriver.h"
#include "e2e/RouteDayDriverSteps.h"

#include "app/controls/FontEdit.h"
#include "app/dialogs/DialogScript.h"
#include "app/dialogs/SignDlg.h"
#include "app/document/TMateDoc.h"
#include "app/frame/MainFrame.h"
#include "platform/DeviceFile.h"
#include "screens/route/StopActionsView.h"
#include "screens/route/StopSelectView.h"
#include "screens/wearer/SoilScanView.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QEvent>

#include <pugixml.hpp>

#include <algorithm>
#include <string>

namespace {

const char kData[] = "\\KELXmlV2\\";

std::string SoilStopFile(const std::string& prefix)
{
    return prefix + RouteDayDriver::kSoilStopId + "_" + RouteDayDriver::kRouteId + ".xml";
}

// The stop's transactions wherever they are now: Work, Export or Done.
std::string SoilStopTransactions()
{
    return driver_steps::AllCopies(SoilStopFile("StopTransaction_"));
}

std::string SoilStopData()
{
    return DeviceFile::ReadBytes(std::string(kData) + SoilStopFile("StopData_")).value_or("");
}

// A control of the shown screen by its template id.
template <class Control>
Control* ControlOf(const RouteDayDriver& driver, int id)
{
    return driver_steps::ControlOf<Control>(driver.Frame().GetActiveView(), id);
}

using driver_steps::FlushDeletes;

bool Has(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// Departed (1) in the route's list of stops, which is written last.
bool ListedAsDeparted()
{
    const std::string stops =
        DeviceFile::ReadBytes(std::string(kData) + "Stop_" + RouteDayDriver::kRouteId + ".xml").value_or("");
    pugi::xml_document document;
    if (!document.load_string(stops.c_str()))
        return false;
    const pugi::xml_node listed =
        document.document_element().find_child_by_attribute("ID", RouteDayDriver::kSoilStopId);
    return listed && listed.attribute("Status").as_int(-1) == 1;
}

bool Arrived()
{
    return !Has(SoilStopData(), "AT=\"00:00\"") && Has(SoilStopTransactions(), "ArrivalTime=");
}

bool Scanned()
{
    const std::string transactions = SoilStopTransactions();
    return std::all_of(RouteDayDriver::kSoilBags.begin(), RouteDayDriver::kSoilBags.end(), [&](const char* bag) {
        return Has(transactions, std::string("<S  ID=\"") + bag + "\"");
    });
}

bool Departed()
{
    return !Has(SoilStopData(), "DT=\"00:00\"") && Has(SoilStopTransactions(), "DepartureTime=") &&
           ListedAsDeparted();
}

}  // namespace

bool RouteDayDriver::IsSoilStopWorked()
{
    return Scanned() && Departed();
}

bool RouteDayDriver::ScanSoil()
{
    if (!ToSoilStopActions())
        return false;
    if (!Scanned() && !ScanSoilBags())
        return false;
    if (Departed())
        return true;
    // A laundry that does not settle on the hand-held has the customer sign
    // the stop's delivery notes first.
    const auto* actions = dynamic_cast<CStopActionsView*>(Frame().GetActiveView());
    if (actions && actions->GetObligations().signature && !SignSoilStop())
        return false;
    auto* depart = ControlOf<QAbstractButton>(*this, CStopActionsView::kDepart);
    if (!depart || !depart->isEnabled()) {
        const CStopActionsView::Obligations due = actions ? actions->GetObligations() : CStopActionsView::Obligations{};
        Error(std::string("soil scan stop: Depart is not offered; due:") + (due.delivery ? " delivery" : "") +
              (due.signature ? " signature" : "") + (due.settlement ? " settlement" : "") +
              (due.soilScan ? " soil scan" : "") + (due.survey ? " survey" : ""));
        return false;
    }
    DialogScript dialogs(&Doc().m_language);
    // A departure time set by an attempt that was cut off is not told again.
    dialogs.Expect("Brinkmann", Has(SoilStopData(), "DT=\"00:00\"") ? "lblDepartAt" : "", DialogAnswer::Ok);
    Reached();
    depart->click();
    FlushDeletes();
    Collect(dialogs, "soil scan stop departure");
    return Expect("CStopSelectView", "after the soil scan stop's departure");
}

bool RouteDayDriver::SignSoilStop()
{
    auto* sign = ControlOf<QAbstractButton>(*this, CStopActionsView::kSign);
    if (!sign || !sign->isVisible() || !sign->isEnabled()) {
        Error("soil scan stop: Sign is not offered");
        return false;
    }
    DialogScript dialogs(&Doc().m_language);
    dialogs.Expect(CSignDlg::kSeamKey, DialogAnswer::Ok, CSignDlgBase::ScriptSign("TB"));
    // A signature saved by an attempt that was cut off is drawn again.
    if (!driver_steps::AllCopies(std::string("DeliveryStop_") + kSoilStopId + "_" + kRouteId + ".bmp").empty())
        dialogs.Expect("lblConfirmOK", "msgReplaceSignature", DialogAnswer::Yes);
    sign->click();
    FlushDeletes();
    Collect(dialogs, "soil scan stop signature");
    return Expect("CStopActionsView", "after the soil scan stop's signature");
}

// The stop from the stop list: Select, then Stop Arrival, which arrives
// (its pop-up names the customer) or, after the arrival, opens the actions.
bool RouteDayDriver::ToSoilStopActions()
{
    if (!ToStopList())
        return false;
    int row = -1;
    for (int i = 0; i < Doc().m_currentRoute.GetStopCount(); ++i) {
        if (Doc().m_currentRoute.GetStopAt(i)->GetStopID() == kSoilStopId)
            row = i;
    }
    if (row < 0) {
        Error(std::string("soil scan stop: stop ") + kSoilStopId + " is not listed");
        return false;
    }
    if (!SelectStop(row))
        return false;
    DialogScript dialogs(&Doc().m_language);
    if (!Arrived())
        dialogs.Expect("Brinkmann", "lblArrivalT", DialogAnswer::Ok);
    Reached();
    ControlOf<QAbstractButton>(*this, 1517)->click();
    FlushDeletes();
    Collect(dialogs, "soil scan stop arrival");
    return Expect("CStopActionsView", "after the soil scan stop's arrival");
}

// Soil scan on the stop actions: each bag's code as the scanner sends it,
// then Accept.
bool RouteDayDriver::ScanSoilBags()
{
    auto* open = ControlOf<QAbstractButton>(*this, CStopActionsView::kSoilScan);
    if (!open || !open->isVisible() || !open->isEnabled()) {
        Error("soil scan: Soil scan is not offered");
        return false;
    }
    open->click();
    FlushDeletes();
    if (!Expect("CSoilScanView", "soil scan"))
        return false;
    auto* view = dynamic_cast<CSoilScanView*>(Frame().GetActiveView());
    for (const char* bag : kSoilBags) {
        view->IdEdit()->setText(QString::fromLatin1(bag));
        PressEnter(CSoilScanView::kIdEditId);
    }
    if (view->GetScanCount() != static_cast<int>(kSoilBags.size())) {
        Error("soil scan: " + std::to_string(view->GetScanCount()) + " bags counted");
        return false;
    }
    Reached();
    DialogScript dialogs(&Doc().m_language);
    ControlOf<QAbstractButton>(*this, 1269)->click();
    FlushDeletes();
    Collect(dialogs, "soil scan");
    return Expect("CStopActionsView", "after the soil scan");
}
