#pragma once
// A product that a customer has, with the finishing methods that may be
// chosen for it, in file order.
#include <string>
#include <vector>

class CProdPerCust {
public:
    CProdPerCust() = default;

    double GetId() const { return m_id; }
    void SetId(double id) { m_id = id; }

    const std::vector<double>& GetFmIds() const { return m_fmIds; }
    void AddFmId(double id) { m_fmIds.push_back(id); }
    void ClearFmIds() { m_fmIds.clear(); }

    // The product as a <P> element with its finishing-method ids.
    std::string ToXml() const;

    // The customer's product list is in ascending order of the id; an id
    // that is not a number goes last.
    static double IdKey(const CProdPerCust& product) { return product.m_id; }
    static bool IdBefore(double a, double b);

private:
    double m_id = 0;
    std::vector<double> m_fmIds;
};
