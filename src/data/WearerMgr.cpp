/*
 * Loads one customer's wearers with their garments and searches them by number. LoadRecords
 * receives the file rule, ReadWearer to build a wearer from an element, and NrOf for the number
 * that the list is ordered by. FindByNr and GetHighestNr then work on the loaded list.
 */
#include "data/WearerMgr.h"

#include <algorithm>
#include <memory>

const ListFileRule CWearerMgr::kFile{"Wearer_", true, KeyInName::WhenNotEmpty, LoadSkip::SameKeyWhileNotEmpty};

namespace {

std::unique_ptr<CWearer> ReadWearer(const CXmlElement& element)
{
    auto wearer = std::make_unique<CWearer>();
    wearer->SetId(AttrText(element, "ID"));
    wearer->SetNr(AttrDouble(element, "Nr"));
    wearer->SetFamilyName(AttrUnescaped(element, "FM"));
    wearer->SetFirstName(AttrUnescaped(element, "FN"));
    wearer->SetEmblemName(AttrUnescaped(element, "EmbN"));
    wearer->SetAdmin(AttrText(element, "Ad"));
    wearer->SetDepartmentId(AttrDouble(element, "Dpt"));
    wearer->SetFunctionId(AttrDouble(element, "FW"));
    wearer->SetLockerId(AttrDouble(element, "LID"));
    wearer->SetBank(AttrUnescaped(element, "Bk"));
    wearer->SetLocker(AttrUnescaped(element, "Lk"));
    // A missing flag replaces the class default 'N' with 0, so that wearer does not count as
    // inactive.
    wearer->SetActive(AttrFlag(element, "A"));
    ForEachChild(FindChildElement(element, "I"), [&](const CXmlElement& garment) {
        wearer->AddGarment(AttrDouble(garment, "I"), AttrDouble(garment, "S"), AttrUnescaped(garment, "SC"),
                           AttrDouble(garment, "Q"), AttrDouble(garment, "C"), AttrDouble(garment, "T"),
                           AttrDouble(garment, "R"), AttrDouble(garment, "F"));
    });
    return wearer;
}

double NrOf(const CWearer& wearer)
{
    return wearer.GetNr();
}

}  // namespace

int CWearerMgr::Load(double customerNumber, const std::string& key)
{
    return LoadRecords(kFile, customerNumber, key, ReadWearer, NrOf);
}

CWearer* CWearerMgr::FindByNr(double nr) const
{
    return FindFirst([&](const CWearer& wearer) { return wearer.GetNr() == nr; });
}

double CWearerMgr::GetHighestNr() const
{
    double highest = 0;
    for (const auto& wearer : *this)
        highest = std::max(highest, wearer->GetNr());
    return highest;
}
