/*
 * Picks files by name and passes them one at a time to MoveFileByName, which decides whether each
 * is moved, deleted as a duplicate, skipped or counted as failed. The stop and route functions
 * build the names from IDs, while attachments are chosen by asking the stop whether it knows the
 * number in the name. The results are summed, so one failed file does not hold back the rest. IDs
 * are checked before they become part of a name or search pattern.
 */
#include "transactions/ExportMove.h"

#include "data/RecordFields.h"
#include "foundation/DataFolder.h"
#include "foundation/FileSets.h"
#include "foundation/Log.h"
#include "foundation/TextConvert.h"
#include "foundation/XmlFile.h"
#include "platform/DeviceFile.h"
#include "platform/DevicePath.h"
#include "route/Stop.h"
#include "transactions/StopTransactionMgr.h"
#include "transactions/TransactionFiles.h"

#include <array>
#include <filesystem>
#include <optional>
#include <string_view>

namespace {

void Count(FileSetResult& result, const FileResult& step)
{
    if (step)
        ++result.done;
    else
        ++result.failed;
}

bool EndsWith(std::string_view text, std::string_view tail)
{
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

bool StartsWith(std::string_view text, std::string_view head)
{
    return text.substr(0, head.size()) == head;
}

std::optional<std::filesystem::file_time_type> WriteTime(const std::string& path)
{
    std::error_code ec;
    const auto time = std::filesystem::last_write_time(DevicePath::ToHost(path), ec);
    if (ec)
        return std::nullopt;
    return time;
}

bool IsOlder(const std::string& path, const std::string& than)
{
    const auto a = WriteTime(path);
    const auto b = WriteTime(than);
    // Equal times, or a time that cannot be read, give false, so the source then goes on to
    // replace the target.
    return a && b && *a < *b;
}

bool IsUnreadableXml(const std::string& path)
{
    if (!EndsWith(path, ".xml") && !EndsWith(path, ".XML"))
        return false;
    // One that cannot be read at all is no less in danger of being replaced.
    const TextRead read = ReadTextFileOrFailure(path);
    // An empty file does not count as unreadable and is replaced without being set aside.
    return read.failed || (!read.text.empty() && ParseXml(read.text).IsNull());
}

bool CheckId(const std::string& root, const std::string& id, const char* what)
{
    // An empty ID would turn a pattern such as "*_" + key + ".*" into one that no longer names a
    // route.
    if (!id.empty() && IsSafeNamePart(id))
        return true;
    WriteLog(root, std::string("Refused ") + what + " \"" + id + "\": its files cannot be moved to Export", true);
    return false;
}

// The files of the folder whose names begin with the prefix, which ends a
// name component; each is moved by MoveFileByName.
FileSetResult MovePrefixed(const std::string& root, const std::string& from, const std::string& to,
                           const std::string& prefix)
{
    FileSetResult result;
    for (const std::string& name : ListFiles(from, prefix))
        result += MoveFileByName(root, from, to, name);
    return result;
}

FileSetResult MoveRouteFiles(const std::string& root, const std::string& work, const std::string& exportFolder,
                             const std::string& routeId)
{
    FileSetResult result;
    result += MoveFileByName(root, work, exportFolder, "RouteTransaction_" + routeId + ".xml");
    // -1 in place of a stop number gives the name of the route's own stop transaction file.
    result += MoveFileByName(root, work, exportFolder, CStopTransactionMgr::FileName(-1, routeId));
    result += MoveFileByName(root, work, exportFolder, "Safety_" + routeId + ".xml");
    return result;
}

}  // namespace

FileSetResult MoveFileByName(const std::string& root, const std::string& from, const std::string& to,
                             const std::string& name)
{
    FileSetResult result;
    const std::string source = from + name;
    const std::string target = to + name;
    // A file set aside as unreadable stays beside its folder's files.
    if (!DeviceFile::Exists(source) || EndsWith(name, ".bad"))
        return result;
    if (!DeviceFile::Exists(target)) {
        Count(result, DeviceFile::Move(source, target, false));
        return result;
    }
    const std::optional<std::string> sourceBytes = DeviceFile::ReadBytes(source);
    // This comes before the age check, so an identical source is deleted even when it is older.
    // The first test matters when neither file can be read: two empty results would compare equal,
    // and the source would be deleted unseen.
    if (sourceBytes && sourceBytes == DeviceFile::ReadBytes(target)) {
        // The destination holds this very copy already.
        Count(result, DeviceFile::Remove(source));
        return result;
    }
    // A source written at 10:00 stays when the target is from 10:05. It counts as skipped, not as
    // failed.
    if (IsOlder(source, target)) {
        ++result.skipped;
        WriteLog(root, "Move: " + source + " stays: " + target + " is newer", true);
        return result;
    }
    // An empty result means that the target could not be set aside. Both files then stay where
    // they are, and the move counts as failed.
    if (IsUnreadableXml(target) && SetAsideUnreadableFile(root, target).empty()) {
        ++result.failed;
        return result;
    }
    Count(result, DeviceFile::Move(source, target, true));
    return result;
}

FileSetResult MoveStopFilesToExport(const std::string& root, const CStop* stop, const std::string& routeId)
{
    const std::string work = WorkFolderPath(root);
    const std::string exportFolder = ExportFolderPath(root);
    // The route ID is part of the route files' names too, so a bad one stops everything. A bad
    // stop ID, further down, holds back only the stop's files: the route files still move and the
    // result is marked as refused.
    if (!CheckId(root, routeId, "route ID"))
        return FileSetResult::Refused();
    if (!stop)
        return MoveRouteFiles(root, work, exportFolder, routeId);

    const std::string stopId = stop->GetStopID();
    if (!CheckId(root, stopId, "stop ID")) {
        FileSetResult result = MoveRouteFiles(root, work, exportFolder, routeId);
        result.refused = true;
        return result;
    }
    const std::string key = "_" + stopId + "_" + routeId;
    FileSetResult result;
    const double number = StringToDouble(stopId);
    // The name is built from a number, and -1 stands for the route's own file, so an ID that does
    // not give a positive number has no file here.
    if (number > 0)
        result += MoveFileByName(root, work, exportFolder, CStopTransactionMgr::FileName(number, routeId));
    result += MoveFileByName(root, work, exportFolder, "DeliveryTransaction" + key + ".xml");
    result += MoveRouteFiles(root, work, exportFolder, routeId);
    // The closing "_" keeps stops apart: "Transaction_12_" does not match "Transaction_123_". The
    // route is not in the prefix, so files of this stop under other routes go as well.
    for (const char* family : {"GarmentFlags_", "GarmentsToReplace_", "InventoryTransaction_", "Transaction_"})
        result += MovePrefixed(root, work, exportFolder, family + stopId + "_");
    result += MoveAttachmentsToExport(root, work, exportFolder, "Call_", "*.*", *stop, true);
    result += MoveAttachmentsToExport(root, work, exportFolder, "Inv_", "*.*", *stop, false);
    result += MovePrefixed(root, work, exportFolder, "DeliveryStop" + key);
    return result;
}

std::string AttachmentNumber(const std::string& name, const std::string& prefix, double routeId)
{
    std::string number = name;
    if (StartsWith(number, prefix))
        number.erase(0, prefix.size());
    for (const char* extension : {".bmp", ".wav", ".xml"}) {
        // The extension has to go first, since the route is looked for at the very end. For
        // "Call_4711_12.wav", prefix "Call_" and route 12, the steps give "4711_12.wav", "4711_12"
        // and "4711". A part that is missing is passed over, so "Call_4711.wav" gives "4711" too.
        if (EndsWith(number, extension)) {
            number.resize(number.size() - std::string_view(extension).size());
            break;
        }
    }
    const std::string routeKey = "_" + FormatWhole(routeId);
    if (EndsWith(number, routeKey))
        number.resize(number.size() - routeKey.size());
    return number;
}

FileSetResult MoveAttachmentsToExport(const std::string& root, const std::string& from, const std::string& to,
                                      const std::string& prefix, const std::string& mask, const CStop& stop,
                                      bool calls)
{
    if (!IsSafeNamePart(prefix) || !IsSafeNamePattern(mask))
        return FileSetResult::Refused();
    FileSetResult result;
    for (const std::string& name : DeviceFile::List(from, prefix + mask)) {
        // The mask only narrows the search; whether a file belongs to the stop is decided by its
        // number, so attachments of other stops stay.
        const std::string number = AttachmentNumber(name, prefix, stop.GetRouteID());
        if (calls ? stop.HasCallRef(number) : stop.HasInvoiceNumber(number))
            result += MoveFileByName(root, from, to, name);
    }
    return result;
}

FileSetResult MoveKeyedFilesToExport(const std::string& root, const std::string& key, int number,
                                     const std::string& name)
{
    if (!CheckId(root, key, "route ID") || !IsSafeNamePart(name))
        return FileSetResult::Refused();
    const std::string work = WorkFolderPath(root);
    const std::string exportFolder = ExportFolderPath(root);
    FileSetResult result;
    // Key 7 takes "Safety_7.xml" as well as "DeliveryTransaction_12_7.xml", whatever the stop.
    // Names ending in ".bad" are left behind by MoveFileByName.
    for (const std::string& file : DeviceFile::List(work, "*_" + key + ".*"))
        result += MoveFileByName(root, work, exportFolder, file);
    // For number 7 and name "X" the pattern is "*_7_X.xml". Listing after the loop leaves out
    // files that it has already moved.
    const auto dated = DeviceFile::List(work, "*_" + std::to_string(number) + "_" + name + ".xml");
    if (!dated.empty())
        result += MoveFileByName(root, work, exportFolder, dated.front());
    return result;
}
