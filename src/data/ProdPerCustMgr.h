#pragma once
// The products of one customer from
// "CustomerProduct_<customer>[_<route id>].xml", in ascending product-id
// order; equal ids keep file order.
#include "data/ProdPerCust.h"
#include "data/RecordList.h"

#include <string>

class CProdPerCustMgr : public CRecordList<CProdPerCust> {
public:
    // 1 read, 0 nothing read (same customer and key while the list holds
    // products, no file, empty file), -1 a file that does not parse or an
    // unsafe key.
    int Load(double customerNumber, const std::string& key);

    CProdPerCust* FindById(double id) const;

    // "<CustProducts>", every product's element, "\r\n</CustProducts>".
    std::string ToXml() const;

    static const ListFileRule kFile;
};
