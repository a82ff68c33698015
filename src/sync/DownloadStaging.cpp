#include "sync/DownloadStaging.h"

#include "foundation/DataFolder.h"
#include "foundation/FileSets.h"
#include "foundation/Log.h"
#include "foundation/XmlEscape.h"
#include "platform/DeviceFile.h"
#include "platform/Utf8.h"
#include "sync/DownloadNames.h"
#include "sync/KeptDownloads.h"

#include <sstream>

namespace {

constexpr std::string_view kJournalName = "commit.journal";
constexpr std::string_view kReplaceLine = "replace ";
constexpr std::string_view kHeldLine = "held ";

}  // namespace

CDownloadStaging::CDownloadStaging(std::string dataRoot) : root_(std::move(dataRoot)) {}

std::string CDownloadStaging::StagingFolder() const
{
    return DataFolderPath(root_) + "Staging\\";
}

std::string CDownloadStaging::JournalPath() const
{
    return StagingFolder() + std::string(kJournalName);
}

bool CDownloadStaging::CommitPending() const
{
    return DeviceFile::Exists(JournalPath());
}

// Keeps why a step failed, naming the file where the failure does not.
bool CDownloadStaging::Fail(FileResult failure, const std::string& path)
{
    if (failure.file.empty())
        failure.file = path;
    failure_ = std::move(failure);
    return false;
}

bool CDownloadStaging::Recover()
{
    staged_.clear();
    failure_ = FileResult::Success();
    if (const auto text = DeviceFile::ReadBytes(JournalPath())) {
        if (!RollForward(ParseJournal(*text))) {
            WriteLog(root_, "A downloaded route could not be committed yet; it is kept in the staging folder", true);
            return false;
        }
        return true;
    }
    Clean();
    return true;
}

bool CDownloadStaging::Begin()
{
    flushes_.Forget();
    if (!Recover())
        return false;
    if (const FileResult created = DeviceFile::CreateFolder(StagingFolder()); !created)
        return Fail(created, StagingFolder());
    return true;
}

FileResult CDownloadStaging::Stage(const std::string& name, std::string_view slice, const std::string& wrapper)
{
    // The journal's own name never comes from a download's prefixes, but a
    // name is checked like any other before it becomes a path.
    if (!IsSafeRecordName(name) || name == kJournalName)
        return FileResult::Failure("the name cannot name a file");
    const std::u32string chars = utf8::Decode(slice);
    const std::u32string tag = utf8::Decode(wrapper);
    FolderFlushes::Deferral deferral(flushes_);
    FileResult written = WriteXmlRecordFile(tag, static_cast<int>(tag.size()), chars, 0,
                                            static_cast<int>(chars.size()), StagingFolder() + name);
    if (written)
        staged_.insert(name);
    else
        Fail(written, StagingFolder() + name);
    return written;
}

bool CDownloadStaging::Commit(const std::string& replaceKey, const std::string& heldName)
{
    Journal journal;
    journal.replaceKey = IsRouteKey(replaceKey) ? replaceKey : std::string();
    journal.heldName = IsSafeRecordName(heldName) ? heldName : std::string();
    journal.names.assign(staged_.begin(), staged_.end());
    // The journal is the point of no return: written whole or not at all,
    // and only once every file it names is on disk.
    if (const FileResult flushed = flushes_.Flush(); !flushed)
        return Fail(flushed, StagingFolder());
    if (const FileResult written = DeviceFile::Write(JournalPath(), JournalText(journal)); !written)
        return Fail(written, JournalPath());
    // Past the journal the route is half replaced until the commit ends, so a
    // failed step is tried once more at once; after that Recover finishes it.
    return RollForward(journal) || RollForward(journal);
}

void CDownloadStaging::Discard()
{
    staged_.clear();
    flushes_.Forget();
    Clean();
}

std::string CDownloadStaging::JournalText(const Journal& journal)
{
    std::string text;
    if (!journal.replaceKey.empty())
        text += std::string(kReplaceLine) + journal.replaceKey + "\n";
    if (!journal.heldName.empty())
        text += std::string(kHeldLine) + journal.heldName + "\n";
    for (const std::string& name : journal.names)
        text += name + "\n";
    return text;
}

CDownloadStaging::Journal CDownloadStaging::ParseJournal(const std::string& text)
{
    Journal journal;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.rfind(kReplaceLine, 0) == 0)
            journal.replaceKey = line.substr(kReplaceLine.size());
        else if (line.rfind(kHeldLine, 0) == 0 && IsSafeRecordName(line.substr(kHeldLine.size())))
            journal.heldName = line.substr(kHeldLine.size());
        else if (IsSafeRecordName(line))
            journal.names.push_back(line);
    }
    if (!IsRouteKey(journal.replaceKey))
        journal.replaceKey.clear();
    return journal;
}

// Each step may run again after an interruption: the old files go only when
// the download does not bring a file of the same name, and a staged file that
// was moved already is no longer in the staging folder.
bool CDownloadStaging::RollForward(const Journal& journal)
{
    {
        FolderFlushes::Deferral deferral(flushes_);
        if (!RemoveOldFiles(journal) || !MoveStaged(journal))
            return false;
    }
    // The journal goes only when every move and removal is on disk.
    if (const FileResult flushed = flushes_.Flush(); !flushed)
        return Fail(flushed, DataFolderPath(root_));
    // The route is saved: what held it as it arrived goes before the
    // journal, or it would be saved again.
    if (!journal.heldName.empty()) {
        const std::string held = CKeptDownloads::Folder(root_) + journal.heldName;
        if (DeviceFile::Exists(held)) {
            if (const FileResult removed = DeviceFile::Remove(held); !removed)
                return Fail(removed, held);
        }
    }
    if (const FileResult removed = DeviceFile::Remove(JournalPath()); !removed)
        return Fail(removed, JournalPath());
    Clean();
    return true;
}

bool CDownloadStaging::RemoveOldFiles(const Journal& journal)
{
    if (journal.replaceKey.empty())
        return true;
    const std::set<std::string> incoming(journal.names.begin(), journal.names.end());
    return RemoveKeyed(DataFolderPath(root_), journal.replaceKey, incoming, false) &&
           RemoveKeyed(DoneFolderPath(root_), journal.replaceKey, {}, true);
}

bool CDownloadStaging::RemoveKeyed(const std::string& folder, const std::string& key,
                                   const std::set<std::string>& keep, bool keepCatalogue)
{
    for (const std::string& name : DeviceFile::List(folder, "*")) {
        if (!IsRouteKeyedName(name, key) || keep.count(name) != 0)
            continue;
        if (keepCatalogue && name.find("ContractProduct") != std::string::npos)
            continue;
        if (const FileResult removed = DeviceFile::Remove(folder + name); !removed)
            return Fail(removed, folder + name);
    }
    return true;
}

bool CDownloadStaging::MoveStaged(const Journal& journal)
{
    const std::string target = DataFolderPath(root_);
    for (const std::string& name : journal.names) {
        const std::string source = StagingFolder() + name;
        if (!DeviceFile::Exists(source))
            continue;
        // Staging lies beside the data folder: the flushed file is renamed
        // into place, not copied.
        if (const FileResult moved = flushes_.Rename(source, target + name); !moved)
            return Fail(moved, target + name);
    }
    return true;
}

// Leftovers of an interrupted write or commit; a folder that cannot go now
// goes at the next download.
void CDownloadStaging::Clean()
{
    if (!DeviceFile::IsFolder(StagingFolder()))
        return;
    DeleteAllFiles(StagingFolder());
    DeviceFile::RemoveFolder(StagingFolder());
}
