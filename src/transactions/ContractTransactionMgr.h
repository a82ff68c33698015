#pragma once
// The pending contract-change transactions of the current stop, in the
// order they were added; the list owns them.
#include "foundation/ObjectList.h"
#include "transactions/ContractTransaction.h"

#include <memory>
#include <utility>

class CContractTransactionMgr {
public:
    CContractTransactionMgr() = default;
    CContractTransactionMgr(const CContractTransactionMgr&) = delete;
    CContractTransactionMgr& operator=(const CContractTransactionMgr&) = delete;

    int GetCount() const { return static_cast<int>(m_transactions.size()); }
    bool IsEmpty() const { return m_transactions.empty(); }
    auto begin() const { return m_transactions.begin(); }
    auto end() const { return m_transactions.end(); }

    // Appends at the tail; the list owns the transaction.
    void Add(std::unique_ptr<CContractTransaction> transaction) { m_transactions.push_back(std::move(transaction)); }
    void DeleteAll() { DeleteAllListItems(m_transactions); }

private:
    ObjectList<CContractTransaction> m_transactions;
};
