#pragma once
// A function a wearer of a customer can hold, and the customer's list of
// them from "Function_<customer>[_<route id>].xml", in file order.
#include "data/RecordList.h"

#include <string>

class CFunction {
public:
    CFunction() = default;
    CFunction(std::string description, double id);

    std::string GetDescription() const { return m_description; }
    double GetId() const { return m_id; }

private:
    std::string m_description;
    double m_id = 0;
};

class CFunctionMgr : public CRecordList<CFunction> {
public:
    // 1 read, 0 nothing read, -1 a file that does not parse or an unsafe
    // key. The same customer and key read nothing, even when that first
    // reading found no file.
    int Load(double customerNumber, const std::string& key);

    CFunction* FindById(double id) const;
    CFunction* FindByDescription(const std::string& description) const;

    static const ListFileRule kFile;
};
