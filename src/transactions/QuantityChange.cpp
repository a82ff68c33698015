/*
 * Judges a typed quantity change and turns it into an inventory change. The judging works on the
 * screen's texts and touches no record; the recording converts the same texts without judging them
 * again, so it relies on an earlier Enabled answer.
 */
#include "transactions/QuantityChange.h"

#include "data/SelectedProduct.h"
#include "foundation/PriceEntry.h"
#include "foundation/TextConvert.h"
#include "transactions/Inventory.h"

int QuantityChange::ChangesFor(int quantity)
{
    if (quantity <= 0)
        return 0;
    // Integer division rounds down: 5 garments give 2 changes.
    return quantity <= 2 ? 1 : quantity / 2;
}

bool QuantityChange::IsSameQuantity(const std::string& current, const std::string& future)
{
    return StringToInt(current) == StringToInt(future);
}

bool QuantityChange::IsIncrease(const std::string& current, const std::string& future)
{
    return StringToInt(current) < StringToInt(future);
}

QuantityChange::Next QuantityChange::Evaluate(const QuantityChangeEntry& entry)
{
    const bool priceInvalid = entry.priceEntryOn && IsInvalidEnteredPrice(StringToDouble(entry.futurePrice));
    if (StringToDouble(entry.futureQuantity) == 0 || StringToDouble(entry.futureChanges) == 0 || priceInvalid)
        return Next::Disabled;
    if (IsSameQuantity(entry.currentQuantity, entry.futureQuantity))
        return Next::Disabled;
    // For a product not known, 5 to 8 is refused with its own answer, while 5 to 3 goes on to
    // Enabled.
    if (!entry.productKnown && IsIncrease(entry.currentQuantity, entry.futureQuantity))
        return Next::IncreaseRefused;
    return Next::Enabled;
}

void QuantityChange::Record(CInventory& change, const std::string& wid, const SelectedProduct* product,
                            const QuantityChangeEntry& entry)
{
    // Equal quantities would fall to kReduce here; Evaluate answers Disabled for them beforehand.
    change.SetCode(IsIncrease(entry.currentQuantity, entry.futureQuantity) ? kIncrease : kReduce);
    change.SetWID(wid);
    // Recorded again after Back from the work order: one line, not two.
    change.DeleteAllProducts();
    // Without a product the change keeps its code and WID, but its earlier lines are already gone.
    if (!product)
        return;
    const double price = entry.priceEntryOn ? StringToDouble(entry.futurePrice) : 0;
    change.AddProduct(product->productId, product->sizeId, StringToInt(entry.futureQuantity),
                      StringToInt(entry.futureChanges), 0, product->fmId, price, 0, 0, "", "");
}
