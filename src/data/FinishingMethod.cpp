/*
 * Supplies the file rule and the element reader that fill the route's list of finishing methods,
 * and finds one by exact id or description.
 */
#include "data/FinishingMethod.h"

#include <utility>

CFinishingMethod::CFinishingMethod(double id, std::string description) : m_id(id), m_description(std::move(description))
{
}

const ListFileRule CFinishingMethodMgr::kFile{"FinishingMethods", false, KeyInName::WhenNotEmpty,
                                              LoadSkip::SameKeyWhileNotEmpty};

int CFinishingMethodMgr::Load(const std::string& key)
{
    // The 0 fills the customer's place and does not reach the name, because kFile is not by
    // customer: key R17 reads "FinishingMethods_R17.xml", an empty key "FinishingMethods.xml".
    return LoadRecords(kFile, 0, key, [](const CXmlElement& element) {
        return std::make_unique<CFinishingMethod>(AttrDouble(element, "I"), AttrUnescaped(element, "D"));
    });
}

CFinishingMethod* CFinishingMethodMgr::FindById(double id) const
{
    return FindFirst([&](const CFinishingMethod& method) { return method.GetId() == id; });
}

CFinishingMethod* CFinishingMethodMgr::FindByDescription(const std::string& description) const
{
    return FindFirst([&](const CFinishingMethod& method) { return method.GetDescription() == description; });
}
