/*
 * Holds the transactions of one file in memory and writes the whole list back after changes. Load
 * fills the list; FindOrCreate then edits a matching record in place or makes a new one, which
 * stays outside the list until AddOrReplace takes it. AddTransaction runs that sequence, saves,
 * and may then move the stop's files to Export. Load and Save also keep a snapshot of the list's
 * XML, from which a later Load tells whether the list has changed since its file was read or
 * written.
 */
#include "transactions/StopTransactionMgr.h"

#include "data/ListFile.h"
#include "data/RecordFields.h"
#include "foundation/AppContext.h"
#include "foundation/Config.h"
#include "foundation/DataFolder.h"
#include "foundation/Log.h"
#include "foundation/TextConvert.h"
#include "platform/DeviceFile.h"
#include "route/Stop.h"
#include "transactions/ExportMove.h"
#include "transactions/TransactionFiles.h"

#include <utility>

namespace {

// The two kinds count as one when matching, so a search for "6" also finds a held "11" of the same
// stop.
bool IsStopNumberKind(const std::string& kind)
{
    return kind == "6" || kind == "11";
}

bool IsNoStop(const std::string& stopId)
{
    return stopId.empty() || stopId == "0";
}

// The matching rule that Find and AddOrReplace share, key aside.
bool Matches(const CStopTransaction& record, const std::string& kind, const std::string& stopId,
             const std::string& callId, const std::string& cons, const std::string& delPoint,
             const std::string& dpt)
{
    // Stop IDs are compared as text, so "5" and "05" are different stops here, although both name
    // the same file.
    if (record.GetStopID() != stopId)
        return false;
    if (kind == "7" || kind == "8")
        return record.GetKind() == kind && record.GetCallID() == callId;
    if (kind == "9")
        return record.GetKind() == "9" && record.GetDpt() == dpt && record.GetCons() == cons &&
               record.GetDelPoint() == delPoint;
    if (IsStopNumberKind(kind))
        return IsStopNumberKind(record.GetKind());
    return record.GetKind() == kind;
}

// An empty value leaves the field as it is, so a field cannot be cleared this way; AddTransaction
// sets the call texts directly when they must be replaced.
void SetIfGiven(CStopTransaction& record, void (CStopTransaction::*set)(const std::string&),
                const std::string& value)
{
    if (!value.empty())
        (record.*set)(value);
}

// Compares addresses, not contents: two records with equal fields are still different entries.
int IndexOf(const ObjectList<CStopTransaction>& list, const CStopTransaction* record)
{
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == record)
            return static_cast<int>(i);
    }
    return -1;
}

}  // namespace

CStopTransactionMgr::~CStopTransactionMgr()
{
    Clear();
}

std::string CStopTransactionMgr::FileName(double number, const std::string& key)
{
    if (number > 0)
        return "StopTransaction_" + FormatWhole(number) + "_" + key + ".xml";
    return "StopTransaction_" + key + ".xml";
}

// Affects only paths built from now on. Records already loaded stay, so set the root before Load.
void CStopTransactionMgr::SetRoot(const std::string& storageName)
{
    m_root = PrefixBackslash(storageName);
}

// Find passes the -1 of a failed search straight in and relies on getting null back.
CStopTransaction* CStopTransactionMgr::GetAt(int index) const
{
    return index >= 0 && index < GetCount() ? m_records[static_cast<std::size_t>(index)].get() : nullptr;
}

// Destroys the waiting records as well as the listed ones, so pointers from Find, GetAt or
// FindOrCreate are invalid afterwards. Emptying the snapshot makes FiledAway answer false until a
// file is read or written again.
void CStopTransactionMgr::Clear()
{
    DeleteAllListItems(m_records);
    DeleteAllListItems(m_created);
    m_fileXml.clear();
}

bool CStopTransactionMgr::FiledAway() const
{
    if (m_fileXml.empty())
        return false;
    // While the stop is worked on its file lies in Work: the cheap looks first.
    const std::string name = FileName(m_loadedNumber, m_loadedKey);
    if (DeviceFile::Exists(WorkFolderPath(m_root) + name) || DeviceFile::Exists(ExportFolderPath(m_root) + name))
        return false;
    // A list that differs from the snapshot holds changes that are in no file; it must not count
    // as filed away, or Load would discard them.
    return ToXml() == m_fileXml;
}

int CStopTransactionMgr::Load(const std::string& key, double number)
{
    // Repeated loads of the same file keep the list, including records not saved yet.
    if (key == m_loadedKey && number == m_loadedNumber && !FiledAway())
        return load_result::kNothing;
    Clear();
    m_stuckPath.clear();
    if (!CheckTransactionId(m_root, key, "stop transaction key")) {
        ResetLoadedKey();
        return load_result::kFailed;
    }
    // Set before the read, whatever it yields: when no file exists yet, the next Load of the same
    // key and number keeps the records added in between.
    m_loadedKey = key;
    m_loadedNumber = number;

    const std::string name = FileName(number, key);
    // The Work path comes first in the list, ahead of the copy in Export.
    const TransactionDocument document =
        ReadTransactionDocument(m_root, {WorkFolderPath(m_root) + name, ExportFolderPath(m_root) + name});
    m_stuckPath = document.stuckPath;
    ForEachChild(document.root, [&](const CXmlElement& element) {
        if (!element.IsNull())
            m_records.push_back(CStopTransaction::FromXml(element, key));
    });
    // The snapshot is the list written out again, not the file's own text, so differences in
    // spacing or attribute order do not look like unsaved changes.
    if (document.result == load_result::kRead)
        m_fileXml = ToXml();
    return document.result;
}

// The records stay in the list; they are dropped when the next Load finds that its key and number
// differ from the reset ones.
void CStopTransactionMgr::ResetLoadedKey()
{
    m_loadedKey.clear();
    m_loadedNumber = -1.0;
}

bool CStopTransactionMgr::Save(const std::string& key, const std::string& number)
{
    if (!CheckTransactionId(m_root, key, "stop transaction key"))
        return false;
    // The path follows the arguments, not the loaded key: the number "-1" writes the list to the
    // route's own file even when a stop's file was loaded.
    const std::string path = WorkFolderPath(m_root) + FileName(StringToDouble(number), key);
    // Writing here would destroy the file that Load could not take, so the list stays in memory
    // only.
    if (IsStuckFile(path, m_stuckPath)) {
        WriteLog(m_root, "Save Error: " + path + " was not written: the unreadable file of that name is kept",
                 true);
        return false;
    }
    const std::string xml = ToXml();
    if (!WriteTransactionFile(m_root, path, xml))
        return false;
    // The snapshot belongs to the loaded file. After a save under another name it stays as it was,
    // since the loaded file has not received these records.
    if (key == m_loadedKey && StringToDouble(number) == m_loadedNumber)
        m_fileXml = xml;
    return true;
}

// A record whose own XML is "" leaves no trace in the file. An empty list still gives a complete
// document, "<Transactions></Transactions>".
std::string CStopTransactionMgr::ToXml() const
{
    std::string text = "<Transactions>";
    for (const auto& record : m_records)
        text += record->ToXml();
    return text + "</Transactions>";
}

// A null key switches the key comparison off, which AddOrReplace uses; Find passes its key.
int CStopTransactionMgr::FindMatch(const std::string& kind, const std::string& stopId, const std::string& callId,
                                   const std::string& cons, const std::string& delPoint, const std::string& dpt,
                                   const std::string* key) const
{
    for (std::size_t i = 0; i < m_records.size(); ++i) {
        const CStopTransaction& record = *m_records[i];
        if ((!key || record.GetKey() == *key) && Matches(record, kind, stopId, callId, cons, delPoint, dpt))
            return static_cast<int>(i);
    }
    return -1;
}

CStopTransaction* CStopTransactionMgr::Find(const std::string& kind, const std::string& key,
                                            const std::string& stopId, const std::string& callId,
                                            const std::string& cons, const std::string& delPoint,
                                            const std::string& dpt) const
{
    // Only Find refuses these IDs; AddOrReplace still matches them. A second GPS record for stop
    // "0" is therefore created anew and then takes the first one's place, instead of updating it
    // field by field.
    if (IsNoStop(stopId))
        return nullptr;
    return GetAt(FindMatch(kind, stopId, callId, cons, delPoint, dpt, &key));
}

CStopTransaction* CStopTransactionMgr::FindOrCreate(
    const std::string& kind, const std::string& key, const std::string& stopId, const std::string& arrivalTime,
    const std::string& travelMinutes, const std::string& departureTime, const std::string& visitMinutes,
    const std::string& reasonCode, const std::string& callId, int person, const std::string& category,
    const std::string& status, const std::string& notes, const std::string& followNotes, const std::string& nd,
    const std::string& newDelivDate, const std::string& dpt, const std::string& cons, const std::string& barcode,
    const std::string& time, const std::string& scan, const std::string& initials, const std::string& delPoint,
    const std::string& newStopNr, const std::string& gpsTime, const std::string& gpsLength,
    const std::string& gpsWidth, ObjectList<CDelNoteNr>* noteNumbers)
{
    CStopTransaction* record = Find(kind, key, stopId, callId, cons, delPoint, dpt);
    if (!record) {
        // The list of waiting records owns the new one, so the plain pointer returned stays valid
        // until AddOrReplace moves it on or Clear destroys it.
        m_created.push_back(std::make_unique<CStopTransaction>());
        record = m_created.back().get();
    }
    // Also set on a record that was found: a held "11" matched by a call for "6" becomes a "6"
    // here.
    record->SetKind(kind);
    record->SetKey(key);
    record->SetStopID(stopId);
    // Pairs each setter with its argument. The arguments are all strings, so a wrong pairing would
    // compile without complaint.
    const std::pair<void (CStopTransaction::*)(const std::string&), const std::string*> fields[] = {
        {&CStopTransaction::SetArrivalTime, &arrivalTime}, {&CStopTransaction::SetTravelMinutes, &travelMinutes},
        {&CStopTransaction::SetDepartureTime, &departureTime}, {&CStopTransaction::SetVisitMinutes, &visitMinutes},
        {&CStopTransaction::SetReasonCode, &reasonCode},   {&CStopTransaction::SetCallID, &callId},
        {&CStopTransaction::SetCategory, &category},       {&CStopTransaction::SetStatus, &status},
        {&CStopTransaction::SetNotes, &notes},             {&CStopTransaction::SetFollowNotes, &followNotes},
        {&CStopTransaction::SetND, &nd},                   {&CStopTransaction::SetNewDelivDate, &newDelivDate},
        {&CStopTransaction::SetDpt, &dpt},                 {&CStopTransaction::SetCons, &cons},
        {&CStopTransaction::SetBarcode, &barcode},         {&CStopTransaction::SetTime, &time},
        {&CStopTransaction::SetScan, &scan},               {&CStopTransaction::SetInitials, &initials},
        {&CStopTransaction::SetDelPoint, &delPoint},       {&CStopTransaction::SetNewStopNr, &newStopNr},
        {&CStopTransaction::SetGPSTime, &gpsTime},         {&CStopTransaction::SetGPSLength, &gpsLength},
        {&CStopTransaction::SetGPSWidth, &gpsWidth},
    };
    for (const auto& [set, value] : fields)
        SetIfGiven(*record, set, *value);
    if (person != -1)
        record->SetPerson(person);
    if (noteNumbers) {
        // The notes are added to those the record already has; they do not replace them.
        for (auto& note : *noteNumbers)
            record->AddNoteNumber(std::move(note));
        // The moved pointers are null by now; clearing keeps the caller from being left with empty
        // entries.
        noteNumbers->clear();
    }
    return record;
}

// Passes ownership from the waiting records to the caller. Null means that the record is not
// waiting, for instance because it was never made by this list.
std::unique_ptr<CStopTransaction> CStopTransactionMgr::TakeRecord(CStopTransaction* record)
{
    const int at = IndexOf(m_created, record);
    if (at < 0)
        return nullptr;
    std::unique_ptr<CStopTransaction> taken = std::move(m_created[static_cast<std::size_t>(at)]);
    m_created.erase(m_created.begin() + at);
    return taken;
}

void CStopTransactionMgr::AddOrReplace(const std::string& kind, const std::string& stopId, const std::string& dpt,
                                       const std::string& cons, const std::string& delPoint,
                                       const std::string& callId, CStopTransaction* record)
{
    if (!record)
        return;
    // The record may already have been edited in place by FindOrCreate, so its own position is
    // looked up separately from the match.
    const int at = FindMatch(kind, stopId, callId, cons, delPoint, dpt, nullptr);
    const int current = IndexOf(m_records, record);
    if (current >= 0) {
        // A listed record that matches an earlier entry takes that entry's
        // place; it is never listed twice.
        if (at < 0 || at == current)
            return;
        // With the entries A, B, C and C matching A, C moves into A's place and its emptied slot
        // is erased, leaving C, B. The old record is held in a local, so it is destroyed only
        // after the list is in order.
        std::unique_ptr<CStopTransaction> replaced = std::move(m_records[static_cast<std::size_t>(at)]);
        m_records[static_cast<std::size_t>(at)] = std::move(m_records[static_cast<std::size_t>(current)]);
        m_records.erase(m_records.begin() + current);
        return;
    }
    std::unique_ptr<CStopTransaction> taken = TakeRecord(record);
    if (!taken)
        return;  // not a record of this list
    if (at < 0) {
        m_records.push_back(std::move(taken));
        return;
    }
    // The new record keeps the position of the old one, so the order in the file does not change.
    std::unique_ptr<CStopTransaction> replaced = std::move(m_records[static_cast<std::size_t>(at)]);
    m_records[static_cast<std::size_t>(at)] = std::move(taken);
}

void CStopTransactionMgr::RemoveTransaction(const std::string& kind, const std::string& key,
                                            const std::string& stopId)
{
    for (std::size_t i = 0; i < m_records.size(); ++i) {
        const CStopTransaction& record = *m_records[i];
        if (record.GetKind() == kind && record.GetKey() == key && record.GetStopID() == stopId) {
            DeleteListItemAt(m_records, i);
            // Returns at once, because the deletion shifts the later entries and the index no
            // longer fits.
            return;
        }
    }
}

// False for an empty list as well as for one that holds nothing but arrivals.
bool CStopTransactionMgr::HasNonArrivalTransaction() const
{
    for (const auto& record : m_records) {
        if (record->GetKind() != "3")
            return true;
    }
    return false;
}

bool CStopTransactionMgr::HasBarcodeScan() const
{
    for (const auto& record : m_records) {
        if (record->GetKind() == "15")
            return true;
    }
    return false;
}

// Only 'N' together with a timer below 1 holds the files back: 'N' with 0 gives false, 'N' with 1
// gives true, and so does a missing configuration.
bool CStopTransactionMgr::MovesOnDeparture() const
{
    return !(m_config && m_config->GetAutoSyncStop() == 'N' && m_config->GetSyncTimer() < 1);
}

bool CStopTransactionMgr::AddTransaction(
    const std::string& kind, const std::string& key, const std::string& stopId, const std::string& arrivalTime,
    const std::string& travelMinutes, const std::string& departureTime, const std::string& visitMinutes,
    const std::string& reasonCode, const std::string& callId, int person, const std::string& category,
    const std::string& status, const std::string& notes, const std::string& followNotes, const std::string& nd,
    const std::string& dpt, const std::string& cons, const std::string& barcode, const std::string& time,
    const std::string& scan, const std::string& initials, const std::string& newStopNr,
    const std::string& delPoint, const CStop* stop, ObjectList<CDelNoteNr>* noteNumbers)
{
    // The values are matched by position. Here newStopNr comes before delPoint, while FindOrCreate
    // takes them the other way round; both are strings, so a swap would go unnoticed by the
    // compiler.
    return AddTransaction({kind, key, stopId, arrivalTime, travelMinutes, departureTime, visitMinutes, reasonCode,
                           callId, person, category, status, notes, followNotes, nd, dpt, cons, barcode, time, scan,
                           initials, newStopNr, delPoint, stop, noteNumbers});
}

bool CStopTransactionMgr::AddTransaction(const StopTransactionValues& v)
{
    // Without a stop the date is empty, which leaves a date already in the record untouched.
    const std::string newDelivDate = v.stop ? v.stop->GetNewDeliveryDate() : std::string();
    CStopTransaction* record =
        FindOrCreate(v.kind, v.routeId, v.stopId, v.arrivalTime, v.travelMinutes, v.departureTime, v.visitMinutes,
                     v.reasonCode, v.callId, v.person, v.category, v.status, v.notes, v.followNotes, v.nd,
                     newDelivDate, v.dpt, v.cons, v.barcode, v.time, v.scan, v.initials, v.delPoint, v.newStopNr, "",
                     "", "", v.noteNumbers);
    // FindOrCreate skips empty texts and a person of -1; these direct calls write them too, so a
    // call's notes can be emptied.
    if (v.replaceCallTexts) {
        record->SetNotes(v.notes);
        record->SetFollowNotes(v.followNotes);
        record->SetPerson(v.person);
    }
    AddOrReplace(v.kind, v.stopId, v.dpt, v.cons, v.delPoint, v.callId, record);
    // The stop's files go to Export only behind the record that finishes
    // the stop: sent without it, the server would see a stop never left.
    if (!Save(v.routeId, v.stopId))
        return false;
    // The record is already saved at this point; false from here means that the move failed, not
    // that the record was lost.
    if (v.stop && (v.kind == "5" || (v.kind == "4" && MovesOnDeparture())))
        return static_cast<bool>(MoveStopFilesToExport(v.stop, v.routeId));
    return true;
}

// A person of 0 is not the "leave unchanged" value -1, so a matched record has its person set to
// 0. The record reaches a file only with a later Save, such as the one in ConvertPendingKind.
void CStopTransactionMgr::AddStopNrTransaction(const std::string& kind, const std::string& key,
                                               const std::string& stopId, const std::string& newStopNr)
{
    CStopTransaction* record = FindOrCreate(kind, key, stopId, "", "", "", "", "", "", 0, "", "", "", "", "", "", "",
                                            "", "", "", "", "", "", newStopNr, "", "", "", nullptr);
    record->SetPending(true);
    AddOrReplace(kind, stopId, "", "", "", "", record);
}

bool CStopTransactionMgr::ConvertPendingKind(const std::string& key, const std::string& oldKind,
                                             const std::string& newKind)
{
    // Returns before Save, so an empty list does not overwrite the route's file with an empty
    // document.
    if (m_records.empty())
        return false;
    for (const auto& record : m_records) {
        if (record->GetKind() == oldKind && record->GetKey() == key && record->GetPending()) {
            record->SetKind(newKind);
            // Clearing the mark keeps a later call from converting the same record again.
            record->SetPending(false);
        }
    }
    // Saves the whole list even when no record was converted; "-1" selects the file name without a
    // stop number.
    return Save(key, "-1");
}

bool CStopTransactionMgr::AddGpsTransaction(const std::string& kind, const std::string& key,
                                            const std::string& stopId, const std::string& gpsTime,
                                            const std::string& gpsLength, const std::string& gpsWidth)
{
    // GPS records match by kind and stop alone, so a new position for the same stop overwrites the
    // earlier one instead of adding an entry.
    CStopTransaction* record = FindOrCreate(kind, key, stopId, "", "", "", "", "", "", 0, "", "", "", "", "", "", "",
                                            "", "", "", "", "", "", "", gpsTime, gpsLength, gpsWidth, nullptr);
    record->SetPending(true);
    AddOrReplace(kind, stopId, "", "", "", "", record);
    return Save(key, stopId);
}

FileSetResult CStopTransactionMgr::MoveKeyedFilesToExport(const std::string& key, int number,
                                                          const std::string& name) const
{
    // The leading :: is needed: inside the class the plain name finds this member, which hides the
    // free function.
    return ::MoveKeyedFilesToExport(m_root, key, number, name);
}

FileSetResult CStopTransactionMgr::MoveStopFilesToExport(const CStop* stop, const std::string& routeId) const
{
    return ::MoveStopFilesToExport(m_root, stop, routeId);
}

FileSetResult CStopTransactionMgr::MoveAttachmentsToExport(const std::string& from, const std::string& to,
                                                           const std::string& prefix, const std::string& mask,
                                                           const CStop& stop, bool calls)
{
    // A static method has no m_root, so the storage name is taken from AppContext, whatever
    // SetRoot was given.
    return ::MoveAttachmentsToExport(AppContext::StorageName(), from, to, prefix, mask, stop, calls);
}
