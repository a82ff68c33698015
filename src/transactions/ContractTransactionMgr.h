#pragma once
// The pending contract-change transactions of the current stop, in the
// order they were added; the list owns them. They are stored in
// Work\Transaction_<stop ID>_<customer ID>_<route ID>.xml, read again at
// every Load (only from Work: arriving at a stop takes its files back
// there) and written whole at every save.
#include "data/ListFile.h"
#include "foundation/ObjectList.h"
#include "transactions/ContractTransaction.h"

#include <memory>
#include <string>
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

    // The storage name of the settings; kept with a leading backslash.
    void SetFolder(const std::string& storageName);
    std::string GetFolder() const { return m_root; }

    // Empties the list and reads the stop's file from Work. load_result::kRead
    // when a file was parsed, kNothing when there is none, kFailed for a
    // route ID that cannot be part of a file name or a file that cannot be
    // taken as it is (kept, see TransactionFiles.h).
    int Load(double customerId, double stopId, const std::string& routeId);
    // Writes the whole list (an empty one too) through the safe write. False
    // when it was not written: an unsafe route ID, a file of that name that
    // is kept because it could not be taken as it is, or a failed write.
    bool Save(double customerId, double stopId, const std::string& routeId) const;

    // Appends at the tail; the list owns the transaction.
    void Add(std::unique_ptr<CContractTransaction> transaction)
    {
        if (transaction)
            m_transactions.push_back(std::move(transaction));
    }
    // The first transaction with the same seven IDs, or null.
    CContractTransaction* FindMatching(const CContractTransaction& given) const;
    // Appends the detail to the transaction with the same seven IDs; the
    // detail is dropped when there is none.
    void AddDetailToMatching(const CContractTransaction& given, std::unique_ptr<CContractTransactionDetail> detail);
    // Removes the detail of that kind from the transactions of the contract
    // line (lineId > 0) or of the product, size and finishing method
    // (productId > 0), up to and with the first transaction that it leaves
    // without details; that transaction goes too.
    void RemoveMatching(int lineId, int productId, int sizeId, int finishingId, int tt);

    // Forgets the key of the last Load.
    void ResetLoadedKey();
    std::string GetLoadedRoute() const { return m_loadedRoute; }
    double GetLoadedCustomer() const { return m_loadedCustomer; }
    double GetLoadedStop() const { return m_loadedStop; }

    std::string ToXml() const;
    void DeleteAll() { DeleteAllListItems(m_transactions); }

private:
    std::string FilePath(double customerId, double stopId, const std::string& routeId) const;

    ObjectList<CContractTransaction> m_transactions;
    std::string m_root;
    std::string m_loadedRoute;
    double m_loadedCustomer = -1;
    double m_loadedStop = -1;
    std::string m_stuckPath;
};
