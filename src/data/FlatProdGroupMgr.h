#pragma once
// The flat-goods catalogue from "Flatgoodproducts.xml" (no key): groups,
// their products and each product's prices per frequency code, all in file
// order. Every Load reads the file again.
#include "data/ProdGroup.h"
#include "data/RecordList.h"

#include <string>

class CFlatProdGroupMgr : public CRecordList<CProdGroup> {
public:
    // 1 read, 0 no file or an empty file, -1 a file that does not parse.
    int Load();

    CProdGroup* FindByDescription(const std::string& description) const;
    // The first non-empty description that a group gives for the code; ""
    // when none.
    std::string GetProductDescriptionByCode(const std::string& code) const;

    static const ListFileRule kFile;
};
