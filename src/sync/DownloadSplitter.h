#pragma once
// Writes one downloaded route (the decoded payload of one download answer)
// into the data files that the lists load. The payload holds sections; a
// single-file section becomes one file ("Config" gives Config.xml, "AdjRns"
// AdjReason_<route>.xml, ...), a record section one file per record
// ("Departments" gives Department_<record>_<route>.xml, ...). Inside the
// payload '<' and '>' of the records travel as the markers U+00A1 and U+00A2.
//
// Everything is staged first and committed per route (CDownloadStaging), so
// an interrupted download leaves the old route or the new one whole. The
// Route section comes first: its route ID keys every other file, and a route
// that lies on the device already is replaced only when the driver agrees.
#include "sync/DownloadStaging.h"
#include "sync/RouteImport.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class CCurrentRoute;
class CProdGroupMgr;
class SyncHost;

struct DownloadContext {
    std::string dataRoot;  // "" for the device's own storage, else "\Storage Card" and the like
    SyncHost* host = nullptr;  // questions and pop-ups; null: nothing shown, questions declined
    bool interactive = false;
    CCurrentRoute* currentRoute = nullptr;  // takes the imported route ID; may be null
    CProdGroupMgr* catalogue = nullptr;  // the document's catalogue; null: one of its own
    // The driver agreed to replace this route already, when the download
    // first came and could not be saved: the route is replaced without
    // asking again (files not yet sent still refuse it).
    bool replaceAgreed = false;
    // The file of the device's folder of received routes that holds this
    // route until it is saved (CKeptDownloads); its commit removes it before
    // the commit's journal goes, so that it is never saved twice. "" none.
    std::string heldName = {};
};

struct DownloadResult {
    enum class Outcome {
        Written,   // committed (also a payload without sections: nothing to write)
        Declined,  // the driver did not want the route replaced
        Refused,   // bad route ID, broken Route section or unsent files of the route
        Failed,    // a file step failed or a record holds the character 0; the old route stays (or a
                   // commit waits for Recover)
    };
    Outcome outcome = Outcome::Written;
    std::string routeId;  // the Route section's route ID, "" when none
    int filesWritten = 0;
    int recordsRefused = 0;  // records skipped because their ID cannot name a file
    // Failed only: why, with the device's name of the file, and whether this
    // route's commit got as far as its journal (Recover then finishes it, so
    // the route is kept on the device as it is).
    FileResult failure;
    bool commitPending = false;
    // The driver agreed to replace the route on the device (also when the
    // download then failed).
    bool replaceAgreed = false;

    // What response processing returns for the pass: 0 written, 1 declined
    // or refused (the download stops), 2 failed.
    int ProcessResult() const;
};

class CDownloadSplitter {
public:
    explicit CDownloadSplitter(DownloadContext context);

    // One download pass: Begin, every section in order, Commit.
    DownloadResult Import(std::string_view payload);

    // The same in steps. Begin finishes an interrupted commit, reads the
    // Route section and asks the driver; any outcome but Written ends the
    // pass. Split stages one section (a name of SectionOrder); false when a
    // file could not be written, which ends the pass (Discard). Commit puts
    // the staged files in place.
    DownloadResult Begin(std::string_view payload);
    bool Split(std::string_view section, std::string_view payload);
    DownloadResult Commit();
    void Discard();

    // The sections after "Route", in the order they are written.
    static const std::vector<std::string>& SectionOrder();

    // Finishes or throws away an interrupted download; the program runs it
    // before it reads route data. False while a commit cannot be finished.
    static bool Recover(const std::string& dataRoot);

private:
    struct SingleSection;
    struct RecordSection;
    using Slice = std::pair<std::size_t, std::size_t>;  // [begin, end) in the payload

    std::optional<Slice> FindSingleSlice(std::string_view payload, const std::string& section) const;
    std::string SingleFileName(const SingleSection& section) const;
    bool SplitSingle(const SingleSection& section, std::string_view payload);
    bool SplitRecords(const RecordSection& section, std::string payload);
    bool StageRecord(const RecordSection& section, const std::string& id, std::string_view slice);
    bool StageBusinessHours(const std::string& id, std::string& payload, std::size_t sliceStart,
                            std::size_t& recordEnd, std::size_t position);
    bool StageFile(const std::string& name, std::string_view slice, const std::string& wrapper);
    bool RecordNameUsable(const std::string& id);
    void PrepareCatalogue();
    DownloadResult Result(DownloadResult::Outcome outcome) const;
    DownloadResult Failed(FileResult failure) const;

    DownloadContext context_;
    CDownloadStaging staging_;
    CRouteImport import_;
    CRouteImport::Decision decision_ = CRouteImport::Decision::NoRoute;
    std::string routeId_;
    int recordsRefused_ = 0;
};
