/*
 * Decides whether a wearer's line may be exchanged for the chosen product and size, and builds the
 * change that records it. The two steps are independent: recording does not ask for the refusal
 * again, so the caller has to ask first.
 */
#include "transactions/ProductExchange.h"

#include "data/SelectedProduct.h"
#include "data/Wearer.h"
#include "transactions/Inventory.h"
#include "transactions/InventoryMgr.h"

bool ProductExchange::IsRefused(const ExchangeChoice& choice, const SelectedProduct& line, const CWearer* wearer,
                                const CInventoryMgr& changes, const std::string& wid)
{
    if (choice.productId == line.productId && choice.sizeId == line.sizeId)
        return true;
    if (wearer && wearer->HasGarment(choice.productId, choice.sizeId))
        return true;
    // Without this exit an empty ID would match changes that carry an empty WID as well.
    if (wid.empty())
        return false;
    for (const auto& change : changes) {
        if (change->GetWID() == wid && change->HasProduct(choice.productId, choice.sizeId))
            return true;
    }
    return false;
}

std::unique_ptr<CInventory> ProductExchange::Record(const ExchangeChoice& choice, const SelectedProduct& line,
                                                    const std::string& wid)
{
    auto change = std::make_unique<CInventory>();
    change->SetCode(kCode);
    change->SetWID(wid);
    // One unresolved ID is enough to leave the line out; the code and WID are still set.
    if (choice.productId != -1 && choice.sizeId != -1)
        change->AddProduct(choice.productId, choice.sizeId, line.quantity, line.changes, choice.templateId,
                           choice.fmId, choice.price, line.productId, line.sizeId, "", "");
    return change;
}
