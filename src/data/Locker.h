#pragma once
// A locker of a customer, known by bank and locker number, and the
// customer's list of them from "Locker_<customer>[_<route id>].xml", in file
// order. A locker without a locker number is not kept.
#include "data/RecordList.h"

#include <string>

class CLocker {
public:
    CLocker() = default;
    CLocker(double id, std::string bank, std::string locker);

    double GetId() const { return m_id; }
    std::string GetBank() const { return m_bank; }
    std::string GetLocker() const { return m_locker; }

private:
    std::string m_bank;
    std::string m_locker;
    double m_id = 0;
};

class CLockerMgr : public CRecordList<CLocker> {
public:
    // 1 read, 0 nothing read (same customer and key while the list holds
    // lockers, no file, empty file), -1 a file that does not parse or an
    // unsafe key.
    int Load(double customerNumber, const std::string& key);

    CLocker* FindById(double id) const;
    CLocker* FindByBankAndLocker(const std::string& bank, const std::string& locker) const;

    static const ListFileRule kFile;
};
