#pragma once
// The route transactions of one route: RouteTransaction_<route ID>.xml in
// Work (read from Export when Work has none), written whole at every save.
// The route start and the route end each run Load, AddOrUpdate, Replace
// and Save; the file is read again at every Load.
#include "data/ListFile.h"
#include "foundation/ObjectList.h"
#include "transactions/RouteTransaction.h"

#include <memory>
#include <string>

class CRouteTransactionMgr {
public:
    CRouteTransactionMgr() = default;
    CRouteTransactionMgr(const CRouteTransactionMgr&) = delete;
    CRouteTransactionMgr& operator=(const CRouteTransactionMgr&) = delete;

    // The storage name of the settings; kept with a leading backslash.
    void SetRoot(const std::string& storageName);
    std::string GetRoot() const { return m_root; }

    // Empties the list and reads the route's file. load_result::kRead when a
    // file was parsed, kNothing when neither folder has one, kFailed for a
    // route ID that cannot be part of a file name or a file that cannot be
    // taken as it is (kept, see TransactionFiles.h).
    int Load(const std::string& routeId);

    // The first record with exactly this ID and route ID ("01" is not "1").
    CRouteTransaction* Find(const std::string& id, const std::string& routeId) const;

    // The record to store for the given values: the one the list holds for
    // their ID and route ID, or a new one, with every given text (not empty)
    // and number (not 0) taken over. The list itself is not changed.
    CRouteTransaction AddOrUpdate(const CRouteTransaction& given) const;

    // Puts the record in place of the entry with that ID and route ID, or
    // appends it when there is none.
    void Replace(const std::string& id, const std::string& routeId, const CRouteTransaction& record);
    void Add(std::unique_ptr<CRouteTransaction> record);

    // Writes the whole list to Work\RouteTransaction_<route ID>.xml through
    // the safe write. False when it was not written: an unsafe route ID, a
    // file of that name that is kept because it could not be taken as it
    // is, or a failed write.
    bool Save(const std::string& routeId) const;

    std::string ToXml() const;
    void DeleteAll();

    int GetCount() const { return static_cast<int>(m_records.size()); }
    // The record at the position, or null outside the list.
    CRouteTransaction* GetAt(int index) const;

private:
    std::string FileName(const std::string& routeId) const;

    ObjectList<CRouteTransaction> m_records;
    std::string m_root;
    std::string m_stuckPath;
};
