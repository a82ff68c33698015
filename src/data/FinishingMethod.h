#pragma once
// A finishing method (one is chosen with each garment product a wearer
// receives), and the route's list of them from
// "FinishingMethods[_<route id>].xml", in file order.
#include "data/RecordList.h"

#include <string>

class CFinishingMethod {
public:
    CFinishingMethod() = default;
    CFinishingMethod(double id, std::string description);

    double GetId() const { return m_id; }
    std::string GetDescription() const { return m_description; }

private:
    double m_id = 0;
    std::string m_description;
};

class CFinishingMethodMgr : public CRecordList<CFinishingMethod> {
public:
    // 1 read, 0 nothing read (same key while the list holds methods, no
    // file, empty file), -1 a file that does not parse or an unsafe key.
    int Load(const std::string& key);

    CFinishingMethod* FindById(double id) const;
    CFinishingMethod* FindByDescription(const std::string& description) const;

    static const ListFileRule kFile;
};
