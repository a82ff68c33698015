#pragma once
// One invoice of a stop with its rows, as read from and written to its file
// Inv_<number>_<route ID>.xml, and the recalculation that follows the
// driver's adjustment of a row.
//
// Callers set the folder and the FutureInv switch, Load, read and change
// fields and rows, then Save with the same key. Changes stay in memory until
// Save; a later Load of the same number and key keeps them.
#include "foundation/ObjectList.h"
#include "foundation/XmlElement.h"
#include "transactions/InvoiceHeader.h"
#include "transactions/InvoiceItem.h"

#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

class CInvoice : public CInvoiceHeader {
public:
    using Rows = ObjectList<CInvoiceItem>;

    CInvoice() = default;
    ~CInvoice() override;

    // The invoice's own fields. PAM (the amount as received), UND and the
    // other header fields are those of CInvoiceHeader.
    std::string GetID() const { return m_id; }
    void SetID(const std::string& id) { m_id = id; }
    // Totals of the positive adjustments and of the negative ones (held as a
    // positive amount), and the amount to pay, PAM + TPL - TMA.
    double GetTPL() const { return m_tpl; }
    void SetTPL(double tpl) { m_tpl = tpl; }
    double GetTMA() const { return m_tma; }
    void SetTMA(double tma) { m_tma = tma; }
    double GetPAY() const { return m_pay; }
    void SetPAY(double pay) { m_pay = pay; }
    // The amount collected at settlement and the signer's initials.
    double GetCOL() const { return m_col; }
    void SetCOL(double col) { m_col = col; }
    std::string GetPID() const { return m_pid; }
    void SetPID(const std::string& pid) { m_pid = pid; }
    // The invoice's minimum amount, kept by the minimum-charge row.
    double GetMIN() const { return m_min; }
    void SetMIN(double min) { m_min = min; }

    // The data root: "\" + storage name, or "" for the device's own storage.
    std::string GetFolder() const { return m_folder; }
    void SetFolder(const std::string& storageName);
    // Non-zero: the next read also reads each row's FutureInv.
    void SetFlag(int readFutureInv) { m_readFutureInv = readFutureInv != 0; }

    // Reads the invoice of that number unless it is loaded already (a number
    // above 0 and the same key). A negative number returns false and changes
    // nothing but the number. A failed read leaves an empty invoice that
    // counts as not loaded, so the next Load tries again.
    bool Load(double number, const std::string& key);
    // Reads the file of the current number: the newest copy in Work, Export
    // or the data folder.
    bool ReadXml(const std::string& key);
    // The invoice file's text.
    std::string ToXml() const;
    // Writes Work\Inv_<number>_<key>.xml (Inv_<number>.xml for the empty
    // key) through the safe write; on failure the old file stays whole, the
    // driver is told, and the result is false.
    bool Save(const std::string& key);
    void DeleteAllRows();

    int GetRowCount() const { return static_cast<int>(m_rows.size()); }
    // The row at the position, or null outside the list.
    CInvoiceItem* GetRow(int index) const;
    // The position of the row, or -1 when it is not a row of this invoice.
    int IndexOfRow(const CInvoiceItem* row) const;
    const Rows& GetRows() const { return m_rows; }
    auto begin() const { return m_rows.begin(); }
    auto end() const { return m_rows.end(); }
    // Inserts the row after the rows of a lower or equal N and C.
    void InsertRow(std::unique_ptr<CInvoiceItem> row);

    // Calculations on the rows (InvoiceCalculations.cpp).

    // Sets the AA of the row at the position and recalculates its
    // surcharges, the minimum charge, the taxes, TPL, TMA and PAY. The row's
    // ARC is the caller's. False, and nothing changed, for a position outside
    // the rows or an amount that is no number.
    bool ApplyAdjustment(int index, double amount, const std::string& reasonCode);
    // Recomputes the surcharge row of the code on its base moved by the
    // changes; its new AA, 0 when there is no such row.
    double RecalcSurchargeRow(const std::string& code, double oldAmount, double extraOld, double extraNew);
    // (old sum, new sum): (0, newAmount) plus the old and new AA of each of
    // the earlier surcharge rows that exists and lists the code itself.
    static std::pair<double, double> SumEarlierSurcharges(const std::string& code,
                                                          std::span<const CInvoiceItem* const> rows,
                                                          double newAmount, std::span<const double> newAmounts,
                                                          std::span<const double> oldAmounts);
    // True when the code is one of the row's S1 to S5; false for no row and
    // for the empty code.
    static bool RowHasSurchargeCode(const std::string& code, const CInvoiceItem* row);
    // The first row of the type (and of the code, unless it is empty).
    CInvoiceItem* FindRowByTypeAndCode(int type, const std::string& code) const;
    CInvoiceItem* FindRowByID(const std::string& id) const;
    // RoundAmount(value x percentage / 100).
    static double PercentOf(double value, double percentage);

    // For a row with SRC 4: the Auto Replacement row whose N follows the
    // row's N; null (or -1) otherwise.
    CInvoiceItem* FindAutoReplacementRow(int index) const;
    int FindAutoReplacementIndex(int index) const;
    // After the row at the position was adjusted and given its ARC: when the
    // invoice's TYPE is not 2 and the row has an auto-replacement row, that
    // row (at its own position) bills SRP percent of the row's billed
    // quantity: its AQ, AA and ARC follow, and the totals with them. True
    // when there was such a row.
    bool ApplyAutoReplacement(int index, const std::string& reasonCode);
    // Appends the Rent and Wash rows with an empty SC; the invoice keeps them.
    void CollectRentWashRowsWithoutSize(std::vector<CInvoiceItem*>& list) const;
    // Before a settlement: false, with nothing changed, when a row still needs
    // a pick-up quantity typed; else takes over QTP as PQ where SER is 2,
    // saves when that changed a row, and returns true.
    bool PrefillPQ(const std::string& key);

private:
    void ResetInvoice();
    bool FailRead();
    void ReadAttributes(const CXmlElement& root);
    void ReadRows(const CXmlElement& root);

    void TakeOutOfTotals(double amount);
    void PutIntoTotals(double amount);
    void RecalcSurcharges(const CInvoiceItem& row, double oldAmount, double newAmount);
    void RecalcMinimumCharge(double newAmount, const std::string& reasonCode);
    double MinimumChargeSum(const CInvoiceItem& minimum) const;
    void RecalcTaxes();
    double TaxBase(const CInvoiceItem& tax) const;
    void FinishTotals();

    std::string m_id;
    double m_tpl = 0;
    double m_tma = 0;
    double m_pay = 0;
    double m_col = 0;
    std::string m_pid;
    double m_min = 0;
    std::string m_folder;
    // Set from the start: a save writes every row's FutureInv, so an invoice
    // read without it would wipe the driver's future inventory at its next
    // save (an adjustment, a settlement, an undelivered stop).
    bool m_readFutureInv = true;
    std::string m_loadedKey;
    Rows m_rows;
};
