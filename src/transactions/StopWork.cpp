#include "transactions/StopWork.h"

#include "foundation/Config.h"
#include "foundation/DataFolder.h"
#include "foundation/FileSets.h"
#include "foundation/Log.h"
#include "foundation/TextConvert.h"
#include "platform/Clock.h"
#include "platform/DeviceFile.h"
#include "route/CurrentRoute.h"
#include "route/RouteFormat.h"
#include "route/Stop.h"
#include "transactions/ExportMove.h"
#include "transactions/Invoice.h"
#include "transactions/InvoiceHeader.h"
#include "transactions/InvoiceMgr.h"
#include "transactions/RouteDay.h"
#include "transactions/SoilTicketCopies.h"
#include "transactions/StopTransactionMgr.h"
#include "transactions/UndeliveredAmounts.h"

#include <QString>
#include <QTime>

namespace {

constexpr const char* kUnset = "00:00";
constexpr const char* kArrivalKind = "3";
constexpr const char* kDepartureKind = "4";
constexpr const char* kUndeliverableKind = "5";

bool IsUnset(const std::string& time)
{
    return time.empty() || time == kUnset;
}

std::string NowText()
{
    const QTime now = Clock::Now().time();
    return RecordedTimeText(now.hour(), now.minute());
}

// Minutes since midnight of an "HH:mm" text (also "H:mm" or with seconds);
// 0 for anything else, so an unknown start of the leg never invents travel.
int LegMinutesOfDay(const std::string& text)
{
    const QString value = QString::fromStdString(text).trimmed();
    for (const char* format : {"H:mm", "H:mm:ss"}) {
        const QTime time = QTime::fromString(value, QString::fromLatin1(format));
        if (time.isValid())
            return time.hour() * 60 + time.minute();
    }
    return 0;
}

// Minutes since midnight of a stored 24-hour "HH:mm" time; -1 when the text
// is no such time.
int StoredMinutesOfDay(const std::string& text)
{
    const QTime time = QTime::fromString(QString::fromStdString(text).trimmed(), QStringLiteral("H:mm"));
    return time.isValid() ? time.hour() * 60 + time.minute() : -1;
}

std::string Trimmed(const std::string& text)
{
    return QString::fromStdString(text).trimmed().toStdString();
}

// Loads the stop's records and removes every record of the kinds.
void DropStopRecords(RouteDay& day, const CStop& stop, std::initializer_list<const char*> kinds)
{
    const std::string routeId = day.route.GetRouteIDText();
    CStopTransactionMgr& list = day.stopTransactions;
    list.SetRoot(day.storage);
    list.Load(routeId, StringToDouble(stop.GetStopID()));
    for (const char* kind : kinds) {
        for (int before = list.GetCount() + 1; list.GetCount() < before;) {
            before = list.GetCount();
            list.RemoveTransaction(kind, routeId, stop.GetStopID());
        }
    }
}

// Keeps the first failure of a step that goes on after it.
void Note(StepResult& result, bool ok, const std::string& what)
{
    if (!ok && result.Succeeded())
        result = StepResult::LaterFileFailed(what);
}

// The route list's entry gets the route's totals that a marking changes.
void CopyTotalsToEntry(RouteDay& day)
{
    if (day.entry) {
        RouteTotals totals = day.entry->GetTotals();
        totals.CopyUndeliveredSides(day.route.GetTotals());
        day.entry->SetTotals(totals);
    }
}

// What a marking changes in memory before its record is written: put back
// when the record is not written, so that marking again is a whole marking
// that applies the amounts once.
struct MarkingBefore {
    std::string arrival;
    std::string departure;
    std::string reasonCode;
    int status = 0;
    int travelMinutes = 0;
    int visitMinutes = 0;
    RouteTotals totals;

    static MarkingBefore Of(const CStop& stop, const CCurrentRoute& route)
    {
        return {stop.GetArrivalTime(), stop.GetDepartureTime(), stop.GetUndeliverableReason(), stop.GetStatus(),
                stop.GetTravelMinutes(), stop.GetVisitMinutes(),   route.GetTotals()};
    }
    void StoreIn(RouteDay& day, CStop& stop) const
    {
        stop.SetArrivalTime(arrival);
        stop.SetDepartureTime(departure);
        stop.SetUndeliverableReason(reasonCode);
        stop.SetStatus(status);
        stop.SetTravelMinutes(travelMinutes);
        stop.SetVisitMinutes(visitMinutes);
        day.route.SetTotals(totals);
        CopyTotalsToEntry(day);
    }
};

// ---- arrival ------------------------------------------------------------

// Each invoice keeps its lines and adjustments: only its mark is cleared.
void ClearInvoiceMarks(RouteDay& day, const CStop& stop)
{
    const std::string root = day.storage;
    const std::string routeId = day.route.GetRouteIDText();
    day.invoices.SetFolder(root);
    day.invoices.Load(stop.GetInvoiceNumbers(), routeId);
    for (const auto& header : day.invoices) {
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
bool GiveBackRecordedAmounts(RouteDay& day, const CStop& stop)
{
    const std::string root = day.storage;
    const std::string routeId = day.route.GetRouteIDText();
    const std::string stopId = stop.GetStopID();
    const auto applied = CUndeliveredAmounts::Read(root, stopId, routeId);
    if (applied.empty()) {
        CUndeliveredAmounts::Remove(root, stopId, routeId);
        return true;
    }
    CCurrentRoute& route = day.route;
    const std::string stamp = CUndeliveredAmounts::ReadReversedTotals(root, stopId, routeId);
    if (stamp.empty() || stamp != route.GetTotals().UndeliveredStamp()) {
        RouteTotals totals = route.GetTotals();
        for (const auto& amounts : applied) {
            const bool cod = amounts.cod;
            totals.totalUndelivered.Side(cod) = RoundAmount(totals.totalUndelivered.Side(cod) - amounts.pam);
            totals.payThisAmount.Side(cod) =
                RoundAmount(totals.payThisAmount.Side(cod) + amounts.pam - amounts.tma + amounts.tpl);
            totals.minusAdjustments.Side(cod) = RoundAmount(totals.minusAdjustments.Side(cod) + amounts.tma);
            totals.plusAdjustments.Side(cod) = RoundAmount(totals.plusAdjustments.Side(cod) + amounts.tpl);
        }
        route.SetTotals(totals);
        CopyTotalsToEntry(day);
        if (!CUndeliveredAmounts::Write(root, stopId, routeId, applied, totals.UndeliveredStamp()))
            return false;
        if (!route.SaveRoute())
            return false;
    }
    CUndeliveredAmounts::Remove(root, stopId, routeId);
    return true;
}

bool UndoUndeliverable(RouteDay& day, CStop& stop)
{
    stop.SetUndeliverableReason("");
    stop.SetStatus(0);
    if (day.config.GetSettlementActive() != 'Y')
        return true;
    ClearInvoiceMarks(day, stop);
    return GiveBackRecordedAmounts(day, stop);
}

bool RecordArrival(RouteDay& day, const CStop& stop)
{
    DropStopRecords(day, stop, {kUndeliverableKind});
    StopTransactionValues values;
    values.kind = kArrivalKind;
    values.routeId = day.route.GetRouteIDText();
    values.stopId = stop.GetStopID();
    values.arrivalTime = stop.GetArrivalTime();
    values.travelMinutes = std::to_string(stop.GetTravelMinutes());
    values.departureTime = stop.GetDepartureTime();
    values.visitMinutes = std::to_string(stop.GetVisitMinutes());
    values.stop = &stop;
    return day.stopTransactions.AddTransaction(values);
}

// The stop's records now lie in Work, with the arrival; the older copy in
// Export goes only once the list is known to be written there.
bool DropExportStopRecords(RouteDay& day, const CStop& stop)
{
    const std::string routeId = day.route.GetRouteIDText();
    if (!IsSafeNamePart(stop.GetStopID()) || !IsSafeNamePart(routeId))
        return true;
    if (!day.stopTransactions.Save(routeId, stop.GetStopID()))
        return false;
    const std::string path = ExportFolderPath(day.storage) +
                             CStopTransactionMgr::FileName(StringToDouble(stop.GetStopID()), routeId);
    return !DeviceFile::Exists(path) || static_cast<bool>(DeviceFile::Remove(path));
}

bool BringFilesBack(RouteDay& day, const CStop& stop)
{
    const std::string root = day.storage;
    const std::string work = WorkFolderPath(root);
    const std::string exportFolder = ExportFolderPath(root);
    const std::string stopId = stop.GetStopID();
    // Without a stop ID the prefixes would take every stop's files.
    if (stopId.empty() || !IsSafeNamePart(stopId))
        return true;
    FileSetResult moved;
    for (const char* prefix : {"GarmentFlags_", "GarmentsToReplace_", "InventoryTransaction_", "Transaction_"})
        moved += TransferFiles(exportFolder, work, true, prefix + stopId);
    moved += MoveAttachmentsToExport(root, exportFolder, work, "Call_", "*.*", stop, true);
    moved += TransferFiles(exportFolder, work, true, "DeliveryStop_" + stopId + "_" + FormatDecimal(stop.GetRouteID(), 0));
    return moved.Ok();
}

// ---- undeliverable --------------------------------------------------------

// Per invoice of the stop: its side and prebilled amount, and the
// adjustments that come out with it unless it carries the reason already.
std::vector<CUndeliveredAmounts::Invoice> AmountsToApply(RouteDay& day, const CStop& stop,
                                                         const std::string& reasonCode)
{
    const std::string routeId = day.route.GetRouteIDText();
    day.invoices.SetFolder(day.storage);
    day.invoices.Load(stop.GetInvoiceNumbers(), routeId);
    std::vector<CUndeliveredAmounts::Invoice> applied;
    for (const auto& header : day.invoices) {
        CUndeliveredAmounts::Invoice amounts;
        amounts.number = FormatDecimal(header->GetNumber(), 0);
        amounts.cod = header->GetCOD() == 'Y';
        amounts.pam = header->GetPAM();
        if (header->GetUND() != reasonCode) {
            CInvoice invoice;
            invoice.SetFlag(0);
            invoice.SetFolder(day.storage);
            if (invoice.Load(header->GetNumber(), routeId)) {
                amounts.tpl = invoice.GetTPL();
                amounts.tma = invoice.GetTMA();
            }
        }
        applied.push_back(amounts);
    }
    return applied;
}

// Each invoice of the stop carries the reason; one that cannot be read is
// not written over.
bool MarkInvoices(RouteDay& day, const CStop& stop, const std::string& reasonCode)
{
    const std::string routeId = day.route.GetRouteIDText();
    day.invoices.SetFolder(day.storage);
    day.invoices.Load(stop.GetInvoiceNumbers(), routeId);
    bool ok = true;
    for (const auto& header : day.invoices) {
        if (header->GetUND() == reasonCode)
            continue;
        header->SetUND(reasonCode);
        CInvoice invoice;
        invoice.SetFlag(0);
        invoice.SetFolder(day.storage);
        if (invoice.Load(header->GetNumber(), routeId)) {
            invoice.SetUND(reasonCode);
            ok = invoice.Save(routeId) && ok;
        }
    }
    return ok;
}

// Each invoice goes to the undelivered side of the route's totals and its
// adjustments come out of them. What is applied is recorded per invoice
// before the invoices and the route file change, so that an arrival at the
// stop gives back exactly that, and a marking cut off by a crash is
// finished with the same amounts and never applied twice.
StepResult ApplyToInvoices(RouteDay& day, CStop& stop, const std::string& reasonCode)
{
    const std::string root = day.storage;
    CCurrentRoute& route = day.route;
    const std::string routeId = route.GetRouteIDText();
    const std::string stopId = stop.GetStopID();
    const std::string stamp = CUndeliveredAmounts::ReadAppliedTotals(root, stopId, routeId);
    if (!stamp.empty() && stamp == route.GetTotals().UndeliveredStamp()) {
        if (!MarkInvoices(day, stop, reasonCode))
            return StepResult::FileFailed("Invoice not marked undelivered");
        return StepResult::Done();
    }
    const std::vector<CUndeliveredAmounts::Invoice> applied =
        stamp.empty() ? AmountsToApply(day, stop, reasonCode) : CUndeliveredAmounts::Read(root, stopId, routeId);
    RouteTotals totals = route.GetTotals();
    for (const CUndeliveredAmounts::Invoice& amounts : applied) {
        const bool cod = amounts.cod;
        totals.totalUndelivered.Side(cod) += amounts.pam;
        totals.payThisAmount.Side(cod) =
            RoundAmount(totals.payThisAmount.Side(cod) - amounts.pam + amounts.tma - amounts.tpl);
        totals.minusAdjustments.Side(cod) = RoundAmount(totals.minusAdjustments.Side(cod) - amounts.tma);
        totals.plusAdjustments.Side(cod) = RoundAmount(totals.plusAdjustments.Side(cod) - amounts.tpl);
    }
    route.SetTotals(totals);
    StepResult result;
    Note(result, CUndeliveredAmounts::Write(root, stopId, routeId, applied, "", totals.UndeliveredStamp()),
         "Record of the undelivered amounts not written");
    Note(result, MarkInvoices(day, stop, reasonCode), "Invoice not marked undelivered");
    CopyTotalsToEntry(day);
    Note(result, route.SaveRoute(), "Route file not written");
    return result;
}

}  // namespace

StepResult RecordStopTransaction(RouteDay& day, const StopTransactionValues& values)
{
    BeginFileSteps();
    // The list is read from Export when Work has none.
    if (StepResult filed = FileSentExportsFirst(day); !filed)
        return filed;
    CStopTransactionMgr& list = day.stopTransactions;
    list.SetRoot(day.storage);
    // A list that cannot be read keeps what it holds; the record is added
    // all the same, and the list reports its own trouble.
    list.Load(values.routeId, StringToDouble(values.stopId));
    if (!list.AddTransaction(values))
        return StepResult::FileFailed("Stop record not written");
    return StepResult::Done();
}

void StampStopArrival(RouteDay& day, CStop& stop, bool alsoDeparture)
{
    const std::string now = NowText();
    stop.SetArrivalTime(now);
    if (alsoDeparture)
        stop.SetDepartureTime(now);
    const CCurrentRoute& route = day.route;
    const CStop* previous = day.previousStop == -1 ? nullptr : route.GetStopAt(day.previousStop);
    const std::string legStart = previous ? previous->GetDepartureTime() : route.GetRouteStartTime();
    // Both times fall on the same day: an arrival before the start of the
    // leg (past midnight) counts no travel time.
    const int travel = LegMinutesOfDay(now) - LegMinutesOfDay(legStart);
    stop.SetTravelMinutes(travel > 0 ? travel : 0);
    stop.SetVisitMinutes(0);
}

int VisitMinutes(const std::string& arrival, const std::string& departure)
{
    const int from = StoredMinutesOfDay(arrival);
    const int to = StoredMinutesOfDay(departure);
    if (from < 0 || to < 0 || to <= from)
        return 0;
    return to - from;
}

StepResult ArriveAtStop(RouteDay& day, CStop& stop)
{
    BeginFileSteps();
    // The stop's files come back from Export, and its records are read from
    // there, also when a stop opened again is worked on.
    if (StepResult filed = FileSentExportsFirst(day); !filed)
        return filed;
    const bool wasUndeliverable = !stop.GetUndeliverableReason().empty();
    if (wasUndeliverable) {
        stop.SetArrivalTime(kUnset);
        stop.SetDepartureTime(kUnset);
        stop.SetStatus(0);
        stop.SetVisitMinutes(0);
        stop.SetTravelMinutes(0);
    }
    if (!IsUnset(stop.GetArrivalTime()))
        return StepResult::Refused("The stop has been arrived at already");
    StampStopArrival(day, stop, false);
    StepResult result;
    if (wasUndeliverable)
        Note(result, UndoUndeliverable(day, stop), "Undeliverable marking not taken back");
    // The stop is worked on whatever a file says: each later step still
    // runs, and the first failure is told.
    Note(result, RecordArrival(day, stop), "Arrival record not written");
    Note(result, DropExportStopRecords(day, stop), "Stop records in Export not replaced");
    Note(result, BringFilesBack(day, stop), "Stop files not brought back from Export");
    Note(result, stop.SaveStopData(stop.GetStopID(), day.route.GetRouteIDText()), "Stop data not written");
    return result;
}

StepResult TakeBackArrival(RouteDay& day, CStop& stop)
{
    if (stop.GetStatus() == CStop::kVisited)
        return StepResult::Refused("The stop is departed");
    BeginFileSteps();
    const std::string routeId = day.route.GetRouteIDText();
    stop.SetArrivalTime(kUnset);
    stop.SetDepartureTime(kUnset);
    stop.SetStatus(0);
    stop.SetVisitMinutes(0);
    stop.SetTravelMinutes(0);
    StepResult result;
    Note(result, stop.SaveStopData(stop.GetStopID(), routeId), "Stop data not written");
    CStopTransactionMgr& list = day.stopTransactions;
    list.SetRoot(day.storage);
    list.Load(routeId, StringToDouble(stop.GetStopID()));
    list.RemoveTransaction(kArrivalKind, routeId, stop.GetStopID());
    Note(result, list.Save(routeId, stop.GetStopID()), "Stop records not written");
    return result;
}

namespace {

// The route's entry in the route list and the current route keep the same
// count, so that the route file written from the current route has it too.
void RaiseSettledStops(RouteDay& day)
{
    day.route.SetSettledStops(day.route.GetSettledStops() + 1);
    if (day.entry && day.entry != &day.route)
        day.entry->SetSettledStops(day.entry->GetSettledStops() + 1);
}

StepResult CountDeparture(RouteDay& day, CStop& stop)
{
    StepResult result;
    CCurrentRoute& route = day.route;
    if (day.config.GetSettlementActive() == 'Y') {
        const auto invoices = stop.GetInvoiceNumbers().size();
        if (invoices > 0 && static_cast<std::size_t>(stop.GetSettledInvoiceCount()) >= invoices) {
            RaiseSettledStops(day);
            Note(result, route.SaveRoute(), "Route file not written");
        }
        stop.SetStatus(CStop::kVisited);
        Note(result, route.SaveStops(), "Stop file not written");
        return result;
    }
    stop.SetStatus(CStop::kVisited);
    RaiseSettledStops(day);
    Note(result, route.SaveStops(), "Stop file not written");
    Note(result, route.SaveRoute(), "Route file not written");
    return result;
}

}  // namespace

StepResult DepartStop(RouteDay& day, CStop& stop, int stopIndex, Departure* departure)
{
    BeginFileSteps();
    const std::string routeId = day.route.GetRouteIDText();
    std::string time;
    if (IsUnset(stop.GetDepartureTime())) {
        time = NowText();
        const int visit = VisitMinutes(stop.GetArrivalTime(), time);
        StopTransactionValues values;
        values.kind = kDepartureKind;
        values.routeId = routeId;
        values.stopId = stop.GetStopID();
        values.departureTime = time;
        values.visitMinutes = std::to_string(visit);
        values.stop = &stop;
        // The record before the stop's file: a stop that reads departed
        // must have its departure on file, or it is never sent. Not on
        // file, the stop stays as it was and the driver may try again.
        if (StepResult recorded = RecordStopTransaction(day, values); !recorded)
            return recorded;
        stop.SetDepartureTime(time);
        stop.SetVisitMinutes(visit);
    }
    StepResult result;
    if (!time.empty())
        Note(result, stop.SaveStopData(stop.GetStopID(), routeId), "Stop data not written");
    if (departure)
        departure->time = time;
    if (day.config.GetAutoSyncStop() == 'Y')
        day.syncDue = true;
    if (stop.GetStatus() != CStop::kVisited) {
        const StepResult counted = CountDeparture(day, stop);
        if (result.Succeeded())
            result = counted;
    }
    // The count's ticket copies go once the stop reads departed.
    RemoveSoilTicketCopies(PrefixBackslash(day.storage), stop, routeId);
    day.previousStop = stopIndex;
    return result;
}

StepResult MarkStopUndeliverable(RouteDay& day, CStop& stop, int stopIndex, const UndeliverableMarking& marking)
{
    BeginFileSteps();
    // The stop's records are read from Export when Work has none.
    if (StepResult filed = FileSentExportsFirst(day); !filed)
        return filed;
    CCurrentRoute& route = day.route;
    const std::string routeId = route.GetRouteIDText();
    const std::string previous = Trimmed(stop.GetUndeliverableReason());
    stop.LoadStopData(stop.GetStopID(), routeId, static_cast<int>(route.GetRouteNumber()), route.GetDate());
    const MarkingBefore before = MarkingBefore::Of(stop, route);
    StampStopArrival(day, stop, true);
    stop.SetUndeliverableReason(marking.reasonCode);
    stop.SetStatus(CStop::kUndelivered);
    WriteDebugLog("======Mark undeliverable stop " + FormatDecimal(stop.GetStopNumber(), 0) + ", customer " +
                      FormatDecimal(stop.GetCustomerNumber(), 0) + ", reason code " + marking.reasonCode +
                      ",  reason description " + marking.reasonText,
                  true);
    StepResult result;
    if (previous.empty() && day.config.GetSettlementActive() == 'Y')
        result = ApplyToInvoices(day, stop, marking.reasonCode);
    stop.SetNewDeliveryDate(marking.nextDeliveryDate);
    // The record before the stop's files: a stop that reads undelivered
    // after a crash must have its record, or it is never sent. An earlier
    // undeliverable record goes too: a new one must not keep the next
    // delivery date of the earlier marking.
    DropStopRecords(day, stop, {kArrivalKind, kUndeliverableKind});
    StopTransactionValues values;
    values.kind = kUndeliverableKind;
    values.routeId = routeId;
    values.stopId = stop.GetStopID();
    values.arrivalTime = stop.GetArrivalTime();
    values.reasonCode = marking.reasonCode;
    values.stop = &stop;
    if (!day.stopTransactions.AddTransaction(values)) {
        const StepResult failed = StepResult::FileFailed("Undeliverable record not written");
        before.StoreIn(day, stop);
        return failed;
    }
    // The stop's own file, with the reason, before the route's list of
    // stops: a stop listed as undelivered without its reason can be neither
    // marked again nor arrived at properly.
    Note(result, stop.SaveStopData(stop.GetStopID(), routeId), "Stop data not written");
    Note(result, route.SaveStops(), "Stop file not written");
    if (day.config.GetAutoSyncStop() == 'Y')
        day.syncDue = true;
    day.previousStop = stopIndex;
    return result;
}
