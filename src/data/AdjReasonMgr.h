#pragma once
// The adjustment reasons of the current route, in file order, from
// "AdjReason_<route id>.xml" (the underscore also for an empty key). The
// file comes from the download only; the device never writes it.
#include "data/AdjReason.h"
#include "data/RecordList.h"

#include <string>

class CAdjReasonMgr : public CRecordList<CAdjReason> {
public:
    // 1 read, 0 nothing read (same key while the list holds reasons, no file,
    // empty file), -1 a file that does not parse or an unsafe key.
    int Load(const std::string& key = "");

    CAdjReason* FindByCode(const std::string& code) const;
    CAdjReason* FindByDescription(const std::string& description) const;

    std::string ToXml() const;

    static const ListFileRule kFile;
};
