/*
 * Replaces the soil items of a stop's record in the transaction list and saves the stop's file, as
 * one step that can be undone. Scans and counts share the Commit template and differ only in the
 * kind and in the getter and setter passed to it. Items are cloned on the way in and out, so a
 * screen's copy and the list never share an object.
 */
#include "transactions/SoilRecordCommit.h"

#include "foundation/TextConvert.h"
#include "platform/DeviceFile.h"
#include "transactions/StopTransactionMgr.h"

namespace {

const char* const kScanKind = "13";
const char* const kCountKind = "14";

CStopTransaction* FindStored(const CStopTransactionMgr& list, const char* kind, const std::string& key,
                             const std::string& stopId)
{
    return list.Find(kind, key, stopId, "", "", "", "");
}

CStopTransaction* CreateRecord(CStopTransactionMgr& list, const char* kind, const std::string& key,
                               const std::string& stopId)
{
    return list.FindOrCreate(kind, key, stopId, "", "", "", "", "", "", -1, "", "", "", "", "", "", "", "", "", "",
                             "", "", "", "", "", "", "", nullptr);
}

FileResult SaveStopFile(CStopTransactionMgr& list, const std::string& key, const std::string& stopId)
{
    // An older failure left standing would otherwise be reported as this save's reason. The file
    // name is the fallback when the file layer recorded none.
    DeviceFile::ClearLastFailure();
    if (list.Save(key, stopId))
        return FileResult::Success();
    return DeviceFile::LastFailureOr(CStopTransactionMgr::FileName(StringToDouble(stopId), key));
}

// Sets the items of the stop's record of the kind (made when missing), saves,
// and on failure puts the old items back or drops the record it made.
template <class Item, class Set>
FileResult Commit(CStopTransactionMgr& list, const char* kind, const std::string& key, const std::string& stopId,
                  const ObjectList<Item>& items, const ObjectList<Item>& (CStopTransaction::*get)() const, Set set)
{
    // There are three paths: a stored record has its items swapped, a missing record with items is
    // created, and a missing record without items only has the file saved. The caller's items stay
    // untouched, so a failed commit can be tried again with them.
    CStopTransaction* stored = FindStored(list, kind, key, stopId);
    if (stored) {
        // A deep copy, taken before the setter replaces the items, since it is what a failed save
        // puts back.
        ObjectList<Item> before = CloneSoilItems((stored->*get)());
        (stored->*set)(CloneSoilItems(items));
        const FileResult saved = SaveStopFile(list, key, stopId);
        if (!saved)
            (stored->*set)(std::move(before));
        else if (items.empty())
            list.RemoveTransaction(kind, key, stopId);
        // An emptied record leaves the list only after the save succeeded. Removed earlier, there
        // would be no record to give the old items back to.
        return saved;
    }
    if (items.empty())
        return SaveStopFile(list, key, stopId);
    CStopTransaction* made = CreateRecord(list, kind, key, stopId);
    (made->*set)(CloneSoilItems(items));
    // The record must be in the list before the save for the file to include it; a failed save
    // takes it out again, as the list held none before.
    list.AddOrReplace(kind, stopId, "", "", "", "", made);
    const FileResult saved = SaveStopFile(list, key, stopId);
    if (!saved)
        list.RemoveTransaction(kind, key, stopId);
    return saved;
}

}  // namespace

ObjectList<CSoilScanItem> StoredSoilScans(const CStopTransactionMgr& list, const std::string& key,
                                          const std::string& stopId)
{
    const CStopTransaction* stored = FindStored(list, kScanKind, key, stopId);
    return stored ? CloneSoilItems(stored->GetSoilScanList()) : ObjectList<CSoilScanItem>();
}

ObjectList<CSoilCountItem> StoredSoilCounts(const CStopTransactionMgr& list, const std::string& key,
                                            const std::string& stopId)
{
    const CStopTransaction* stored = FindStored(list, kCountKind, key, stopId);
    return stored ? CloneSoilItems(stored->GetSoilCountList()) : ObjectList<CSoilCountItem>();
}

FileResult CommitSoilScans(CStopTransactionMgr& list, const std::string& key, const std::string& stopId,
                           const ObjectList<CSoilScanItem>& scans)
{
    return Commit(list, kScanKind, key, stopId, scans, &CStopTransaction::GetSoilScanList,
                  &CStopTransaction::SetSoilScanList);
}

FileResult CommitSoilCounts(CStopTransactionMgr& list, const std::string& key, const std::string& stopId,
                            const ObjectList<CSoilCountItem>& counts)
{
    return Commit(list, kCountKind, key, stopId, counts, &CStopTransaction::GetSoilCountList,
                  &CStopTransaction::SetSoilCountList);
}
