#pragma once
// An emblem template of a customer (one is chosen with each garment product
// a wearer receives; only active ones are offered), and the customer's list
// of them from "EmblemTemplate_<customer>_<route id>.xml", in file order.
#include "data/RecordList.h"

#include <string>

class CEmblemTmp {
public:
    CEmblemTmp() = default;
    CEmblemTmp(char active, std::string description, double id);

    // 'Y' for a template the product screens may offer.
    char GetActive() const { return m_active; }
    std::string GetDescription() const { return m_description; }
    double GetId() const { return m_id; }

private:
    char m_active = 'N';
    std::string m_description;
    double m_id = 0;
};

class CEmblemTmpMgr : public CRecordList<CEmblemTmp> {
public:
    // 1 read, 0 nothing read (same customer and key while the list holds
    // templates, no file, empty file), -1 a file that does not parse or an
    // unsafe key.
    int Load(double customerNumber, const std::string& key);

    CEmblemTmp* FindById(double id) const;
    CEmblemTmp* FindByDescription(const std::string& description) const;

    static const ListFileRule kFile;
};
