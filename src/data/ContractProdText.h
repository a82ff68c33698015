#pragma once
// The codes and the description that the catalogue gives for a product id,
// size id and finishing-method id; a code the catalogue lacks stays empty.
#include <string>

class CContractProdText {
public:
    std::string GetSizeCode() const { return m_sizeCode; }
    void SetSizeCode(const std::string& code) { m_sizeCode = code; }
    std::string GetFmCode() const { return m_fmCode; }
    void SetFmCode(const std::string& code) { m_fmCode = code; }
    std::string GetProductCode() const { return m_productCode; }
    void SetProductCode(const std::string& code) { m_productCode = code; }
    std::string GetProductDescription() const { return m_productDescription; }
    void SetProductDescription(const std::string& description) { m_productDescription = description; }

private:
    std::string m_sizeCode;
    std::string m_fmCode;
    std::string m_productCode;
    std::string m_productDescription;
};
