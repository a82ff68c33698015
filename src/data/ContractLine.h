#pragma once
// One product that a customer rents under contract, with its delivery-scheme
// entries in file order (the line owns them). A line made from a pending
// contract change carries the type of that change; a loaded line has 0.
#include "data/DelScheme.h"
#include "foundation/ObjectList.h"

#include <memory>
#include <string>

class CContractLine {
public:
    CContractLine() = default;
    CContractLine(const CContractLine&) = delete;
    CContractLine& operator=(const CContractLine&) = delete;

    int GetCustomerId() const { return m_customerId; }
    void SetCustomerId(int id) { m_customerId = id; }
    int GetContractNr() const { return m_contractNr; }
    void SetContractNr(int nr) { m_contractNr = nr; }
    // 0 or less for a line that exists only through a pending change.
    int GetLineId() const { return m_lineId; }
    void SetLineId(int id) { m_lineId = id; }
    int GetProductId() const { return m_productId; }
    void SetProductId(int id) { m_productId = id; }
    std::string GetProductCode() const { return m_productCode; }
    void SetProductCode(const std::string& code) { m_productCode = code; }
    std::string GetProductDescription() const { return m_productDescription; }
    void SetProductDescription(const std::string& description) { m_productDescription = description; }
    int GetSizeId() const { return m_sizeId; }
    void SetSizeId(int id) { m_sizeId = id; }
    std::string GetSizeCode() const { return m_sizeCode; }
    void SetSizeCode(const std::string& code) { m_sizeCode = code; }
    int GetFmId() const { return m_fmId; }
    void SetFmId(int id) { m_fmId = id; }
    std::string GetFmCode() const { return m_fmCode; }
    void SetFmCode(const std::string& code) { m_fmCode = code; }
    // 1 to 4.
    int GetBillingMethod() const { return m_billingMethod; }
    void SetBillingMethod(int method) { m_billingMethod = method; }
    int GetContractQty() const { return m_contractQty; }
    void SetContractQty(int qty) { m_contractQty = qty; }
    // As received.
    std::string GetDateActive() const { return m_dateActive; }
    void SetDateActive(const std::string& date) { m_dateActive = date; }
    // 0 as loaded; 1 added by the wizard, 2 quit, 4 a temporary delivery stop.
    int GetChangeType() const { return m_changeType; }
    void SetChangeType(int type) { m_changeType = type; }

    const ObjectList<CDelScheme>& GetDeliverySchemes() const { return m_deliverySchemes; }
    // Appends; the line owns the entry.
    void AddDeliveryScheme(std::unique_ptr<CDelScheme> scheme);
    // Deletes the current entries, then takes over the given ones in order.
    void SetDeliverySchemes(ObjectList<CDelScheme> schemes);

private:
    int m_customerId = 0;
    int m_contractNr = 0;
    int m_lineId = 0;
    int m_productId = 0;
    std::string m_productCode;
    std::string m_productDescription;
    int m_sizeId = 0;
    std::string m_sizeCode;
    int m_fmId = 0;
    std::string m_fmCode;
    int m_billingMethod = 0;
    int m_contractQty = 0;
    std::string m_dateActive;
    ObjectList<CDelScheme> m_deliverySchemes;
    int m_changeType = 0;
};
