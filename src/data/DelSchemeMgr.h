#pragma once
// The route's catalogue of delivery schemes, in file order, from
// "DeliverySchemes_<route id>.xml" ("DeliverySchemes.xml" for an empty key).
// The file comes from the download only; the device never writes it.
#include "data/RecordList.h"
#include "data/DelScheme.h"

#include <string>

class CDelSchemeMgr : public CRecordList<CDelScheme> {
public:
    // 1 read, 0 nothing read (same key while the catalogue holds schemes, no
    // file, empty file), -1 a file that does not parse or an unsafe key.
    int Load(const std::string& key = "");

    // The first scheme, in file order, whose id equals the id (tested when
    // the id is not 0) or whose description (code) equals the text exactly
    // (tested when the text is not empty); null when none does.
    CDelScheme* FindByIdOrDescription(const std::string& description, int id) const;
    CDelScheme* FindByIdOrCode(const std::string& code, int id) const;

    static const ListFileRule kFile;
};
