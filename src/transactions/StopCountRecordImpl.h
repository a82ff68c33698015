/*
 * Keeps one stop's counts as a single XML element in its own file until they have reached the stop
 * and route data. Write stores the record, ApplyTo carries it into both and saves them, and Remove
 * drops the file. Recover finds files left over from an unfinished run and repeats the ApplyTo
 * step before removing them.
 */
#pragma once
// The members of CStopCountRecord, for the files that instantiate it with
// their own counts.
#include "transactions/StopCountRecord.h"

#include "foundation/DataFolder.h"
#include "foundation/FileSets.h"
#include "foundation/Log.h"
#include "foundation/TextConvert.h"
#include "foundation/XmlEscape.h"
#include "platform/DeviceFile.h"
#include "route/CurrentRoute.h"
#include "route/Stop.h"
#include "transactions/RouteDay.h"

#include <pugixml.hpp>

template <typename Counts>
std::string CStopCountRecord<Counts>::FilePath(const std::string& root, const std::string& stopId,
                                               const std::string& routeId)
{
    // Stop 12 on route 345 gives a name ending in "_12_345.xml". Recover searches by this shape,
    // so the two must change together.
    return DataFolderPath(root) + Name() + std::string("_") + stopId + "_" + routeId + ".xml";
}

template <typename Counts>
bool CStopCountRecord<Counts>::Write(const std::string& root) const
{
    if (!IsSafeStopKey(stopId, routeId))
        return false;
    const std::string xml = std::string("<") + Name() + XmlAttribute("StopID", stopId) +
                            XmlAttribute("RouteID", routeId) + XmlAttribute("Invoice", invoice) +
                            Attributes() + "/>";
    return static_cast<bool>(DeviceFile::Write(FilePath(root, stopId, routeId), xml));
}

template <typename Counts>
std::optional<CStopCountRecord<Counts>> CStopCountRecord<Counts>::Read(const std::string& root,
                                                                     const std::string& stopId,
                                                                     const std::string& routeId)
{
    if (!IsSafeStopKey(stopId, routeId))
        return std::nullopt;
    const std::string path = FilePath(root, stopId, routeId);
    const FileBytes read = DeviceFile::Read(path);
    // A failed read is only logged here; the state test below then returns no record, as for a
    // file that does not parse.
    if (read.Failed())
        WriteLog(root, "Load Error: " + path + " cannot be read (" + read.error + "); it is kept", true);
    pugi::xml_document document;
    if (read.state != FileBytes::State::Read || !document.load_buffer(read.bytes.data(), read.bytes.size()))
        return std::nullopt;
    const pugi::xml_node node = document.child(Name());
    if (!node)
        return std::nullopt;
    CStopCountRecord count;
    // The IDs come from the arguments that named the file; its StopID and RouteID attributes are
    // not read back.
    count.stopId = stopId;
    count.routeId = routeId;
    count.invoice = node.attribute("Invoice").value();
    count.ReadFrom(node);
    return count;
}

template <typename Counts>
bool CStopCountRecord<Counts>::Remove(const std::string& root, const std::string& stopId,
                                      const std::string& routeId)
{
    return IsSafeStopKey(stopId, routeId) && static_cast<bool>(DeviceFile::Remove(FilePath(root, stopId, routeId)));
}

template <typename Counts>
bool CStopCountRecord<Counts>::ApplyTo(RouteDay& day, CStop& stop) const
{
    IntoStop(stop);
    stop.SetFolder(day.storage);
    bool saved = stop.SaveStopData(stopId, routeId);
    CCurrentRoute& route = day.route;
    // SaveStops stands before the && so that it runs even when saving the stop data failed.
    saved = route.SaveStops() && saved;
    CRouteHeader* entry = day.entry;
    // The header entry is passed on only when its ID, written as text, equals this record's route
    // ID; otherwise IntoRoute gets null.
    IntoRoute(route, entry && FormatDecimal(entry->GetRouteID(), 0) == routeId ? entry : nullptr);
    return route.SaveRoute() && saved;
}

template <typename Counts>
void CStopCountRecord<Counts>::Recover(RouteDay& day)
{
    const std::string root = day.storage;
    CCurrentRoute& route = day.route;
    const std::string routeId = route.GetRouteIDText();
    // One look at the folder: almost always there is nothing to finish.
    if (!IsSafeNamePart(routeId) ||
        DeviceFile::List(DataFolderPath(root), std::string(Name()) + "_*_" + routeId + ".xml").empty())
        return;
    for (int i = 0; i < route.GetStopCount(); ++i) {
        CStop* stop = route.GetStopAt(i);
        const std::optional<CStopCountRecord> count = stop ? Read(root, stop->GetStopID(), routeId) : std::nullopt;
        if (!count)
            continue;
        // A record for which IsOnFile is false is not applied; its file is just removed below.
        if (count->IsOnFile(root)) {
            WriteDebugLog(count->RecoveredLog(), true);
            stop->SetFolder(root);
            // Loaded before ApplyTo, which sets the counts on this stop and then saves it.
            stop->LoadStopData(stop->GetStopID(), routeId, static_cast<int>(route.GetRouteNumber()), route.GetDate());
            // Kept for the next look when the values are not all on file.
            if (!count->ApplyTo(day, *stop))
                continue;
        }
        // Comes last, so an interruption before this point leaves the file for the next Recover.
        Remove(root, stop->GetStopID(), routeId);
    }
}
