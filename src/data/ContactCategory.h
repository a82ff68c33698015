#pragma once
// A category of contact calls (a call stores its code), and the route's list
// of them from "ContactCategory[_<route id>].xml", in file order.
#include "data/RecordList.h"

#include <string>

class CContactCategory {
public:
    CContactCategory() = default;
    CContactCategory(std::string code, std::string description);

    std::string GetCode() const { return m_code; }
    std::string GetDescription() const { return m_description; }
    void SetCode(const std::string& code) { m_code = code; }
    void SetDescription(const std::string& description) { m_description = description; }

    std::string ToXml() const;

private:
    std::string m_description;
    std::string m_code;
};

class CContactCategoryMgr : public CRecordList<CContactCategory> {
public:
    // 1 read, 0 nothing read (same key while the list holds categories, no
    // file, empty file), -1 a file that does not parse or an unsafe key.
    int Load(const std::string& key);

    CContactCategory* FindByCode(const std::string& code) const;
    // The code of the first category with that description; "" when none.
    std::string GetCodeByDescription(const std::string& description) const;

    std::string ToXml() const;

    static const ListFileRule kFile;
};
