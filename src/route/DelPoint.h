#pragma once
// A delivery point at the customer: where goods are handed over. It owns
// its departments in file order.
#include "foundation/ObjectList.h"
#include "route/DelDept.h"

#include <memory>
#include <string>

class CDelPoint {
public:
    CDelPoint() = default;
    CDelPoint(const CDelPoint&) = delete;
    CDelPoint& operator=(const CDelPoint&) = delete;

    std::string GetDescription() const { return m_description; }
    void SetDescription(const std::string& value) { m_description = value; }
    std::string GetScannedBarcode() const { return m_scannedBarcode; }
    void SetScannedBarcode(const std::string& value) { m_scannedBarcode = value; }

    const ObjectList<CDelDept>& GetDepts() const { return m_depts; }
    // Appends; the delivery point owns the department.
    void AddDept(std::unique_ptr<CDelDept> dept);
    // Deletes the current departments and takes over the given ones.
    void SetDepts(ObjectList<CDelDept> depts);
    void DeleteDepts();

    // 1 while some consumption point is in status 1 or 2, else 3 (also
    // without consumption points).
    int GetStatus() const;
    // True when some consumption point wants a proof of visit.
    bool NeedsProofOfVisit() const;
    // The consumption point at the index counted over the departments in
    // order, stamped with its department's code; null outside.
    CConsPoint* GetConsPointAt(int index);

private:
    std::string m_description;
    ObjectList<CDelDept> m_depts;
    std::string m_scannedBarcode;
};
