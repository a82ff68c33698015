/*
 * Keeps a delivery point's departments free of null entries and answers its questions by walking
 * them and their consumption points in order.
 */
#include "route/DelPoint.h"

#include <utility>
#include <vector>

void CDelPoint::AddDept(std::unique_ptr<CDelDept> dept)
{
    if (dept)
        m_depts.push_back(std::move(dept));
}

void CDelPoint::SetDepts(ObjectList<CDelDept> depts)
{
    DeleteDepts();
    m_depts = std::move(depts);
    std::erase(m_depts, nullptr);
}

void CDelPoint::DeleteDepts()
{
    DeleteAllListItems(m_depts);
}

int CDelPoint::GetStatus() const
{
    for (const auto& dept : m_depts) {
        for (const auto& consPoint : dept->GetConsPoints()) {
            if (consPoint->GetStatus() != 3)
                return 1;
        }
    }
    return 3;
}

bool CDelPoint::NeedsProofOfVisit() const
{
    for (const auto& dept : m_depts) {
        for (const auto& consPoint : dept->GetConsPoints()) {
            if (!consPoint->GetProofOfVisit().empty())
                return true;
        }
    }
    return false;
}

CConsPoint* CDelPoint::GetConsPointAt(int index)
{
    if (index < 0)
        return nullptr;
    int count = 0;
    for (const auto& dept : m_depts) {
        for (const auto& consPoint : dept->GetConsPoints()) {
            // The count runs on across departments: with 2 and 3 consumption points, index 3 is
            // the second one of the second department.
            if (count++ == index) {
                // Stamped only here, so a consumption point reached through GetDepts may have no
                // code yet.
                consPoint->SetDeptCode(dept->GetCode());
                return consPoint.get();
            }
        }
    }
    return nullptr;
}
