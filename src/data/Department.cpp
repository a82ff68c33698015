/*
 * Reads a customer's departments from file and finds them by exact id or description.
 */
#include "data/Department.h"

#include <utility>

CDepartment::CDepartment(char active, std::string description, double id)
    : m_active(active), m_description(std::move(description)), m_id(id)
{
}

// SameKey skips a repeated request even when the list is empty, so ResetLoadedKey must be called
// first to pick up a file that arrived later.
const ListFileRule CDepartmentMgr::kFile{"Department_", true, KeyInName::Always, LoadSkip::SameKey};

int CDepartmentMgr::Load(double customerNumber, const std::string& key)
{
    return LoadRecords(kFile, customerNumber, key, [](const CXmlElement& element) {
        return std::make_unique<CDepartment>(AttrFlag(element, "A"), AttrUnescaped(element, "D"),
                                             AttrDouble(element, "ID"));
    });
}

CDepartment* CDepartmentMgr::FindById(double id) const
{
    return FindFirst([&](const CDepartment& department) { return department.GetId() == id; });
}

CDepartment* CDepartmentMgr::FindByDescription(const std::string& description) const
{
    // An empty text is not excluded: it finds the first department without a description.
    return FindFirst([&](const CDepartment& department) { return department.GetDescription() == description; });
}
