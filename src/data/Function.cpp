/*
 * Loads the functions of one customer and finds one by exact id or description.
 */
#include "data/Function.h"

#include <utility>

CFunction::CFunction(std::string description, double id) : m_description(std::move(description)), m_id(id) {}

// SameKey skips a repeated load even while the list is empty, so a customer without functions is
// not read again each time. An empty key gives "Function_1234.xml" for customer 1234.
const ListFileRule CFunctionMgr::kFile{"Function_", true, KeyInName::WhenNotEmpty, LoadSkip::SameKey};

int CFunctionMgr::Load(double customerNumber, const std::string& key)
{
    return LoadRecords(kFile, customerNumber, key, [](const CXmlElement& element) {
        return std::make_unique<CFunction>(AttrUnescaped(element, "D"), AttrDouble(element, "I"));
    });
}

CFunction* CFunctionMgr::FindById(double id) const
{
    return FindFirst([&](const CFunction& function) { return function.GetId() == id; });
}

CFunction* CFunctionMgr::FindByDescription(const std::string& description) const
{
    return FindFirst([&](const CFunction& function) { return function.GetDescription() == description; });
}
