#include "sync/UploadArchive.h"

#include "foundation/FileSets.h"
#include "foundation/TextConvert.h"
#include "route/RouteHeader.h"

#include <algorithm>

namespace upload_archive {
namespace {

constexpr std::string_view kPrefix = "RouteTransaction_";
constexpr std::string_view kExtension = ".xml";

std::string DoneFolder(const std::string& dataRoot)
{
    return dataRoot + "\\KELXmlV2\\Done\\";
}

bool Contains(const std::vector<std::string>& list, const std::string& text)
{
    return std::find(list.begin(), list.end(), text) != list.end();
}

void DeleteDoneFilesOfKeys(const std::string& dataRoot, const std::vector<std::string>& routeKeys)
{
    for (const std::string& key : routeKeys)
        DeleteKeyFilesEx(DoneFolder(dataRoot), key, true);
}

bool IsEnded(const std::string& key, const std::vector<double>& endedRouteIds)
{
    const double id = StringToDouble(key);
    return std::find(endedRouteIds.begin(), endedRouteIds.end(), id) != endedRouteIds.end();
}

}  // namespace

std::vector<std::string> RouteTransactionNames(const std::string& exportFolder)
{
    return ListFiles(exportFolder, std::string(kPrefix));
}

std::vector<std::string> TakenNames(const std::vector<std::string>& before, const std::string& exportFolder)
{
    const std::vector<std::string> now = RouteTransactionNames(exportFolder);
    std::vector<std::string> taken;
    for (const std::string& name : before) {
        if (!Contains(now, name))
            taken.push_back(name);
    }
    return taken;
}

std::string RouteKeyOfName(const std::string& name)
{
    const auto start = name.find(kPrefix);
    const auto end = name.find(kExtension);
    if (start == std::string::npos || end == std::string::npos || end < start + kPrefix.size())
        return name;
    return name.substr(start + kPrefix.size(), end - start - kPrefix.size());
}

std::vector<double> EndedRouteIds(const ObjectList<CRouteHeader>& routes)
{
    std::vector<double> ids;
    for (const auto& route : routes) {
        if (route && route->GetEndMileage() != 0)
            ids.push_back(route->GetRouteID());
    }
    return ids;
}

void CleanUpUploadedRoutes(const std::string& dataRoot, const std::vector<std::string>& uploadedNames,
                           std::vector<std::string>& routeKeys, const std::vector<double>& endedRouteIds)
{
    if (uploadedNames.empty()) {
        DeleteDoneFilesOfKeys(dataRoot, routeKeys);
        return;
    }
    for (const std::string& name : uploadedNames) {
        const std::string key = RouteKeyOfName(name);
        if (!Contains(routeKeys, key))
            routeKeys.push_back(key);
        DeleteDoneFilesOfKeys(dataRoot, routeKeys);
        if (!IsEnded(key, endedRouteIds))
            continue;
        routeKeys.erase(std::remove(routeKeys.begin(), routeKeys.end(), key), routeKeys.end());
        DeleteKeyFiles(dataRoot + "\\KELXmlV2\\", key);
    }
}

}  // namespace upload_archive
