#include "transactions/SettlementCount.h"

#include "foundation/DataFolder.h"
#include "foundation/FileSets.h"
#include "foundation/Log.h"
#include "foundation/TextConvert.h"
#include "foundation/XmlEscape.h"
#include "platform/DeviceFile.h"
#include "route/CurrentRoute.h"
#include "route/Stop.h"
#include "transactions/Invoice.h"
#include "transactions/RouteDay.h"

#include <pugixml.hpp>

namespace {

// The invoice as its newest file has it: settled or not.
bool IsInvoiceSettled(const std::string& root, const std::string& number, const std::string& routeId)
{
    CInvoice invoice;
    invoice.SetFlag(0);
    invoice.SetFolder(root);
    return invoice.Load(StringToDouble(number), routeId) && invoice.GetSTA() == "Settled";
}

}  // namespace

std::string CSettlementCount::FilePath(const std::string& root, const std::string& stopId,
                                       const std::string& routeId)
{
    return DataFolderPath(root) + "SettleCount_" + stopId + "_" + routeId + ".xml";
}

bool CSettlementCount::Write(const std::string& root) const
{
    if (!IsSafeStopKey(stopId, routeId))
        return false;
    const std::string xml = "<SettleCount" + XmlAttribute("StopID", stopId) + XmlAttribute("RouteID", routeId) +
                            XmlAttribute("Invoice", invoice) + XmlAttribute("StopCash", FormatDecimal(stopCash, 2)) +
                            XmlAttribute("SettledInvoices", std::to_string(settledInvoices)) +
                            XmlAttribute("SettledStops", std::to_string(settledStops)) +
                            XmlAttribute("CollectionsCOD", FormatDecimal(collectionsCOD, 2)) +
                            XmlAttribute("CollectionsCharge", FormatDecimal(collectionsCharge, 2)) + "/>";
    return static_cast<bool>(DeviceFile::Write(FilePath(root, stopId, routeId), xml));
}

std::optional<CSettlementCount> CSettlementCount::Read(const std::string& root, const std::string& stopId,
                                                       const std::string& routeId)
{
    if (!IsSafeStopKey(stopId, routeId))
        return std::nullopt;
    const auto bytes = DeviceFile::ReadBytes(FilePath(root, stopId, routeId));
    pugi::xml_document document;
    if (!bytes || !document.load_buffer(bytes->data(), bytes->size()))
        return std::nullopt;
    const pugi::xml_node node = document.child("SettleCount");
    if (!node)
        return std::nullopt;
    CSettlementCount count;
    count.stopId = stopId;
    count.routeId = routeId;
    count.invoice = node.attribute("Invoice").value();
    count.stopCash = StringToDouble(node.attribute("StopCash").value());
    count.settledInvoices = node.attribute("SettledInvoices").as_int();
    count.settledStops = node.attribute("SettledStops").as_uint();
    count.collectionsCOD = StringToDouble(node.attribute("CollectionsCOD").value());
    count.collectionsCharge = StringToDouble(node.attribute("CollectionsCharge").value());
    return count;
}

bool CSettlementCount::Remove(const std::string& root, const std::string& stopId, const std::string& routeId)
{
    return IsSafeStopKey(stopId, routeId) && static_cast<bool>(DeviceFile::Remove(FilePath(root, stopId, routeId)));
}

bool CSettlementCount::ApplyTo(RouteDay& day, CStop& stop) const
{
    stop.SetTotalCash(stopCash);
    stop.SetSettledInvoiceCount(settledInvoices);
    stop.SetStatus(CStop::kWorkRecorded);
    stop.SetUndeliverableReason("");
    stop.SetFolder(day.storage);
    bool saved = stop.SaveStopData(stopId, routeId);
    CCurrentRoute& route = day.route;
    saved = route.SaveStops() && saved;
    route.SetSettledStops(settledStops);
    route.SetTotalCollectionsCOD(collectionsCOD);
    route.SetTotalCollectionsCharge(collectionsCharge);
    CRouteHeader* entry = day.entry;
    if (entry && FormatDecimal(entry->GetRouteID(), 0) == routeId) {
        entry->SetSettledStops(settledStops);
        entry->SetTotalCollectionsCOD(collectionsCOD);
        entry->SetTotalCollectionsCharge(collectionsCharge);
    }
    return route.SaveRoute() && saved;
}

void CSettlementCount::Recover(RouteDay& day)
{
    const std::string root = day.storage;
    CCurrentRoute& route = day.route;
    const std::string routeId = route.GetRouteIDText();
    // One look at the folder: almost always there is nothing to finish.
    if (!IsSafeNamePart(routeId) || DeviceFile::List(DataFolderPath(root), "SettleCount_*_" + routeId + ".xml").empty())
        return;
    for (int i = 0; i < route.GetStopCount(); ++i) {
        CStop* stop = route.GetStopAt(i);
        const std::optional<CSettlementCount> count = stop ? Read(root, stop->GetStopID(), routeId) : std::nullopt;
        if (!count)
            continue;
        if (IsInvoiceSettled(root, count->invoice, routeId)) {
            WriteDebugLog("Settlement of invoice " + count->invoice + " counted after a restart", true);
            stop->SetFolder(root);
            stop->LoadStopData(stop->GetStopID(), routeId, static_cast<int>(route.GetRouteNumber()), route.GetDate());
            // Kept for the next look when the count is not all on file.
            if (!count->ApplyTo(day, *stop))
                continue;
        }
        Remove(root, stop->GetStopID(), routeId);
    }
}
