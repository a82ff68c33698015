#include "transactions/GarmentReplaceMgr.h"

#include "data/RecordFields.h"
#include "foundation/DataFolder.h"
#include "foundation/XmlFile.h"
#include "transactions/TransactionFiles.h"
#include "transactions/XmlChildReaders.h"

#include <utility>

namespace {

const char* const kPrefix = "GarmentsToReplace_";

// The parser resolves the entities: a text is unescaped exactly once.
std::unique_ptr<CGarmentReplace> ReadRecord(const CXmlElement& element)
{
    auto record = std::make_unique<CGarmentReplace>();
    record->SetID(GetXmlChildText(element, "ID"));
    record->SetWearerNumber(static_cast<int>(GetXmlChildDouble(element, "WearerNumber")));
    record->SetReason(GetXmlChildText(element, "Reason"));
    record->SetRef(GetXmlChildText(element, "Ref"));
    return record;
}

}  // namespace

void CGarmentReplaceMgr::SetFolder(const std::string& storageName)
{
    m_root = PrefixBackslash(storageName);
}

int CGarmentReplaceMgr::Load(double customerId, const std::string& routeId, const std::string& stopId)
{
    const GarmentListKey key{customerId, routeId, stopId};
    if (key == m_key)
        return load_result::kNothing;
    m_key = key;
    DeleteAll();
    m_stuckPath.clear();
    const std::string path = GarmentListPath(m_root, kPrefix, key);
    if (path.empty())
        return load_result::kFailed;
    const TransactionDocument document = ReadTransactionDocument(m_root, {path});
    m_stuckPath = document.stuckPath;
    ForEachChild(document.root, [&](const CXmlElement& element) {
        if (!element.IsNull())
            Add(ReadRecord(element));
    });
    return document.result;
}

bool CGarmentReplaceMgr::Save(double customerId, const std::string& routeId, const std::string& stopId) const
{
    const std::string path = GarmentListPath(m_root, kPrefix, GarmentListKey{customerId, routeId, stopId});
    if (path.empty() || IsStuckFile(path, m_stuckPath))
        return false;
    return WriteTransactionFile(m_root, path, ToXml());
}

std::string CGarmentReplaceMgr::ToXml() const
{
    return "<GarmentToReplaces>" + JoinListItemTexts(m_records, &CGarmentReplace::ToXml) + "</GarmentToReplaces>";
}

bool CGarmentReplaceMgr::CanAdd(const CGarmentReplace& garment) const
{
    for (const auto& record : m_records) {
        if (record->GetID() == garment.GetID() && record->GetReason() == garment.GetReason())
            return false;
    }
    return true;
}

void CGarmentReplaceMgr::Add(std::unique_ptr<CGarmentReplace> garment)
{
    if (!garment)
        return;
    auto place = m_records.begin();
    while (place != m_records.end() && (*place)->GetID() <= garment->GetID())
        ++place;
    m_records.insert(place, std::move(garment));
}

CGarmentReplace* CGarmentReplaceMgr::FindById(const std::string& id) const
{
    for (const auto& record : m_records) {
        if (record->GetID() == id)
            return record.get();
    }
    return nullptr;
}
