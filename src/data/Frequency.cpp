/*
 * Reads the keyless list of flat-goods frequencies and finds one by its description, from which a
 * caller can get the code.
 */
#include "data/Frequency.h"

#include <utility>

CFrequency::CFrequency(std::string code, std::string description)
    : m_code(std::move(code)), m_description(std::move(description))
{
}

const ListFileRule CFrequencyMgr::kFile{"Frequency", false, KeyInName::Never, LoadSkip::Never};

int CFrequencyMgr::Load()
{
    // The rule puts neither customer nor key in the name, so 0 and "" have no effect on it.
    return LoadRecords(kFile, 0, "", [](const CXmlElement& element) {
        return std::make_unique<CFrequency>(AttrUnescaped(element, "code"), AttrUnescaped(element, "desc"));
    });
}

CFrequency* CFrequencyMgr::FindByDescription(const std::string& description) const
{
    return FindFirst([&](const CFrequency& frequency) { return frequency.GetDescription() == description; });
}
