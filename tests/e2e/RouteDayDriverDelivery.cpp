// The delivery at the first stop, by delivery point and product: first the
// stop's account screens (what the customer owes, whom to ask, when the
// customer is open), then Deliver/Pick: each delivery point's consumption
// point is chosen (its proof-of-visit code scanned where it has one), its
// lines counted (one towel less picked up at the kitchen, one jacket more
// at the bakery) and accepted. The customer signs later, with the stop's
// own Sign or the settlement.
#include "e2e/RouteDayDriver.h"
#include "e2e/RouteDayDriverSteps.h"

#include "app/dialogs/DialogScript.h"
#include "app/dialogs/SignDlg.h"
#include "app/document/ScreenIds.h"
#include "app/document/TMateDoc.h"
#include "app/frame/MainFrame.h"
#include "platform/DeviceFile.h"
#include "route/ConsPoint.h"
#include "route/DelDept.h"
#include "route/DelNoteLine.h"
#include "route/DelPoint.h"
#include "route/DeliveryStop.h"
#include "screens/delivery/DelProductsView.h"
#include "screens/delivery/DeliveryDeptSelView.h"
#include "screens/route/StopActionsView.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QWidget>

#include <algorithm>
#include <string>
#include <vector>

namespace {

const char kDelivered[] = "DeliveryStop_3101_501.xml";
const char kDeliveryTransactions[] = "DeliveryTransaction_3101_501.xml";
const char kStopRecords[] = "StopTransaction_3101_501.xml";
// The stop's delivery-note lines, over both delivery points.
constexpr std::size_t kLines = 5;

void Flush()
{
    driver_steps::FlushDeletes();
}

std::string Read(const std::string& path)
{
    return DeviceFile::ReadBytes(path).value_or("");
}

std::string WorkFile(const std::string& name)
{
    return driver_steps::AllCopies(name);
}

// The copies of a transaction file, one for each folder that holds it.
std::vector<std::string> Copies(const std::string& name)
{
    std::vector<std::string> copies;
    for (const char* folder : {"Work", "Export", "Done"}) {
        if (auto bytes = DeviceFile::ReadBytes(std::string("\\KELXmlV2\\") + folder + "\\" + name))
            copies.push_back(std::move(*bytes));
    }
    return copies;
}

template <class Control>
Control* Child(const CMainFrame& frame, int id)
{
    return driver_steps::ControlOf<Control>(frame.GetActiveView(), id);
}

// Whether a consumption point other than the one being counted is open.
bool OthersOpen(const CDeliveryStop& stop, const CConsPoint* counted)
{
    for (const auto& delPoint : stop.GetDelPoints())
        for (const auto& dept : delPoint->GetDepts())
            for (const auto& point : dept->GetConsPoints())
                if (point.get() != counted && point->GetStatus() != 3)
                    return true;
    return false;
}

std::size_t Count(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

}  // namespace

// The transactions go before the notes: counted notes mean their lines are
// recorded, with the scan of the point that wants one. The lines are counted
// in each copy of their file on its own: the departure's move to Export
// copies the file before it removes the Work copy, and a kill in between
// leaves the same lines in both folders.
bool RouteDayDriver::IsDelivered()
{
    const std::string notes = Read(std::string("\\KELXmlV2\\") + kDelivered);
    const std::vector<std::string> transactions = Copies(kDeliveryTransactions);
    return !notes.empty() && Count(notes, "LDQ=\"\" LPQ=\"\"") == 0 &&
           std::any_of(transactions.begin(), transactions.end(),
                       [](const std::string& copy) { return Count(copy, "<Transaction ") == kLines; }) &&
           Count(WorkFile(kStopRecords), "Cons=\"BS1\"") >= 1;
}

bool RouteDayDriver::DeliverProducts()
{
    if (!ToStopActions() || !OpenAccountScreens())
        return false;
    auto* deliver = Child<QAbstractButton>(Frame(), CStopActionsView::kDeliverPick);
    if (!deliver || !deliver->isVisible() || !deliver->isEnabled()) {
        Error("delivery: Deliver/Pick is not offered");
        return false;
    }
    deliver->click();
    Flush();
    if (!Expect("CDeliveryDeptSelView", "delivery"))
        return false;
    // One round per delivery point; Accept all of the last leaves for the
    // stop actions.
    for (int round = 0; round < 3 && Shown() == "CDeliveryDeptSelView"; ++round) {
        if (!CountDeliveryPoint())
            return false;
    }
    return Expect("CStopActionsView", "after the delivery");
}

// Due (where the laundry settles on the hand-held), Contacts and Open Hours,
// each with Back.
bool RouteDayDriver::OpenAccountScreens()
{
    const std::pair<int, const char*> screens[] = {{CStopActionsView::kDue, "CAgingInfView"},
                                                   {CStopActionsView::kContacts, "CContactPersonView"},
                                                   {CStopActionsView::kOpenHours, "COpenHoursView"}};
    for (const auto& [button, screen] : screens) {
        auto* open = Child<QAbstractButton>(Frame(), button);
        if (!open || !open->isVisible())
            continue;
        open->click();
        Flush();
        if (!Expect(screen, "account screens"))
            return false;
        Reached();
        Command(cmd::kBack);
        if (!Expect("CStopActionsView", std::string("back from ") + screen))
            return false;
    }
    return true;
}

bool RouteDayDriver::CountDeliveryPoint()
{
    auto* selection = dynamic_cast<CDeliveryDeptSelView*>(Frame().GetActiveView());
    const CConsPoint* point = Doc().m_pCurrentConsPoint;
    if (!selection || !point) {
        Error("delivery: no consumption point is chosen");
        return false;
    }
    DialogScript dialogs(&Doc().m_language);
    if (!point->GetInstructions().empty())
        dialogs.Expect("lblInstr", point->GetInstructions(), DialogAnswer::Ok);
    if (!selection->ExpectedCode().empty())
        Type(1122, selection->ExpectedCode());
    Reached();
    Child<QAbstractButton>(Frame(), 1125)->click();
    Flush();
    Collect(dialogs, "location");
    return Expect("CDelProductsView", "delivery products") && CountProducts();
}

bool RouteDayDriver::CountProducts()
{
    auto* products = dynamic_cast<CDelProductsView*>(Frame().GetActiveView());
    const auto lines = Doc().m_pCurrentConsPoint->GetUnconfirmedLines();
    for (int row = 0; lines && row < static_cast<int>(lines->size()); ++row) {
        const CDelNoteLine& line = *(*lines)[static_cast<std::size_t>(row)];
        if (line.IsCounted())
            continue;
        products->ShowLine(row);
        const std::string code = line.GetCode();
        if (code == "GT-50") {
            PressEnter(1116);
        } else if (code == "HT-50") {
            Type(1117, "19");
            PressEnter(1117);
        } else if (code == "BJ-2") {
            Child<QAbstractButton>(Frame(), 1425)->click();
            continue;
        } else {
            continue;
        }
        // Each Enter counts its line; a quick second one must not be lost.
        const auto after = Doc().m_pCurrentConsPoint->GetUnconfirmedLines();
        if (!after || row >= static_cast<int>(after->size()) || !(*after)[static_cast<std::size_t>(row)]->IsCounted())
            Error("deliver/pick: Enter did not count " + code);
    }
    Reached();
    DialogScript dialogs(&Doc().m_language);
    // A laundry whose customers sign the delivery notes asks for the
    // signature right after the last point; the customer signs with the
    // stop's Sign instead, the day's next step.
    const CConfig& config = Doc().m_config;
    const bool last = !OthersOpen(Doc().m_deliveryStop, Doc().m_pCurrentConsPoint);
    if (last && config.GetVEQBasisModule() == 'Y' && config.GetSettlementActive() == 'N')
        dialogs.Expect(CSignDlg::kSeamKey, DialogAnswer::Cancel);
    auto* accept = Child<QAbstractButton>(Frame(), 1529);
    if (!accept || !accept->isEnabled()) {
        Error("delivery products: Accept all is not offered");
        return false;
    }
    accept->click();
    Flush();
    Collect(dialogs, "accept all");
    return true;
}
