#pragma once
// The garment products of a route from "Products[_<route id>].xml", in
// ascending description order (ordinal: upper-case letters before
// lower-case ones); products with equal descriptions keep file order.
#include "data/Product.h"
#include "data/RecordList.h"

#include <string>

class CProductMgr : public CRecordList<CProduct> {
public:
    // 1 read, 0 nothing read (same key while the list holds products, no
    // file, empty file), -1 a file that does not parse or an unsafe key.
    int Load(const std::string& key);

    CProduct* FindById(double id) const;
    CProduct* FindByCode(const std::string& code) const;

    // "<Products>", every product's element, "\r\n</Products>".
    std::string ToXml() const;

    static const ListFileRule kFile;
};
