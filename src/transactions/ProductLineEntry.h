#pragma once
// Whether the add-product screen may go on with what the driver chose: the
// first line of a change needs a product, size, quantity, finishing method
// and, while prices are entered, a price that is not 0; changes 0 only for
// the laundry whose screen hides them. A later line may be left empty to
// finish; a chosen one passes the same price and finishing-method rules.
#include <string>

struct ProductLineEntry {
    bool changeHasLines = false;
    std::string product;
    std::string size;
    std::string finishingMethod;
    double quantity = 0;
    double changes = 0;
    bool priceEntryOn = false;
    double price = 0;
    bool changesHidden = false;
};

bool CanAddProductLine(const ProductLineEntry& entry);
