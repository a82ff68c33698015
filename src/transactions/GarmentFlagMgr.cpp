#include "transactions/GarmentFlagMgr.h"

#include "data/RecordFields.h"
#include "foundation/DataFolder.h"
#include "foundation/XmlFile.h"
#include "transactions/TransactionFiles.h"
#include "transactions/XmlChildReaders.h"

#include <utility>

namespace {

const char* const kPrefix = "GarmentFlags_";

// The parser resolves the entities: a text is unescaped exactly once.
std::unique_ptr<CGarmentFlag> ReadRecord(const CXmlElement& element)
{
    auto record = std::make_unique<CGarmentFlag>();
    record->SetID(GetXmlChildText(element, "ID"));
    record->SetWearerNumber(static_cast<int>(GetXmlChildDouble(element, "WearerNumber")));
    record->SetFlagID(GetXmlChildDouble(element, "FlagID"));
    record->SetRemark(GetXmlChildText(element, "Remark"));
    return record;
}

}  // namespace

void CGarmentFlagMgr::SetFolder(const std::string& storageName)
{
    m_root = PrefixBackslash(storageName);
}

int CGarmentFlagMgr::Load(double customerId, const std::string& routeId, const std::string& stopId)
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

bool CGarmentFlagMgr::Save(double customerId, const std::string& routeId, const std::string& stopId) const
{
    const std::string path = GarmentListPath(m_root, kPrefix, GarmentListKey{customerId, routeId, stopId});
    if (path.empty() || IsStuckFile(path, m_stuckPath))
        return false;
    return WriteTransactionFile(m_root, path, ToXml());
}

std::string CGarmentFlagMgr::ToXml() const
{
    return "<GarmentFlags>" + JoinListItemTexts(m_records, &CGarmentFlag::ToXml) + "</GarmentFlags>";
}

bool CGarmentFlagMgr::CanAdd(const CGarmentFlag& flag) const
{
    for (const auto& record : m_records) {
        if (record->GetID() == flag.GetID() && record->GetFlagID() == flag.GetFlagID())
            return false;
    }
    return true;
}

void CGarmentFlagMgr::Add(std::unique_ptr<CGarmentFlag> flag)
{
    if (!flag)
        return;
    auto place = m_records.begin();
    while (place != m_records.end() && (*place)->GetID() <= flag->GetID())
        ++place;
    m_records.insert(place, std::move(flag));
}

CGarmentFlag* CGarmentFlagMgr::FindById(const std::string& id) const
{
    for (const auto& record : m_records) {
        if (record->GetID() == id)
            return record.get();
    }
    return nullptr;
}
