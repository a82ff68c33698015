#pragma once
// One line of a customer's clean count: a product the customer receives
// clean, the quantity to bill and the quantity delivered as the driver
// typed it.
#include <string>

class CCleanCount {
public:
    CCleanCount() = default;

    std::string GetCode() const { return m_code; }
    std::string GetDescription() const { return m_description; }
    int GetBillQty() const { return m_billQty; }
    std::string GetDelQty() const { return m_delQty; }

    void SetCode(const std::string& code) { m_code = code; }
    void SetDescription(const std::string& description) { m_description = description; }
    void SetBillQty(int quantity) { m_billQty = quantity; }
    void SetDelQty(const std::string& quantity) { m_delQty = quantity; }

    // The line as the <prod> element of the clean-count file.
    std::string ToXml() const;

private:
    std::string m_delQty;
    int m_billQty = 0;
    std::string m_description;
    std::string m_code;
};
