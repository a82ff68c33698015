/*
 * Reads a customer's emblem templates through the shared record load and looks one up by id or
 * description.
 */
#include "data/EmblemTmp.h"

#include <utility>

CEmblemTmp::CEmblemTmp(char active, std::string description, double id)
    : m_active(active), m_description(std::move(description)), m_id(id)
{
}

// The underscore and key go in even when the key is empty: customer 1234 gives
// "EmblemTemplate_1234_R17.xml" for key R17 and "EmblemTemplate_1234_.xml" for an empty one.
const ListFileRule CEmblemTmpMgr::kFile{"EmblemTemplate_", true, KeyInName::Always, LoadSkip::SameKeyWhileNotEmpty};

int CEmblemTmpMgr::Load(double customerNumber, const std::string& key)
{
    return LoadRecords(kFile, customerNumber, key, [](const CXmlElement& element) {
        return std::make_unique<CEmblemTmp>(AttrFlag(element, "A"), AttrUnescaped(element, "Des"),
                                            AttrDouble(element, "ID"));
    });
}

CEmblemTmp* CEmblemTmpMgr::FindById(double id) const
{
    return FindFirst([&](const CEmblemTmp& emblem) { return emblem.GetId() == id; });
}

CEmblemTmp* CEmblemTmpMgr::FindByDescription(const std::string& description) const
{
    // The text must match exactly, case included.
    return FindFirst([&](const CEmblemTmp& emblem) { return emblem.GetDescription() == description; });
}
