#include "e2e/RouteDayDriver.h"
#include "e2e/RouteDayDriverSteps.h"

#include "app/TMateApp.h"
#include "app/controls/CellEdit.h"
#include "app/controls/FontListCtrl.h"
#include "app/dialogs/CollectedCashDlg.h"
#include "app/dialogs/DialogScript.h"
#include "app/dialogs/InvoiceSignDlg.h"
#include "app/dialogs/SignDlg.h"
#include "app/document/ScreenIds.h"
#include "app/document/TMateDoc.h"
#include "app/frame/MainFrame.h"
#include "foundation/Settings.h"
#include "platform/DeviceFile.h"
#include "route/RouteHeader.h"
#include "route/SafetyCheck.h"
#include "screens/route/RouteEndView.h"
#include "screens/route/RouteSelectView.h"
#include "screens/route/RouteStartView.h"
#include "screens/route/SafetyView.h"
#include "screens/route/StopActionsView.h"
#include "screens/route/StopSelectView.h"
#include "screens/wearer/SoilCountView.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>

#include <pugixml.hpp>

#include <algorithm>
#include <string>

namespace {

const char kData[] = "\\KELXmlV2\\";

using driver_steps::FlushDeletes;

// The bytes of a transaction file wherever it is now: Work, Export or Done.
std::string TransactionFile(const std::string& name)
{
    return driver_steps::AllCopies(name);
}

std::string RouteTransactions()
{
    return TransactionFile(std::string("RouteTransaction_") + RouteDayDriver::kRouteId + ".xml");
}

// The route as the program sees it: started or ended.
std::string RouteFile()
{
    return DeviceFile::ReadBytes(std::string(kData) + "Route_" + RouteDayDriver::kRouteId + ".xml").value_or("");
}

// The download writes "EndMileage=\"0\"", the program "0.0" once it has
// started the route: ended is any other number.
bool IsEnded(const std::string& routeFile)
{
    pugi::xml_document document;
    return document.load_string(routeFile.c_str()) &&
           document.document_element().attribute("EndMileage").as_double() != 0;
}

std::string StopData(const std::string& stop = RouteDayDriver::kStopId)
{
    return DeviceFile::ReadBytes(std::string(kData) + "StopData_" + stop + "_" + RouteDayDriver::kRouteId + ".xml")
        .value_or("");
}

// The stop's status in the route's list of stops (Stop_<route>.xml), which
// the program writes after the stop's own files: the stop list and End
// Route go by it. -1 when the stop is not listed.
int ListedStatus(const std::string& stop)
{
    const std::string stops =
        DeviceFile::ReadBytes(std::string(kData) + "Stop_" + RouteDayDriver::kRouteId + ".xml").value_or("");
    pugi::xml_document document;
    if (!document.load_string(stops.c_str()))
        return -1;
    const pugi::xml_node listed = document.document_element().find_child_by_attribute("ID", stop.c_str());
    return listed ? listed.attribute("Status").as_int(-1) : -1;
}

std::string StopTransactions(const std::string& stop = RouteDayDriver::kStopId)
{
    return TransactionFile("StopTransaction_" + stop + "_" + RouteDayDriver::kRouteId + ".xml");
}

std::string InvoiceFile(const std::string& extension)
{
    return TransactionFile(std::string("Inv_") + RouteDayDriver::kInvoiceNumber + "_" + RouteDayDriver::kRouteId +
                           "." + extension);
}

bool Has(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

}  // namespace

bool RouteDayDriver::InvoiceLineHas(const std::string& lineId, std::initializer_list<std::string> parts)
{
    const std::string invoice = InvoiceFile("xml");
    const auto row = invoice.find("ID=\"" + lineId + "\"");
    if (row == std::string::npos)
        return false;
    const std::string line = invoice.substr(row, invoice.find("/>", row) - row);
    return std::all_of(parts.begin(), parts.end(), [&](const std::string& part) { return Has(line, part); });
}

RouteDayDriver::RouteDayDriver() = default;
RouteDayDriver::~RouteDayDriver()
{
    app_.reset();
    FlushDeletes();
}

void RouteDayDriver::PrepareDevice(int port)
{
    const std::string settings = "\\Program Files\\Trek Mate\\TMate.properties";
    if (DeviceFile::Exists(settings))
        return;
    DeviceFile::CreateFolder("\\Program Files\\Trek Mate");
    DeviceFile::Write(settings, "Storagelocation=\nLanguage=English\n\nPlantCode=3\nPDACode=DEMO01\n"
                                "HostIP=127.0.0.1\nPort=" +
                                    std::to_string(port) +
                                    "\nCustomPath=\nKeyActive=N\nAutomaticDeparture=N\nUseNavigation=N\n"
                                    "DemoVersion=N\nShowMsgAutomSync=N\nEnableDebugMode=N\n");
}

bool RouteDayDriver::Start()
{
    app_ = std::make_unique<CTMateApp>();
    if (!app_->InitInstance()) {
        Error("the program did not start");
        return false;
    }
    return Expect("CTMateView", "start-up");
}

std::vector<RouteDayDriver::Step> RouteDayDriver::DeliveryDaySteps()
{
    return {Step::Download,        Step::SafetyCheck,  Step::StartRoute, Step::ArriveAtStop,
            Step::RecordCall,      Step::DeliverProducts, Step::SignDelivery, Step::DepartStop,
            Step::ScanSoil,        Step::MarkUndeliverable, Step::EndRoute, Step::Upload};
}

std::vector<RouteDayDriver::Step> RouteDayDriver::QuvDaySteps()
{
    return {Step::Download,          Step::SafetyCheck,     Step::StartRoute,
            Step::ArriveAtStop,      Step::RecordCall,      Step::DeliverProducts,
            Step::CountClean,        Step::ChangeFutureInventory, Step::AdjustInvoiceLine,
            Step::SettleInvoice,     Step::CountSoil,       Step::DepartStop,
            Step::ScanSoil,          Step::MarkUndeliverable, Step::EndRoute,
            Step::Upload};
}

std::vector<RouteDayDriver::Step> RouteDayDriver::Steps()
{
    return {Step::Download,          Step::SafetyCheck,       Step::StartRoute,        Step::ArriveAtStop,
            Step::RecordCall,        Step::DeliverProducts,   Step::QuitWearerProduct, Step::AdjustInvoiceLine,
            Step::OrderForInvoiceLine, Step::AddNewService,   Step::SettleInvoice,     Step::CountSoil,
            Step::ChangeContract,
            Step::AddWearer,           Step::ChangeQuantity,  Step::ScanGarments,      Step::DepartStop,
            Step::ScanSoil,            Step::MarkUndeliverable, Step::EndRoute,        Step::Upload};
}

std::vector<RouteDayDriver::Step> RouteDayDriver::StepsOf(Day day)
{
    switch (day) {
    case Day::Delivery:
        return DeliveryDaySteps();
    case Day::Quv:
        return QuvDaySteps();
    case Day::Whole:
        break;
    }
    return Steps();
}

std::string RouteDayDriver::DayName(Day day)
{
    switch (day) {
    case Day::Delivery:
        return "delivery";
    case Day::Quv:
        return "quv";
    case Day::Whole:
        break;
    }
    return "whole";
}

std::optional<RouteDayDriver::Day> RouteDayDriver::DayNamed(const std::string& name)
{
    for (Day day : {Day::Whole, Day::Delivery, Day::Quv}) {
        if (DayName(day) == name)
            return day;
    }
    return std::nullopt;
}

std::string RouteDayDriver::StepName(Step step)
{
    switch (step) {
    case Step::Download:
        return "download";
    case Step::SafetyCheck:
        return "safety check";
    case Step::StartRoute:
        return "route start";
    case Step::ArriveAtStop:
        return "arrival";
    case Step::RecordCall:
        return "contact call";
    case Step::DeliverProducts:
        return "delivery";
    case Step::QuitWearerProduct:
        return "wearer product quit";
    case Step::AdjustInvoiceLine:
        return "line adjustment";
    case Step::OrderForInvoiceLine:
        return "order entry";
    case Step::AddNewService:
        return "new service";
    case Step::CountClean:
        return "clean count";
    case Step::ChangeFutureInventory:
        return "future inventory";
    case Step::AddWearer:
        return "new wearer";
    case Step::ChangeQuantity:
        return "quantity change";
    case Step::SettleInvoice:
        return "settlement";
    case Step::CountSoil:
        return "soil count";
    case Step::ScanGarments:
        return "garment scan";
    case Step::ChangeContract:
        return "contract changes";
    case Step::SignDelivery:
        return "delivery signature";
    case Step::DepartStop:
        return "departure";
    case Step::ScanSoil:
        return "soil scan stop";
    case Step::MarkUndeliverable:
        return "undeliverable";
    case Step::EndRoute:
        return "route end";
    case Step::Upload:
        return "upload";
    }
    return "?";
}

// A route counts as started or ended, and its checks as answered, when both
// its data file and its transaction say so. Both routes arrive in one
// download, and the other route stays on the device all day. An accepted
// upload of the ended route takes its transactions out of Export and Done
// and then removes the route's files. An upload while the route runs takes
// the safety copy and the route transaction (start record) out of Done too,
// and the route keeps its files: the program writes both before the data
// files that they describe, so after the start a missing safety copy means
// an upload took them (the tests count what the service got).
bool RouteDayDriver::IsDone(Step step)
{
    const std::string route = kRouteId;
    const std::string routeFile = RouteFile();
    const bool downloaded = DeviceFile::Exists(std::string(kData) + "Route_" + kOtherRouteId + ".xml");
    const bool started = !routeFile.empty() && routeFile.find("StartTime=\"00:00\"") == std::string::npos;
    const bool ended = IsEnded(routeFile);
    const bool uploaded = downloaded && (routeFile.empty() || (ended && RouteTransactions().empty()));
    const bool takenWhileRunning = started && TransactionFile("Safety_" + route + ".xml").empty();
    const std::string checks = DeviceFile::ReadBytes(std::string(kData) + "Safety_" + route + ".xml").value_or("");
    switch (step) {
    case Step::Download:
        return downloaded;
    case Step::SafetyCheck:
        return uploaded ||
               ((takenWhileRunning || !TransactionFile("Safety_" + route + ".xml").empty()) && !checks.empty() &&
                checks.find("Ok=\"N\" NM=\"N\"") == std::string::npos);
    case Step::StartRoute:
        return uploaded ||
               (started && (takenWhileRunning || RouteTransactions().find("StartTime=") != std::string::npos));
    case Step::ArriveAtStop:
        return uploaded || (!Has(StopData(), "AT=\"00:00\"") && Has(StopTransactions(), "ArrivalTime="));
    case Step::DeliverProducts:
        return uploaded || IsDelivered();
    case Step::CountSoil:
        return uploaded || Has(StopTransactions(), "STID=\"ST3101-1\"");
    case Step::RecordCall:
        return uploaded || IsCallRecorded();
    case Step::QuitWearerProduct:
        return uploaded || IsWearerProductQuit();
    case Step::AdjustInvoiceLine:
        return uploaded || IsInvoiceLineAdjusted();
    case Step::OrderForInvoiceLine:
        return uploaded || IsInvoiceLineOrdered();
    case Step::AddNewService:
        return uploaded || IsServiceAdded();
    case Step::CountClean:
        return uploaded || IsCleanCounted();
    case Step::ChangeFutureInventory:
        return uploaded || IsFutureInventoryChanged();
    case Step::ChangeContract:
        return uploaded || IsContractChanged();
    case Step::AddWearer:
        return uploaded || IsWearerAdded();
    case Step::ChangeQuantity:
        return uploaded || IsQuantityChanged();
    case Step::SettleInvoice:
        return uploaded || (Has(InvoiceFile("xml"), "STA=\"Settled\"") && !InvoiceFile("bmp").empty());
    case Step::ScanGarments:
        return uploaded || IsGarmentScanDone();
    case Step::SignDelivery:
        return uploaded ||
               (!TransactionFile(std::string("DeliveryStop_") + kStopId + "_" + route + ".bmp").empty() &&
                Has(StopTransactions(), "Initials="));
    case Step::DepartStop:
        return uploaded || (!Has(StopData(), "DT=\"00:00\"") && Has(StopTransactions(), "DepartureTime=") &&
                            ListedStatus(kStopId) == 1);
    case Step::ScanSoil:
        return uploaded || IsSoilStopWorked();
    case Step::MarkUndeliverable:
        return uploaded || std::all_of(kUndeliveredStopIds.begin(), kUndeliveredStopIds.end(), IsMarkedUndeliverable);
    case Step::EndRoute:
        return uploaded || (ended && RouteTransactions().find("EndTime=") != std::string::npos);
    case Step::Upload:
        return uploaded;
    }
    return false;
}

bool RouteDayDriver::IsMarkedUndeliverable(const std::string& stopId)
{
    return Has(StopData(stopId), std::string("UND=\"") + kUndeliverableReason + "\"") &&
           Has(StopTransactions(stopId), std::string("ReasonCode=\"") + kUndeliverableReason + "\"") &&
           ListedStatus(stopId) == 2;
}

bool RouteDayDriver::Run(Step step)
{
    const std::size_t before = errors_.size();
    switch (step) {
    case Step::Download:
        Download();
        break;
    case Step::SafetyCheck:
        SafetyCheck();
        break;
    case Step::StartRoute:
        StartRoute();
        break;
    case Step::ArriveAtStop:
        ArriveAtStop();
        break;
    case Step::DeliverProducts:
        DeliverProducts();
        break;
    case Step::QuitWearerProduct:
        QuitWearerProduct();
        break;
    case Step::AddWearer:
        AddWearer();
        break;
    case Step::ChangeQuantity:
        ChangeQuantity();
        break;
    case Step::SettleInvoice:
        SettleInvoice();
        break;
    case Step::RecordCall:
        RecordCall();
        break;
    case Step::AdjustInvoiceLine:
        AdjustInvoiceLine();
        break;
    case Step::OrderForInvoiceLine:
        OrderForInvoiceLine();
        break;
    case Step::AddNewService:
        AddNewService();
        break;
    case Step::CountClean:
        CountClean();
        break;
    case Step::ChangeFutureInventory:
        ChangeFutureInventory();
        break;
    case Step::CountSoil:
        CountSoil();
        break;
    case Step::ScanGarments:
        ScanGarments();
        break;
    case Step::ChangeContract:
        ChangeContract();
        break;
    case Step::SignDelivery:
        SignDelivery();
        break;
    case Step::DepartStop:
        DepartStop();
        break;
    case Step::ScanSoil:
        ScanSoil();
        break;
    case Step::MarkUndeliverable:
        MarkUndeliverable();
        break;
    case Step::EndRoute:
        EndRoute();
        break;
    case Step::Upload:
        Upload();
        break;
    }
    FlushDeletes();
    return errors_.size() == before;
}

std::string RouteDayDriver::Shown() const
{
    const QWidget* view = Frame().GetActiveView();
    return view ? view->objectName().toStdString() : "";
}

CMainFrame& RouteDayDriver::Frame() const
{
    return *app_->GetMainWnd();
}

CTMateDoc& RouteDayDriver::Doc() const
{
    return *app_->GetDoc();
}

// The data exchange from the route manager: the driver confirms that the
// device is connected; the status pop-ups close by themselves. Each dialog
// is known by its caption and its text together, so that a failure box
// under the caption of the exchange's pop-ups is no pop-up.
bool RouteDayDriver::Download()
{
    if (!ToRouteManager())
        return false;
    DialogScript dialogs(&Doc().m_language);
    dialogs.Expect("msgInternetImportExport", "msgDeviceConnect", DialogAnswer::Ok);
    ExpectExchangePopups(dialogs, "msgIntImport", {"lblConnect", "msgConnected", "msgImportData"});
    // Saved, then told as imported: each route of the download that is not
    // on the device yet (an exchange cut off may have saved one).
    for (const char* route : {kRouteId, kOtherRouteId}) {
        if (!DeviceFile::Exists(std::string(kData) + "Route_" + route + ".xml"))
            ExpectExchangePopups(dialogs, "msgIntImport", {"lblSaveData", "msgImportOK"});
    }
    Reached();
    Find<QAbstractButton>(1029)->click();
    FlushDeletes();
    Collect(dialogs, "download");
    return Expect("CRouteSelectView", "after the download");
}

// Preparation: every check ticked OK, then OK.
bool RouteDayDriver::SafetyCheck()
{
    if (!ToRouteSelection() || !PickRoute())
        return false;
    Command(cmd::kPreparation);
    if (!Expect("CSafetyView", "preparation"))
        return false;
    auto* view = dynamic_cast<CSafetyView*>(Frame().GetActiveView());
    for (int i = 0; i < Doc().m_safetyChecks.GetCount(); ++i) {
        if (!Doc().m_safetyChecks.GetAt(i)->IsOpen())
            continue;
        view->ScrollTo(i);
        view->TickOk(i - view->GetPosition());
    }
    Reached();
    auto* ok = Find<QAbstractButton>(1156);
    if (!ok->isEnabled()) {
        const std::string route = kRouteId;
        Error("safety check: OK disabled; data file " +
              DeviceFile::ReadBytes(std::string(kData) + "Safety_" + route + ".xml").value_or("<none>") +
              ", export copy " + (TransactionFile("Safety_" + route + ".xml").empty() ? "missing" : "present"));
    }
    DialogScript dialogs(&Doc().m_language);
    ok->click();
    FlushDeletes();
    Collect(dialogs, "safety check");
    return Expect("CRouteSelectView", "after the safety check");
}

bool RouteDayDriver::StartRoute()
{
    if (!ToRouteSelection() || !PickRoute())
        return false;
    DialogScript dialogs(&Doc().m_language);
    Find<QAbstractButton>(1026)->click();
    FlushDeletes();
    if (!Expect("CRouteStartView", "route start"))
        return false;
    Type(CRouteStartView::kMileageEditId, "45210");
    Reached();
    Find<QAbstractButton>(CRouteStartView::kOkButtonId)->click();
    FlushDeletes();
    Collect(dialogs, "route start");
    return Expect("CStopSelectView", "after the route start");
}

// The first stop from the stop list: Select, then Stop Arrival, whose
// pop-up names the customer.
bool RouteDayDriver::ArriveAtStop()
{
    if (!ToStopList() || !SelectStop(0))
        return false;
    DialogScript dialogs(&Doc().m_language);
    dialogs.Expect("Albers", "lblArrivalT", DialogAnswer::Ok);
    Reached();
    Find<QAbstractButton>(1517)->click();
    FlushDeletes();
    Collect(dialogs, "arrival");
    return Expect("CStopActionsView", "after the arrival");
}

// The invoice from the stop actions' Settle: the customer pays the whole
// amount in cash and signs the invoice.
bool RouteDayDriver::SettleInvoice()
{
    if (!ToStopActions())
        return false;
    auto* settle = Find<QAbstractButton>(CStopActionsView::kSettle);
    if (!settle || !settle->isVisible() || !settle->isEnabled()) {
        Error("settlement: Settle is not offered");
        return false;
    }
    DialogScript dialogs(&Doc().m_language);
    dialogs.Expect(CCollectedCashDlg::kSeamKey, DialogAnswer::Ok,
                   Watched(CCollectedCashDlg::kSeamKey, CCollectedCashDlg::ScriptEntry({.amount = kCashAmount})));
    dialogs.Expect(CInvoiceSignDlg::kSeamKey, DialogAnswer::Ok,
                   Watched(CInvoiceSignDlg::kSeamKey, CSignDlgBase::ScriptSign("HA")));
    dialogs.Expect("lblConfirmOK", "msgSettleInv", DialogAnswer::Yes);
    // A signature saved by an attempt that was cut off is drawn again.
    if (!InvoiceFile("bmp").empty())
        dialogs.Expect("lblConfirmOK", "msgReplaceSignature", DialogAnswer::Yes);
    Reached();
    settle->click();
    FlushDeletes();
    Collect(dialogs, "settlement");
    return Expect("CStopActionsView", "after the settlement");
}

// The stop actions' soil count: 10 soiled dish towels counted on the
// stop's soil ticket, then Ok.
bool RouteDayDriver::CountSoil()
{
    if (!ToStopActions())
        return false;
    auto* count = Find<QAbstractButton>(CStopActionsView::kSoilCount);
    if (!count || !count->isVisible() || !count->isEnabled()) {
        Error("soil count: Soil count is not offered");
        return false;
    }
    count->click();
    FlushDeletes();
    if (!Expect("CSoilCountView", "soil count"))
        return false;
    auto* view = dynamic_cast<CSoilCountView*>(Frame().GetActiveView());
    if (!view || view->List()->topLevelItemCount() == 0) {
        Error("soil count: the ticket rows are not shown");
        return false;
    }
    // The README's double tap on the dish towels' count cell, at the
    // driver's pace: the first tap takes the row, the second opens the
    // cell (or lands on the cell the first one opened); then 10 and Enter.
    CEditListCtrl& list = *view->List();
    const QPoint cell(list.header()->sectionViewportPosition(2) + 3,
                      list.visualItemRect(list.topLevelItem(0)).center().y());
    driver_steps::Tap(*list.viewport(), cell);
    driver_steps::Tap(*list.viewport(), cell);
    CCellEdit* editor = list.GetCellEditor();
    if (!editor) {
        Error("soil count: the count cell did not open for typing");
        return false;
    }
    driver_steps::TypeKeys(*editor, "10");
    driver_steps::PressKey(*editor, Qt::Key_Return);
    FlushDeletes();
    Reached();
    DialogScript dialogs(&Doc().m_language);
    Find<QAbstractButton>(1608)->click();
    FlushDeletes();
    Collect(dialogs, "soil count");
    return Expect("CStopActionsView", "after the soil count");
}

// The stop actions' Sign: the customer signs the stop's delivery notes.
bool RouteDayDriver::SignDelivery()
{
    if (!ToStopActions())
        return false;
    auto* sign = Find<QAbstractButton>(CStopActionsView::kSign);
    if (!sign || !sign->isVisible() || !sign->isEnabled()) {
        Error("delivery signature: Sign is not offered");
        return false;
    }
    DialogScript dialogs(&Doc().m_language);
    dialogs.Expect(CSignDlg::kSeamKey, DialogAnswer::Ok, CSignDlgBase::ScriptSign("PG"));
    // A signature saved by an attempt that was cut off is drawn again.
    if (!TransactionFile(std::string("DeliveryStop_") + kStopId + "_" + kRouteId + ".bmp").empty())
        dialogs.Expect("lblConfirmOK", "msgReplaceSignature", DialogAnswer::Yes);
    sign->click();
    FlushDeletes();
    Collect(dialogs, "delivery signature");
    return Expect("CStopActionsView", "after the delivery signature");
}

bool RouteDayDriver::DepartStop()
{
    if (!ToStopActions())
        return false;
    auto* depart = Find<QAbstractButton>(CStopActionsView::kDepart);
    if (!depart || !depart->isEnabled()) {
        Error("departure: Depart is not offered");
        return false;
    }
    DialogScript dialogs(&Doc().m_language);
    // A departure time set by an attempt that was cut off is not told again.
    dialogs.Expect("Albers", Has(StopData(), "DT=\"00:00\"") ? "lblDepartAt" : "", DialogAnswer::Ok);
    Reached();
    depart->click();
    FlushDeletes();
    Collect(dialogs, "departure");
    return Expect("CStopSelectView", "after the departure");
}

// The stops from the stop list's Undeliverable, each that is not marked
// yet: the business is closed, a reason that asks for no new date.
bool RouteDayDriver::MarkUndeliverable()
{
    for (const char* stopId : kUndeliveredStopIds) {
        if (!IsMarkedUndeliverable(stopId) && !MarkStopUndeliverable(stopId))
            return false;
    }
    return true;
}

bool RouteDayDriver::MarkStopUndeliverable(const std::string& stopId)
{
    if (!ToStopList())
        return false;
    int row = -1;
    for (int i = 0; i < Doc().m_currentRoute.GetStopCount(); ++i) {
        if (Doc().m_currentRoute.GetStopAt(i)->GetStopID() == stopId)
            row = i;
    }
    dynamic_cast<CStopSelectView*>(Frame().GetActiveView())->ShowStop(row);
    auto* undeliver = Find<QAbstractButton>(1043);
    if (row < 0 || !undeliver || !undeliver->isEnabled()) {
        Error("undeliverable: the stop list does not offer it for stop " + stopId);
        return false;
    }
    Reached();
    undeliver->click();
    FlushDeletes();
    if (!Expect("CMarkUndeliverableView", "undeliverable"))
        return false;
    auto* reasons = Find<QComboBox>(1056);
    const int reason = reasons ? reasons->findText(QStringLiteral("Betrieb geschlossen")) : -1;
    if (reason < 0) {
        Error("undeliverable: the reason is not offered");
        return false;
    }
    reasons->setCurrentIndex(reason);
    Reached();
    DialogScript dialogs(&Doc().m_language);
    Find<QAbstractButton>(1509)->click();
    FlushDeletes();
    Collect(dialogs, "undeliverable");
    return Expect("CStopSelectView", "after the undeliverable");
}

// The stop's actions again after the arrival: Select and Stop Arrival on a
// stop that has its arrival time only open the actions.
bool RouteDayDriver::ToStopActions()
{
    if (Shown() == "CStopActionsView")
        return true;
    if (!ToStopList() || !SelectStop(0))
        return false;
    Find<QAbstractButton>(1517)->click();
    FlushDeletes();
    return Expect("CStopActionsView", "stop actions");
}

bool RouteDayDriver::SelectStop(int row)
{
    dynamic_cast<CStopSelectView*>(Frame().GetActiveView())->ShowStop(row);
    Reached();
    Find<QAbstractButton>(1124)->click();
    FlushDeletes();
    return Expect("CStopsArrivalview", "stop selection");
}

bool RouteDayDriver::ToStopList()
{
    BackFromStops("CStopSelectView");
    if (Shown() == "CStopSelectView")
        return true;
    if (!ToRouteSelection() || !PickRoute())
        return false;
    Find<QAbstractButton>(1026)->click();
    FlushDeletes();
    return Expect("CStopSelectView", "stop list");
}

bool RouteDayDriver::EndRoute()
{
    if (!ToRouteSelection() || !PickRoute())
        return false;
    // End Route is offered once no stop of the route is open.
    auto* end = Find<QAbstractButton>(1048);
    if (!end || !end->isEnabled()) {
        std::string statuses;
        for (const auto& stop : Doc().m_currentRoute.GetStops())
            statuses += " " + stop->GetStopID() + ":" + std::to_string(stop->GetStatus());
        Error("route end: End Route is not offered; stop statuses" + statuses + ", route file " + RouteFile());
        return false;
    }
    DialogScript dialogs(&Doc().m_language);
    end->click();
    FlushDeletes();
    if (!Expect("CRouteEndView", "route end"))
        return false;
    // Tapped, then typed with the decimal comma, over the "0" it opens with.
    if (auto* mileage = Find<QLineEdit>(CRouteEndView::kMileageEditId))
        driver_steps::TapThenType(*mileage, "45390,5");
    Reached();
    Find<QAbstractButton>(CRouteEndView::kOkButtonId)->click();
    FlushDeletes();
    Collect(dialogs, "route end");
    return Expect("CRoutemanView", "after the route end");
}

bool RouteDayDriver::Upload()
{
    if (!ToRouteManager())
        return false;
    DialogScript dialogs(&Doc().m_language);
    dialogs.Expect("msgInternetImportExport", "msgDeviceConnect", DialogAnswer::Ok);
    // What an exchange cut off had sent and the service acknowledged is only
    // filed: nothing goes out.
    if (HasUnsentExports())
        ExpectExchangePopups(dialogs, "msgIntExport", {"lblConnect", "msgConnected", "msgExportData", "msgExportOK"});
    ExpectExchangePopups(dialogs, "msgIntImport", {"lblConnect", "msgConnected", "msgImportData"});
    // The service has no more routes: the exchange ends on the route manager.
    dialogs.Expect("lblImportDate", "No route data available", DialogAnswer::Ok);
    Reached();
    Find<QAbstractButton>(1029)->click();
    FlushDeletes();
    Collect(dialogs, "upload");
    return Expect("CRoutemanView", "after the upload");
}

bool RouteDayDriver::HasUnsentExports()
{
    const std::string acknowledged =
        DeviceFile::ReadBytes(std::string(kData) + "Done\\UploadAcknowledged.txt").value_or("");
    for (const std::string& name : DeviceFile::List(std::string(kData) + "Export\\", "*")) {
        // The record names a file after its stamp and a tab.
        if (acknowledged.find("\t" + name + "\n") == std::string::npos)
            return true;
    }
    return false;
}

void RouteDayDriver::Exit()
{
    Frame().OnExit();
    FlushDeletes();
}

bool RouteDayDriver::ToRouteManager()
{
    if (Shown() == "CRoutemanView")
        return true;
    if (Shown() != "CTMateView") {
        Error("no way to the route manager from " + Shown());
        return false;
    }
    Command(cmd::kStart);
    return Expect("CRoutemanView", "route manager");
}

// Back from the stop screens: the stop actions go back to the arrival,
// whose Cancel goes to the stop list, whose Back to the route selection.
void RouteDayDriver::BackFromStops(const std::string& to)
{
    for (int i = 0; i < 3 && Shown() != to; ++i) {
        if (Shown() == "CStopActionsView")
            Command(cmd::kBack);
        else if (Shown() == "CStopsArrivalview")
            Command(cmd::kArrivalCancel);
        else if (Shown() == "CStopSelectView")
            Command(cmd::kBack);
    }
}

bool RouteDayDriver::ToRouteSelection()
{
    BackFromStops("CRouteSelectView");
    if (Shown() == "CRouteSelectView")
        return true;
    if (!ToRouteManager())
        return false;
    Command(cmd::kRoutemanStart);
    return Expect("CRouteSelectView", "route selection");
}

bool RouteDayDriver::PickRoute()
{
    auto* view = dynamic_cast<CRouteSelectView*>(Frame().GetActiveView());
    for (int i = 0; i < Doc().m_routes.GetCount(); ++i) {
        if (std::to_string(static_cast<long long>(Doc().m_routes.GetAt(i)->GetRouteID())) == kRouteId) {
            view->SelectRouteAt(i);
            Reached();
            return true;
        }
    }
    Error(std::string("route ") + kRouteId + " is not in the route selection");
    return false;
}

void RouteDayDriver::Command(int command)
{
    Frame().SwitchView(command);
    FlushDeletes();
}

bool RouteDayDriver::Expect(const std::string& screen, const std::string& where)
{
    if (Shown() == screen)
        return true;
    Error(where + ": " + Shown() + " shown, " + screen + " expected");
    return false;
}

void RouteDayDriver::ExpectExchangePopups(DialogScript& dialogs, const std::string& caption,
                                          std::initializer_list<const char*> texts)
{
    for (const char* text : texts)
        dialogs.Expect(caption, text, DialogAnswer::TimeOut);
}

void RouteDayDriver::Collect(const DialogScript& dialogs, const std::string& where)
{
    for (const std::string& failure : dialogs.Failures())
        Error(where + ": " + failure);
}

template <class Control>
Control* RouteDayDriver::Find(int id) const
{
    QWidget* view = Frame().GetActiveView();
    return view ? view->findChild<Control*>(QStringLiteral("c%1").arg(id)) : nullptr;
}

void RouteDayDriver::Type(int id, const std::string& text) const
{
    if (auto* edit = Find<QLineEdit>(id))
        edit->setText(QString::fromStdString(text));
}

void RouteDayDriver::PressEnter(int id) const
{
    auto* control = Find<QWidget>(id);
    if (!control)
        return;
    // The keyboard sends to the control with the focus in the active window.
    QApplication::setActiveWindow(&Frame());
    control->setFocus();
    QWidget* focus = Frame().focusWidget();
    driver_steps::LookAtIt();
    QTest::keyClick(focus ? focus : control, Qt::Key_Return);
}

// The watcher's calls, for a caller that watches the day (the screenshot
// program); without a watcher they do nothing.
void RouteDayDriver::Reached() const
{
    if (watcher_.screen)
        watcher_.screen(Shown());
}

RouteDayDriver::DialogAction RouteDayDriver::Watched(const std::string& key, DialogAction act) const
{
    return [this, key, act = std::move(act)](QDialog& dialog) {
        if (act)
            act(dialog);
        if (watcher_.dialog)
            watcher_.dialog(key, dialog);
    };
}
