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

    // Ascending ids, the order of the customer's product list; an id that is
    // not a number goes last.
    static bool IdBefore(const CProdPerCust& a, const CProdPerCust& b);

private:
    double m_id = 0;
    std::vector<double> m_fmIds;
};
