#include "transactions/ProductLineEntry.h"

#include "foundation/PriceEntry.h"

bool CanAddProductLine(const ProductLineEntry& entry)
{
    const bool priceInvalid = entry.priceEntryOn && IsInvalidEnteredPrice(entry.price);
    const bool nothingChosen = entry.product.empty() && entry.size.empty() && entry.quantity == 0;
    if (entry.changeHasLines && nothingChosen)
        return true;
    if (entry.product.empty() || entry.size.empty() || entry.quantity == 0 || priceInvalid ||
        entry.finishingMethod.empty())
        return false;
    // Later lines take their changes as typed; the first must have some
    // unless the laundry does not count them.
    return entry.changeHasLines || entry.changes != 0 || entry.changesHidden;
}
