#pragma once
// Filing what the service acknowledged. The Export files an upload carried
// go to Done by renames within the device's storage, which need no new
// space. A record (UploadRecord) names them from before the request until
// all of them are filed: written to Done as "UploadPending.txt" before the
// request (a storage that is full or cannot be written refuses it, and
// nothing is sent); renamed to "UploadAcknowledged.txt" once the service
// acknowledged the upload; removed once its files are filed and that is on
// disk. What an upload left acknowledged and not filed (a crash, a storage
// that refused the renames) is filed by the next upload before it gathers
// anything, also after a restart, and never goes out again: a file that
// still cannot be filed is left out of that upload.
//
// When the record cannot be renamed after the acknowledgement, the caller's
// memory keeps it for the rest of the program's run; only a restart before
// the next upload then sends those files again.
//
// A step of the route day that takes a stop's or the route's files back
// from Export into Work files them first too (FileLeftovers): taken back,
// they would go out again with the new records.
//
// An upload, and a step filing before it takes files back, use it under the
// run lock (SyncRunLock).
#include "platform/FileResult.h"
#include "sync/UploadRecord.h"

#include <map>
#include <string>
#include <vector>

class CUploadFiling {
public:
    // memory may be null: an acknowledged record that cannot be written is
    // then kept by nobody, and its files go out again.
    CUploadFiling(std::string dataRoot, UploadRecord* memory);

    // Before anything is gathered. Export and Done (or the data folder,
    // which will hold Done) must be writable: a failure says why nothing may
    // be sent. Then what an earlier upload left acknowledged is filed; what
    // of it cannot be filed is told by FilingFailure and left out (Excluded).
    FileResult Prepare();
    // Before a step takes files back from Export: what earlier uploads left
    // acknowledged is filed. Success when none of it is left in Export; else
    // why (what cannot be filed stays where it is, and the step must not
    // take it). Export and Done are not checked when nothing is left.
    FileResult FileLeftovers();
    // Whether an earlier upload had left acknowledged files for Prepare.
    bool HadLeftovers() const { return hadLeftovers_; }
    // The files an earlier upload left acknowledged that are still in Export
    // as they were sent: they must not go out again.
    std::vector<std::string> Excluded() const;
    // Before the request: the record of the files that go out, and of those
    // an earlier upload left. A failure means the request must not be sent.
    FileResult Record(const std::vector<std::string>& files, const std::map<std::string, std::string>& stamps);
    // After the acknowledgement: the record becomes the acknowledged one and
    // its files are filed.
    void Acknowledge();
    // No acknowledgement: the record of this request goes; its files stay in
    // Export and go out again.
    void Withdraw();

    // The first failure to file acknowledged files; success when all that
    // were tried are filed.
    const FileResult& FilingFailure() const { return filingFailure_; }
    // The names moved from Export to Done.
    const std::vector<std::string>& Filed() const { return filed_; }

private:
    using Entries = std::vector<UploadRecord::Entry>;

    std::string DataFolder() const;
    std::string ExportFolder() const;
    std::string DoneFolder() const;
    FileResult CheckWritable() const;
    // Files what earlier uploads left acknowledged; left_ keeps what is still
    // in Export as it was sent. A failure: the record cannot be read.
    FileResult FileEarlierUploads();
    // The entries that earlier uploads left acknowledged: the memory's and
    // those of the record on disk.
    FileResult ReadLeftovers(Entries& left) const;
    // Moves the entries' files that are still in Export as they were sent to
    // Done; returns those it could not move. onDisk: every move is on disk.
    Entries File(const Entries& entries, bool& onDisk);
    // Every file of the records is filed: the records go.
    void RemoveRecords();
    void Remember(const Entries& left);
    void NoteFailure(FileResult failure);

    std::string dataRoot_;
    UploadRecord* memory_;
    bool hadLeftovers_ = false;
    Entries left_;     // acknowledged earlier, still to be filed
    Entries sending_;  // the files of this request
    bool recorded_ = false;
    FileResult filingFailure_;
    std::vector<std::string> filed_;
};
