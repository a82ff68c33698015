/*
 * Fills and empties a department's list of consumption points, keeping null pointers out so that
 * callers can walk it unchecked.
 */
#include "route/DelDept.h"

#include <utility>
#include <vector>

void CDelDept::AddConsPoint(std::unique_ptr<CConsPoint> consPoint)
{
    if (consPoint)
        m_consPoints.push_back(std::move(consPoint));
}

void CDelDept::SetConsPoints(ObjectList<CConsPoint> consPoints)
{
    DeleteConsPoints();
    m_consPoints = std::move(consPoints);
    std::erase(m_consPoints, nullptr);
}

void CDelDept::DeleteConsPoints()
{
    DeleteAllListItems(m_consPoints);
}
