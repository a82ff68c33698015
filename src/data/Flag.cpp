/*
 * Loads the route's flag kinds through the shared record load, building each from its ID and Des
 * attributes.
 */
#include "data/Flag.h"

#include <utility>

CFlag::CFlag(double id, std::string description) : m_id(id), m_description(std::move(description)) {}

const ListFileRule CFlagMgr::kFile{"Flags", false, KeyInName::WhenNotEmpty, LoadSkip::SameKeyWhileNotEmpty};

int CFlagMgr::Load(const std::string& key)
{
    return LoadRecords(kFile, 0, key, [](const CXmlElement& element) {
        return std::make_unique<CFlag>(AttrDouble(element, "ID"), AttrText(element, "Des"));
    });
}
