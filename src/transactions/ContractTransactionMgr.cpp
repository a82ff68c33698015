/*
 * Keeps the pending contract changes of one stop, customer and route in memory, and reads and
 * writes them as one XML file. Load replaces the list and remembers its key and any stuck path;
 * the search and removal methods work on memory alone, and nothing reaches the disk until Save is
 * called. Save writes the whole list, so a change on file that is missing from the list is lost
 * with the write.
 */
#include "transactions/ContractTransactionMgr.h"

#include "data/RecordFields.h"
#include "foundation/DataFolder.h"
#include "foundation/TextConvert.h"
#include "foundation/XmlFile.h"
#include "transactions/TransactionFiles.h"
#include "transactions/XmlChildReaders.h"

namespace {

// Read as a double and cut to an int, so a stored 12.0 gives 12.
int ChildId(const CXmlElement& element, const char* name)
{
    return static_cast<int>(GetXmlChildDouble(element, name));
}

// The parser resolves the entities already: the texts are taken as they
// stand, so a value is unescaped exactly once.
std::unique_ptr<CContractTransactionDetail> ReadDetail(const CXmlElement& element)
{
    auto detail = std::make_unique<CContractTransactionDetail>();
    detail->SetTT(GetXmlChildInt(element, "TT"));
    detail->SetBM(GetXmlChildInt(element, "BM"));
    detail->SetFQ(GetXmlChildInt(element, "FQ"));
    detail->SetCQ(GetXmlChildInt(element, "CQ"));
    detail->SetDSI(ChildId(element, "DSI"));
    detail->SetMP(ChildId(element, "MP"));
    detail->SetPR(GetXmlChildDouble(element, "PR"));
    detail->SetSD(GetXmlChildText(element, "SD"));
    detail->SetED(GetXmlChildText(element, "ED"));
    detail->SetQD(GetXmlChildText(element, "QD"));
    detail->SetDA(GetXmlChildText(element, "DA"));
    detail->SetSR(GetXmlChildText(element, "SR"));
    return detail;
}

std::unique_ptr<CContractTransaction> ReadTransaction(const CXmlElement& element)
{
    auto transaction = std::make_unique<CContractTransaction>();
    transaction->SetIDs(ChildId(element, "CI"), ChildId(element, "RI"), ChildId(element, "SI"),
                        ChildId(element, "PI"), ChildId(element, "SZI"), ChildId(element, "FI"),
                        ChildId(element, "PLI"));
    // Each child of the details element is taken as a detail, whatever its name, and the file's
    // order is kept.
    ForEachChild(FindXmlChild(element, "TDL"), [&](const CXmlElement& child) {
        if (!child.IsNull())
            transaction->AddDetail(ReadDetail(child));
    });
    return transaction;
}

bool IsCandidate(const CContractTransaction& transaction, int lineId, int productId, int sizeId, int finishingId)
{
    if (lineId > 0 && lineId == transaction.GetPLI())
        return true;
    return productId > 0 && productId == transaction.GetPI() && sizeId == transaction.GetSZI() &&
           finishingId == transaction.GetFI();
}

const char* const kWhat = "route ID of the contract changes";

}  // namespace

void CContractTransactionMgr::SetFolder(const std::string& storageName)
{
    m_root = PrefixBackslash(storageName);
}

std::string CContractTransactionMgr::FilePath(double customerId, double stopId, const std::string& routeId) const
{
    // The stop comes before the customer in the name, the reverse of the parameters: customer
    // 2040, stop 15 and route "7" give Transaction_15_2040_7.xml.
    return WorkFolderPath(m_root) + "Transaction_" + FormatDecimal(stopId, 0) + "_" + FormatDecimal(customerId, 0) +
           "_" + routeId + ".xml";
}

int CContractTransactionMgr::Load(double customerId, double stopId, const std::string& routeId)
{
    // The key is stored before the route is checked, so after a failed load it names the file
    // asked for, not one that was read.
    m_loadedRoute = routeId;
    m_loadedCustomer = customerId;
    m_loadedStop = stopId;
    // Emptied before anything can fail, so that changes of the previous stop never remain under
    // the new key.
    DeleteAll();
    m_stuckPath.clear();
    if (!CheckTransactionId(m_root, routeId, kWhat))
        return load_result::kFailed;
    const TransactionDocument document = ReadTransactionDocument(m_root, {FilePath(customerId, stopId, routeId)});
    m_stuckPath = document.stuckPath;
    ForEachChild(document.root, [&](const CXmlElement& element) {
        if (!element.IsNull())
            m_transactions.push_back(ReadTransaction(element));
    });
    return document.result;
}

bool CContractTransactionMgr::Save(double customerId, double stopId, const std::string& routeId) const
{
    if (!CheckTransactionId(m_root, routeId, kWhat))
        return false;
    const std::string path = FilePath(customerId, stopId, routeId);
    // A file that the last load reported as stuck is not written over; the caller gets false, as
    // for a failed write.
    if (IsStuckFile(path, m_stuckPath))
        return false;
    return WriteTransactionFile(m_root, path, ToXml());
}

CContractTransaction* CContractTransactionMgr::FindMatching(const CContractTransaction& given) const
{
    for (const auto& transaction : m_transactions) {
        if (transaction->HasSameIDs(given))
            return transaction.get();
    }
    return nullptr;
}

void CContractTransactionMgr::AddDetailToMatching(const CContractTransaction& given,
                                                  std::unique_ptr<CContractTransactionDetail> detail)
{
    // Without a matching transaction the detail is destroyed on return, and the caller is not
    // told.
    if (CContractTransaction* found = FindMatching(given))
        found->AddDetail(std::move(detail));
}

void CContractTransactionMgr::RemoveMatching(int lineId, int productId, int sizeId, int finishingId, int tt)
{
    for (std::size_t i = 0; i < m_transactions.size(); ++i) {
        CContractTransaction& transaction = *m_transactions[i];
        if (!IsCandidate(transaction, lineId, productId, sizeId, finishingId))
            continue;
        // A result of 1 means that the transaction is now empty, so it is dropped and the search
        // ends, as `transaction` no longer refers to a live object. After 0 or 2 the search goes
        // on, and a later candidate can lose a detail of that type too.
        if (transaction.RemoveDetail(tt) == 1) {
            DeleteListItemAt(m_transactions, i);
            return;
        }
    }
}

void CContractTransactionMgr::ResetLoadedKey()
{
    // Forgets the key but keeps the transactions. ContractChangeWork then refuses to record or
    // undo until the next Load.
    m_loadedRoute.clear();
    m_loadedCustomer = -1;
    m_loadedStop = -1;
}

std::string CContractTransactionMgr::ToXml() const
{
    // An empty list still gives a root element, so taking back the last change writes a file
    // without transactions instead of deleting it.
    return "<T>" + JoinListItemTexts(m_transactions, &CContractTransaction::ToXml) + "\r\n</T>";
}
