#pragma once
// A department of a delivery point, owning its consumption points in file
// order.
#include "foundation/ObjectList.h"
#include "route/ConsPoint.h"

#include <memory>
#include <string>

class CDelDept {
public:
    CDelDept() = default;
    CDelDept(const CDelDept&) = delete;
    CDelDept& operator=(const CDelDept&) = delete;

    std::string GetDescription() const { return m_description; }
    void SetDescription(const std::string& value) { m_description = value; }
    std::string GetCode() const { return m_code; }
    void SetCode(const std::string& value) { m_code = value; }

    const ObjectList<CConsPoint>& GetConsPoints() const { return m_consPoints; }
    // Appends; the department owns the consumption point.
    void AddConsPoint(std::unique_ptr<CConsPoint> consPoint);
    // Deletes the current consumption points and takes over the given ones.
    void SetConsPoints(ObjectList<CConsPoint> consPoints);
    void DeleteConsPoints();

private:
    std::string m_description;
    std::string m_code;
    ObjectList<CConsPoint> m_consPoints;
};
