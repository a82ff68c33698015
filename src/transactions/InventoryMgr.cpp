/*
 * Keeps the inventory change records of one stop in memory and moves them to and from an XML file
 * named after the stop, customer and optional route. Load fills the list and notes the key and a
 * file that could not be taken; Save builds its path from its own arguments and refuses that same
 * file. The queries in between walk the list from the front and stop at the first match, so the
 * order of the records decides their answers. They dereference each record unchecked, which is why
 * a null record must never enter the list.
 */
#include "transactions/InventoryMgr.h"

#include "data/RecordFields.h"
#include "foundation/AppContext.h"
#include "foundation/DataFolder.h"
#include "foundation/Log.h"
#include "foundation/TextConvert.h"
#include "foundation/XmlFile.h"
#include "transactions/TransactionFiles.h"
#include "transactions/XmlChildReaders.h"

#include <utility>

namespace {

const char* const kPrefix = "InventoryTransaction_";

// Nine numbers are passed by position, and their order differs from the order of the elements
// CInventoryProduct::ToXml writes, where FID comes right after SID. A swap would still compile.
// The two trailing texts are empty because the file holds no codes for them.
void ReadLine(const CXmlElement& element, CInventory& record)
{
    record.AddProduct(GetXmlChildDouble(element, "PID"), GetXmlChildDouble(element, "SID"),
                      GetXmlChildDouble(element, "Qty"), GetXmlChildDouble(element, "Chg"),
                      GetXmlChildDouble(element, "TID"), GetXmlChildDouble(element, "FID"),
                      GetXmlChildDouble(element, "Price"), GetXmlChildDouble(element, "OrgPID"),
                      GetXmlChildDouble(element, "OrgSID"), "", "");
}

// The parser resolves the entities: every text is unescaped exactly once.
std::unique_ptr<CInventory> ReadRecord(const CXmlElement& element)
{
    auto record = std::make_unique<CInventory>();
    record->SetCode(GetXmlChildInt(element, "Code"));
    record->SetReasonCode(GetXmlChildText(element, "ReasonCode"));
    record->SetRef(GetXmlChildText(element, "Ref"));
    record->SetRem(GetXmlChildText(element, "Rem"));
    record->SetWID(GetXmlChildText(element, "WID"));
    record->SetNr(GetXmlChildDouble(element, "Nr"));
    record->SetFName(GetXmlChildText(element, "FName"));
    record->SetFirstName(GetXmlChildText(element, "FirstName"));
    record->SetEmblemName(GetXmlChildText(element, "EmblemName"));
    record->SetAdmin(GetXmlChildText(element, "Admin"));
    record->SetDpt(GetXmlChildDouble(element, "Dpt"));
    record->SetFun(GetXmlChildDouble(element, "Fun"));
    record->SetLockID(GetXmlChildDouble(element, "LockID"));
    record->SetBank(GetXmlChildText(element, "Bank"));
    record->SetLock(GetXmlChildText(element, "Lock"));
    record->SetWearerRem(GetXmlChildText(element, "WearerRem"));
    ForEachChild(FindXmlChild(element, "Inventory"), [&](const CXmlElement& line) {
        if (!line.IsNull())
            ReadLine(line, *record);
    });
    return record;
}

}  // namespace

void CInventoryMgr::SetFolder(const std::string& storageName)
{
    // The loaded key and the records stay as they are. To read the same stop from another folder,
    // call ResetLoadedKey before Load.
    m_root = PrefixBackslash(storageName);
}

// The route part is left out when the route ID is empty.
std::string CInventoryMgr::FilePath(const GarmentListKey& key) const
{
    // Both IDs become part of the file name, so they are checked before the path is built. The
    // empty path makes Load return kFailed and Save return false.
    if (!CheckTransactionId(m_root, key.stopId, "stop ID of the inventory changes") ||
        !CheckTransactionId(m_root, key.routeId, "route ID of the inventory changes"))
        return "";
    // Stop 12, customer 345 and route 7 give InventoryTransaction_12_345_7.xml; without a route
    // the name ends after 345.
    const std::string route = key.routeId.empty() ? "" : "_" + key.routeId;
    return WorkFolderPath(m_root) + kPrefix + key.stopId + "_" + FormatDecimal(key.customerId, 0) + route + ".xml";
}

int CInventoryMgr::Load(double customerId, const std::string& routeId, const std::string& stopId)
{
    const GarmentListKey key{customerId, routeId, stopId};
    if (key == m_key)
        return load_result::kNothing;
    // The key is noted before the read, so a second Load of the same key returns kNothing even
    // when the first one failed.
    m_key = key;
    DeleteAll();
    // Clears the mark of the previous stop, which would otherwise survive the early return below.
    m_stuckPath.clear();
    const std::string path = FilePath(key);
    if (path.empty())
        return load_result::kFailed;
    const TransactionDocument document = ReadTransactionDocument(m_root, {path});
    m_stuckPath = document.stuckPath;
    ForEachChild(document.root, [&](const CXmlElement& element) {
        if (!element.IsNull())
            m_records.push_back(ReadRecord(element));
    });
    return document.result;
}

bool CInventoryMgr::Save(double customerId, double decimals, const std::string& routeId,
                         const std::string& stopId) const
{
    const std::string path = FilePath(GarmentListKey{customerId, routeId, stopId});
    // A file that Load could not take keeps its contents: writing here would replace them with a
    // list that does not hold them.
    if (path.empty() || IsStuckFile(path, m_stuckPath))
        return false;
    const bool written = WriteTransactionFile(m_root, path, ToXml(decimals));
    if (AppContext::DebugMode())
        WriteDebugLog("\t\t\tSave inventory transactions for customer ID " + FormatDecimal(customerId, 0) +
                          ", stop " + stopId,
                      true);
    return written;
}

std::string CInventoryMgr::ToXml(double decimals) const
{
    // A configuration hides m_priceDecimals completely, even when its own value is negative. With
    // a configured 3 and an argument of 2 the prices get 3 decimals; with a configured -1 they get
    // 2.
    const int configured = m_config ? m_config->GetPriceDecimals() : m_priceDecimals;
    const double used = configured >= 0 ? configured : decimals;
    std::string text = "<Transactions>";
    for (const auto& record : m_records)
        text += record->ToXml(used);
    return text + "</Transactions>";
}

void CInventoryMgr::Add(std::unique_ptr<CInventory> record)
{
    if (record)
        m_records.push_back(std::move(record));
}

// Compares the numbers exactly, unlike FindWearerTransaction. The list keeps the ownership, so the
// pointer is good only until the record is removed.
CInventory* CInventoryMgr::FindByNr(double nr) const
{
    for (const auto& record : m_records) {
        if (record->GetNr() == nr)
            return record.get();
    }
    return nullptr;
}

CInventory* CInventoryMgr::FindByWidAndCode(const std::string& wid, int code) const
{
    for (const auto& record : m_records) {
        if (record->GetWID() == wid && record->GetCode() == code)
            return record.get();
    }
    return nullptr;
}

bool CInventoryMgr::HasNoTransaction(const std::string& wid) const
{
    for (const auto& record : m_records) {
        if (record->GetWID() == wid)
            return false;
    }
    return true;
}

// Looks at records of code 3 alone; a product listed in the wearer's code 1 record does not count
// as added.
bool CInventoryMgr::HasAddedProduct(const std::string& wid, double pid, double sid) const
{
    for (const auto& record : m_records) {
        if (record->GetWID() == wid && record->GetCode() == 3 && record->HasProduct(pid, sid))
            return true;
    }
    return false;
}

// Only code 4 counts here. A wearer who quit as a whole, code 2, gives false unless a code 4
// record also names the product.
bool CInventoryMgr::HasQuitProduct(const std::string& wid, double pid, double sid) const
{
    for (const auto& record : m_records) {
        if (record->GetWID() == wid && record->GetCode() == 4 && record->HasProduct(pid, sid))
            return true;
    }
    return false;
}

CInventoryProduct* CInventoryMgr::FindExchange(const std::string& wid, double pid, double sid) const
{
    for (const auto& record : m_records) {
        if (record->GetWID() != wid || record->GetCode() != 5)
            continue;
        // A wearer may have several exchange records, so a record without the product does not end
        // the search.
        if (CInventoryProduct* line = record->FindOrgProduct(pid, sid))
            return line;
    }
    return nullptr;
}

CInventoryProduct* CInventoryMgr::FindQtyChange(const std::string& wid, double pid, double sid) const
{
    for (const auto& record : m_records) {
        // Every code above 5 passes as a quantity change, so a new code above 7 would be included
        // here as well.
        if (record->GetWID() != wid || record->GetCode() <= 5)
            continue;
        if (CInventoryProduct* line = record->FindProduct(pid, sid))
            return line;
    }
    return nullptr;
}

// The first record that decides wins. If a code 3 record holds the product and a code 2 record
// follows, the answer is 3; in the reverse order it is 2. A code 1 record that does not list the
// product is passed over.
int CInventoryMgr::GetProductTransCode(const std::string& wid, double pid, double sid) const
{
    for (const auto& record : m_records) {
        if (record->GetWID() != wid)
            continue;
        if (record->HasProduct(pid, sid))
            return record->GetCode();
        if (record->GetCode() == 5 && record->HasOrgProduct(pid, sid))
            return 5;
        if (record->GetCode() == 2)
            return 2;
    }
    return 0;
}

bool CInventoryMgr::IsProductUntouched(const std::string& wid, double pid, double sid) const
{
    for (const auto& record : m_records) {
        if (record->GetWID() != wid)
            continue;
        // Codes 1 and 2 concern the wearer as a whole, so they touch each product, listed or not.
        // GetProductTransCode differs here: it can return 0 for a new wearer's unlisted product.
        if (record->GetCode() == 1 || record->GetCode() == 2 || record->HasProduct(pid, sid))
            return false;
        if (record->GetCode() == 5 && record->HasOrgProduct(pid, sid))
            return false;
    }
    return true;
}

// Counts records, not product lines: a code 3 record with four lines adds 1.
int CInventoryMgr::CountAdditions() const
{
    int count = 0;
    for (const auto& record : m_records) {
        const int code = record->GetCode();
        if (code == 1 || code == 3 || code == 5 || code == 7)
            ++count;
    }
    return count;
}

double CInventoryMgr::GetMaxNr() const
{
    // Starting from 0 makes 0 the answer for an empty list and for one with only negative numbers.
    double highest = 0;
    for (const auto& record : m_records) {
        if (highest < record->GetNr())
            highest = record->GetNr();
    }
    return highest;
}

std::optional<std::size_t> CInventoryMgr::FindWearerTransaction(const std::string& wid, double nr) const
{
    // Comparing the formatted texts ignores fractions: 4.2 and 4 both become "4" and match.
    const std::string wanted = FormatDecimal(nr, 0);
    for (std::size_t i = 0; i < m_records.size(); ++i) {
        if (m_records[i]->GetWID() == wid && FormatDecimal(m_records[i]->GetNr(), 0) == wanted)
            return i;
    }
    return std::nullopt;
}

bool CInventoryMgr::DeleteWearerTransaction(const std::string& wid, double nr)
{
    const auto position = FindWearerTransaction(wid, nr);
    // Removes one record at most; the position is dereferenced only when the search found one.
    return position && DeleteListItemAt(m_records, *position);
}

std::optional<CInventoryMgr::LinePosition> CInventoryMgr::FindProductLine(const std::string& wid, double pid,
                                                                           double sid, double nr) const
{
    for (std::size_t i = 0; i < m_records.size(); ++i) {
        const CInventory& record = *m_records[i];
        const bool ofWearer = record.GetWID() == wid && record.GetCode() > 2;
        // A new wearer without an ID can be told apart only by the record number, which must match
        // exactly here. With a non-empty wid, code 1 and 2 records are skipped.
        const bool newWearer = wid.empty() && record.GetCode() == 1 && record.GetNr() == nr;
        if (!ofWearer && !newWearer)
            continue;
        const auto& lines = record.GetProducts();
        for (std::size_t j = 0; j < lines.size(); ++j) {
            const CInventoryProduct& line = *lines[j];
            // In an exchange the line matches by either side. A line that gives back product 10
            // size 2 for product 20 size 3 is found with (10, 2) and with (20, 3).
            const bool byOrg = record.GetCode() == 5 && line.OrgPID == pid && line.OrgSID == sid;
            if (byOrg || (line.PID == pid && line.SID == sid))
                return LinePosition{i, j};
        }
    }
    return std::nullopt;
}

int CInventoryMgr::RemoveProductLine(const std::string& wid, double pid, double sid, double nr)
{
    const auto position = FindProductLine(wid, pid, sid, nr);
    if (!position)
        return -1;
    auto& lines = m_records[position->record]->GetProducts();
    DeleteListItemAt(lines, position->line);
    // Read the count before the record is deleted, because lines refers into that record. Deleting
    // a line does not shift the records, so position->record still holds.
    const int left = static_cast<int>(lines.size());
    if (left == 0)
        DeleteListItemAt(m_records, position->record);
    return left;
}

std::optional<std::size_t> CInventoryMgr::IndexOf(const CInventory* record) const
{
    for (std::size_t i = 0; i < m_records.size(); ++i) {
        // Compares addresses, not contents, so an equal copy of a record is not found.
        if (m_records[i].get() == record)
            return i;
    }
    return std::nullopt;
}

std::unique_ptr<CInventory> CInventoryMgr::Release(std::size_t position)
{
    if (position >= m_records.size())
        return nullptr;
    std::unique_ptr<CInventory> record = std::move(m_records[position]);
    // The move leaves a null pointer in the slot; without the erase the next query would
    // dereference it.
    m_records.erase(m_records.begin() + static_cast<std::ptrdiff_t>(position));
    return record;
}

// Giving back the position that Release emptied restores the old order, on which the first-match
// queries depend.
void CInventoryMgr::Insert(std::size_t position, std::unique_ptr<CInventory> record)
{
    if (record)
        InsertListItem(position, m_records, std::move(record));
}
