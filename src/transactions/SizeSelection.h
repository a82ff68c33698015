#pragma once
// The sizes of a new wearer made like an existing one (the model): one
// entry per product of the model, in description order, and the new
// wearer's product lines, copied from the model on the first visit with no
// size, which the driver's choices fill in.
#include <string>
#include <vector>

class CInventory;
class CInventoryMgr;
class CInventoryProduct;
class CProductMgr;
class CWearer;

// One row: the model's product, its size and whole quantity.
struct SizeEntry {
    double quantity = 0;
    std::string description;
    std::string productCode;
    std::string sizeCode;
};

class SizeSelection {
public:
    enum class Choice {
        Taken,
        // No line of the new wearer stands behind the row.
        Unchanged,
        // Another line of the product (or this one) has the size already:
        // "msgSameSizeProduct".
        SameSize,
    };

    // The model is a listed wearer (whose exchanges and added products at
    // this stop count) or a wearer added at this stop. Lines are copied
    // only while the new wearer's change has none, so coming back copies
    // nothing.
    void FillFromModel(const CWearer* modelWearer, const CInventory* modelChange, CInventory& pending,
                       const CProductMgr& products, const CInventoryMgr& changes);
    const std::vector<SizeEntry>& Entries() const { return m_entries; }

    // The lines copied from the model are asked for again on every visit;
    // lines added on the add-product screen keep their size.
    static void ResetChosenSizes(CInventory& pending);
    static CInventoryProduct* LineOf(const SizeEntry& entry, const CInventory& pending);
    static Choice ChooseSize(const SizeEntry& entry, const std::string& size, CInventory& pending,
                             const CProductMgr& products);

private:
    struct ModelItem {
        double pid = -1;
        double sid = -1;
        std::string sizeCode;
        double qty = 0;
        double chg = 0;
        double tid = 0;
        double fid = 0;
        double price = 0;
    };
    static std::vector<ModelItem> ItemsOf(const CWearer* modelWearer, const CInventory* modelChange);
    void Take(ModelItem item, const std::string& wid, bool lookForExchange, bool copy, CInventory& pending,
              const CProductMgr& products, const CInventoryMgr& changes);
    // Keeps description order; equal descriptions in arrival order.
    void AddEntry(SizeEntry entry);

    std::vector<SizeEntry> m_entries;
};
