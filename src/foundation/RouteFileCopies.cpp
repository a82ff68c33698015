/*
 * Turns one received file into a copy for each route, for a single base name or for every matching
 * file of a folder. Refusals and failures are noted in the result instead of ending the run, so
 * one bad route does not keep the others from their copies. The source goes last, so an incomplete
 * run can be repeated.
 */
#include "foundation/RouteFileCopies.h"

#include "foundation/DataFolder.h"
#include "foundation/FileSets.h"
#include "foundation/TextConvert.h"
#include "platform/DeviceFile.h"
#include "platform/DevicePath.h"

namespace {

// The search resumes where the text closed up, so "a.xml.xml" becomes "a". The part must not be
// empty, or the loop would not end.
std::string RemoveAll(std::string text, const std::string& part)
{
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at))
        text.erase(at, part.size());
    return text;
}

}  // namespace

FileSetResult DistributeFileByKeys(const std::string& base, const std::vector<double>& routeIds)
{
    const std::string source = base + ".xml";
    FileSetResult result;
    // Nothing arrived for this kind: nothing to distribute.
    if (!DeviceFile::Exists(source) || DeviceFile::IsFolder(source))
        return result;
    for (double id : routeIds) {
        const std::string key = FormatDecimal(id, 0);
        // An empty key would name the source itself, which is then deleted.
        if (key.empty() || !IsSafeNamePart(key)) {
            result.refused = true;
            continue;
        }
        const FileResult copied = DeviceFile::Copy(source, base + "_" + key + ".xml", true);
        if (copied)
            ++result.done;
        else
            ++result.failed;
    }
    // The received file is the only full copy until every route has its own.
    if (routeIds.empty() || !result.Ok())
        return result;
    // A source that stays behind counts as a failure even though every route has its copy.
    if (!DeviceFile::Remove(source))
        ++result.failed;
    return result;
}

FileSetResult SplitXmlFilesByKeys(const std::string& searchBase, const std::vector<double>& routeIds,
                                  const std::string& root)
{
    const std::size_t cut = searchBase.find_last_of("\\/");
    if (cut == std::string::npos)
        return FileSetResult::Refused();
    // The separator stays with the folder: "\Data\Department_" gives "\Data\" and "Department_".
    const std::string folder = searchBase.substr(0, cut + 1);
    const std::string prefix = searchBase.substr(cut + 1);
    if (!IsSafeNamePart(prefix) || DevicePath::ToHost(folder).empty())
        return FileSetResult::Refused();

    FileSetResult result;
    for (const std::string& name : ListFiles(folder, prefix)) {
        if (!DeviceFile::WildcardMatch(prefix + "*.xml", name))
            continue;
        result += DistributeFileByKeys(RemoveAll(DataFolderPath(root) + name, ".xml"), routeIds);
    }
    return result;
}
