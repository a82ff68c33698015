#pragma once
// A pending change of the contract of the stop's customer: which contract
// line (or, for a product not yet under contract, which product, size and
// finishing method) it changes, and its details in the order they were added.
#include "foundation/ObjectList.h"
#include "transactions/ContractTransactionDetail.h"

#include <memory>
#include <utility>

class CContractTransaction {
public:
    CContractTransaction() = default;
    CContractTransaction(const CContractTransaction&) = delete;
    CContractTransaction& operator=(const CContractTransaction&) = delete;

    // An empty list means that the transaction changes nothing.
    const ObjectList<CContractTransactionDetail>& GetDetails() const { return m_details; }
    // Appends; the transaction owns the detail.
    void AddDetail(std::unique_ptr<CContractTransactionDetail> detail) { m_details.push_back(std::move(detail)); }

    // The changed contract line; 0 or less for a product not yet under
    // contract.
    int GetPLI() const { return m_pli; }
    void SetPLI(int pli) { m_pli = pli; }
    int GetCI() const { return m_ci; }
    void SetCI(int ci) { m_ci = ci; }
    int GetPI() const { return m_pi; }
    void SetPI(int pi) { m_pi = pi; }
    int GetSZI() const { return m_szi; }
    void SetSZI(int szi) { m_szi = szi; }
    int GetFI() const { return m_fi; }
    void SetFI(int fi) { m_fi = fi; }

private:
    ObjectList<CContractTransactionDetail> m_details;
    int m_pli = 0;
    int m_ci = 0;
    int m_pi = 0;
    int m_szi = 0;
    int m_fi = 0;
};
