/*
 * Holds the records of one route between reading its file and writing it back whole. Load fills
 * m_records and notes in m_stuckPath a file that could not be taken; AddOrUpdate merges new values
 * into a copy, Replace puts that copy into the list, and Save writes the list out. Load has to
 * come first: Save replaces the file with what the list holds, so records that were not loaded
 * would be missing from it.
 */
#include "transactions/RouteTransactionMgr.h"

#include "data/RecordFields.h"
#include "foundation/DataFolder.h"
#include "foundation/TextConvert.h"
#include "foundation/XmlFile.h"
#include "transactions/TransactionFiles.h"

#include <utility>

namespace {

// The settlement totals are taken when the file carries them, but CRouteTransaction::ToXml does
// not write them, so a total read here is gone from the file after the next Save.
void ReadEndFields(const CXmlElement& element, CRouteTransaction& record)
{
    record.SetEndMileage(StringToDouble(AttrText(element, "EndMileage")));
    record.SetSafetyRemarks(AttrText(element, "SafetyRemarks"));
    record.SetEndTime(AttrText(element, "EndTime"));
    record.SetVoucherAmount(StringToDouble(AttrText(element, "VoucherAmount")));
    record.SetPlusAdjustmentsCharge(StringToDouble(AttrText(element, "PlusAdjustmentsCharge")));
    record.SetPlusAdjustmentsCOD(StringToDouble(AttrText(element, "PlusAdjustmentsCOD")));
    record.SetMinusAdjustmentsCharge(StringToDouble(AttrText(element, "MinusAdjustmentsCharge")));
    record.SetMinusAdjustmentsCOD(StringToDouble(AttrText(element, "MinusAdjustmentsCOD")));
    record.SetTotalUndeliveredCharge(StringToDouble(AttrText(element, "TotalUndeliveredCharge")));
    record.SetTotalUndeliveredCOD(StringToDouble(AttrText(element, "TotalUndeliveredCOD")));
    record.SetPayThisAmountCharge(StringToDouble(AttrText(element, "PayThisAmountCharge")));
    record.SetPayThisAmountCOD(StringToDouble(AttrText(element, "PayThisAmountCOD")));
    record.SetTotalCollectionsCharge(StringToDouble(AttrText(element, "TotalCollectionsCharge")));
    record.SetTotalCollectionsCOD(StringToDouble(AttrText(element, "TotalCollectionsCOD")));
}

// The route ID of the record is the one the file is named after, whatever
// its RouteID attribute says.
std::unique_ptr<CRouteTransaction> ReadRecord(const CXmlElement& element, const std::string& routeId)
{
    auto record = std::make_unique<CRouteTransaction>();
    record->SetID(AttrText(element, "ID"));
    record->SetRouteID(routeId);
    // The ID is compared as text. A record with another ID keeps just its ID and route ID, and its
    // other attributes are dropped.
    if (record->GetID() == "1") {
        record->SetStartTime(AttrText(element, "StartTime"));
        record->SetStartMileage(StringToDouble(AttrText(element, "StartMileage")));
    } else if (record->GetID() == "2") {
        ReadEndFields(element, *record);
    }
    return record;
}

// The setter comes as a member pointer so that one rule serves all text fields: empty means not
// given. A stored text can therefore be changed this way but not cleared.
void TakeText(const std::string& given, void (CRouteTransaction::*set)(const std::string&), CRouteTransaction& to)
{
    if (!given.empty())
        (to.*set)(given);
}

// The same rule for numbers, with 0 as not given: a stored mileage of 120 stays 120 when 0 is
// given and becomes 135 when 135 is given.
void TakeNumber(double given, void (CRouteTransaction::*set)(double), CRouteTransaction& to)
{
    if (given != 0)
        (to.*set)(given);
}

}  // namespace

void CRouteTransactionMgr::SetRoot(const std::string& storageName)
{
    m_root = PrefixBackslash(storageName);
}

std::string CRouteTransactionMgr::FileName(const std::string& routeId) const
{
    return "RouteTransaction_" + routeId + ".xml";
}

int CRouteTransactionMgr::Load(const std::string& routeId)
{
    // List and stuck path are cleared before the ID check, so a refused route ID leaves nothing
    // behind from the route loaded before.
    DeleteAll();
    m_stuckPath.clear();
    if (!CheckTransactionId(m_root, routeId, "route ID of the route transactions"))
        return load_result::kFailed;
    const std::string name = FileName(routeId);
    const TransactionDocument document =
        ReadTransactionDocument(m_root, {WorkFolderPath(m_root) + name, ExportFolderPath(m_root) + name});
    // Kept for Save, which must not write over a file that could not be taken as it is.
    m_stuckPath = document.stuckPath;
    ForEachChild(document.root, [&](const CXmlElement& element) {
        if (!element.IsNull())
            m_records.push_back(ReadRecord(element, routeId));
    });
    return document.result;
}

// The list keeps ownership. The pointer is good until DeleteAll or the next Load; a Replace in
// between changes the values it points to.
CRouteTransaction* CRouteTransactionMgr::Find(const std::string& id, const std::string& routeId) const
{
    for (const auto& record : m_records) {
        if (record->GetID() == id && record->GetRouteID() == routeId)
            return record.get();
    }
    return nullptr;
}

CRouteTransaction CRouteTransactionMgr::AddOrUpdate(const CRouteTransaction& given) const
{
    // Works on a copy, so nothing is stored until Replace and Save. Example: the list holds an end
    // record with voucher amount 15.50, and the given one has an end time but voucher amount 0;
    // the result has the new end time and still 15.50. With no match the merge starts from an
    // empty record.
    const CRouteTransaction* found = Find(given.GetID(), given.GetRouteID());
    CRouteTransaction record = found ? *found : CRouteTransaction();
    record.SetID(given.GetID());
    record.SetRouteID(given.GetRouteID());
    TakeNumber(given.GetStartMileage(), &CRouteTransaction::SetStartMileage, record);
    TakeNumber(given.GetEndMileage(), &CRouteTransaction::SetEndMileage, record);
    TakeText(given.GetSafetyRemarks(), &CRouteTransaction::SetSafetyRemarks, record);
    TakeText(given.GetStartTime(), &CRouteTransaction::SetStartTime, record);
    TakeText(given.GetEndTime(), &CRouteTransaction::SetEndTime, record);
    TakeNumber(given.GetVoucherAmount(), &CRouteTransaction::SetVoucherAmount, record);
    TakeNumber(given.GetPlusAdjustmentsCharge(), &CRouteTransaction::SetPlusAdjustmentsCharge, record);
    TakeNumber(given.GetPlusAdjustmentsCOD(), &CRouteTransaction::SetPlusAdjustmentsCOD, record);
    TakeNumber(given.GetMinusAdjustmentsCharge(), &CRouteTransaction::SetMinusAdjustmentsCharge, record);
    TakeNumber(given.GetMinusAdjustmentsCOD(), &CRouteTransaction::SetMinusAdjustmentsCOD, record);
    TakeNumber(given.GetTotalUndeliveredCharge(), &CRouteTransaction::SetTotalUndeliveredCharge, record);
    TakeNumber(given.GetTotalUndeliveredCOD(), &CRouteTransaction::SetTotalUndeliveredCOD, record);
    TakeNumber(given.GetPayThisAmountCharge(), &CRouteTransaction::SetPayThisAmountCharge, record);
    TakeNumber(given.GetPayThisAmountCOD(), &CRouteTransaction::SetPayThisAmountCOD, record);
    TakeNumber(given.GetTotalCollectionsCharge(), &CRouteTransaction::SetTotalCollectionsCharge, record);
    TakeNumber(given.GetTotalCollectionsCOD(), &CRouteTransaction::SetTotalCollectionsCOD, record);
    return record;
}

// The first match is overwritten in place and keeps its position. The two keys are used just for
// the search; the stored record brings its own ID and route ID, so they should agree with the
// keys, or later searches will miss it.
void CRouteTransactionMgr::Replace(const std::string& id, const std::string& routeId, const CRouteTransaction& record)
{
    for (auto& entry : m_records) {
        if (entry->GetID() == id && entry->GetRouteID() == routeId) {
            *entry = record;
            return;
        }
    }
    Add(std::make_unique<CRouteTransaction>(record));
}

void CRouteTransactionMgr::Add(std::unique_ptr<CRouteTransaction> record)
{
    // Null is left out because Find and Replace use the entries without checking them.
    if (record)
        m_records.push_back(std::move(record));
}

bool CRouteTransactionMgr::Save(const std::string& routeId) const
{
    // Checked again here because Save can be called without a Load that accepted the ID, and the
    // ID becomes part of the path.
    if (!CheckTransactionId(m_root, routeId, "route ID of the route transactions"))
        return false;
    // The target is Work even when Load read the file from Export; the next Load then finds the
    // Work file first.
    const std::string path = WorkFolderPath(m_root) + FileName(routeId);
    if (IsStuckFile(path, m_stuckPath))
        return false;
    return WriteTransactionFile(m_root, path, ToXml());
}

std::string CRouteTransactionMgr::ToXml() const
{
    return "<Transactions>" + JoinListItemTexts(m_records, &CRouteTransaction::ToXml) + "</Transactions>";
}

void CRouteTransactionMgr::DeleteAll()
{
    DeleteAllListItems(m_records);
}

CRouteTransaction* CRouteTransactionMgr::GetAt(int index) const
{
    // The range is tested before the cast, as a negative index would turn into a huge unsigned
    // one.
    return index >= 0 && index < GetCount() ? m_records[static_cast<std::size_t>(index)].get() : nullptr;
}
