#include "transactions/AdjustmentCount.h"

#include "foundation/DataFolder.h"
#include "foundation/FileSets.h"
#include "foundation/Log.h"
#include "foundation/TextConvert.h"
#include "foundation/XmlEscape.h"
#include "platform/DeviceFile.h"
#include "route/CurrentRoute.h"
#include "route/Stop.h"
#include "transactions/Invoice.h"
#include "transactions/InvoiceAmounts.h"
#include "transactions/RouteDay.h"
#include "transactions/Settlement.h"

#include <pugixml.hpp>

namespace {

std::string Money(double amount)
{
    return FormatDecimal(amount, 2);
}

double MoneyOf(const pugi::xml_node& node, const char* name)
{
    return StringToDouble(node.attribute(name).value());
}

// The invoice as its newest file has it.
bool ReadInvoice(const std::string& root, const std::string& number, const std::string& routeId, CInvoice& invoice)
{
    invoice.SetFlag(0);
    invoice.SetFolder(root);
    return invoice.Load(StringToDouble(number), routeId);
}

}  // namespace

std::string CAdjustmentCount::FilePath(const std::string& root, const std::string& stopId,
                                       const std::string& routeId)
{
    return DataFolderPath(root) + "AdjustCount_" + stopId + "_" + routeId + ".xml";
}

bool CAdjustmentCount::Write(const std::string& root) const
{
    if (!IsSafeStopKey(stopId, routeId))
        return false;
    const std::string xml =
        "<AdjustCount" + XmlAttribute("StopID", stopId) + XmlAttribute("RouteID", routeId) +
        XmlAttribute("Invoice", invoice) + XmlAttribute("PAY", Money(pay)) + XmlAttribute("TPL", Money(tpl)) +
        XmlAttribute("TMA", Money(tma)) + XmlAttribute("StopPay", Money(stopPay)) +
        XmlAttribute("PlusCharge", Money(plusAdjustments.charge)) + XmlAttribute("PlusCOD", Money(plusAdjustments.cod)) +
        XmlAttribute("MinusCharge", Money(minusAdjustments.charge)) +
        XmlAttribute("MinusCOD", Money(minusAdjustments.cod)) + "/>";
    return static_cast<bool>(DeviceFile::Write(FilePath(root, stopId, routeId), xml));
}

std::optional<CAdjustmentCount> CAdjustmentCount::Read(const std::string& root, const std::string& stopId,
                                                       const std::string& routeId)
{
    if (!IsSafeStopKey(stopId, routeId))
        return std::nullopt;
    const auto bytes = DeviceFile::ReadBytes(FilePath(root, stopId, routeId));
    pugi::xml_document document;
    if (!bytes || !document.load_buffer(bytes->data(), bytes->size()))
        return std::nullopt;
    const pugi::xml_node node = document.child("AdjustCount");
    if (!node)
        return std::nullopt;
    CAdjustmentCount count;
    count.stopId = stopId;
    count.routeId = routeId;
    count.invoice = node.attribute("Invoice").value();
    count.pay = MoneyOf(node, "PAY");
    count.tpl = MoneyOf(node, "TPL");
    count.tma = MoneyOf(node, "TMA");
    count.stopPay = MoneyOf(node, "StopPay");
    count.plusAdjustments = {MoneyOf(node, "PlusCharge"), MoneyOf(node, "PlusCOD")};
    count.minusAdjustments = {MoneyOf(node, "MinusCharge"), MoneyOf(node, "MinusCOD")};
    return count;
}

bool CAdjustmentCount::Remove(const std::string& root, const std::string& stopId, const std::string& routeId)
{
    return IsSafeStopKey(stopId, routeId) && static_cast<bool>(DeviceFile::Remove(FilePath(root, stopId, routeId)));
}

bool CAdjustmentCount::IsIn(const CInvoice& invoice) const
{
    return CompareAmounts(invoice.GetPAY(), pay) == 0 && CompareAmounts(invoice.GetTPL(), tpl) == 0 &&
           CompareAmounts(invoice.GetTMA(), tma) == 0;
}

bool CAdjustmentCount::ApplyTo(RouteDay& day, CStop& stop) const
{
    stop.SetPayTotal(stopPay);
    stop.SetFolder(day.storage);
    bool saved = stop.SaveStopData(stopId, routeId);
    CCurrentRoute& route = day.route;
    saved = route.SaveStops() && saved;
    RouteTotals totals = route.GetTotals();
    totals.plusAdjustments = plusAdjustments;
    totals.minusAdjustments = minusAdjustments;
    StoreAdjustments(route, totals);
    CRouteHeader* entry = day.entry;
    if (entry && FormatDecimal(entry->GetRouteID(), 0) == routeId)
        StoreAdjustments(*entry, totals);
    return route.SaveRoute() && saved;
}

void CAdjustmentCount::Recover(RouteDay& day)
{
    const std::string root = day.storage;
    CCurrentRoute& route = day.route;
    const std::string routeId = route.GetRouteIDText();
    // One look at the folder: almost always there is nothing to finish.
    if (!IsSafeNamePart(routeId) || DeviceFile::List(DataFolderPath(root), "AdjustCount_*_" + routeId + ".xml").empty())
        return;
    for (int i = 0; i < route.GetStopCount(); ++i) {
        CStop* stop = route.GetStopAt(i);
        const std::optional<CAdjustmentCount> count = stop ? Read(root, stop->GetStopID(), routeId) : std::nullopt;
        if (!count)
            continue;
        CInvoice invoice;
        if (ReadInvoice(root, count->invoice, routeId, invoice) && count->IsIn(invoice)) {
            WriteDebugLog("Adjustment of invoice " + count->invoice + " carried into its stop after a restart", true);
            stop->SetFolder(root);
            stop->LoadStopData(stop->GetStopID(), routeId, static_cast<int>(route.GetRouteNumber()), route.GetDate());
            // Kept for the next look when the adjustment is not all on file.
            if (!count->ApplyTo(day, *stop))
                continue;
        }
        Remove(root, stop->GetStopID(), routeId);
    }
}
