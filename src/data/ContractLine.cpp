/*
 * Takes ownership of delivery-scheme entries and drops null ones, so every stored pointer can be
 * dereferenced without a test.
 */
#include "data/ContractLine.h"

#include <utility>

void CContractLine::AddDeliveryScheme(std::unique_ptr<CDelScheme> scheme)
{
    if (scheme)
        m_deliverySchemes.push_back(std::move(scheme));
}

void CContractLine::SetDeliverySchemes(ObjectList<CDelScheme> schemes)
{
    DeleteAllListItems(m_deliverySchemes);
    m_deliverySchemes = std::move(schemes);
    std::erase(m_deliverySchemes, nullptr);
}
