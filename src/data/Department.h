#pragma once
// A department of a customer (a wearer belongs to one), and the customer's
// list of them from "Department_<customer>_<route id>.xml", in file order.
#include "data/RecordList.h"

#include <string>

class CDepartment {
public:
    CDepartment() = default;
    CDepartment(char active, std::string description, double id);

    char GetActive() const { return m_active; }
    std::string GetDescription() const { return m_description; }
    double GetId() const { return m_id; }

private:
    char m_active = 'N';
    std::string m_description;
    double m_id = 0;
};

class CDepartmentMgr : public CRecordList<CDepartment> {
public:
    // 1 read, 0 nothing read, -1 a file that does not parse or an unsafe
    // key. The same customer and key read nothing, even when that first
    // reading found no file.
    int Load(double customerNumber, const std::string& key);

    CDepartment* FindById(double id) const;
    CDepartment* FindByDescription(const std::string& description) const;

    static const ListFileRule kFile;
};
