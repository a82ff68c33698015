#pragma once
// A pending change of the contract of the stop's customer: which contract
// line (or, for a product not yet under contract, which product, size and
// finishing method) it changes, and its details in the order they were added.
#include "foundation/ObjectList.h"
#include "transactions/ContractTransactionDetail.h"

#include <memory>
#include <string>
#include <utility>

class CContractTransaction {
public:
    CContractTransaction() = default;
    CContractTransaction(const CContractTransaction&) = delete;
    CContractTransaction& operator=(const CContractTransaction&) = delete;

    // An empty list means that the transaction changes nothing.
    const ObjectList<CContractTransactionDetail>& GetDetails() const { return m_details; }
    // Appends; the transaction owns the detail.
    void AddDetail(std::unique_ptr<CContractTransactionDetail> detail)
    {
        if (detail)
            m_details.push_back(std::move(detail));
    }
    // The first detail of that kind, or null.
    CContractTransactionDetail* FindDetail(int tt) const;
    // Deletes the first detail of that kind: 1 when it was the only one,
    // 2 when others remain, 0 when there was none.
    int RemoveDetail(int tt);

    CContractTransaction& SetIDs(int ci, int ri, int si, int pi, int szi, int fi, int pli);
    // True when the seven IDs are those of the other transaction.
    bool HasSameIDs(const CContractTransaction& other) const;

    // The changed contract line; -1 for a product not yet under contract.
    int GetPLI() const { return m_pli; }
    void SetPLI(int pli) { m_pli = pli; }
    int GetCI() const { return m_ci; }
    void SetCI(int ci) { m_ci = ci; }
    int GetRI() const { return m_ri; }
    void SetRI(int ri) { m_ri = ri; }
    int GetSI() const { return m_si; }
    void SetSI(int si) { m_si = si; }
    int GetPI() const { return m_pi; }
    void SetPI(int pi) { m_pi = pi; }
    int GetSZI() const { return m_szi; }
    void SetSZI(int szi) { m_szi = szi; }
    int GetFI() const { return m_fi; }
    void SetFI(int fi) { m_fi = fi; }

    // What the screens show; not stored in the file.
    std::string GetProductText() const { return m_productText; }
    void SetProductText(const std::string& text) { m_productText = text; }
    std::string GetDescription() const { return m_description; }
    void SetDescription(const std::string& text) { m_description = text; }
    std::string GetSizeText() const { return m_sizeText; }
    void SetSizeText(const std::string& text) { m_sizeText = text; }
    std::string GetFinishingText() const { return m_finishingText; }
    void SetFinishingText(const std::string& text) { m_finishingText = text; }
    std::string GetProductGroupText() const { return m_productGroupText; }
    void SetProductGroupText(const std::string& text) { m_productGroupText = text; }

    // The transaction's "<TR>" element with its details.
    std::string ToXml() const;

private:
    ObjectList<CContractTransactionDetail> m_details;
    int m_pli = 0;
    int m_ci = 0;
    int m_ri = 0;
    int m_si = 0;
    int m_pi = 0;
    int m_szi = 0;
    int m_fi = 0;
    std::string m_productText;
    std::string m_description;
    std::string m_sizeText;
    std::string m_finishingText;
    std::string m_productGroupText;
};
