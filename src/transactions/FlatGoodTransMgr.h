#pragma once
// The flat-goods services ordered for one customer, kept in the data folder
// as FlatGoodTransactions_<customer ID>.xml. The file stays on the device:
// it is neither moved to Export nor uploaded.
#include "data/ListFile.h"
#include "foundation/ObjectList.h"
#include "transactions/FlatGoodTrans.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

class CFlatGoodTransMgr {
public:
    CFlatGoodTransMgr() = default;
    CFlatGoodTransMgr(const CFlatGoodTransMgr&) = delete;
    CFlatGoodTransMgr& operator=(const CFlatGoodTransMgr&) = delete;

    // The storage name of the settings; kept with a leading backslash.
    void SetFolder(const std::string& storageName);
    std::string GetFolder() const { return m_folder; }

    // Reads the customer's file, unless that customer was the one loaded
    // last (then kNothing and the list, unsaved changes included, stays).
    // Otherwise the customer is remembered and the list emptied before the
    // read: kNothing when there is no file, kFailed when it cannot be taken
    // as it is (kept, see TransactionFiles.h), kRead otherwise.
    int Load(double customerId);

    // Writes the whole list, prices with that many decimals, through the
    // safe write. False when it was not written: a file of that name that is
    // kept because it could not be taken as it is, or a failed write.
    bool Save(double customerId, int decimals) const;

    // True when a record has exactly both codes (letter case counts).
    bool Contains(const std::string& prodcode, const std::string& freqcode) const;

    // Appends the record at the tail.
    void Add(std::unique_ptr<CFlatGoodTrans> record);
    // Puts the record back at the position (the tail when beyond it), so that
    // a change that could not be written can be undone in place.
    void InsertAt(int position, std::unique_ptr<CFlatGoodTrans> record);
    // Takes the record at the position out of the list and hands it to the
    // caller; null for a position outside the list.
    std::unique_ptr<CFlatGoodTrans> RemoveAt(int position);
    void DeleteAll();

    int GetCount() const { return static_cast<int>(m_records.size()); }
    // The record at the position, or null outside the list.
    CFlatGoodTrans* GetAt(int position) const;
    std::optional<double> GetLoadedCustomer() const { return m_loadedCustomer; }

    std::string ToXml(int decimals) const;

private:
    std::string FilePath(double customerId) const;

    ObjectList<CFlatGoodTrans> m_records;
    std::string m_folder;
    std::optional<double> m_loadedCustomer;
    std::string m_stuckPath;
};
