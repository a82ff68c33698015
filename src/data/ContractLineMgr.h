#pragma once
// The contract lines of one customer from "Contracts_<customer>[_<route
// id>].xml", in product-code order (equal codes in file order). Pending
// contract changes are shown as extra lines, each carrying the type of its
// change (transactions/ContractLineChanges); the loaded lines never change.
#include "data/ContractLine.h"
#include "data/RecordList.h"

#include <memory>
#include <string>

class CContractLineMgr : public CRecordList<CContractLine> {
public:
    // 1 read, 0 nothing read (same customer and key while the list holds
    // lines, no file, empty file), -1 a file that does not parse or an
    // unsafe key.
    int Load(double customerNumber, const std::string& key);
    // The next Load reads the file again.
    void Reset() { ResetLoadedKey(); }
    void ResetLoadedKey() override;

    // Inserts after every line whose product code is not greater; the list
    // owns the line.
    void AddLine(std::unique_ptr<CContractLine> line);

    // The customer of the lines loaded last; -1 before a load.
    double GetCustomerNumber() const { return m_customerNumber; }

    CContractLine* FindByLineId(int lineId) const;
    CContractLine* FindByProductId(int productId) const;
    bool HasProductSizeFm(int productId, int sizeId, int fmId) const;
    // True when a line of the change type has the product, size and
    // finishing method, or has the line id (when it is above 0).
    bool IsChangeApplied(int lineId, int productId, int sizeId, int fmId, int changeType) const;
    // Removes the first line of the change type that has the line id (when
    // above 0 and it is the line's) or else the three codes. True when a
    // line was removed.
    bool RemoveMatchingLine(int lineId, int changeType, const std::string& productCode, const std::string& sizeCode,
                            const std::string& fmCode);

    static const ListFileRule kFile;

private:
    double m_customerNumber = -1;
};
