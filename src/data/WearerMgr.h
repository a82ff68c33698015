#pragma once
// The wearers of one customer from "Wearer_<customer>[_<route id>].xml", in
// ascending wearer number (equal numbers in file order). The file comes
// from the download only; the device never writes it.
#include "data/RecordList.h"
#include "data/Wearer.h"

#include <string>

class CWearerMgr : public CRecordList<CWearer> {
public:
    // 1 read, 0 nothing read (same customer and key while the list holds
    // wearers, no file, empty file), -1 a file that does not parse or an
    // unsafe key.
    int Load(double customerNumber, const std::string& key);

    CWearer* FindByNr(double nr) const;
    // The largest wearer number, and 0 when no number is above 0.
    double GetHighestNr() const;

    static const ListFileRule kFile;
};
