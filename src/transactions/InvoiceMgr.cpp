/*
 * Keeps a list of invoice summaries, read from the invoice files and sorted by number. Load
 * compares the requested numbers and key with what is held and reads the files only when they
 * differ. Each number gets a record even if its file fails, so the list still shows the invoice.
 * Lookups and status changes then work on the held records, without going back to the files.
 */
#include "transactions/InvoiceMgr.h"

#include "data/DataReport.h"
#include "data/RecordFields.h"
#include "foundation/TextConvert.h"
#include "foundation/XmlFile.h"
#include "route/RouteFormat.h"
#include "transactions/InvoiceFiles.h"

#include <algorithm>

namespace {

constexpr const char* kSettled = "Settled";

void ReadSummary(CInvoiceHeader& record, const CXmlElement& root)
{
    record.SetDAT(AttrText(root, "DAT"));
    record.SetCOD(AttrFlag(root, "COD"));
    record.SetPAM(AttrDouble(root, "PAM"));
    record.SetSTA(AttrText(root, "STA"));
    record.SetUND(AttrUnescaped(root, "UND"));
    record.SetCHK(AttrText(root, "CHK"));
}

}  // namespace

CInvoiceMgr::~CInvoiceMgr()
{
    DeleteAllListItems(m_records);
}

void CInvoiceMgr::DeleteAll()
{
    DeleteAllListItems(m_records);
}

// A match returns the held records with any status set since, not what the files say now. Calling
// DeleteAll first forces a fresh read of a non-empty list.
int CInvoiceMgr::Load(const std::vector<std::string>& numbers, const std::string& key)
{
    if (HoldsNumbers(numbers, key)) {
        m_reloaded = false;
        return GetCount();
    }
    DeleteAll();
    m_settledCount = 0;
    // Stored even for an empty list, so the next call is compared with this request.
    SetLoadedKey(key);
    if (numbers.empty())
        return 0;
    m_reloaded = true;
    for (const std::string& numberText : numbers) {
        std::unique_ptr<CInvoiceHeader> record = ReadRecord(numberText, key);
        if (record->GetSTA() == kSettled)
            ++m_settledCount;
        Insert(std::move(record));
    }
    return GetCount();
}

// The same numbers in the same order, each compared as its record's number
// is written in file names, and the same key.
bool CInvoiceMgr::HoldsNumbers(const std::vector<std::string>& numbers, const std::string& key) const
{
    if (numbers.size() != m_records.size() || key != GetLoadedKey())
        return false;
    // Records are held in ascending order, so numbers given in another order do not match and are
    // read again. The texts must match too: "007" is not "7".
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        if (WholeText(m_records[i]->GetNumber()) != numbers[i])
            return false;
    }
    return true;
}

// Never returns null. The number is set before anything can fail, so an unreadable invoice can
// still be found and sorted.
std::unique_ptr<CInvoiceHeader> CInvoiceMgr::ReadRecord(const std::string& numberText, const std::string& key) const
{
    auto record = std::make_unique<CInvoiceHeader>();
    record->SetNumber(StringToDouble(numberText));
    // Both parts go into a file name, so they are checked before a file is opened. An empty number
    // fails here without reaching the check.
    const bool named = !numberText.empty() && CheckFileNameId(numberText, "invoice number") &&
                       CheckFileNameId(key, "route key of an invoice");
    const std::string name = InvoiceXmlName(numberText, key);
    const InvoiceFileText file = named ? ReadNewestInvoiceFile(GetFolder(), name) : InvoiceFileText{};
    if (!file.opened) {
        ShowDataMessage(named ? file.path : "Inv_" + numberText, "Load Error Invoice XML");
        return record;
    }
    // A file that is empty or does not parse (cut short or damaged) leaves
    // the record with empty fields, and is told like one that cannot be read.
    const CXmlElement root = ParseXml(file.text);
    // No return here: the null root still goes through ReadSummary, which leaves the fields empty.
    if (root.IsNull()) {
        LogDataProblem("Load Error: " + file.path + " is not whole XML; the invoice shows no data");
        ShowDataMessage(file.path, "Load Error Invoice XML");
    }
    ReadSummary(*record, root);
    return record;
}

// After every record of a lower or equal number.
void CInvoiceMgr::Insert(std::unique_ptr<CInvoiceHeader> record)
{
    // The search relies on the list already being sorted, which holds because records enter only
    // here. Inserting 5 into 3, 5, 8 puts it after the existing 5, so equal numbers keep their
    // load order.
    const auto at = std::upper_bound(m_records.begin(), m_records.end(), record,
                                     [](const std::unique_ptr<CInvoiceHeader>& a,
                                        const std::unique_ptr<CInvoiceHeader>& b) {
                                         return a->GetNumber() < b->GetNumber();
                                     });
    m_records.insert(at, std::move(record));
}

// Gives the first of equal numbers. The list keeps ownership, so the pointer is good only until
// the records are deleted or reloaded.
CInvoiceHeader* CInvoiceMgr::FindByNumber(double number) const
{
    for (const auto& record : m_records) {
        if (record->GetNumber() == number)
            return record.get();
    }
    return nullptr;
}

// Changes each record with the number, duplicates included, and does nothing when none has it.
void CInvoiceMgr::SetStatusByNumber(const std::string& status, double number)
{
    for (const auto& record : m_records) {
        if (record->GetNumber() == number)
            record->SetSTA(status);
    }
}

// Looks at the current statuses, so changes made by SetStatusByNumber count. An empty list gives
// true; callers that need at least one invoice must check the count as well.
bool CInvoiceMgr::AllSettled() const
{
    return std::all_of(m_records.begin(), m_records.end(),
                       [](const auto& record) { return record->GetSTA() == kSettled; });
}

// An index outside the list, negative included, gives null. The record stays owned by the list.
CInvoiceHeader* CInvoiceMgr::GetAt(int index) const
{
    return index >= 0 && index < GetCount() ? m_records[static_cast<std::size_t>(index)].get() : nullptr;
}
