/*
 * Loads the route's adjustment reasons through the shared list reader, finds them by code or
 * description and writes the whole list as XML. Load hands kFile and ReadReason to LoadRecords;
 * the finders and ToXml then work on whatever the list holds.
 */
#include "data/AdjReasonMgr.h"

const ListFileRule CAdjReasonMgr::kFile{"AdjReason", false, KeyInName::Always, LoadSkip::SameKeyWhileNotEmpty};

namespace {

// The attributes must follow the constructor's parameter order: all six flags are char, so a swap
// would compile and mix up the purposes.
std::unique_ptr<CAdjReason> ReadReason(const CXmlElement& element)
{
    return std::make_unique<CAdjReason>(AttrUnescaped(element, "RC"), AttrUnescaped(element, "RD"),
                                        AttrFlag(element, "UR"), AttrFlag(element, "IAR"),
                                        AttrFlag(element, "LCR"), AttrFlag(element, "BAR"),
                                        AttrFlag(element, "OR"), AttrFlag(element, "UO"));
}

}  // namespace

int CAdjReasonMgr::Load(const std::string& key)
{
    return LoadRecords(kFile, 0, key, ReadReason);
}

// Null when no code matches exactly, case included.
CAdjReason* CAdjReasonMgr::FindByCode(const std::string& code) const
{
    return FindFirst([&](const CAdjReason& reason) { return reason.GetReasonCode() == code; });
}

CAdjReason* CAdjReasonMgr::FindByDescription(const std::string& description) const
{
    return FindFirst([&](const CAdjReason& reason) { return reason.GetReasonDescription() == description; });
}

std::string CAdjReasonMgr::ToXml() const
{
    std::string xml = "<AdjReasons>";
    for (const auto& reason : *this)
        xml += reason->ToXml();
    return xml + "\r\n</AdjReasons>";
}
