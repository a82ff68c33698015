#include "sync/UploadFiling.h"

#include "foundation/FileSets.h"
#include "foundation/Log.h"
#include "platform/DeviceFile.h"
#include "platform/FolderFlushes.h"
#include "sync/ExportFileStamp.h"

#include <algorithm>

namespace {

constexpr char kPendingName[] = "UploadPending.txt";
constexpr char kAcknowledgedName[] = "UploadAcknowledged.txt";

}  // namespace

CUploadFiling::CUploadFiling(std::string dataRoot, UploadRecord* memory)
    : dataRoot_(std::move(dataRoot)), memory_(memory)
{
}

std::string CUploadFiling::DataFolder() const
{
    return dataRoot_ + "\\KELXmlV2\\";
}

std::string CUploadFiling::ExportFolder() const
{
    return DataFolder() + "Export\\";
}

std::string CUploadFiling::DoneFolder() const
{
    return DataFolder() + "Done\\";
}

FileResult CUploadFiling::Prepare()
{
    if (FileResult writable = CheckWritable(); !writable)
        return writable;
    return FileEarlierUploads();
}

FileResult CUploadFiling::FileLeftovers()
{
    if (FileResult filed = FileEarlierUploads(); !filed)
        return filed;
    if (left_.empty())
        return FileResult::Success();
    // File noted why a move failed; a name without its reason is told as a
    // file of Export that could not be filed.
    if (!filingFailure_.ok)
        return filingFailure_;
    FileResult stays = FileResult::Failure("acknowledged upload not filed: " + left_.front().name, EIO);
    stays.file = ExportFolder() + left_.front().name;
    return stays;
}

FileResult CUploadFiling::FileEarlierUploads()
{
    Entries left;
    if (FileResult read = ReadLeftovers(left); !read)
        return read;
    hadLeftovers_ = !left.empty();
    if (left.empty())
        return FileResult::Success();
    bool onDisk = true;
    left_ = File(left, onDisk);
    if (left_.empty() && onDisk)
        RemoveRecords();
    else
        Remember(left_);
    return FileResult::Success();
}

FileResult CUploadFiling::CheckWritable() const
{
    // A folder that is not there holds nothing to file; Done is made in the
    // data folder when the record is written.
    const std::string done = DeviceFile::IsFolder(DoneFolder()) ? DoneFolder() : DataFolder();
    for (const std::string& folder : {ExportFolder(), done}) {
        if (!DeviceFile::IsFolder(folder))
            continue;
        if (FileResult writable = DeviceFile::CheckWritable(folder); !writable)
            return writable;
    }
    return FileResult::Success();
}

FileResult CUploadFiling::ReadLeftovers(Entries& left) const
{
    if (memory_ && memory_->dataRoot == dataRoot_)
        left = memory_->entries;
    const std::string path = DoneFolder() + kAcknowledgedName;
    const ::FileBytes read = DeviceFile::Read(path);
    if (read.Failed()) {
        // Which files the service has is unknown: none goes out, so that
        // none goes twice, until the record can be read.
        FileResult unread = FileResult::Failure(read.error, EIO);
        unread.file = path;
        unread.unreadable = true;
        return unread;
    }
    UploadRecord record;
    record.entries = std::move(left);
    record.Add(UploadRecord::EntriesOf(read.bytes));
    left = std::move(record.entries);
    return FileResult::Success();
}

std::vector<std::string> CUploadFiling::Excluded() const
{
    std::vector<std::string> names;
    for (const UploadRecord::Entry& entry : left_)
        names.push_back(entry.name);
    return names;
}

FileResult CUploadFiling::Record(const std::vector<std::string>& files,
                                 const std::map<std::string, std::string>& stamps)
{
    sending_.clear();
    for (const std::string& name : files) {
        const auto stamp = stamps.find(name);
        sending_.push_back({name, stamp == stamps.end() ? std::string() : stamp->second});
    }
    UploadRecord record{dataRoot_, sending_};
    record.Add(left_);
    if (record.Empty())
        return FileResult::Success();
    if (FileResult folder = DeviceFile::CreateFolder(DoneFolder()); !folder)
        return folder;
    FileResult written = DeviceFile::Write(DoneFolder() + kPendingName, record.Text());
    recorded_ = written.ok;
    return written;
}

void CUploadFiling::Acknowledge()
{
    if (!recorded_)
        return;
    recorded_ = false;
    UploadRecord record{dataRoot_, sending_};
    record.Add(left_);
    // A rename in one folder: no new space, so only a storage that cannot
    // be written at all refuses it.
    const FileResult marked = DeviceFile::Move(DoneFolder() + kPendingName, DoneFolder() + kAcknowledgedName, true);
    if (!marked)
        WriteLog(dataRoot_, "The record of an acknowledged upload could not be kept: " + marked.error, true);
    bool onDisk = true;
    left_ = File(record.entries, onDisk);
    if (left_.empty() && onDisk)
        RemoveRecords();
    else if (!marked)
        Remember(left_);
}

void CUploadFiling::Withdraw()
{
    if (!recorded_)
        return;
    recorded_ = false;
    DeviceFile::Remove(DoneFolder() + kPendingName);
}

CUploadFiling::Entries CUploadFiling::File(const Entries& entries, bool& onDisk)
{
    Entries left;
    FolderFlushes flushes;
    {
        const FolderFlushes::Deferral deferral(flushes);
        for (const UploadRecord::Entry& entry : entries) {
            // A name read back from the record never leaves the two folders.
            if (entry.name.empty() || !IsSafeNamePart(entry.name))
                continue;
            const std::string from = ExportFolder() + entry.name;
            // Filed already, by a filing that a crash cut off.
            if (!DeviceFile::Exists(from))
                continue;
            // Another version than the one that was sent: it goes next time.
            if (!entry.stamp.empty() && ExportFileStamp(from) != entry.stamp) {
                WriteLog(dataRoot_, "Export file changed after it was sent, kept for the next upload: " + entry.name,
                         true);
                continue;
            }
            // Replacing: an earlier version of that name in Done was sent before.
            const FileResult moved = DeviceFile::Move(from, DoneFolder() + entry.name, true);
            if (moved) {
                filed_.push_back(entry.name);
            } else {
                NoteFailure(moved);
                left.push_back(entry);
            }
        }
    }
    FileResult flushed = flushes.Flush();
    onDisk = flushed.ok;
    if (!flushed) {
        flushed.file = DoneFolder();
        NoteFailure(std::move(flushed));
    }
    return left;
}

void CUploadFiling::RemoveRecords()
{
    // A record that stays names files no longer in Export: it files nothing.
    for (const char* name : {kAcknowledgedName, kPendingName}) {
        if (DeviceFile::Exists(DoneFolder() + name))
            DeviceFile::Remove(DoneFolder() + name);
    }
    if (memory_ && memory_->dataRoot == dataRoot_)
        memory_->entries.clear();
}

void CUploadFiling::Remember(const Entries& left)
{
    if (!memory_)
        return;
    memory_->dataRoot = dataRoot_;
    memory_->entries = left;
}

void CUploadFiling::NoteFailure(FileResult failure)
{
    if (filingFailure_.ok) {
        WriteLog(dataRoot_, "Acknowledged upload not filed, filed by the next upload without sending it again: " +
                                failure.error,
                 true);
        filingFailure_ = std::move(failure);
    }
}
