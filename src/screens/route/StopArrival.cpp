#include "screens/route/StopArrival.h"

#include "app/MainFrame.h"
#include "app/TMateDoc.h"
#include "foundation/DataFolder.h"
#include "foundation/FileSets.h"
#include "foundation/Log.h"
#include "foundation/TextConvert.h"
#include "platform/Clock.h"
#include "platform/DeviceFile.h"
#include "route/RouteSideTotals.h"
#include "route/Stop.h"
#include "screens/route/UndeliveredAmounts.h"
#include "transactions/ExportMove.h"
#include "transactions/Invoice.h"
#include "transactions/InvoiceHeader.h"
#include "transactions/StopTransactionMgr.h"

#include <QLocale>

namespace {

constexpr const char* kUnset = "00:00";
constexpr const char* kArrivalKind = "3";
constexpr const char* kUndeliverableKind = "5";
constexpr int kMaxTimeTextLength = 9;

// A stop time that holds no time of day.
bool IsUnset(const std::string& time)
{
    return time.empty() || time == kUnset;
}

// The eight totals that marking and undoing change, into the route list's entry.
void CopyTotals(const CRouteHeader& from, CRouteHeader& to)
{
    for (bool cod : {false, true})
        WriteRouteSide(to, cod, ReadRouteSide(from, cod));
}

}  // namespace

CStopArrival::CStopArrival(CTMateDoc& doc, CMainFrame& frame) : m_doc(doc), m_frame(frame) {}

std::string CStopArrival::ArrivalTimeText()
{
    const QString text = QLocale::system().toString(Clock::Now().time(), QLocale::ShortFormat);
    return text.size() > kMaxTimeTextLength ? std::string() : text.toStdString();
}

std::string CStopArrival::RouteId() const
{
    return m_doc.m_currentRoute.GetRouteIDText();
}

bool CStopArrival::Arrive(CStop& stop)
{
    const bool wasUndeliverable = !stop.GetUndeliverableReason().empty();
    if (wasUndeliverable) {
        stop.SetArrivalTime(kUnset);
        stop.SetDepartureTime(kUnset);
        stop.SetStatus(0);
        stop.SetVisitMinutes(0);
        stop.SetTravelMinutes(0);
    }
    if (!IsUnset(stop.GetArrivalTime()))
        return false;
    m_frame.StampStopArrival(&stop, false);
    if (wasUndeliverable)
        UndoUndeliverable(stop);
    RecordArrivalTransaction(stop);
    DropExportStopTransactions(stop);
    BringFilesBack(stop);
    stop.SaveStopData(stop.GetStopID(), RouteId());
    return true;
}

void CStopArrival::UndoUndeliverable(CStop& stop)
{
    stop.SetUndeliverableReason("");
    stop.SetStatus(0);
    if (m_doc.m_config.GetSettlementActive() == 'Y')
        ReverseInvoiceAmounts(stop);
}

void CStopArrival::ReverseInvoiceAmounts(const CStop& stop)
{
    ClearInvoiceMarks(stop);
    GiveBackRecordedAmounts(stop);
}

// Each invoice keeps its lines and adjustments: only its mark is cleared.
void CStopArrival::ClearInvoiceMarks(const CStop& stop)
{
    const std::string root = m_doc.GetStorageLocation();
    const std::string routeId = RouteId();
    CInvoiceMgr& invoices = m_doc.m_invoices;
    invoices.SetFolder(root);
    invoices.Load(stop.GetInvoiceNumbers(), routeId);
    for (const auto& header : invoices) {
        if (header->GetUND().empty())
            continue;
        CInvoice invoice;
        invoice.SetFlag(0);
        invoice.SetFolder(root);
        if (!invoice.Load(header->GetNumber(), routeId)) {
            WriteDebugLog("Arrival: invoice " + FormatDecimal(header->GetNumber(), 0) + " not read, kept undelivered",
                          true);
            continue;
        }
        invoice.SetUND("");
        if (!invoice.Save(routeId))
            continue;
        // The copy in Work is now the newest; the marked one waiting in
        // Export must not be sent after it.
        DeviceFile::Remove(ExportFolderPath(root) + InvoiceFileName(header->GetNumber(), routeId, "xml"));
        header->SetUND("");
    }
}

// Gives back exactly what the marking recorded it applied, invoice by
// invoice; the invoices' current adjustments do not count. Without a record
// nothing was applied. The record is stamped with the totals the route will
// have before the route file is saved, and removed after it: when a crash
// came in between, the saved route already shows the stamped totals and is
// left as it is.
void CStopArrival::GiveBackRecordedAmounts(const CStop& stop)
{
    const std::string root = m_doc.GetStorageLocation();
    const std::string routeId = RouteId();
    const std::string stopId = stop.GetStopID();
    const auto applied = CUndeliveredAmounts::Read(root, stopId, routeId);
    if (applied.empty()) {
        CUndeliveredAmounts::Remove(root, stopId, routeId);
        return;
    }
    CCurrentRoute& route = m_doc.m_currentRoute;
    const std::string stamp = CUndeliveredAmounts::ReadReversedTotals(root, stopId, routeId);
    if (stamp.empty() || stamp != RouteTotalsStamp(route)) {
        for (const auto& amounts : applied) {
            RouteSideTotals side = ReadRouteSide(route, amounts.cod);
            side.undelivered = RoundAmount(side.undelivered - amounts.pam);
            side.payThis = RoundAmount(side.payThis + amounts.pam - amounts.tma + amounts.tpl);
            side.minus = RoundAmount(side.minus + amounts.tma);
            side.plus = RoundAmount(side.plus + amounts.tpl);
            WriteRouteSide(route, amounts.cod, side);
        }
        if (CRouteHeader* entry = m_doc.m_routes.GetAt(m_doc.m_nCurrentRoute))
            CopyTotals(route, *entry);
        if (!CUndeliveredAmounts::Write(root, stopId, routeId, applied, RouteTotalsStamp(route)))
            return;
        if (!route.SaveRoute())
            return;
    }
    CUndeliveredAmounts::Remove(root, stopId, routeId);
}

void CStopArrival::RecordArrivalTransaction(const CStop& stop)
{
    const std::string routeId = RouteId();
    CStopTransactionMgr& list = m_doc.m_stopTrans;
    list.SetRoot(m_doc.GetStorageLocation());
    list.Load(routeId, StringToDouble(stop.GetStopID()));
    for (int before = list.GetCount() + 1; list.GetCount() < before;) {
        before = list.GetCount();
        list.RemoveTransaction(kUndeliverableKind, routeId, stop.GetStopID());
    }
    m_frame.AddStopTransaction(kArrivalKind, routeId, stop.GetStopID(), stop.GetArrivalTime(),
                               std::to_string(stop.GetTravelMinutes()), stop.GetDepartureTime(),
                               std::to_string(stop.GetVisitMinutes()), "", "", 0, "", "", "", "", "", "", "", &stop);
}

// The stop's transactions now lie in Work, with the arrival; the older copy
// in Export goes only once the list is known to be written there.
void CStopArrival::DropExportStopTransactions(const CStop& stop)
{
    const std::string routeId = RouteId();
    if (!IsSafeNamePart(stop.GetStopID()) || !IsSafeNamePart(routeId))
        return;
    if (!m_doc.m_stopTrans.Save(routeId, stop.GetStopID()))
        return;
    const std::string name = CStopTransactionMgr::FileName(StringToDouble(stop.GetStopID()), routeId);
    DeviceFile::Remove(ExportFolderPath(m_doc.GetStorageLocation()) + name);
}

void CStopArrival::BringFilesBack(const CStop& stop)
{
    const std::string root = m_doc.GetStorageLocation();
    const std::string work = WorkFolderPath(root);
    const std::string exportFolder = ExportFolderPath(root);
    const std::string stopId = stop.GetStopID();
    // Without a stop ID the prefixes would take every stop's files.
    if (stopId.empty() || !IsSafeNamePart(stopId))
        return;
    for (const char* prefix : {"GarmentFlags_", "GarmentsToReplace_", "InventoryTransaction_", "Transaction_"})
        TransferFiles(exportFolder, work, true, prefix + stopId);
    MoveAttachmentsToExport(root, exportFolder, work, "Call_", "*.*", stop, true);
    TransferFiles(exportFolder, work, true, "DeliveryStop_" + stopId + "_" + FormatDecimal(stop.GetRouteID(), 0));
}
