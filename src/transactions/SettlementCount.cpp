/*
 * Supplies the settlement's part of the shared stop count record: its attributes in the file, the
 * check whether the invoice was really settled, and the transfer of the counts into stop and
 * route. The check tells a record worth finishing from one whose invoice was not saved.
 */
#include "transactions/SettlementCount.h"

#include "transactions/Invoice.h"
#include "transactions/StopCountRecordImpl.h"

template <>
const char* CSettlementCount::Name()
{
    return "SettleCount";
}

// The attribute names must match those in ReadFrom, or a count is lost between writing and
// recovery.
template <>
std::string CSettlementCount::Attributes() const
{
    return XmlAttribute("StopCash", FormatDecimal(stopCash, 2)) +
           XmlAttribute("SettledInvoices", std::to_string(settledInvoices)) +
           XmlAttribute("SettledStops", std::to_string(settledStops)) +
           XmlAttribute("CollectionsCOD", FormatDecimal(collectionsCOD, 2)) +
           XmlAttribute("CollectionsCharge", FormatDecimal(collectionsCharge, 2));
}

template <>
void CSettlementCount::ReadFrom(const pugi::xml_node& node)
{
    stopCash = StringToDouble(node.attribute("StopCash").value());
    settledInvoices = node.attribute("SettledInvoices").as_int();
    settledStops = node.attribute("SettledStops").as_uint();
    collectionsCOD = StringToDouble(node.attribute("CollectionsCOD").value());
    collectionsCharge = StringToDouble(node.attribute("CollectionsCharge").value());
}

// The invoice as its newest file has it: settled or not.
template <>
bool CSettlementCount::IsOnFile(const std::string& root) const
{
    // Reads the invoice afresh from its file; one that cannot be loaded counts as not settled. The
    // text compared must stay equal to the status that SettleInvoice writes.
    CInvoice onFile;
    onFile.SetFlag(0);
    onFile.SetFolder(root);
    return onFile.Load(StringToDouble(invoice), routeId) && onFile.GetSTA() == "Settled";
}

template <>
void CSettlementCount::IntoStop(CStop& stop) const
{
    // Assigns totals instead of adding, so repeating it does no harm.
    stop.SetTotalCash(stopCash);
    stop.SetSettledInvoiceCount(settledInvoices);
    stop.SetStatus(CStop::kWorkRecorded);
    stop.SetUndeliverableReason("");
}

template <>
void CSettlementCount::IntoRoute(CCurrentRoute& route, CRouteHeader* entry) const
{
    route.SetSettledStops(settledStops);
    route.SetTotalCollectionsCOD(collectionsCOD);
    route.SetTotalCollectionsCharge(collectionsCharge);
    // The entry may be null; when given, it gets the same figures as the current route.
    if (entry) {
        entry->SetSettledStops(settledStops);
        entry->SetTotalCollectionsCOD(collectionsCOD);
        entry->SetTotalCollectionsCharge(collectionsCharge);
    }
}

template <>
std::string CSettlementCount::RecoveredLog() const
{
    return "Settlement of invoice " + invoice + " counted after a restart";
}

// Has to follow the specialisations above, which must be declared before the template is
// instantiated.
template class CStopCountRecord<SettlementCounts>;
