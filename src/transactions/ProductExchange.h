#pragma once
// Exchanging one product line of a wearer for another product, size,
// emblem template and finishing method: code 5, the new product with the
// line's quantity and changes, and the product given back.
#include <memory>
#include <string>

class CInventory;
class CInventoryMgr;
class CWearer;
class SelectedProduct;

// The new line as chosen on the exchange screen; -1 for a product or size
// that could not be resolved.
struct ExchangeChoice {
    double productId = -1;
    double sizeId = -1;
    double templateId = 0;
    double fmId = 0;
    double price = 0;
};

class ProductExchange {
public:
    static constexpr int kCode = 5;

    // The line itself, a garment the wearer has, or a product in one of the
    // wearer's changes at this stop: "msgExchangeProdSize".
    static bool IsRefused(const ExchangeChoice& choice, const SelectedProduct& line, const CWearer* wearer,
                          const CInventoryMgr& changes, const std::string& wid);
    // The change to complete on the work order; without a resolved product
    // and size it carries no line.
    static std::unique_ptr<CInventory> Record(const ExchangeChoice& choice, const SelectedProduct& line,
                                              const std::string& wid);
};
