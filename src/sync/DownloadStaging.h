#pragma once
// The files of one downloaded route are first written into a staging folder
// ("\KELXmlV2\Staging\") and then committed to the data folder together.
// The commit writes a journal naming the route key and every staged file;
// from then on the commit only ever goes forward: old files of the route that
// the download does not bring again are deleted, the staged files are moved
// over the data folder's, and the journal goes last. A commit cut short is
// finished by Recover, which every download pass runs first and which the
// program runs before it reads route data. Without a journal the staging
// folder is only a half-written download and Recover throws it away. So the
// data folder holds the old route or the new one, never a mix of the two.
// Each file's data is flushed as it is written; the folders are flushed once
// per step (the staged files before the journal names them, the moves and
// removals before the journal goes), not once per file.
#include "platform/FileResult.h"
#include "platform/FolderFlushes.h"

#include <set>
#include <string>
#include <string_view>
#include <vector>

class CDownloadStaging {
public:
    // dataRoot: "" for the device's own storage, else the storage name.
    explicit CDownloadStaging(std::string dataRoot);

    // Finishes a commit that a journal announces, else empties the staging
    // folder. False when a journalled commit could not be finished: nothing
    // new may be staged until it is.
    bool Recover();
    // Recover, then an empty staging folder is ready.
    bool Begin();

    // Writes a slice of the payload (UTF-8, markers and escapes as received)
    // under the name into the staging folder; with a wrapper the slice is
    // enclosed in its start and end tag. A failure says why.
    FileResult Stage(const std::string& name, std::string_view slice, const std::string& wrapper);
    const std::set<std::string>& StagedNames() const { return staged_; }

    // Commits the staged files. With a replace key, the route's older files
    // in the data folder and in Done (except the contract catalogue) go;
    // files in Work and Export are never touched here. heldName: the file of
    // the received routes' folder that holds the route as it arrived; it
    // goes with the commit, before the journal.
    bool Commit(const std::string& replaceKey, const std::string& heldName = {});
    // Throws the staged files away.
    void Discard();

    // Why the last Recover, Begin, Stage or Commit failed: the reason and
    // the device's name of the file or folder (never a host path in file).
    const FileResult& Failure() const { return failure_; }
    // A commit whose journal is on disk: Recover finishes it, so the route
    // is kept on the device although the commit did not end.
    bool CommitPending() const;

    std::string StagingFolder() const;
    std::string JournalPath() const;

private:
    struct Journal {
        std::string replaceKey;
        std::string heldName;
        std::vector<std::string> names;
    };
    static std::string JournalText(const Journal& journal);
    static Journal ParseJournal(const std::string& text);
    bool RollForward(const Journal& journal);
    bool Fail(FileResult failure, const std::string& path);
    bool RemoveOldFiles(const Journal& journal);
    bool RemoveKeyed(const std::string& folder, const std::string& key, const std::set<std::string>& keep,
                     bool keepCatalogue);
    bool MoveStaged(const Journal& journal);
    void Clean();

    std::string root_;
    std::set<std::string> staged_;
    FileResult failure_;
    // Each file is flushed as it is written, its folder once per step.
    FolderFlushes flushes_;
};
