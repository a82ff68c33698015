/*
 * Cuts a download payload into the data files of a route and puts them in place together. Begin
 * reads the route ID, has the route import decide whether the route may be taken, and stages the
 * Route file; Split stages one further section per call, and Commit moves the staged files into
 * place. Import runs these in order and discards the staging when a section fails. The route ID
 * and the decision set by Begin are shared state that the later steps read, so Begin must come
 * first.
 */
#include "sync/DownloadSplitter.h"

#include "data/ProdGroupMgr.h"
#include "foundation/DataFolder.h"
#include "foundation/Log.h"
#include "foundation/XmlFile.h"
#include "platform/DeviceFile.h"
#include "route/CurrentRoute.h"
#include "sync/DownloadNames.h"

#include <memory>

namespace {

// U+00A1 and U+00A2 in UTF-8: the payload's stand-ins for '<' and '>'.
const std::string kStart = "\xC2\xA1";
const std::string kEnd = "\xC2\xA2";

constexpr auto npos = std::string::npos;

}  // namespace

struct CDownloadSplitter::SingleSection {
    std::string name;
    // A prefix that already ends in .xml is the whole file name, with no route key in it.
    std::string filePrefix;  // the file is filePrefix + "_" + route ID + ".xml", unless keyed is false
    bool keyed;
};

// Describes a section that gives one file per record. The record element bounds each record and
// carries its ID; the file's text starts at the inner element, and the wrapper is handed to the
// staging with it.
struct CDownloadSplitter::RecordSection {
    std::string name;
    std::string record;
    std::string inner;
    std::string filePrefix;  // the file is filePrefix + record ID + "_" + route ID + ".xml"
    std::string wrapper;
};

namespace {

// Config.xml and ContractProduct.xml carry no route key, so they are the same files for whichever
// route is downloaded.
const std::vector<std::pair<std::string, std::string>>& SingleSectionFiles()
{
    static const std::vector<std::pair<std::string, std::string>> files = {
        {"Config", "Config.xml"},
        {"AdjRns", "AdjReason"},
        {"ContactCategories", "ContactCategory"},
        {"SafetyChecks", "Safety"},
        {"Words", "Words"},
        {"Flags", "Flags"},
        {"FMS", "FinishingMethods"},
        {"Products", "Products"},
        {"DSS", "DeliverySchemes"},
        {"CRP", "ContractProduct.xml"},
        {"StopHeaderData", "Stop"},
    };
    return files;
}

// The record's ID: the text between the first '="' and the first '"' + end
// marker from the record's start; none when either is missing.
std::optional<std::string> RecordId(const std::string& payload, std::size_t position)
{
    const std::size_t equals = payload.find("=\"", position);
    const std::size_t quote = payload.find("\"" + kEnd, position);
    // An empty value puts the quote exactly at equals + 2 and gives an empty ID, which
    // RecordNameUsable refuses later. A quote before that point would make the length below wrap
    // round to a huge number.
    if (equals == npos || quote == npos || quote < equals + 2)
        return std::nullopt;
    return payload.substr(equals + 2, quote - equals - 2);
}

}  // namespace

int DownloadResult::ProcessResult() const
{
    // Declined and refused both stop the download with 1, and a failed file step gives 2, the same
    // numbers as DownloadImport::Outcome.
    switch (outcome) {
    case Outcome::Written:
        return 0;
    case Outcome::Declined:
    case Outcome::Refused:
        return 1;
    case Outcome::Failed:
        break;
    }
    return 2;
}

CDownloadSplitter::CDownloadSplitter(DownloadContext context)
    : context_(std::move(context)),
      staging_(context_.dataRoot),
      import_(context_.dataRoot, context_.host, context_.interactive, context_.currentRoute)
{
}

// Each name must have an entry in one of the two tables that Split searches, or the whole import
// fails. Route is absent because Begin stages it.
const std::vector<std::string>& CDownloadSplitter::SectionOrder()
{
    static const std::vector<std::string> order = {
        "Config",      "AdjRns",          "ContactCategories", "SafetyChecks", "Words",
        "Flags",       "FMS",             "Products",          "DSS",          "CRP",
        "StopHeaderData", "ContactCalls", "StopData",          "Invoices",     "SoilTickets",
        "Departments", "Functions",       "EmblemTemplates",   "Wearers",      "CustomerProducts",
        "Lockers",     "CustomerContracts", "DeliveryNotes",
    };
    return order;
}

// Needs only the data root, so it can run without a payload or a download context.
bool CDownloadSplitter::Recover(const std::string& dataRoot)
{
    return CDownloadStaging(dataRoot).Recover();
}

DownloadResult CDownloadSplitter::Import(std::string_view payload)
{
    DownloadResult begun = Begin(payload);
    // Written from Begin means only that the sections may be split; no staged file is in place
    // before Commit.
    if (begun.outcome != DownloadResult::Outcome::Written)
        return begun;
    for (const std::string& section : SectionOrder()) {
        if (!Split(section, payload)) {
            // The reason is copied before Discard, so that clearing the staging cannot change what
            // is reported.
            const FileResult why = staging_.Failure();
            Discard();
            return Failed(why);
        }
    }
    return Commit();
}

DownloadResult CDownloadSplitter::Begin(std::string_view payload)
{
    // Values of an earlier payload are reset first, because Result reads them on each way out,
    // early returns included.
    recordsRefused_ = 0;
    routeId_ = CRouteImport::ReadRouteId(payload);
    decision_ = CRouteImport::Decision::NoRoute;
    if (!staging_.Begin())
        return Failed(staging_.Failure());
    const std::optional<Slice> route = FindSingleSlice(payload, "Route");
    // Looks for the start tag alone, with attributes or without. A Route section that starts but
    // never ends is thus told apart from a payload that has no route, and is refused instead of
    // being split without a key.
    const bool routeFound = payload.find(">" + kStart + "Route ") != npos ||
                            payload.find(">" + kStart + "Route" + kEnd) != npos;
    if (routeFound && !route) {
        WriteLog(context_.dataRoot, "Download refused: the Route section has no end", true);
        return Result(DownloadResult::Outcome::Refused);
    }
    decision_ = import_.Decide(routeId_, routeFound, context_.replaceAgreed);
    // A RouteID found outside a Route section would key files of a route
    // nobody was asked to replace.
    if (decision_ == CRouteImport::Decision::NoRoute)
        routeId_.clear();
    if (decision_ == CRouteImport::Decision::Refused)
        return Result(DownloadResult::Outcome::Refused);
    // Runs before the declined check, so a declined route also sets the ID; a refused one has
    // already returned, and a payload without a route passes an empty ID.
    if (context_.currentRoute)
        context_.currentRoute->SetRouteIDText(routeId_);
    if (decision_ == CRouteImport::Decision::Declined)
        return Result(DownloadResult::Outcome::Declined);
    // A payload without a Route section skips this and still goes on, for sections such as Words
    // or Config.
    if (route && !StageFile("Route_" + routeId_ + ".xml", payload.substr(route->first, route->second - route->first), {})) {
        const FileResult why = staging_.Failure();
        Discard();
        return Failed(why);
    }
    return Result(DownloadResult::Outcome::Written);
}

// Handles one section by name. False stops the import, and comes from a failed file step or a name
// in neither table; a section that the payload lacks gives true.
bool CDownloadSplitter::Split(std::string_view section, std::string_view payload)
{
    for (const auto& [name, prefix] : SingleSectionFiles()) {
        // The key flag is derived from the prefix: AdjReason has no .xml in it and gets the route
        // key, Config.xml does not.
        if (name == section)
            return SplitSingle({name, prefix, prefix.find(".xml") == npos}, payload);
    }
    static const std::vector<RecordSection> records = {
        {"ContactCalls", "CaD", "Call", "Call_", ""},
        {"StopData", "StopRouteData", "StopD", "StopData_", "StopData"},
        {"Invoices", "InvD", "Invoice", "Inv_", ""},
        {"SoilTickets", "SoilTicketD", "SoilTicket", "SoilTicket_", ""},
        {"Departments", "DpD", "Dept", "Department_", "Departments"},
        {"Functions", "FctD", "Fun", "Function_", "Functions"},
        {"EmblemTemplates", "EmbTD", "Emb", "EmblemTemplate_", "EmblemTemplates"},
        {"Wearers", "WeaD", "Wea", "Wearer_", "Wearers"},
        {"CustomerProducts", "CPD", "P", "CustomerProduct_", "CustProducts"},
        {"Lockers", "LkD", "Lok", "Locker_", "Lockers"},
        {"CustomerContracts", "CustContractData", "CC", "Contracts_", "CustomerContracts"},
        {"DeliveryNotes", "DelNotesData", "Delpnt", "DeliveryStop_", "DeliveryNotes"},
    };
    // The payload is copied for each record section, because splitting StopData cuts text out of
    // it; the caller's payload stays whole for the sections that follow.
    for (const RecordSection& record : records) {
        if (record.name == section)
            return SplitRecords(record, std::string(payload));
    }
    WriteLog(context_.dataRoot, "Download: no section is named " + std::string(section), true);
    return false;
}

DownloadResult CDownloadSplitter::Commit()
{
    const bool replace = decision_ == CRouteImport::Decision::Replace;
    // The route ID goes to the staging only when the decision was to replace a route; in other
    // cases it gets an empty string.
    if (!staging_.Commit(replace ? routeId_ : std::string(), context_.heldName)) {
        DownloadResult failed = Failed(staging_.Failure());
        // Past its journal this route's commit is finished by Recover.
        failed.commitPending = staging_.CommitPending();
        return failed;
    }
    return Result(DownloadResult::Outcome::Written);
}

void CDownloadSplitter::Discard()
{
    staging_.Discard();
}

DownloadResult CDownloadSplitter::Result(DownloadResult::Outcome outcome) const
{
    DownloadResult result;
    result.outcome = outcome;
    result.routeId = routeId_;
    // Counts staged names, so after Begin the number covers files not yet in place. After Commit
    // it relies on the staging still holding the names.
    result.filesWritten = outcome == DownloadResult::Outcome::Written ? static_cast<int>(staging_.StagedNames().size()) : 0;
    result.recordsRefused = recordsRefused_;
    result.replaceAgreed = decision_ == CRouteImport::Decision::Replace;
    return result;
}

DownloadResult CDownloadSplitter::Failed(FileResult failure) const
{
    DownloadResult result = Result(DownloadResult::Outcome::Failed);
    // A failed result must not carry a reason that says ok, so a general text stands in when the
    // staging has none.
    result.failure = failure.ok ? FileResult::Failure("the route was not saved") : std::move(failure);
    return result;
}

// The section's text from its start tag to the end of its end tag, markers
// included; none when either is missing.
std::optional<CDownloadSplitter::Slice> CDownloadSplitter::FindSingleSlice(std::string_view payload,
                                                                          const std::string& section) const
{
    std::size_t start = npos;
    if (section == "StopHeaderData")
        start = payload.find(kStart + "StopHeaderData RouteID=\\\"" + routeId_ + "\\\"");
    else
        start = payload.find(">" + kStart + section + " ");
    // A start tag without attributes is tried second, and is followed by the end marker at once
    // instead of a space.
    if (start == npos)
        start = payload.find(">" + kStart + section + kEnd);
    if (start == npos)
        return std::nullopt;
    // The leading bracket belongs to the enclosing text and only anchors the search, so it stays
    // out of the slice.
    if (payload[start] == '>')
        ++start;
    // Route alone ends in a closing tag with plain brackets, directly after an end marker; the
    // other sections end in a tag written with markers.
    const std::string endTag = section == "Route" ? kEnd + "</Route>" : kStart + "/" + section + kEnd;
    const std::size_t end = payload.find(endTag, start);
    if (end == npos)
        return std::nullopt;
    return Slice{start, end + endTag.size()};
}

// For route 12, AdjRns gives AdjReason_12.xml and Config gives Config.xml. An empty result tells
// SplitSingle to skip the section.
std::string CDownloadSplitter::SingleFileName(const SingleSection& section) const
{
    if (!section.keyed)
        return section.filePrefix;
    // Without a usable route there is no key for the route's files.
    if (!IsRouteKey(routeId_))
        return {};
    return section.filePrefix + "_" + routeId_ + ".xml";
}

bool CDownloadSplitter::SplitSingle(const SingleSection& section, std::string_view payload)
{
    const std::string name = SingleFileName(section);
    if (name.empty())
        return true;
    const std::optional<Slice> slice = FindSingleSlice(payload, section.name);
    if (!slice)
        return true;
    // Only a payload that really brings a catalogue gets this far. The old file must be merged and
    // copied while it is still in place, which means before Commit.
    if (section.name == "CRP")
        PrepareCatalogue();
    return StageFile(name, payload.substr(slice->first, slice->second - slice->first), {});
}

// Walks the records of one section and stages a file for each. Text that is cut short ends the
// walk with true, keeping the records staged so far; false is left for a failed write.
bool CDownloadSplitter::SplitRecords(const RecordSection& section, std::string payload)
{
    if (!IsRouteKey(routeId_))
        return true;
    // The section's own start tag has a plain bracket, unlike the records inside it, which use the
    // markers.
    std::size_t position = payload.find("<" + section.name);
    if (position == npos)
        return true;
    const std::string recordStart = kStart + section.record;
    const std::string recordEnd = kStart + "/" + section.record + kEnd;
    while ((position = payload.find(recordStart, position)) != npos) {
        const std::optional<std::string> id = RecordId(payload, position);
        if (!id) {
            // A record without an ID is passed over up to its end tag, so the records after it are
            // still read.
            const std::size_t skip = payload.find(recordEnd, position);
            if (skip == npos)
                return true;
            position = skip + recordEnd.size();
            continue;
        }
        const std::size_t sliceStart = payload.find(kStart + section.inner + " ", position);
        if (sliceStart == npos || sliceStart == 0)
            return true;
        std::size_t end = payload.find(recordEnd, position);
        if (end == npos)
            return true;
        // Has to run before the record is sliced, so that the hours are no longer in its text. It
        // may move the end or fail to find it again, hence the second check below.
        if (section.name == "StopData" && !StageBusinessHours(*id, payload, sliceStart, end, position))
            return false;
        if (end == npos)
            return true;
        // The search for the inner element is not bounded by the record. If a CaD record ends at
        // 180 and the next inner element is at 230, the record has none of its own: nothing is
        // staged, and the walk goes on at 188, past the 8-byte end tag.
        if (sliceStart < end &&
            !StageRecord(section, *id, std::string_view(payload).substr(sliceStart, end - sliceStart)))
            return false;
        position = end + recordEnd.size();
    }
    return true;
}

bool CDownloadSplitter::StageRecord(const RecordSection& section, const std::string& id, std::string_view slice)
{
    // An unusable ID costs this one record and not the download, so it counts as handled.
    if (!RecordNameUsable(id))
        return true;
    // Stop 42 of route 12 gives StopData_42_12.xml.
    return StageFile(section.filePrefix + id + "_" + routeId_ + ".xml", slice, section.wrapper);
}

// The first business-hours element inside the record goes to its own file
// and out of the payload; the record's end moves with it.
bool CDownloadSplitter::StageBusinessHours(const std::string& id, std::string& payload, std::size_t sliceStart,
                                           std::size_t& recordEnd, std::size_t position)
{
    const std::size_t begin = payload.find(kStart + "BussHours" + kEnd, sliceStart);
    if (begin == npos || begin >= recordEnd)
        return true;
    const std::string endTag = kStart + "/BussHours" + kEnd;
    const std::size_t endAt = payload.find(endTag, begin);
    // An end tag beyond the record's end belongs to a later record, so the text is left as it is.
    if (endAt == npos || endAt + endTag.size() > recordEnd)
        return true;
    const std::size_t length = endAt + endTag.size() - begin;
    // The slice is a view into the payload, so it must be staged before the erase below. With an
    // unusable ID no file is made, but the hours are still taken out of the record.
    if (RecordNameUsable(id) &&
        !StageFile("BussHrs_" + id + "_" + routeId_ + ".xml", std::string_view(payload).substr(begin, length), {}))
        return false;
    payload.erase(begin, length);
    // Positions behind the cut have moved: an end at 500 lies at 420 once 80 bytes are gone. The
    // slice start stays valid because the cut lies behind it.
    recordEnd = payload.find(kStart + "/StopRouteData" + kEnd, position);
    return true;
}

// Every staged file passes through here, so each failed write is logged with its name; the false
// travels up through Split and makes Import discard the route.
bool CDownloadSplitter::StageFile(const std::string& name, std::string_view slice, const std::string& wrapper)
{
    const FileResult staged = staging_.Stage(name, slice, wrapper);
    if (staged)
        return true;
    WriteLog(context_.dataRoot,
             "Download: " + name + " could not be written (" + staged.error + "); the route stays as it was", true);
    return false;
}

// Guards the names built from record IDs. A refusal is logged and counted, and the count reaches
// the caller in the result.
bool CDownloadSplitter::RecordNameUsable(const std::string& id)
{
    if (IsSafeRecordName(id))
        return true;
    ++recordsRefused_;
    WriteLog(context_.dataRoot, "Download: a record ID that cannot name a file was left out: " + id, true);
    return false;
}

// A change set on the device is merged onto the base copy before the new
// catalogue replaces it, and the first catalogue becomes the base copy.
void CDownloadSplitter::PrepareCatalogue()
{
    const std::string done = DoneFolderPath(context_.dataRoot);
    DeviceFile::CreateFolder(done);
    const std::string current = DataFolderPath(context_.dataRoot) + "ContractProduct.xml";
    if (FileContainsInitN(current, "<INIT>N</INIT>")) {
        std::unique_ptr<CProdGroupMgr> own;
        CProdGroupMgr* catalogue = context_.catalogue;
        // The caller's catalogue is used when there is one, so the merge works on the object the
        // program already holds; otherwise a temporary one lives until the end of this block.
        if (!catalogue) {
            own = std::make_unique<CProdGroupMgr>();
            catalogue = own.get();
        }
        catalogue->SetFolder(StorageNameOf(context_.dataRoot));
        // A catalogue loaded under the same key would skip the merge.
        catalogue->ResetLoadedKey();
        catalogue->Load_Base(routeId_);
    }
    // The base copy is made only while none exists, so later catalogues do not overwrite it.
    if (DeviceFile::Exists(current) && !DeviceFile::Exists(done + "ContractProduct.xml"))
        DeviceFile::Copy(current, done + "ContractProduct.xml", false);
}
