#pragma once
// A kind of flag the driver can record on a scanned garment, and the route's
// list of them from "Flags[_<route id>].xml", in file order. The
// description is kept exactly as the parser gives it (not unescaped again).
#include "data/RecordList.h"

#include <string>

class CFlag {
public:
    CFlag() = default;
    CFlag(double id, std::string description);

    double GetId() const { return m_id; }
    std::string GetDescription() const { return m_description; }

private:
    double m_id = 0;
    std::string m_description;
};

class CFlagMgr : public CRecordList<CFlag> {
public:
    // 1 read, 0 nothing read (same key while the list holds flags, no file,
    // empty file), -1 a file that does not parse or an unsafe key.
    int Load(const std::string& key);

    static const ListFileRule kFile;
};
