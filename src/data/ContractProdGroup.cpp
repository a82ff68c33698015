/*
 * Keeps a group's products, replaces them or hands them over as a whole, and writes the group as
 * XML by joining each product's own text in list order.
 */
#include "data/ContractProdGroup.h"

#include "data/RecordFields.h"

#include <utility>

void CContractProdGroup::AddProduct(std::unique_ptr<CContractProd> product)
{
    if (product)
        m_products.push_back(std::move(product));
}

void CContractProdGroup::SetProducts(ObjectList<CContractProd> products)
{
    DeleteAllListItems(m_products);
    m_products = std::move(products);
    std::erase(m_products, nullptr);
}

ObjectList<CContractProd> CContractProdGroup::TakeProducts()
{
    ObjectList<CContractProd> products;
    // The swap leaves the group with an empty list that can be filled again.
    products.swap(m_products);
    return products;
}

CContractProd* CContractProdGroup::FindProductById(const CContractProd& product) const
{
    for (const auto& own : m_products) {
        // Only the id is compared, so the given product may belong to another group.
        if (own->GetId() == product.GetId())
            return own.get();
    }
    return nullptr;
}

std::string CContractProdGroup::ToXml() const
{
    std::string xml =
        "\r\n\t<PG PGC=\"" + EscapeForFile(m_code) + "\" PGD=\"" + EscapeForFile(m_description) + "\">\r\n\t<PL>";
    for (const auto& product : m_products)
        xml += product->ToXml();
    return xml + "\r\n\t</PL>\r\n\t</PG>";
}
