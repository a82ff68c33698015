#pragma once
// A product of the contract product catalogue with the sizes and finishing
// methods in which it may be ordered, in file order; the product owns them.
#include "data/ContractProdFm.h"
#include "data/ContractProdSize.h"
#include "foundation/ObjectList.h"

#include <string>

class CContractProd {
public:
    CContractProd() = default;
    CContractProd(const CContractProd&) = delete;
    CContractProd& operator=(const CContractProd&) = delete;

    int GetId() const { return m_id; }
    void SetId(int id) { m_id = id; }
    std::string GetCode() const { return m_code; }
    void SetCode(const std::string& code) { m_code = code; }
    std::string GetDescription() const { return m_description; }
    void SetDescription(const std::string& description) { m_description = description; }
    int GetType() const { return m_type; }
    void SetType(int type) { m_type = type; }
    double GetPrice() const { return m_price; }
    void SetPrice(double price) { m_price = price; }

    const ObjectList<CContractProdSize>& GetSizes() const { return m_sizes; }
    const ObjectList<CContractProdFm>& GetFinishingMethods() const { return m_finishingMethods; }
    void AddSize(int id, const std::string& code);
    void AddFinishingMethod(int id, const std::string& code);
    // Delete the current entries, then take over the given ones in order.
    void SetSizes(ObjectList<CContractProdSize> sizes);
    void SetFinishingMethods(ObjectList<CContractProdFm> methods);
    void DeleteSizes() { DeleteAllListItems(m_sizes); }
    void DeleteFinishingMethods() { DeleteAllListItems(m_finishingMethods); }

    // The first entry whose code equals the code (when the code is not
    // empty) or whose id equals the id (when the id is not 0); null if none.
    CContractProdSize* FindSize(const std::string& code, int id) const;
    CContractProdFm* FindFinishingMethod(const std::string& code, int id) const;

    // The product as the device writes it into the catalogue file.
    std::string ToXml() const;

private:
    int m_id = 0;
    std::string m_code;
    std::string m_description;
    int m_type = 0;
    double m_price = 0.0;
    ObjectList<CContractProdSize> m_sizes;
    ObjectList<CContractProdFm> m_finishingMethods;
};
