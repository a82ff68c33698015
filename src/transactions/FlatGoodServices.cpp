/*
 * Changes the list in memory first, saves it whole, and after a failed save compares the file with
 * the list to decide whether to undo. WriteFailed therefore does not tell whether the change
 * stayed, and callers have to look at the list again.
 */
#include "transactions/FlatGoodServices.h"

#include "data/ListFile.h"
#include "transactions/FlatGoodTrans.h"
#include "transactions/FlatGoodTransMgr.h"

#include <utility>

namespace {

// A write may fail after its file was in place: the change stays when the
// file holds it.
bool FileHolds(const CFlatGoodTransMgr& services, double customerId, int decimals)
{
    CFlatGoodTransMgr onFile;
    std::string storage = services.GetFolder();
    if (!storage.empty() && storage.front() == '\\')
        storage.erase(0, 1);
    onFile.SetFolder(storage);
    // A second manager does the reading, so the caller's list is not disturbed. A file that cannot
    // be read counts as not holding the change.
    return onFile.Load(customerId) == load_result::kRead && onFile.ToXml(decimals) == services.ToXml(decimals);
}

}  // namespace

ServiceChange DeleteFlatGoodService(CFlatGoodTransMgr& services, int position, double customerId, int decimals)
{
    std::unique_ptr<CFlatGoodTrans> removed = services.RemoveAt(position);
    if (!removed)
        return ServiceChange::NoRecord;
    if (services.Save(customerId, decimals))
        return ServiceChange::Saved;
    if (!FileHolds(services, customerId, decimals))
        services.InsertAt(position, std::move(removed));
    return ServiceChange::WriteFailed;
}

ServiceChange AddFlatGoodService(CFlatGoodTransMgr& services, std::unique_ptr<CFlatGoodTrans> record,
                                 double customerId, int decimals)
{
    if (!record)
        return ServiceChange::NoRecord;
    if (record->GetQty() < kMinServiceQuantity || record->GetQty() > kMaxServiceQuantity)
        return ServiceChange::BadQuantity;
    if (services.Contains(record->GetProdcode(), record->GetFreqcode()))
        return ServiceChange::SameProductAndFrequency;
    services.Add(std::move(record));
    if (services.Save(customerId, decimals))
        return ServiceChange::Saved;
    // Add put the record at the end, so the last position is the one to undo.
    if (!FileHolds(services, customerId, decimals))
        services.RemoveAt(services.GetCount() - 1);
    return ServiceChange::WriteFailed;
}
