/*
 * Holds one stop's lines in the inherited record list and carries them between memory and a file
 * named after stop and route. Load ties the list to its two IDs, SetLine and Find work in memory
 * only, and Save writes to Work even when the lines were read from Export. Load also remembers the
 * path of a file it could not take, and Save refuses to write to that path. Save does not compare
 * its IDs with the loaded ones, so callers must pass the same pair.
 */
#include "transactions/DeliveryTransactionMgr.h"

#include "foundation/DataFolder.h"
#include "foundation/XmlFile.h"
#include "transactions/TransactionFiles.h"

#include <memory>

namespace {

std::string FileName(const std::string& routeId, const std::string& stopId)
{
    // Stop 12 on route 7 gives "DeliveryTransaction_12_7.xml". MoveStopFilesToExport builds this
    // name by itself, so the two must change together.
    return "DeliveryTransaction_" + stopId + "_" + routeId + ".xml";
}

std::unique_ptr<CDeliveryTransaction> ReadLine(const CXmlElement& element)
{
    return std::make_unique<CDeliveryTransaction>(AttrText(element, "LI"), AttrText(element, "DN"),
                                                  AttrText(element, "Fr"), AttrText(element, "DQ"),
                                                  AttrText(element, "PQ"));
}

}  // namespace

bool CDeliveryTransactionMgr::CheckIds(const std::string& routeId, const std::string& stopId) const
{
    return CheckTransactionId(GetFolder(), routeId, "route ID of the delivery transactions") &&
           CheckTransactionId(GetFolder(), stopId, "stop ID of the delivery transactions");
}

int CDeliveryTransactionMgr::Load(const std::string& routeId, const std::string& stopId)
{
    if (!CheckIds(routeId, stopId)) {
        // The list is emptied so that the lines of the stop loaded before cannot pass for those of
        // the refused one.
        DeleteAll();
        ResetLoadedKey();
        return load_result::kFailed;
    }
    // Reading again here would throw away lines set since the last Save.
    if (routeId == m_routeKey && stopId == m_stopKey && !IsEmpty())
        return load_result::kNothing;
    m_routeKey = routeId;
    m_stopKey = stopId;
    DeleteAll();
    m_stuckPath.clear();

    const std::string name = FileName(routeId, stopId);
    const std::string& root = GetFolder();
    const TransactionDocument document =
        ReadTransactionDocument(root, {WorkFolderPath(root) + name, ExportFolderPath(root) + name});
    m_stuckPath = document.stuckPath;
    // Each child becomes a line whatever its element name. Lines with the same LI and DN are all
    // kept, but Find and SetLine reach only the first.
    ForEachChild(document.root, [&](const CXmlElement& element) {
        if (!element.IsNull())
            Append(ReadLine(element));
    });
    return document.result;
}

void CDeliveryTransactionMgr::SetLine(const std::string& li, const std::string& dn, const std::string& fr,
                                      const std::string& dq, const std::string& pq)
{
    if (CDeliveryTransaction* line = Find(li, dn)) {
        line->SetFr(fr);
        line->SetDQ(dq);
        line->SetPQ(pq);
        return;
    }
    Append(std::make_unique<CDeliveryTransaction>(li, dn, fr, dq, pq));
}

CDeliveryTransaction* CDeliveryTransactionMgr::Find(const std::string& li, const std::string& dn) const
{
    return FindFirst([&](const CDeliveryTransaction& line) { return line.GetLI() == li && line.GetDN() == dn; });
}

bool CDeliveryTransactionMgr::Save(const std::string& routeId, const std::string& stopId) const
{
    if (!CheckIds(routeId, stopId))
        return false;
    if (IsEmpty())
        return true;
    const std::string path = WorkFolderPath(GetFolder()) + FileName(routeId, stopId);
    if (IsStuckFile(path, m_stuckPath))
        return false;
    return WriteTransactionFile(GetFolder(), path, ToXml());
}

std::string CDeliveryTransactionMgr::ToXml() const
{
    return "<Transactions>" + JoinListItemTexts(GetRecords(), &CDeliveryTransaction::ToXml) + "</Transactions>";
}

void CDeliveryTransactionMgr::ResetLoadedKey()
{
    // The base class has its own key to forget. m_stuckPath is left alone, so Save goes on
    // refusing that file after a reset.
    CRecordList::ResetLoadedKey();
    m_routeKey.clear();
    m_stopKey.clear();
}
