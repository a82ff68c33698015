/*
 * Turns a model wearer into size rows and product lines for a new wearer, then records the size
 * chosen for each line. FillFromModel has ItemsOf bring either kind of model to one shape and
 * sends each item through Take, which resolves product and size, adds a row and, on a first fill,
 * a line in the pending change. ChooseSize later goes from a row back to its line by product and
 * size code, so rows and lines have to be built from the same codes.
 */
#include "transactions/SizeSelection.h"

#include "data/Product.h"
#include "data/ProductMgr.h"
#include "data/Wearer.h"
#include "data/WearerGarment.h"
#include "transactions/Inventory.h"
#include "transactions/InventoryMgr.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kAddProductCode = 3;

}  // namespace

// A listed wearer wins when both models are given; with neither, the result is empty. Garments and
// change lines end in the same field order, so Take need not know where an item came from.
std::vector<SizeSelection::ModelItem> SizeSelection::ItemsOf(const CWearer* modelWearer,
                                                             const CInventory* modelChange)
{
    std::vector<ModelItem> items;
    if (modelWearer) {
        for (const auto& garment : modelWearer->GetGarments())
            items.push_back({garment->GetI(), garment->GetS(), garment->GetSC(), garment->GetQ(), garment->GetC(),
                             garment->GetT(), garment->GetF(), garment->GetR()});
    } else if (modelChange) {
        for (const auto& line : modelChange->GetProducts())
            items.push_back(
                {line->PID, line->SID, line->ChosenSizeCode, line->Qty, line->Chg, line->TID, line->FID, line->Price});
    }
    return items;
}

void SizeSelection::FillFromModel(const CWearer* modelWearer, const CInventory* modelChange, CInventory& pending,
                                  const CProductMgr& products, const CInventoryMgr& changes)
{
    if (!modelWearer && !modelChange)
        return;
    const std::string wid = modelWearer ? modelWearer->GetId() : modelChange->GetWID();
    // Decided once, before the loop: the first copied line makes the change non-empty, so testing
    // it for each item would copy one product and drop the rest.
    const bool copy = pending.GetProducts().empty();
    m_entries.clear();
    for (const ModelItem& item : ItemsOf(modelWearer, modelChange))
        Take(item, wid, modelWearer != nullptr, copy, pending, products, changes);
    if (!modelWearer)
        return;
    // Products added to the model at this stop.
    for (const auto& change : changes) {
        // Only a listed wearer gets this far. Its additions are still in the stop's changes and
        // not among its garments, whereas a wearer added at this stop was already read whole from
        // its own change.
        if (change->GetWID() != wid || change->GetCode() != kAddProductCode)
            continue;
        for (const auto& line : change->GetProducts())
            Take({line->PID, line->SID, line->ChosenSizeCode, line->Qty, line->Chg, line->TID, line->FID, line->Price},
                 wid, false, copy, pending, products, changes);
    }
}

// A garment exchanged at this stop stands for what the model receives now:
// the new product and size, for the row and the copied line alike.
void SizeSelection::Take(ModelItem item, const std::string& wid, bool lookForExchange, bool copy,
                         CInventory& pending, const CProductMgr& products, const CInventoryMgr& changes)
{
    // The swap has to come before the product and size lookups below, which work on the new IDs.
    // Added products skip it, as their lines already name what is received.
    if (lookForExchange) {
        if (const CInventoryProduct* exchange = changes.FindExchange(wid, item.pid, item.sid)) {
            item.pid = exchange->PID;
            item.sid = exchange->SID;
        }
    }
    const CProduct* product = products.FindById(item.pid);
    if (!product)
        return;
    const ProductSize* size = product->FindSizeById(item.sid);
    // The product's own code for the size ID goes first; the code carried by the item serves only
    // when the product does not list that ID. With neither there is no row and no line.
    const std::string sizeCode = size ? size->code : item.sizeCode;
    if (sizeCode.empty())
        return;
    // Only the row is cut to a whole number: a quantity of 2.5 shows as 2, while the copied line
    // keeps 2.5.
    AddEntry({std::trunc(item.qty), product->GetDescription(), product->GetCode(), sizeCode});
    if (copy)
        pending.AddProduct(item.pid, -1, item.qty, item.chg, item.tid, item.fid, item.price, 0, item.sid,
                           product->GetCode(), sizeCode);
}

void SizeSelection::AddEntry(SizeEntry entry)
{
    // upper_bound gives the place after the last equal description: a second "Shirt" added to
    // "Pants", "Shirt", "Vest" lands at index 2, behind the first. It relies on the list being
    // sorted already, so rows must enter only through here.
    const auto after = std::upper_bound(m_entries.begin(), m_entries.end(), entry,
                                        [](const SizeEntry& a, const SizeEntry& b) {
                                            return a.description < b.description;
                                        });
    m_entries.insert(after, std::move(entry));
}

void SizeSelection::ResetChosenSizes(CInventory& pending)
{
    for (const auto& line : pending.GetProducts()) {
        // An OrgSID of 0 marks a line that keeps its size. For the others the size ID and the code
        // are cleared together, so that neither outlives the other.
        if (line->OrgSID == 0)
            continue;
        line->SID = -1;
        line->ChosenSizeCode.clear();
    }
}

CInventoryProduct* SizeSelection::LineOf(const SizeEntry& entry, const CInventory& pending)
{
    return pending.FindProductByCodes(entry.productCode, entry.sizeCode);
}

SizeSelection::Choice SizeSelection::ChooseSize(const SizeEntry& entry, const std::string& size,
                                                CInventory& pending, const CProductMgr& products)
{
    const CProduct* product = products.FindByCode(entry.productCode);
    CInventoryProduct* line = LineOf(entry, pending);
    if (!product || size.empty() || !line)
        return Choice::Unchanged;
    // Asked before the new size is written, since afterwards the line would match itself. Choosing
    // "M" for a line that already has "M" therefore also ends as SameSize, with the line's size
    // cleared.
    if (pending.HasProductWithChosenSize(line->PID, size)) {
        // No size stays on the line until one is chosen again.
        line->ChosenSizeCode.clear();
        line->SID = -1;
        return Choice::SameSize;
    }
    const ProductSize* chosen = product->FindSizeByCode(size);
    line->ChosenSizeCode = size;
    // A code that the product does not list is still kept as the chosen text, with -1 as its size
    // ID.
    line->SID = chosen ? chosen->id : -1;
    return Choice::Taken;
}
