#pragma once
// The invoices of the current stop as summary records, one per invoice
// number of the stop, in ascending number: what the invoice selection, the
// stop screens, the undeliverable marking and the settlement ask about them.
#include "data/DataList.h"
#include "foundation/ObjectList.h"
#include "transactions/InvoiceHeader.h"

#include <string>
#include <vector>

class CInvoiceMgr : public CDataList {
public:
    using Records = ObjectList<CInvoiceHeader>;

    CInvoiceMgr() = default;
    ~CInvoiceMgr() override;

    // Reads one record per invoice number text of the stop (in the stop's
    // order) from the newest copy of its file, unless the list holds these
    // numbers of this key already. An invoice whose file is missing is
    // reported, keeps a record with its number and no status (so it counts
    // as not settled), and the others are still read. Returns the number of
    // records held.
    int Load(const std::vector<std::string>& numbers, const std::string& key);
    // True when the last Load read the files; false when it kept the list.
    bool IsReloaded() const { return m_reloaded; }

    CInvoiceHeader* FindByNumber(double number) const;
    // Sets STA of every record of that number; the settled count stays.
    void SetStatusByNumber(const std::string& status, double number);
    // True when every record is "Settled", and for an empty list.
    bool AllSettled() const;
    // The number of "Settled" records as the last reload read them.
    int GetSettledCount() const { return m_settledCount; }

    int GetCount() const { return static_cast<int>(m_records.size()); }
    // The record at the position, or null outside the list.
    CInvoiceHeader* GetAt(int index) const;
    const Records& GetRecords() const { return m_records; }
    auto begin() const { return m_records.begin(); }
    auto end() const { return m_records.end(); }

    void DeleteAll() override;

private:
    bool HoldsNumbers(const std::vector<std::string>& numbers, const std::string& key) const;
    std::unique_ptr<CInvoiceHeader> ReadRecord(const std::string& numberText, const std::string& key) const;
    void Insert(std::unique_ptr<CInvoiceHeader> record);

    Records m_records;
    int m_settledCount = 0;
    bool m_reloaded = false;
};
