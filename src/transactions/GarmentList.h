#pragma once
// The list shared by a stop's garment flags and garments to replace: records
// in ascending order of garment ID, stored in Work\<prefix><stop ID>_
// <customer ID>_<route ID>.xml and written whole after every change. Traits
// give the file prefix, the root tag, how a record is read and when two
// records are the same entry.
#include "data/ListFile.h"
#include "data/RecordFields.h"
#include "foundation/DataFolder.h"
#include "foundation/ObjectList.h"
#include "platform/DeviceFile.h"
#include "transactions/GarmentListKey.h"
#include "transactions/TransactionFiles.h"

#include <cstddef>
#include <memory>
#include <string>
#include <utility>

template <typename Record, typename Traits>
class CGarmentList {
public:
    CGarmentList() = default;
    CGarmentList(const CGarmentList&) = delete;
    CGarmentList& operator=(const CGarmentList&) = delete;

    // The storage name of the settings; kept with a leading backslash.
    void SetFolder(const std::string& storageName) { m_root = PrefixBackslash(storageName); }
    std::string GetFolder() const { return m_root; }
    // The next Load reads its file whatever stop it was loaded for.
    void ResetLoadedKey() { m_key = GarmentListKey{0, "", ""}; }

    // Reads the stop's file unless the same customer, route and stop were
    // loaded last. load_result::kRead when a file was parsed, kNothing when it
    // was skipped or missing, kFailed for IDs that cannot be part of a file
    // name or a file that cannot be taken as it is (kept, see
    // TransactionFiles.h); the list is then empty.
    int Load(double customerId, const std::string& routeId, const std::string& stopId)
    {
        const GarmentListKey key{customerId, routeId, stopId};
        if (key == m_key)
            return load_result::kNothing;
        m_key = key;
        DeleteAll();
        m_stuckPath.clear();
        const std::string path = GarmentListPath(m_root, Traits::kPrefix, key);
        if (path.empty())
            return load_result::kFailed;
        const TransactionDocument document = ReadTransactionDocument(m_root, {path});
        m_stuckPath = document.stuckPath;
        ForEachChild(document.root, [&](const CXmlElement& element) {
            if (!element.IsNull())
                Add(Traits::ReadRecord(element));
        });
        return document.result;
    }

    // Writes the whole list through the safe write; false when it was not
    // written (unsafe IDs, an unreadable file that stays in place, a failed
    // write).
    bool Save(double customerId, const std::string& routeId, const std::string& stopId) const
    {
        const std::string path = GarmentListPath(m_root, Traits::kPrefix, GarmentListKey{customerId, routeId, stopId});
        if (path.empty() || IsStuckFile(path, m_stuckPath))
            return false;
        return WriteTransactionFile(m_root, path, ToXml());
    }

    // Inserts the record and writes the list. When the write fails the list
    // is read again from its file, so that it holds what the file holds: a
    // write that failed before the file was replaced leaves the record out,
    // one that failed after it (the folder not flushed) keeps it, and no
    // later write drops a garment the file has. The failure says why.
    // Refusing a duplicate (CanAdd) is the caller's, before.
    FileResult AddAndSave(std::unique_ptr<Record> record, double customerId, const std::string& routeId,
                          const std::string& stopId)
    {
        Add(std::move(record));
        DeviceFile::ClearLastFailure();
        if (Save(customerId, routeId, stopId))
            return FileResult::Success();
        // The write's own failure, taken before the reload can read or log.
        FileResult why = DeviceFile::LastFailureOr(std::string(Traits::kPrefix) + stopId);
        ResetLoadedKey();
        Load(customerId, routeId, stopId);
        return why;
    }

    std::string ToXml() const
    {
        const std::string tag = Traits::kRootTag;
        return "<" + tag + ">" + JoinListItemTexts(m_records, &Record::ToXml) + "</" + tag + ">";
    }

    // False when the same entry (Traits::SameEntry) is held.
    bool CanAdd(const Record& candidate) const
    {
        for (const auto& record : m_records) {
            if (Traits::SameEntry(*record, candidate))
                return false;
        }
        return true;
    }
    bool Contains(const Record& candidate) const { return !CanAdd(candidate); }

    // Inserts after every record whose garment ID does not compare greater.
    void Add(std::unique_ptr<Record> record)
    {
        if (!record)
            return;
        auto place = m_records.begin();
        while (place != m_records.end() && (*place)->GetID() <= record->GetID())
            ++place;
        m_records.insert(place, std::move(record));
    }

    Record* FindById(const std::string& id) const
    {
        for (const auto& record : m_records) {
            if (record->GetID() == id)
                return record.get();
        }
        return nullptr;
    }

    void DeleteAt(std::size_t position) { DeleteListItemAt(m_records, position); }
    void DeleteAll() { DeleteAllListItems(m_records); }

    int GetCount() const { return static_cast<int>(m_records.size()); }
    bool IsEmpty() const { return m_records.empty(); }
    auto begin() const { return m_records.begin(); }
    auto end() const { return m_records.end(); }

private:
    ObjectList<Record> m_records;
    std::string m_root;
    GarmentListKey m_key;
    std::string m_stuckPath;
};
