#pragma once
// A frequency of the flat-goods services (its code selects the price in the
// flat-goods catalogue), and the list of them from "Frequency.xml", which
// has no key and is read again at every Load.
#include "data/RecordList.h"

#include <string>

class CFrequency {
public:
    CFrequency() = default;
    CFrequency(std::string code, std::string description);

    std::string GetCode() const { return m_code; }
    std::string GetDescription() const { return m_description; }

private:
    std::string m_code;
    std::string m_description;
};

class CFrequencyMgr : public CRecordList<CFrequency> {
public:
    // 1 read, 0 no file or an empty file, -1 a file that does not parse.
    int Load();

    CFrequency* FindByDescription(const std::string& description) const;

    static const ListFileRule kFile;
};
