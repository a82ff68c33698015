#pragma once
// A garment product that can be given to a wearer, with the sizes in which
// it exists, in file order.
#include <string>
#include <utility>
#include <string_view>
#include <vector>

struct ProductSize {
    double id = 0;
    std::string code;
};

class CProduct {
public:
    CProduct() = default;

    double GetId() const { return m_id; }
    std::string GetCode() const { return m_code; }
    std::string GetDescription() const { return m_description; }
    void SetId(double id) { m_id = id; }
    void SetCode(std::string code) { m_code = std::move(code); }
    void SetDescription(std::string description) { m_description = std::move(description); }

    const std::vector<ProductSize>& GetSizes() const { return m_sizes; }
    void AddSize(double id, std::string code);
    void ClearSizes() { m_sizes.clear(); }
    // The first size with that id or code, or null. A pointer stays valid
    // until the sizes change.
    const ProductSize* FindSizeById(double id) const;
    const ProductSize* FindSizeByCode(const std::string& code) const;

    // The product as a <P> element with its sizes.
    std::string ToXml() const;

    void SetSizes(std::vector<ProductSize> sizes) { m_sizes = std::move(sizes); }

    // The product list is in ordinal order of this key.
    static std::string_view DescriptionKey(const CProduct& product) { return product.m_description; }

private:
    double m_id = 0;
    std::string m_code;
    std::string m_description;
    std::vector<ProductSize> m_sizes;
};
