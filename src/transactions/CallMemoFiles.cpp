/*
 * Moves a memo through three files: the recording is copied to the memo, and the memo to Work.
 * Confirm and Finish go in that direction, Restore goes back from memo to recording, and Discard
 * removes all three.
 */
#include "transactions/CallMemoFiles.h"

#include "foundation/DataFolder.h"
#include "platform/DeviceFile.h"

CallMemoFiles::CallMemoFiles(const std::string& storage, const std::string& callId, const std::string& routeId)
{
    // Call 12 on route 501 gives Call_12_501_T.wav for the recording and Call_12_501.wav for the
    // other two.
    const std::string name = "Call_" + callId + "_" + routeId;
    temp_ = DataFolderPath(PrefixBackslash(storage)) + name + "_T.wav";
    final_ = DataFolderPath(PrefixBackslash(storage)) + name + ".wav";
    work_ = WorkFolderPath(PrefixBackslash(storage)) + name + ".wav";
}

bool CallMemoFiles::HasMemo() const
{
    return IsSet() && DeviceFile::Exists(final_);
}

FileResult CallMemoFiles::Confirm() const
{
    if (!DeviceFile::Exists(temp_))
        return FileResult::Failure("Nothing was recorded into " + temp_);
    // A failed copy returns before Work is touched, and the recording remains.
    if (FileResult copied = DeviceFile::Copy(temp_, final_, true); !copied)
        return copied;
    return DeviceFile::Copy(final_, work_, true);
}

void CallMemoFiles::Restore() const
{
    if (DeviceFile::Exists(final_))
        DeviceFile::Copy(final_, temp_, true);
    else
        DeviceFile::Remove(temp_);
}

FileResult CallMemoFiles::Finish() const
{
    // No recording is no error here, unlike in Confirm: an existing memo still gets its Work copy.
    if (DeviceFile::Exists(temp_)) {
        if (FileResult copied = DeviceFile::Copy(temp_, final_, true); !copied)
            return copied;
    }
    if (DeviceFile::Exists(final_)) {
        if (FileResult copied = DeviceFile::Copy(final_, work_, true); !copied)
            return copied;
    }
    // The memo is safe in both places: the recording file is only a leftover.
    DeviceFile::Remove(temp_);
    return FileResult::Success();
}

void CallMemoFiles::Discard() const
{
    for (const std::string* path : {&temp_, &final_, &work_}) {
        // Paths are empty in a default-constructed object.
        if (!path->empty())
            DeviceFile::Remove(*path);
    }
}
