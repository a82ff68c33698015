/*
 * Holds one customer's flat-goods records in memory and moves them between the list and that
 * customer's XML file. SetFolder has to come before Load and Save, because both build their path
 * from m_folder. Load notes in m_stuckPath a file that could not be taken as it is, and Save
 * compares its own path with that one before it writes. Changes to the list stay in memory until
 * Save is called.
 */
#include "transactions/FlatGoodTransMgr.h"

#include "data/RecordFields.h"
#include "foundation/DataFolder.h"
#include "foundation/XmlFile.h"
#include "transactions/TransactionFiles.h"
#include "transactions/XmlChildReaders.h"

#include <algorithm>
#include <utility>

namespace {

std::unique_ptr<CFlatGoodTrans> ReadRecord(const CXmlElement& element)
{
    auto record = std::make_unique<CFlatGoodTrans>();
    record->SetProdcode(GetXmlChildText(element, "Prodcode"));
    record->SetFreqcode(GetXmlChildText(element, "Freqcode"));
    record->SetQty(GetXmlChildDouble(element, "Qty"));
    record->SetPrice(GetXmlChildDouble(element, "Price"));
    return record;
}

}  // namespace

void CFlatGoodTransMgr::SetFolder(const std::string& storageName)
{
    m_folder = PrefixBackslash(storageName);
}

std::string CFlatGoodTransMgr::FilePath(double customerId) const
{
    return DataFolderPath(m_folder) + "FlatGoodTransactions_" + FormatWhole(customerId) + ".xml";
}

int CFlatGoodTransMgr::Load(double customerId)
{
    // An optional without a value equals no number, so the first Load gets past this test whatever
    // the customer ID.
    if (m_loadedCustomer == customerId)
        return load_result::kNothing;
    // Set before the read, so a second Load for the same customer returns kNothing even when this
    // one fails.
    m_loadedCustomer = customerId;
    DeleteAll();
    const TransactionDocument document = ReadTransactionDocument(m_folder, {FilePath(customerId)});
    m_stuckPath = document.stuckPath;
    ForEachChild(document.root, [&](const CXmlElement& element) {
        if (!element.IsNull())
            m_records.push_back(ReadRecord(element));
    });
    return document.result;
}

bool CFlatGoodTransMgr::Save(double customerId, int decimals) const
{
    const std::string path = FilePath(customerId);
    // Writing here would replace the file that Load left in place, so the save is refused.
    if (IsStuckFile(path, m_stuckPath))
        return false;
    return WriteTransactionFile(m_folder, path, ToXml(decimals));
}

bool CFlatGoodTransMgr::Contains(const std::string& prodcode, const std::string& freqcode) const
{
    for (const auto& record : m_records) {
        if (record->GetProdcode() == prodcode && record->GetFreqcode() == freqcode)
            return true;
    }
    return false;
}

void CFlatGoodTransMgr::Add(std::unique_ptr<CFlatGoodTrans> record)
{
    if (record)
        m_records.push_back(std::move(record));
}

void CFlatGoodTransMgr::InsertAt(int position, std::unique_ptr<CFlatGoodTrans> record)
{
    if (!record)
        return;
    // The upper bound is the count itself, which inserts at the end: with 3 records, position 7
    // becomes 3 and -2 becomes 0.
    const int at = std::clamp(position, 0, GetCount());
    m_records.insert(m_records.begin() + at, std::move(record));
}

std::unique_ptr<CFlatGoodTrans> CFlatGoodTransMgr::RemoveAt(int position)
{
    if (position < 0 || position >= GetCount())
        return nullptr;
    // Moved out before the erase, which would otherwise destroy the record the caller is to
    // receive.
    std::unique_ptr<CFlatGoodTrans> record = std::move(m_records[static_cast<std::size_t>(position)]);
    m_records.erase(m_records.begin() + position);
    return record;
}

void CFlatGoodTransMgr::DeleteAll()
{
    DeleteAllListItems(m_records);
}

CFlatGoodTrans* CFlatGoodTransMgr::GetAt(int position) const
{
    return position >= 0 && position < GetCount() ? m_records[static_cast<std::size_t>(position)].get() : nullptr;
}

std::string CFlatGoodTransMgr::ToXml(int decimals) const
{
    std::string xml = "<FlatgoodTransactions>";
    for (const auto& record : m_records)
        xml += record->ToXml(decimals);
    return xml + "</FlatgoodTransactions>";
}
