/*
 * Moves a folder tree in separate stages: plan, copy with a check, then delete. Copy plans the
 * whole tree first, so a conflict is found before anything is written. Undo and Finish work from
 * lists that Copy stored in the object, so all three must be called on the same object, with Copy
 * first. A failing step of Copy leaves its reason in m_error through Fail.
 */
#include "app/document/DataFolderMove.h"

#include "foundation/DataFolder.h"
#include "foundation/Log.h"
#include "platform/DeviceFile.h"
#include "platform/DevicePath.h"

#include <filesystem>
#include <utility>

namespace {

// Removes one backslash at most, so "\Card" and "Card" compare as the same root.
std::string WithoutLeadingBackslash(std::string root)
{
    if (!root.empty() && root.front() == '\\')
        root.erase(0, 1);
    return root;
}

bool IsUnsentWorkFolder(const std::string& name)
{
    return DevicePath::SameName(name, "Work") || DevicePath::SameName(name, "Export");
}

// A file that cannot be read counts as different, so a failed read never passes for a good copy.
bool SameContent(const std::string& a, const std::string& b)
{
    const auto first = DeviceFile::ReadBytes(a);
    const auto second = DeviceFile::ReadBytes(b);
    return first && second && *first == *second;
}

}  // namespace

CDataFolderMove::CDataFolderMove(std::string oldRoot, std::string newRoot)
    : m_oldRoot(std::move(oldRoot)),
      m_newRoot(std::move(newRoot)),
      m_oldFolder(DataFolderPath(m_oldRoot)),
      m_newFolder(DataFolderPath(m_newRoot))
{
}

bool CDataFolderMove::IsSameFolder(const std::string& oldRoot, const std::string& newRoot)
{
    if (DevicePath::SameName(WithoutLeadingBackslash(oldRoot), WithoutLeadingBackslash(newRoot)))
        return true;
    // With an error code, equivalent returns false instead of throwing, for instance when neither
    // folder exists; the roots then count as different.
    std::error_code ec;
    const auto oldHost = DevicePath::ToHost(DataFolderPath(oldRoot));
    const auto newHost = DevicePath::ToHost(DataFolderPath(newRoot));
    return !oldHost.empty() && !newHost.empty() && std::filesystem::equivalent(oldHost, newHost, ec);
}

bool CDataFolderMove::Copy()
{
    m_plan.clear();
    m_folders.clear();
    m_created.clear();
    // Noted before anything is copied; Finish uses these names to tell moved XML files from stale
    // ones.
    m_topLevelNames = DeviceFile::List(m_oldFolder, "*");
    if (IsSameFolder(m_oldRoot, m_newRoot))
        return Fail("the old and the new data folder are the same");
    if (!Plan(m_oldFolder, m_newFolder, false))
        return false;
    for (const std::string& folder : m_folders) {
        if (!DeviceFile::CreateFolder(folder))
            return Fail("cannot create " + folder);
    }
    for (const Entry& entry : m_plan) {
        if (!CopyEntry(entry)) {
            Undo();
            return false;
        }
    }
    return true;
}

// Both paths must end in a backslash, because names are appended directly. A folder is listed
// before its subfolders, so Copy creates parents first. Once set, unsentWork holds for the whole
// subtree: a file in Work\A\B is protected like one in Work itself.
bool CDataFolderMove::Plan(const std::string& from, const std::string& to, bool unsentWork)
{
    m_folders.push_back(to);
    for (const std::string& name : DeviceFile::List(from, "*")) {
        const std::string target = to + name;
        const bool exists = DeviceFile::Exists(target);
        // An identical file needs no copy, and because it never enters m_created, Undo leaves it
        // in place.
        if (exists && SameContent(from + name, target))
            continue;
        if (exists && unsentWork)
            return Fail(target + " holds other data of the same name");
        m_plan.push_back({from + name, target, exists});
    }
    for (const std::string& name : DeviceFile::List(from, "*", DeviceFile::Kind::Folders)) {
        if (!Plan(from + name + "\\", to + name + "\\", unsentWork || IsUnsentWorkFolder(name)))
            return false;
    }
    return true;
}

bool CDataFolderMove::CopyEntry(const Entry& entry)
{
    // Noted first: a copy that reports a failure may still have arrived.
    if (!entry.replaces)
        m_created.push_back(entry.to);
    const FileResult copied = DeviceFile::Copy(entry.from, entry.to, true);
    if (!copied)
        return Fail("cannot copy " + entry.from + " to " + entry.to);
    if (!SameContent(entry.from, entry.to))
        return Fail("the copy " + entry.to + " differs from " + entry.from);
    return true;
}

void CDataFolderMove::Undo()
{
    for (const std::string& path : m_created) {
        // A path is noted before its copy is tried, so the file may not exist.
        if (DeviceFile::Exists(path) && !DeviceFile::Remove(path))
            WriteLog(m_oldRoot, "Storage move: cannot remove the copy " + path, true);
    }
    m_created.clear();
}

int CDataFolderMove::Finish()
{
    // Needs the names from Copy: with an empty list every top-level XML file of the new folder
    // would count as stale and be deleted.
    DeleteStaleTopLevelXml();
    return RemoveFiles(m_oldFolder);
}

void CDataFolderMove::DeleteStaleTopLevelXml()
{
    for (const std::string& name : DeviceFile::List(m_newFolder, "*.xml")) {
        bool fromOld = false;
        for (const std::string& oldName : m_topLevelNames)
            fromOld = fromOld || DevicePath::SameName(name, oldName);
        if (!fromOld)
            DeviceFile::Remove(m_newFolder + name);
    }
}

// Removes files only and leaves the folders standing. A file that stays does not stop the rest:
// one left here and two in a subfolder give 3.
int CDataFolderMove::RemoveFiles(const std::string& folder)
{
    int left = 0;
    for (const std::string& name : DeviceFile::List(folder, "*")) {
        if (!DeviceFile::Remove(folder + name)) {
            WriteLog(m_newRoot, "Storage move: cannot remove the old file " + folder + name, true);
            ++left;
        }
    }
    for (const std::string& name : DeviceFile::List(folder, "*", DeviceFile::Kind::Folders))
        left += RemoveFiles(folder + name + "\\");
    return left;
}

// The constant false lets a caller store the reason and leave in one return statement.
bool CDataFolderMove::Fail(const std::string& error)
{
    m_error = error;
    return false;
}
