#pragma once
// The product line behind the product row chosen on the wearer list: the
// catalogue's description and code of its product, and the line's own
// numbers (a garment's or a pending change's), which the change screens and
// the cancel read.
#include <string>

class SelectedProduct {
public:
    std::string description;
    std::string code;
    double productId = 0;
    double sizeId = 0;
    double quantity = 0;
    // Changes, emblem template, finishing method and price of the line.
    double changes = 0;
    double templateId = 0;
    double fmId = 0;
    double price = 0;
};
