/*
 * Loads a customer's lockers, leaving out entries without a locker number, and finds one by id or
 * by bank and number together.
 */
#include "data/Locker.h"

#include <utility>

CLocker::CLocker(double id, std::string bank, std::string locker)
    : m_bank(std::move(bank)), m_locker(std::move(locker)), m_id(id)
{
}

const ListFileRule CLockerMgr::kFile{"Locker_", true, KeyInName::WhenNotEmpty, LoadSkip::SameKeyWhileNotEmpty};

int CLockerMgr::Load(double customerNumber, const std::string& key)
{
    return LoadRecords(kFile, customerNumber, key, [](const CXmlElement& element) -> std::unique_ptr<CLocker> {
        // The number is read first because it decides whether the entry is kept; an empty one
        // yields null instead of a record.
        std::string locker = AttrUnescaped(element, "L");
        if (locker.empty())
            return nullptr;
        return std::make_unique<CLocker>(AttrDouble(element, "I"), AttrUnescaped(element, "B"), std::move(locker));
    });
}

CLocker* CLockerMgr::FindById(double id) const
{
    return FindFirst([&](const CLocker& locker) { return locker.GetId() == id; });
}

CLocker* CLockerMgr::FindByBankAndLocker(const std::string& bank, const std::string& locker) const
{
    return FindFirst([&](const CLocker& entry) { return entry.GetLocker() == locker && entry.GetBank() == bank; });
}
