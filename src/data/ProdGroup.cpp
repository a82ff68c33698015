/*
 * Holds one catalogue group's products and answers code, description and price queries by scanning
 * them in the order added, the first match winning.
 */
#include "data/ProdGroup.h"

#include <utility>

CProdGroup::CProdGroup(std::string description) : m_description(std::move(description)) {}

void CProdGroup::AddProduct(std::unique_ptr<CFlatProduct> product)
{
    // The product must not be null: the searches dereference the entries without a test.
    m_products.push_back(std::move(product));
}

const CFlatProduct* CProdGroup::FindByDescription(const std::string& description) const
{
    for (const auto& product : m_products) {
        if (product->GetDescription() == description)
            return product.get();
    }
    return nullptr;
}

std::string CProdGroup::GetProductCodeByDescription(const std::string& description) const
{
    const CFlatProduct* product = FindByDescription(description);
    return product ? product->GetCode() : std::string();
}

std::string CProdGroup::GetProductDescriptionByCode(const std::string& code) const
{
    for (const auto& product : m_products) {
        if (product->GetCode() == code)
            return product->GetDescription();
    }
    return {};
}

double CProdGroup::GetPrice(const std::string& productDescription, const std::string& frequencyCode) const
{
    const CFlatProduct* product = FindByDescription(productDescription);
    // A result of 0 can mean an unknown product, a product without that frequency, or a stored
    // price of 0.
    return product ? product->GetPriceForFrequency(frequencyCode) : 0;
}
