#pragma once
// The garments to replace of one stop, in ascending order of garment ID, stored in
// Work\GarmentsToReplace_<stop ID>_<customer ID>_<route ID>.xml and written whole
// after every change.
#include "data/ListFile.h"
#include "foundation/ObjectList.h"
#include "transactions/GarmentReplace.h"
#include "transactions/GarmentListKey.h"

#include <cstddef>
#include <memory>
#include <string>

class CGarmentReplaceMgr {
public:
    CGarmentReplaceMgr() = default;
    CGarmentReplaceMgr(const CGarmentReplaceMgr&) = delete;
    CGarmentReplaceMgr& operator=(const CGarmentReplaceMgr&) = delete;

    // The storage name of the settings; kept with a leading backslash.
    void SetFolder(const std::string& storageName);
    std::string GetFolder() const { return m_root; }
    // The next Load reads its file whatever stop it was loaded for.
    void ResetLoadedKey() { m_key = GarmentListKey{0, "", ""}; }

    // Reads the stop's file unless the same customer, route and stop were
    // loaded last. load_result::kRead when a file was parsed, kNothing when it
    // was skipped, missing or empty, kFailed for IDs that cannot be part of a
    // file name or a file that does not parse (set aside, see
    // TransactionFiles.h); the list is then empty.
    int Load(double customerId, const std::string& routeId, const std::string& stopId);
    // Writes the whole list through the safe write; false when it was not
    // written (unsafe IDs, an unreadable file that stays in place, a failed
    // write).
    bool Save(double customerId, const std::string& routeId, const std::string& stopId) const;
    std::string ToXml() const;

    // False when a replacement with the same garment ID and reason is held.
    bool CanAdd(const CGarmentReplace& garment) const;
    bool Contains(const CGarmentReplace& garment) const { return !CanAdd(garment); }
    // Inserts after every replacement whose garment ID does not compare greater.
    void Add(std::unique_ptr<CGarmentReplace> garment);
    CGarmentReplace* FindById(const std::string& id) const;
    void DeleteAt(std::size_t position) { DeleteListItemAt(m_records, position); }
    void DeleteAll() { DeleteAllListItems(m_records); }

    int GetCount() const { return static_cast<int>(m_records.size()); }
    bool IsEmpty() const { return m_records.empty(); }
    auto begin() const { return m_records.begin(); }
    auto end() const { return m_records.end(); }

private:
    ObjectList<CGarmentReplace> m_records;
    std::string m_root;
    GarmentListKey m_key;
    std::string m_stuckPath;
};
