#pragma once
// A group of the contract product catalogue with its products in file
// order; the group owns them.
#include "data/ContractProd.h"
#include "foundation/ObjectList.h"

#include <memory>
#include <string>

class CContractProdGroup {
public:
    CContractProdGroup() = default;
    CContractProdGroup(const CContractProdGroup&) = delete;
    CContractProdGroup& operator=(const CContractProdGroup&) = delete;

    std::string GetCode() const { return m_code; }
    void SetCode(const std::string& code) { m_code = code; }
    std::string GetDescription() const { return m_description; }
    void SetDescription(const std::string& description) { m_description = description; }

    const ObjectList<CContractProd>& GetProducts() const { return m_products; }
    // Appends; the group owns the product.
    void AddProduct(std::unique_ptr<CContractProd> product);
    // Deletes the current products, then takes over the given ones in order.
    void SetProducts(ObjectList<CContractProd> products);
    void DeleteProducts() { DeleteAllListItems(m_products); }
    // Hands the products over to the caller; the group is left without.
    ObjectList<CContractProd> TakeProducts();

    // The group's first product with the id of the given product, or null.
    CContractProd* FindProductById(const CContractProd& product) const;

    // The group with its products as the device writes it into the
    // catalogue file.
    std::string ToXml() const;

private:
    std::string m_description;
    std::string m_code;
    ObjectList<CContractProd> m_products;
};
