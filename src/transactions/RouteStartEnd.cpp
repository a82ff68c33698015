#include "transactions/RouteStartEnd.h"

#include "foundation/Config.h"
#include "foundation/DataFolder.h"
#include "foundation/DataFolderDump.h"
#include "foundation/FileSets.h"
#include "foundation/Log.h"
#include "foundation/TextConvert.h"
#include "platform/DeviceFile.h"
#include "route/CurrentRoute.h"
#include "route/RouteHeaderMgr.h"
#include "transactions/AdjustmentCount.h"
#include "transactions/ExportMove.h"
#include "transactions/SoilTicketCopies.h"
#include "transactions/RouteDay.h"
#include "transactions/RouteMileageNote.h"
#include "transactions/RouteTransaction.h"
#include "transactions/RouteTransactionMgr.h"
#include "transactions/SettlementCount.h"
#include "route/RouteFormat.h"

#include <set>

namespace {

constexpr const char* kStartKind = "1";
constexpr const char* kEndKind = "2";

bool IsStarted(const CCurrentRoute& route)
{
    const std::string start = route.GetRouteStartTime();
    return !start.empty() && start != "00:00";
}

bool IsEnded(const CRouteHeader& route)
{
    return route.GetEndMileage() > 0;
}

// The day's entry made the current route, with its stops and header.
bool TakeEntry(RouteDay& day)
{
    if (!day.entry)
        return false;
    CCurrentRoute& route = day.route;
    route.SetFolder(day.storage);
    if (day.entry->GetRouteNumber() != route.GetRouteNumber() || day.entry->GetDate() != route.GetDate() ||
        FormatDecimal(day.entry->GetRouteID(), 0) != route.GetRouteIDText())
        route.SelectRoute(day.entry->GetRouteID());
    route.CopyHeader(*day.entry);
    return true;
}

// Every file of the route still in Work goes to Export at its end (a stop
// left without its departure keeps its files there). One that can never
// move (a folder in its way) stays in Work and is logged; the route end's
// housekeeping reports it, and the driver is not kept from ending the route
// by it. False when a file could not be written to Export for want of space
// or of access: the route then stays open, so that the next try moves it,
// as once the route file says ended it would never be sent.
bool MoveLeftoverFiles(const std::string& root, const CCurrentRoute& route)
{
    RemoveClosedStopsSoilTicketCopies(root, route);
    DeviceFile::ClearLastFailure();
    const FileSetResult moved = MoveKeyedFilesToExport(root, route.GetRouteIDText(),
                                                       static_cast<int>(route.GetRouteNumber()), route.GetDate());
    if (!moved)
        WriteLog(root, "Route " + route.GetRouteIDText() + ": " + std::to_string(moved.failed) +
                           " file(s) left in Work at the route end",
                 true);
    return moved || !DeviceFile::LastFailure().ForSpaceOrAccess();
}

// Writes a warning for every signature image left in Work and for every
// signed invoice without its image in Export; true when there was one.
bool WarnOfMissingSignatures(const std::string& root, const CCurrentRoute& route)
{
    const std::string routeId = FormatDecimal(route.GetRouteID(), 0);
    const std::string work = WorkFolderPath(root);
    bool problem = false;
    if (FilesExist(work, "")) {
        for (const std::string& name : ListFiles(work, "")) {
            if (name.find("_" + routeId + ".bmp") == std::string::npos)
                continue;
            WriteDebugLog("***************WARNING: In work folder is still a file referring to route " +
                              RouteNumberText(route.GetRouteNumber()) + ", route ID : " + routeId + " : " + name,
                          true);
            problem = true;
        }
    }
    const std::string exported = GetFileNameList(ExportFolderPath(root), "Inv_", "*.bmp");
    for (const auto& stop : route.GetStops()) {
        stop->LoadStopData(stop->GetStopID(), route.GetRouteIDText(), static_cast<int>(route.GetRouteNumber()),
                           route.GetDate());
        if (stop->GetSignatureRequired() != 'Y' || !stop->GetUndeliverableReason().empty())
            continue;
        for (const std::string& invoice : stop->GetInvoiceNumbers()) {
            const std::string name = "Inv_" + invoice + "_" + routeId;
            if (exported.find(name + ".bmp") != std::string::npos)
                continue;
            WriteDebugLog("***************WARNING: There is an invoices signed, but no signature image exists! "
                          "Invoice file : " + name,
                          true);
            problem = true;
        }
    }
    return problem;
}

// The record written, once what an upload sent is filed.
StepResult WriteRouteRecord(RouteDay& day, const CRouteTransaction& given)
{
    const std::string routeId = given.GetRouteID();
    CRouteTransactionMgr& list = day.routeTransactions;
    list.SetRoot(day.storage);
    list.Load(routeId);
    list.Replace(given.GetID(), routeId, list.AddOrUpdate(given));
    if (!list.Save(routeId))
        return StepResult::FileFailed("Route record not written");
    if (given.GetID() != kStartKind && given.GetID() != kEndKind)
        return StepResult::Done();
    // The record is on file from here: a start or an end cut off later is
    // finished from it, at the next try or when the route is opened again.
    if (!MoveStopFilesToExport(PrefixBackslash(day.storage), nullptr, routeId))
        return StepResult::LaterFileFailed("Route files not moved to Export");
    return StepResult::Done();
}

}  // namespace

StepResult SaveRouteRecord(RouteDay& day, const CRouteTransaction& given)
{
    BeginFileSteps();
    // The route's records are read from Export when Work has none.
    if (StepResult filed = FileSentExportsFirst(day); !filed)
        return filed;
    return WriteRouteRecord(day, given);
}

StepResult StartRouteDay(RouteDay& day, const std::string& startTime, double startMileage)
{
    if (!TakeEntry(day))
        return StepResult::Refused("Route start refused: no route is selected");
    CCurrentRoute& route = day.route;
    route.SetStartMileage(startMileage);
    route.SetRouteStartTime(startTime);
    CRouteTransaction record;
    record.SetID(kStartKind);
    record.SetRouteID(route.GetRouteIDText());
    record.SetStartTime(startTime);
    record.SetStartMileage(startMileage);
    // The record goes on file before the route file says started: cut off
    // in between, the start is finished from the record and the note. What
    // an upload sent goes to Done before the note, so that a refusal leaves
    // no note behind.
    BeginFileSteps();
    if (StepResult filed = FileSentExportsFirst(day); !filed)
        return filed;
    if (!WriteRouteMileageNote(day.storage, route.GetRouteIDText(), kStartKind, startMileage))
        return StepResult::FileFailed("Route start mileage not kept");
    if (StepResult saved = WriteRouteRecord(day, record); !saved)
        return saved;
    BeginFileSteps();
    if (!route.SaveRoute())
        return StepResult::LaterFileFailed("Route file not written");
    RemoveRouteMileageNote(day.storage, route.GetRouteIDText());
    day.entry->SetStartMileage(startMileage);
    day.entry->SetStartTime(startTime);
    return StepResult::Done();
}

StepResult EndRouteDay(RouteDay& day, const std::string& endTime, double endMileage, bool debugChecks)
{
    if (!TakeEntry(day))
        return StepResult::Refused("Route end refused: no route is selected");
    CCurrentRoute& route = day.route;
    route.SetEndMileage(endMileage);
    route.SetRouteEndTime(endTime);
    CRouteTransaction record;
    record.SetID(kEndKind);
    record.SetRouteID(route.GetRouteIDText());
    record.SetEndTime(endTime);
    record.SetEndMileage(endMileage);
    record.SetVoucherAmount(route.GetVoucherAmount());
    record.SetSafetyRemarks(route.GetRouteSafetyRemarks());
    record.SetTotals(route.GetTotals());
    BeginFileSteps();
    if (StepResult filed = FileSentExportsFirst(day); !filed)
        return filed;
    if (!WriteRouteMileageNote(day.storage, route.GetRouteIDText(), kEndKind, endMileage))
        return StepResult::FileFailed("Route end mileage not kept");
    if (StepResult saved = WriteRouteRecord(day, record); !saved)
        return saved;
    // The route's files go before the route file says ended, after which the
    // end is not done again.
    BeginFileSteps();
    if (!MoveLeftoverFiles(PrefixBackslash(day.storage), route))
        return StepResult::LaterFileFailed("Route files not moved to Export");
    BeginFileSteps();
    if (!route.SaveRoute())
        return StepResult::LaterFileFailed("Route file not written");
    RemoveRouteMileageNote(day.storage, route.GetRouteIDText());
    day.entry->SetEndMileage(endMileage);
    const std::string root = PrefixBackslash(day.storage);
    if (debugChecks && WarnOfMissingSignatures(root, route))
        DumpDataFolder("\\DumpSignKELXmlV2", "\\DumpSignKELXmlV2\\");
    DeleteLogFilesByPattern(LogFolderPath(root) + "*.log");
    if (day.config.GetAutoSyncRoute() == 'Y')
        day.syncDue = true;
    return StepResult::Done();
}

void OpenRouteDay(RouteDay& day)
{
    if (!day.entry)
        return;
    day.route.SetFolder(day.storage);
    day.route.SelectRoute(day.entry->GetRouteID());
    day.route.CopyHeader(*day.entry);
    FinishCutOffStartEnd(day.storage, day.route, day.entry);
    CSettlementCount::Recover(day);
    CAdjustmentCount::Recover(day);
}

bool FinishCutOffStartEnd(const std::string& storage, CCurrentRoute& route, CRouteHeader* entry)
{
    const std::string routeId = route.GetRouteIDText();
    if (!IsSafeNamePart(routeId))
        return false;
    // A step cut off after the route file said so leaves its mileage note.
    if (IsStarted(route) && IsEnded(route)) {
        RemoveRouteMileageNote(storage, routeId);
        return false;
    }
    CRouteTransactionMgr records;
    records.SetRoot(storage);
    if (records.Load(routeId) <= 0)
        return false;
    const CRouteTransaction* start = records.Find(kStartKind, routeId);
    const CRouteTransaction* end = records.Find(kEndKind, routeId);
    const bool finishStart = start && !IsStarted(route);
    const bool finishEnd = end && !IsEnded(route) && end->GetEndMileage() > 0;
    if (!finishStart && !finishEnd) {
        RemoveRouteMileageNote(storage, routeId);
        return false;
    }
    const std::string root = PrefixBackslash(storage);
    // The record itself reaches Export first, then the route file says done:
    // a crash in between is finished again the same way.
    if (!MoveStopFilesToExport(root, nullptr, routeId)) {
        WriteLog(root, "Route " + routeId + ": the record of a cut-off route start or end is not in Export", true);
        return false;
    }
    if (finishEnd)
        MoveLeftoverFiles(root, route);
    if (finishStart) {
        route.SetStartMileage(TypedRouteMileage(storage, routeId, kStartKind, start->GetStartMileage()));
        route.SetRouteStartTime(start->GetStartTime());
    }
    if (finishEnd) {
        route.SetEndMileage(TypedRouteMileage(storage, routeId, kEndKind, end->GetEndMileage()));
        route.SetRouteEndTime(end->GetEndTime());
    }
    if (!route.SaveRoute())
        return false;
    RemoveRouteMileageNote(storage, routeId);
    WriteLog(root, "Route " + routeId + ": a route " + (finishEnd ? "end" : "start") +
                       " cut off by a stop of the program was finished from its record", true);
    if (entry) {
        entry->SetStartMileage(route.GetStartMileage());
        entry->SetStartTime(route.GetRouteStartTime());
        entry->SetEndMileage(route.GetEndMileage());
    }
    return true;
}

int FinishCutOffRouteDays(const std::string& storage)
{
    const std::string root = PrefixBackslash(storage);
    std::set<std::string> waiting;
    for (const std::string& folder : {WorkFolderPath(root), ExportFolderPath(root)}) {
        for (const std::string& name : DeviceFile::List(folder, "RouteTransaction_*.xml"))
            waiting.insert(name);
    }
    // Almost always nothing waits: the route files are read only when a
    // record does.
    if (waiting.empty())
        return 0;
    int finished = 0;
    RouteHeaderSet routes = CRouteHeaderMgr::ReadRouteFiles(root);
    for (const auto& entry : routes.entries) {
        if (!waiting.count("RouteTransaction_" + FormatDecimal(entry->GetRouteID(), 0) + ".xml"))
            continue;
        CCurrentRoute route;
        route.SetFolder(storage);
        route.SelectRoute(entry->GetRouteID());
        route.CopyHeader(*entry);
        finished += FinishCutOffStartEnd(storage, route, nullptr) ? 1 : 0;
    }
    return finished;
}
