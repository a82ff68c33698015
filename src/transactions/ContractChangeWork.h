#pragma once
// The driver's contract changes at a stop (a product added, a product quit,
// a temporary delivery stop, and taking one of them back) with their one
// file, Work\Transaction_<stop>_<customer>_<route>.xml. Each change is
// written under the key the list was loaded with, so it lands in the file
// the contract products screen read. The file is replaced whole through the
// safe write; when that fails the list is read back from the file, so what
// the screens show is what is on disk.
#include "transactions/ContractTransactionMgr.h"
#include "transactions/StepResult.h"

#include <memory>
#include <string>

class CContractLine;
class CContractLineMgr;

class ContractChangeWork {
public:
    // The record key of a change to an existing contract line.
    static std::unique_ptr<CContractTransaction> KeyForLine(const CContractTransactionMgr& list,
                                                            const CContractLine& line);
    // The record key of a product not yet under contract (line id -1).
    static std::unique_ptr<CContractTransaction> KeyForProduct(const CContractTransactionMgr& list, int productId,
                                                               int sizeId, int fmId);

    // Records the detail for the seven IDs of `key`: it joins the pending
    // record of those IDs, else `key` becomes a new record. Refused
    // ("msgExistTransactionProduct") when that record holds a change of the
    // same type already, or when the list was never loaded.
    static StepResult Record(CContractTransactionMgr& list, std::unique_ptr<CContractTransaction> key,
                             std::unique_ptr<CContractTransactionDetail> detail);

    // Takes back the pending change that the line shows (a line of the
    // contract products list with a change type): its detail leaves the
    // record (a record left empty goes), the file is written, and then the
    // line leaves the contract lines. Refused when no record holds it.
    static StepResult Undo(CContractTransactionMgr& list, CContractLineMgr& lines, const CContractLine& line);

private:
    static StepResult Save(CContractTransactionMgr& list);
};
