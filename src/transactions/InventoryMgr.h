#pragma once
#include "foundation/Config.h"
// The inventory changes of one stop in file order, stored in
// Work\InventoryTransaction_<stop ID>_<customer ID>[_<route ID>].xml and
// written whole after every change; the screens ask it whether a wearer or
// a product of a wearer has been changed already.
#include "data/ListFile.h"
#include "foundation/ObjectList.h"
#include "transactions/GarmentListKey.h"
#include "transactions/Inventory.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

class CInventoryMgr {
public:
    CInventoryMgr() = default;
    CInventoryMgr(const CInventoryMgr&) = delete;
    CInventoryMgr& operator=(const CInventoryMgr&) = delete;

    void SetFolder(const std::string& storageName);
    std::string GetFolder() const { return m_root; }
    void ResetLoadedKey() { m_key = GarmentListKey{0, "", ""}; }
    // The configured price decimals; once set, every save writes its prices
    // with them, so that a save with fewer decimals never cuts an earlier
    // record's price. Below 0: the decimals of each save.
    void SetPriceDecimals(int decimals) { m_priceDecimals = decimals; }
    // Takes the decimals from the configuration at each save (the document
    // passes its Config.xml values, which a reload may change).
    void SetConfig(const CConfig* config) { m_config = config; }

    // Reads the stop's file unless the same customer, route and stop were
    // loaded last; results as for the other transaction lists (a file that
    // cannot be taken as it is stays, gives load_result::kFailed and is never
    // written over, see TransactionFiles.h).
    int Load(double customerId, const std::string& routeId, const std::string& stopId);
    bool Save(double customerId, double decimals, const std::string& routeId, const std::string& stopId) const;
    std::string ToXml(double decimals) const;

    void Add(std::unique_ptr<CInventory> record);
    void DeleteAll() { DeleteAllListItems(m_records); }
    int GetCount() const { return static_cast<int>(m_records.size()); }
    bool IsEmpty() const { return m_records.empty(); }
    auto begin() const { return m_records.begin(); }
    auto end() const { return m_records.end(); }

    CInventory* FindByNr(double nr) const;
    CInventory* FindByWidAndCode(const std::string& wid, int code) const;
    CInventory* FindAddProductTransaction(const std::string& wid) const { return FindByWidAndCode(wid, 3); }
    bool HasNewWearer(const std::string& wid) const { return FindByWidAndCode(wid, 1) != nullptr; }
    bool HasQuitWearer(const std::string& wid) const { return FindByWidAndCode(wid, 2) != nullptr; }
    // True when the wearer has no new-wearer and no quit-wearer record.
    bool HasNoNewOrQuitWearer(const std::string& wid) const { return !HasNewWearer(wid) && !HasQuitWearer(wid); }
    bool HasNewOrQuitWearer(const std::string& wid) const { return HasNoNewOrQuitWearer(wid); }
    // True when the wearer has no record at all.
    bool HasNoTransaction(const std::string& wid) const;
    bool HasWearer(const std::string& wid) const { return HasNoTransaction(wid); }
    bool HasAddedProduct(const std::string& wid, double pid, double sid) const;
    bool HasQuitProduct(const std::string& wid, double pid, double sid) const;
    // The exchange line that gives back this product, or null.
    CInventoryProduct* FindExchange(const std::string& wid, double pid, double sid) const;
    // The line of a quantity change (code 6 or 7) of this product, or null.
    CInventoryProduct* FindQtyChange(const std::string& wid, double pid, double sid) const;
    // The code of the first change of the wearer that concerns the product
    // (or quits the wearer), or 0.
    int GetProductTransCode(const std::string& wid, double pid, double sid) const;
    bool IsProductUntouched(const std::string& wid, double pid, double sid) const;
    bool FindProductState(const std::string& wid, double pid, double sid) const
    {
        return IsProductUntouched(wid, pid, sid);
    }
    // Records of codes 1, 3, 5 and 7.
    int CountAdditions() const;
    double GetMaxNr() const;
    double GetHighestNr() const { return GetMaxNr(); }
    // Removes the wearer's record whose number rounds to the same whole number.
    bool DeleteWearerTransaction(const std::string& wid, double nr);
    // The position of that record, or none.
    std::optional<std::size_t> FindWearerTransaction(const std::string& wid, double nr) const;
    // Removes the product line from the wearer's changes (a new wearer
    // without ID by number); a record left without lines goes too. The lines
    // left, or -1 when no record held the line.
    int RemoveProductLine(const std::string& wid, double pid, double sid, double nr);
    // Where RemoveProductLine finds its line: the record's position and the
    // line's position in it, or none.
    struct LinePosition {
        std::size_t record = 0;
        std::size_t line = 0;
    };
    std::optional<LinePosition> FindProductLine(const std::string& wid, double pid, double sid, double nr) const;

    // A change that is undone when its file cannot be written: the record at
    // a position leaves the list with its ownership, and goes back there.
    std::optional<std::size_t> IndexOf(const CInventory* record) const;
    std::unique_ptr<CInventory> Release(std::size_t position);
    void Insert(std::size_t position, std::unique_ptr<CInventory> record);

private:
    std::string FilePath(const GarmentListKey& key) const;

    ObjectList<CInventory> m_records;
    std::string m_root;
    GarmentListKey m_key;
    int m_priceDecimals = -1;
    const CConfig* m_config = nullptr;
    std::string m_stuckPath;
};
