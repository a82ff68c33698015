#include "sync/KeptDownloads.h"

#include "foundation/DataFolder.h"
#include "foundation/Log.h"
#include "platform/DeviceFile.h"
#include "sync/DownloadSplitter.h"
#include "sync/PayloadCodec.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

// A kept file: one line with the driver's decision, then the payload gzipped
// (a storage that was full takes it back sooner small).
constexpr std::string_view kReplaceLine = "replace\n";
constexpr std::string_view kAskLine = "ask\n";
constexpr std::string_view kPattern = "route-*.kept";
constexpr std::size_t kNumberAt = 6;  // after "route-"

// "route-000001.kept", numbered on from the last one: the folder's order is
// the order in which the routes came.
std::string NextName(const std::string& folder)
{
    long last = 0;
    for (const std::string& name : DeviceFile::List(folder, kPattern))
        last = std::max(last, std::strtol(name.c_str() + kNumberAt, nullptr, 10));
    char name[32];
    std::snprintf(name, sizeof name, "route-%06ld.kept", last + 1);
    return name;
}

void ShowStatus(const DownloadContext& context, const char* key)
{
    if (context.interactive && context.host)
        context.host->ShowStatus(context.host->Translate(key), context.host->Translate("msgIntImport"));
}

}  // namespace

std::string CKeptDownloads::Folder(const std::string& dataRoot)
{
    return DataFolderPath(dataRoot) + "Received\\";
}

DownloadKept CKeptDownloads::Keep(const std::string& dataRoot, std::string payload, bool replaceAgreed)
{
    Entry entry{std::move(payload), replaceAgreed};
    if (WriteEntry(dataRoot, entry)) {
        WriteLog(dataRoot, "A received route could not be saved; it is kept in " + Folder(dataRoot), true);
        return DownloadKept::OnDevice;
    }
    memory_.push_back(std::move(entry));
    WriteLog(dataRoot, "A received route could not be saved; it is kept in memory", true);
    return DownloadKept::InMemory;
}

std::string CKeptDownloads::Hold(const std::string& dataRoot, const std::string& payload)
{
    return WriteKept(dataRoot, payload, false);
}

void CKeptDownloads::Release(const std::string& dataRoot, const std::string& heldName)
{
    const std::string path = Folder(dataRoot) + heldName;
    if (!heldName.empty() && DeviceFile::Exists(path) && !DeviceFile::Remove(path))
        WriteLog(dataRoot, "A received route that is not imported could not be removed from " + Folder(dataRoot) +
                               ": " + heldName,
                 true);
}

bool CKeptDownloads::WriteToDevice(const std::string& dataRoot)
{
    while (!memory_.empty()) {
        if (!WriteEntry(dataRoot, memory_.front()))
            return false;
        memory_.erase(memory_.begin());
    }
    return true;
}

bool CKeptDownloads::WriteEntry(const std::string& dataRoot, const Entry& entry)
{
    return !WriteKept(dataRoot, entry.payload, entry.replaceAgreed).empty();
}

std::string CKeptDownloads::WriteKept(const std::string& dataRoot, const std::string& payload, bool replaceAgreed)
{
    const std::optional<std::string> packed = PayloadCodec::Gzip(payload);
    if (!packed)
        return {};
    const std::string folder = Folder(dataRoot);
    if (!DeviceFile::CreateFolder(folder))
        return {};
    std::string bytes(replaceAgreed ? kReplaceLine : kAskLine);
    bytes += *packed;
    const std::string name = NextName(folder);
    // The safe write: a keep cut off leaves no torn file for the next start.
    if (!DeviceFile::Write(folder + name, bytes))
        return {};
    return name;
}

CKeptDownloads::Saved CKeptDownloads::SaveAll(const DownloadContext& context)
{
    Saved saved;
    const std::string& root = context.dataRoot;
    // A route whose commit was cut short lies whole in the staging folder.
    CDownloadStaging staging(root);
    const bool pending = staging.CommitPending();
    if (!staging.Recover()) {
        saved.waiting = true;
        saved.failure = staging.Failure();
        saved.kept = DownloadKept::OnDevice;
    } else if (pending) {
        ++saved.routes;
        ShowStatus(context, "msgImportOK");
    }
    // Space may have come back since: the folder keeps them across a restart.
    WriteToDevice(root);
    const std::string folder = Folder(root);
    for (const std::string& name : saved.waiting ? std::vector<std::string>{} : DeviceFile::List(folder, kPattern)) {
        const std::optional<Entry> entry = ReadEntry(folder + name, saved);
        // A route saved or journalled goes with its commit; one dropped here.
        const Step step = entry ? SaveEntry(context, *entry, name, saved) : Step::Failed;
        if (step == Step::Dropped || step == Step::Saved)
            Release(root, name);
        if (step == Step::Failed)
            saved.kept = DownloadKept::OnDevice;
        if (step != Step::Saved && step != Step::Dropped)
            break;
    }
    // What the folder could not take yet, in the order it came.
    while (!saved.waiting && !memory_.empty()) {
        const Step step = SaveEntry(context, memory_.front(), {}, saved);
        if (step == Step::Saved || step == Step::Dropped || step == Step::Journalled)
            memory_.erase(memory_.begin());
        if (step == Step::Failed)
            saved.kept = DownloadKept::InMemory;
        if (step != Step::Saved && step != Step::Dropped)
            break;
    }
    if (saved.waiting && context.interactive && context.host)
        context.host->ShowDownloadNotSaved(saved.failure, saved.kept);
    return saved;
}

// A kept file as it was written; none, and the route waits, when it cannot
// be read: it is kept as it is.
std::optional<CKeptDownloads::Entry> CKeptDownloads::ReadEntry(const std::string& path, Saved& saved)
{
    const FileBytes read = DeviceFile::Read(path);
    const std::string_view bytes = read.bytes;
    const std::string_view line = bytes.starts_with(kReplaceLine) ? kReplaceLine : kAskLine;
    std::optional<std::string> payload;
    if (read.state == FileBytes::State::Read && bytes.starts_with(line))
        payload = PayloadCodec::Gunzip(bytes.substr(line.size()));
    if (!payload) {
        saved.waiting = true;
        saved.failure = FileResult::Failure("a kept route cannot be read: " + read.error, EIO);
        saved.failure.file = path;
        saved.failure.unreadable = true;
        return std::nullopt;
    }
    return Entry{std::move(*payload), line == kReplaceLine};
}

// One kept route, written as a download pass writes it.
CKeptDownloads::Step CKeptDownloads::SaveEntry(const DownloadContext& context, const Entry& entry,
                                               const std::string& heldName, Saved& saved)
{
    DownloadContext own = context;
    own.replaceAgreed = entry.replaceAgreed;
    own.heldName = heldName;
    ShowStatus(context, "lblSaveData");
    const DownloadResult result = CDownloadSplitter(own).Import(entry.payload);
    switch (result.outcome) {
    case DownloadResult::Outcome::Written:
        ++saved.routes;
        ShowStatus(context, "msgImportOK");
        WriteLog(context.dataRoot, "A kept route was saved: " + result.routeId, true);
        return Step::Saved;
    case DownloadResult::Outcome::Declined:
    case DownloadResult::Outcome::Refused:
        if (!context.interactive)
            return Step::Waits;
        WriteLog(context.dataRoot, "A kept route was not imported (declined or refused): " + result.routeId, true);
        return Step::Dropped;
    case DownloadResult::Outcome::Failed:
        break;
    }
    saved.waiting = true;
    saved.failure = result.failure;
    if (!result.commitPending)
        return Step::Failed;
    // The commit's journal holds the route now; Recover finishes it.
    saved.kept = DownloadKept::OnDevice;
    return Step::Journalled;
}
