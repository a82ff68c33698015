/*
 * Rebuilds a copy of the data folder in three stages: empty the old dump, create its folders, copy
 * the files. Each stage returns counts that are added up, and a failure in one does not stop the
 * next, so the total can report a partial dump. The name check must come first because the first
 * stage deletes.
 */
#include "foundation/DataFolderDump.h"

#include "foundation/AppContext.h"
#include "foundation/DataFolder.h"
#include "foundation/FileSets.h"
#include "platform/DeviceFile.h"
#include "platform/DevicePath.h"

#include <array>

namespace {

constexpr std::array<const char*, 5> kSubfolders{"Done", "Work", "Export", "Log", "Navigation"};
constexpr std::array<const char*, 4> kCopiedSubfolders{"Done", "Work", "Export", "Log"};

// "\DumpKELXmlV2" with "\DumpKELXmlV2\" passes; "\" alone is too short, and "\KELXmlV2" is the
// data folder.
bool IsDumpName(const std::string& dump, const std::string& dumpWithBackslash)
{
    // Emptying the data folder itself would lose every file of the device.
    return dump.size() > 1 && dump.front() == '\\' && IsSafeNamePart(dump.substr(1)) &&
           !DevicePath::SameName(dump.substr(1), "KELXmlV2") && dumpWithBackslash == dump + "\\";
}

// Files of from into to, replacing; sub-folders are not copied.
FileSetResult CopyFolderFilesInto(const std::string& from, const std::string& to)
{
    FileSetResult result;
    // The names come without their folder, so both folder arguments must end in a backslash.
    for (const std::string& name : ListFiles(from, "")) {
        if (DeviceFile::Copy(from + name, to + name, true))
            ++result.done;
        else
            ++result.failed;
    }
    return result;
}

FileSetResult EmptyOldDump(const std::string& folder, const std::string& base)
{
    // Files go first, then the subfolders, then the top folder, since a folder has to be empty
    // before it can be removed.
    FileSetResult result = DeleteAllFiles(base);
    for (const char* sub : kSubfolders)
        result += DeleteAllFiles(base + sub + "\\");
    // A folder that still holds something stays; it is reused below.
    for (const char* sub : kSubfolders)
        DeviceFile::RemoveFolder(base + sub);
    DeviceFile::RemoveFolder(folder);
    return result;
}

FileSetResult CreateDumpFolders(const std::string& folder, const std::string& base)
{
    FileSetResult result;
    // The top folder must exist before the subfolders can be made in it.
    if (!DeviceFile::CreateFolder(folder))
        ++result.failed;
    for (const char* sub : kSubfolders) {
        if (!DeviceFile::CreateFolder(base + sub))
            ++result.failed;
    }
    return result;
}

}  // namespace

FileSetResult DumpDataFolder(const std::string& dump, const std::string& dumpWithBackslash)
{
    if (!IsDumpName(dump, dumpWithBackslash))
        return FileSetResult::Refused();
    // Source and dump share this one root, so the dump lies beside the data folder on the same
    // storage.
    const std::string root = AppContext::StorageName();
    const std::string folder = root + dump;
    const std::string base = root + dumpWithBackslash;
    const std::string source = DataFolderPath(root);

    FileSetResult result = EmptyOldDump(folder, base);
    result += CreateDumpFolders(folder, base);
    result += CopyFolderFilesInto(source, base);
    for (const char* sub : kCopiedSubfolders)
        result += CopyFolderFilesInto(source + sub + "\\", base + sub + "\\");
    return result;
}
