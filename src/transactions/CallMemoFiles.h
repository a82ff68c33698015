#pragma once
// The voice memo of a contact call made on the device: the recording in
// progress ("Call_<call id>_<route id>_T.wav" in the data folder), the
// confirmed memo beside the call ("...<route id>.wav") and its copy in Work,
// which leaves with the stop's files. A call has a memo exactly when its
// memo file exists.
#include "platform/FileResult.h"

#include <string>

class CallMemoFiles {
public:
    CallMemoFiles() = default;
    // `storage` is the storage name of the settings ("" for the device's own).
    CallMemoFiles(const std::string& storage, const std::string& callId, const std::string& routeId);

    bool IsSet() const { return !final_.empty(); }
    const std::string& TempPath() const { return temp_; }
    const std::string& FinalPath() const { return final_; }
    const std::string& WorkPath() const { return work_; }
    bool HasMemo() const;

    // A recording was confirmed: it replaces the memo and its Work copy.
    FileResult Confirm() const;
    // A recording was cancelled: the recording file goes back to the
    // confirmed memo, or away when there is none.
    void Restore() const;
    // The call was saved: a recording not yet confirmed becomes the memo,
    // the Work copy is made from the memo, the recording file goes.
    FileResult Finish() const;
    // The entry was dropped: the recording, the memo and its Work copy go.
    void Discard() const;

private:
    std::string temp_;
    std::string final_;
    std::string work_;
};
