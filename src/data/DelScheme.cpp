/*
 * Builds delivery schemes and manages the periods they own; replacing the periods deletes the old
 * ones and drops nulls, so the list holds real objects only.
 */
#include "data/DelScheme.h"

#include <utility>
#include <vector>

CDelScheme::CDelScheme(int id, std::string code, std::string description)
    : m_id(id), m_code(std::move(code)), m_description(std::move(description))
{
}

void CDelScheme::AddPeriod(const std::string& tsd, const std::string& ted, const std::string& tr)
{
    m_periods.push_back(std::make_unique<CDelSchemePeriod>(tsd, ted, tr));
}

void CDelScheme::SetPeriods(ObjectList<CDelSchemePeriod> periods)
{
    DeleteAllListItems(m_periods);
    m_periods = std::move(periods);
    std::erase(m_periods, nullptr);
}
