/*
 * Appends garments to the wearer's own list and searches it by product and size together.
 */
#include "data/Wearer.h"

#include <memory>

void CWearer::AddGarment(double productId, double sizeId, const std::string& sizeCode, double quantity,
                         double changes, double templateId, double price, double fmId)
{
    m_garments.push_back(
        std::make_unique<CWearerGarment>(productId, sizeId, sizeCode, quantity, changes, templateId, price, fmId));
}

bool CWearer::HasGarment(double productId, double sizeId) const
{
    for (const auto& garment : m_garments) {
        // Both IDs are compared exactly, without tolerance; a wearer with no garments gives false.
        if (garment->GetI() == productId && garment->GetS() == sizeId)
            return true;
    }
    return false;
}
