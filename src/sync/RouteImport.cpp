/*
 * Decides whether a downloaded route may be stored, from the route ID, the files on the device and
 * the driver's answers. Decide runs its checks from the cheapest refusal to the questions, and it
 * writes and deletes no route files itself. On the way it may call OpenImportedRoute, which
 * changes the shared current route.
 */
#include "sync/RouteImport.h"

#include "foundation/DataFolder.h"
#include "foundation/Log.h"
#include "foundation/TextConvert.h"
#include "foundation/XmlFile.h"
#include "platform/DeviceFile.h"
#include "route/CurrentRoute.h"
#include "sync/DownloadNames.h"
#include "sync/SyncHost.h"

#include <cstdint>

CRouteImport::CRouteImport(std::string dataRoot, SyncHost* host, bool interactive, CCurrentRoute* currentRoute)
    : root_(std::move(dataRoot)), host_(host), interactive_(interactive), currentRoute_(currentRoute)
{
}

std::string CRouteImport::ReadRouteId(std::string_view payload)
{
    // The payload carries its quotes with a backslash before them, and the constants match both
    // characters. From RouteID=\"123\" and a blank the result is 123; without the blank after the
    // closing quote it is empty.
    static constexpr std::string_view kStart = "RouteID=\\\"";
    static constexpr std::string_view kEnd = "\\\" ";
    const std::size_t start = payload.find(kStart);
    if (start == std::string_view::npos)
        return {};
    const std::size_t from = start + kStart.size();
    const std::size_t end = payload.find(kEnd, from);
    if (end == std::string_view::npos)
        return {};
    return std::string(payload.substr(from, end - from));
}

CRouteImport::Decision CRouteImport::Decide(const std::string& routeId, bool routeSectionFound, bool agreed)
{
    if (!routeSectionFound)
        return Decision::NoRoute;
    // The ID becomes part of a file name below, so it has to pass as a route key before any path
    // is built from it.
    if (!IsRouteKey(routeId)) {
        WriteLog(root_, "Download refused: the route ID \"" + routeId + "\" is not a number", true);
        return Decision::Refused;
    }
    if (!DeviceFile::Exists(DataFolderPath(root_) + "Route_" + routeId + ".xml"))
        return Decision::New;
    // Stands before the test of agreed, so an earlier yes does not override files that are still
    // unsent.
    if (HasUnsentFiles(routeId)) {
        // Replacing the route would delete what the driver recorded.
        WriteLog(root_, "Download of route " + routeId + " refused: Work or Export hold its unsent files", true);
        if (interactive_ && host_)
            host_->ShowError(Translate("msgUnsentRouteData"), Translate("msgImportRoute"));
        return Decision::Refused;
    }
    if (agreed)
        return Decision::Replace;
    if (!Ask(Translate("msgOverwriteRoute"), 0))
        return Decision::Declined;
    // The second question comes only after a yes to the first, and only when stops were already
    // worked. The call also selects the stored route in the current route, and that selection
    // stays even if the driver then declines.
    if (OpenImportedRoute(StringToDouble(routeId)) &&
        !Ask(Translate("msgExportStops") + "\n" + Translate("msgOverwriteRoute"), 1))
        return Decision::Declined;
    if (interactive_ && host_)
        host_->ShowStatus(Translate("lblSaveData"), Translate("msgIntImport"));
    return Decision::Replace;
}

bool CRouteImport::OpenImportedRoute(double routeId)
{
    const std::string key = FormatDecimal(routeId, 0);
    // Either source is enough: the count in the route file or a stop with a status other than 0.
    // Without a current route the file alone decides.
    bool settled = RouteFileCountsSettled(key);
    if (currentRoute_) {
        currentRoute_->SetRouteNumber(static_cast<std::uint32_t>(-1));
        currentRoute_->SetRouteIDText("");
        currentRoute_->SetFolder(StorageNameOf(root_));
        currentRoute_->SelectRoute(routeId);
        for (const auto& stop : currentRoute_->GetStops()) {
            if (stop->GetStatus() != 0)
                settled = true;
        }
    }
    return settled;
}

bool CRouteImport::HasUnsentFiles(const std::string& routeId) const
{
    // One matching name in either folder is enough; the contents of the files are not looked at.
    for (const std::string& folder : {WorkFolderPath(root_), ExportFolderPath(root_)}) {
        for (const std::string& name : DeviceFile::List(folder, "*")) {
            if (IsRouteKeyedName(name, routeId))
                return true;
        }
    }
    return false;
}

bool CRouteImport::Ask(const std::string& message, int layout)
{
    // Only the host is tested here, not interactive_, so a run that is not interactive still asks
    // when it has a host.
    if (!host_)
        return false;
    return host_->Ask(message, Translate("msgImportRoute"), Translate("lblYes"), Translate("lblNo"), layout);
}

// The current route may hold another route's header, so the count is read
// from the imported route's own file.
bool CRouteImport::RouteFileCountsSettled(const std::string& routeId) const
{
    // A file that gives no document, or one without the attribute, counts as having no settled
    // stops.
    const CXmlElement route = ParseXml(ReadXmlFile(DataFolderPath(root_) + "Route_" + routeId + ".xml"));
    return !route.IsNull() && GetXmlAttributeInt(route, "SettledStops", 0) != 0;
}

std::string CRouteImport::Translate(const std::string& key) const
{
    return host_ ? host_->Translate(key) : key;
}
