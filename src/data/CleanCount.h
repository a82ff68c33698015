#pragma once
// One line of a customer's clean count: a product the customer receives
// clean, the quantity to bill and the quantity delivered as the driver
// typed it.
#include <string>
#include <utility>

class CCleanCount {
public:
    CCleanCount() = default;

    std::string GetCode() const { return m_code; }
    std::string GetDescription() const { return m_description; }
    int GetBillQty() const { return m_billQty; }
    std::string GetDelQty() const { return m_delQty; }

    void SetCode(std::string code) { m_code = std::move(code); }
    void SetDescription(std::string description) { m_description = std::move(description); }
    void SetBillQty(int quantity) { m_billQty = quantity; }
    void SetDelQty(std::string quantity) { m_delQty = std::move(quantity); }

    // The line as the <prod> element of the clean-count file.
    std::string ToXml() const;

private:
    std::string m_delQty;
    int m_billQty = 0;
    std::string m_description;
    std::string m_code;
};
