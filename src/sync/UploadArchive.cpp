/*
 * Works out which route transactions an upload took by comparing two listings of the Export
 * folder, then deletes the files of those routes. RouteTransactionNames must run before the
 * upload, since NamesToTidy needs that earlier list; CleanUpUploadedRoutes then turns the
 * resulting names into keys. The route transactions left in Done are the lasting record of
 * unfinished work, so each deletion pass removes its marker file after the other files it has to
 * delete.
 */
#include "sync/UploadArchive.h"

#include "foundation/FileSets.h"
#include "foundation/TextConvert.h"
#include "platform/DeviceFile.h"
#include "platform/DevicePath.h"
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

// The files of the folder that belong to the key ("*_" + key + ".*"), the
// one named `last` after all the others: while it is there, what is left
// is found again. ContractProduct files stay when asked. True when all went.
bool DeleteKeyFilesLast(const std::string& folder, const std::string& key, const std::string& last,
                        bool keepContractProducts)
{
    // An empty or unsafe key counts as a failure, so it never becomes part of a file pattern or
    // path.
    if (key.empty() || !IsSafeNamePart(key))
        return false;
    bool deleted = true;
    for (const std::string& name : DeviceFile::List(folder, "*_" + key + ".*")) {
        if (DevicePath::SameName(name, last) ||
            (keepContractProducts && name.find("ContractProduct") != std::string::npos))
            continue;
        // Remove stands left of && so that it still runs after an earlier failure: one refused
        // file does not keep the others from being tried.
        deleted = DeviceFile::Remove(folder + name).ok && deleted;
    }
    // One failed delete above leaves the marker in place. A marker that is already absent counts
    // as gone, so a repeated pass can succeed.
    return deleted && (!DeviceFile::Exists(folder + last) || DeviceFile::Remove(folder + last).ok);
}

// The route transaction, which marks the route as uploaded, goes last.
bool DeleteDoneFiles(const std::string& dataRoot, const std::string& key)
{
    return DeleteKeyFilesLast(DoneFolder(dataRoot), key, std::string(kPrefix) + key + std::string(kExtension), true);
}

void DeleteDoneFilesOfKeys(const std::string& dataRoot, const std::vector<std::string>& routeKeys,
                           const std::vector<std::string>& waiting)
{
    for (const std::string& key : routeKeys) {
        if (!Contains(waiting, key))
            DeleteDoneFiles(dataRoot, key);
    }
}

// The route file last: while it is there the route reads as ended.
bool DeleteEndedRouteFiles(const std::string& dataRoot, const std::string& key)
{
    return DeleteKeyFilesLast(dataRoot + "\\KELXmlV2\\", key, "Route_" + key + ".xml", false);
}

bool IsEnded(const std::string& key, const std::vector<double>& endedRouteIds)
{
    // The key is compared as a number, by exact equality with the ids that EndedRouteIds
    // collected.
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
    // For "RouteTransaction_15.xml" start is 0, end is 19 and the prefix has 17 characters, so the
    // key is the 2 characters from 17: "15". The last test rejects an ".xml" that comes before the
    // prefix ends, where the unsigned length would wrap round.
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

std::vector<std::string> UntidiedNames(const std::string& dataRoot)
{
    return RouteTransactionNames(DoneFolder(dataRoot));
}

std::vector<std::string> NamesToTidy(const std::vector<std::string>& before, const std::string& exportFolder,
                                     const std::string& dataRoot)
{
    std::vector<std::string> names = TakenNames(before, exportFolder);
    for (const std::string& name : UntidiedNames(dataRoot)) {
        // A name can be in both lists when the upload has just moved it from Export to Done; it is
        // added once.
        if (!Contains(names, name))
            names.push_back(name);
    }
    return names;
}

void CleanUpUploadedRoutes(const std::string& dataRoot, const std::vector<std::string>& uploadedNames,
                           std::vector<std::string>& routeKeys, const std::vector<double>& endedRouteIds)
{
    // Ended routes whose files in the data folder are not all gone.
    std::vector<std::string> waiting;
    for (const std::string& name : uploadedNames) {
        const std::string key = RouteKeyOfName(name);
        if (!Contains(routeKeys, key))
            routeKeys.push_back(key);
        if (!IsEnded(key, endedRouteIds))
            continue;
        // On a refusal the key stays in routeKeys and also enters waiting, so the final pass
        // spares its Done files and the route transaction remains to be found next time.
        if (!DeleteEndedRouteFiles(dataRoot, key)) {
            waiting.push_back(key);
            continue;
        }
        // The result can be ignored: after a refused delete the route transaction is still in
        // Done, where UntidiedNames finds it.
        DeleteDoneFiles(dataRoot, key);
        routeKeys.erase(std::remove(routeKeys.begin(), routeKeys.end(), key), routeKeys.end());
    }
    // waiting covers only the names of this call. A remembered key refused earlier must therefore
    // be among uploadedNames again, as NamesToTidy arranges, or its Done files would go here.
    DeleteDoneFilesOfKeys(dataRoot, routeKeys, waiting);
}

}  // namespace upload_archive
