/*
 * Holds plain values for one garment line; the setters check nothing. The accessor letters match
 * the XML attributes that ReadWearer fills the fields from, so GetR is the price and GetF the
 * finishing method. CWearer builds these objects through the long constructor and owns them.
 */
#pragma once
// One product that a wearer receives: product and size, quantity, changes,
// emblem template, finishing method and price.
#include <string>
#include <utility>

class CWearerGarment {
public:
    CWearerGarment() = default;
    // Price comes before fmId in the parameters but after it among the fields. Both are doubles,
    // so swapped arguments would still compile.
    CWearerGarment(double productId, double sizeId, std::string sizeCode, double quantity, double changes,
                   double templateId, double price, double fmId)
        : m_productId(productId), m_sizeId(sizeId), m_sizeCode(std::move(sizeCode)), m_quantity(quantity),
          m_changes(changes), m_templateId(templateId), m_fmId(fmId), m_price(price)
    {
    }

    double GetI() const { return m_productId; }
    void SetI(double id) { m_productId = id; }
    double GetS() const { return m_sizeId; }
    void SetS(double id) { m_sizeId = id; }
    std::string GetSC() const { return m_sizeCode; }
    void SetSC(const std::string& code) { m_sizeCode = code; }
    double GetQ() const { return m_quantity; }
    void SetQ(double quantity) { m_quantity = quantity; }
    double GetC() const { return m_changes; }
    void SetC(double changes) { m_changes = changes; }
    double GetT() const { return m_templateId; }
    void SetT(double id) { m_templateId = id; }
    double GetF() const { return m_fmId; }
    void SetF(double id) { m_fmId = id; }
    double GetR() const { return m_price; }
    void SetR(double price) { m_price = price; }

private:
    // IDs are kept as doubles, and CWearer::HasGarment compares them with ==.
    double m_productId = 0;
    double m_sizeId = 0;
    std::string m_sizeCode;
    double m_quantity = 0;
    double m_changes = 0;
    double m_templateId = 0;
    double m_fmId = 0;
    double m_price = 0;
};
