#pragma once
// A group of the flat-goods catalogue with its products, in file order.
#include "data/FlatProduct.h"
#include "foundation/ObjectList.h"

#include <memory>
#include <string>

class CProdGroup {
public:
    CProdGroup() = default;
    explicit CProdGroup(std::string description);

    std::string GetDescription() const { return m_description; }
    const ObjectList<CFlatProduct>& GetProducts() const { return m_products; }
    // Appends; the group owns the product.
    void AddProduct(std::unique_ptr<CFlatProduct> product);

    // The code of the first product with that description; "" when none.
    std::string GetProductCodeByDescription(const std::string& description) const;
    // The description of the first product with that code; "" when none.
    std::string GetProductDescriptionByCode(const std::string& code) const;
    // The first product with that description, asked for its price for the
    // frequency code; 0 when no product has that description.
    double GetPrice(const std::string& productDescription, const std::string& frequencyCode) const;

private:
    const CFlatProduct* FindByDescription(const std::string& description) const;

    std::string m_description;
    ObjectList<CFlatProduct> m_products;
};
