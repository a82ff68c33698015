/*
 * Turns a change made on a screen into a record of the loaded list, writes the list to its file,
 * and takes a pending change back the same way. A caller loads the list, builds a key with one of
 * the two key methods and passes it to Record with a detail, while Undo starts from the shown
 * line. Both alter the list in memory first and then go through Save, which reloads the list when
 * the write fails.
 */
#include "transactions/ContractChangeWork.h"

#include "data/ContractLine.h"
#include "data/ContractLineMgr.h"
#include "data/RecordFields.h"
#include "foundation/TextConvert.h"

namespace {

const char kDuplicate[] = "msgExistTransactionProduct";

// The stored key tells whether there is a file to write to: ResetLoadedKey leaves -1, -1 and an
// empty route, and one such value is enough for a refusal.
bool IsLoaded(const CContractTransactionMgr& list)
{
    return list.GetLoadedCustomer() >= 0 && list.GetLoadedStop() >= 0 && !list.GetLoadedRoute().empty();
}

// Counts details rather than records, since taking one detail out of two leaves the number of
// records as it was.
int DetailCount(const CContractTransactionMgr& list)
{
    int count = 0;
    for (const auto& record : list)
        count += static_cast<int>(record->GetDetails().size());
    return count;
}

}  // namespace

std::unique_ptr<CContractTransaction> ContractChangeWork::KeyForLine(const CContractTransactionMgr& list,
                                                                     const CContractLine& line)
{
    auto key = std::make_unique<CContractTransaction>();
    // The list keeps customer and stop as doubles and the route as text, while a record holds
    // whole numbers. FindMatching compares all seven, so each key must be converted in this same
    // way to meet its pending record.
    key->SetIDs(ToIntTowardZero(list.GetLoadedCustomer()), ToIntTowardZero(StringToDouble(list.GetLoadedRoute())),
                ToIntTowardZero(list.GetLoadedStop()), line.GetProductId(), line.GetSizeId(), line.GetFmId(),
                line.GetLineId());
    return key;
}

std::unique_ptr<CContractTransaction> ContractChangeWork::KeyForProduct(const CContractTransactionMgr& list,
                                                                        int productId, int sizeId, int fmId)
{
    auto key = std::make_unique<CContractTransaction>();
    key->SetIDs(ToIntTowardZero(list.GetLoadedCustomer()), ToIntTowardZero(StringToDouble(list.GetLoadedRoute())),
                ToIntTowardZero(list.GetLoadedStop()), productId, sizeId, fmId, -1);
    return key;
}

StepResult ContractChangeWork::Record(CContractTransactionMgr& list, std::unique_ptr<CContractTransaction> key,
                                      std::unique_ptr<CContractTransactionDetail> detail)
{
    if (!key || !detail || !IsLoaded(list))
        return StepResult::Refused("no contract changes loaded");
    CContractTransaction* pending = list.FindMatching(*key);
    // One record may hold several changes of different types: with a quit (2) pending, a temporary
    // stop (4) joins it, but a second quit is refused before anything is altered.
    if (pending && pending->FindDetail(detail->GetTT()))
        return StepResult::Refused(kDuplicate);
    if (pending) {
        pending->AddDetail(std::move(detail));
    } else {
        // The detail goes in before the key is moved into the list, because `key` is null after
        // the move.
        key->AddDetail(std::move(detail));
        list.Add(std::move(key));
    }
    return Save(list);
}

StepResult ContractChangeWork::Undo(CContractTransactionMgr& list, CContractLineMgr& lines, const CContractLine& line)
{
    const int changeType = line.GetChangeType();
    if (changeType == 0 || !IsLoaded(list))
        return StepResult::Refused("no pending change");
    // RemoveMatching returns nothing, so the count before and after shows whether a detail went.
    const int before = DetailCount(list);
    if (line.GetLineId() > 0)
        list.RemoveMatching(line.GetLineId(), 0, 0, 0, changeType);
    else
        list.RemoveMatching(line.GetLineId(), line.GetProductId(), line.GetSizeId(), line.GetFmId(), changeType);
    if (DetailCount(list) == before)
        return StepResult::Refused("no pending change");
    StepResult saved = Save(list);
    // The contract line goes only after the write succeeded. After a failed one the reloaded list
    // decides, and the line stays.
    if (saved.Succeeded()) {
        for (int i = 0; i < lines.GetCount(); ++i) {
            // Compared by address: `line` must be the very object held in `lines`, as an equal
            // copy would not be found. It must not be used once it is deleted.
            if (lines.GetAt(i) == &line) {
                lines.DeleteAt(i);
                break;
            }
        }
    }
    return saved;
}

StepResult ContractChangeWork::Save(CContractTransactionMgr& list)
{
    BeginFileSteps();
    if (list.Save(list.GetLoadedCustomer(), list.GetLoadedStop(), list.GetLoadedRoute()))
        return StepResult::Done();
    StepResult failed = StepResult::FileFailed("Transaction_" + FormatDecimal(list.GetLoadedStop(), 0) + "_" +
                                                FormatDecimal(list.GetLoadedCustomer(), 0) + "_" +
                                                list.GetLoadedRoute() + ".xml");
    // The file decides: a change that was not written is not shown.
    list.Load(list.GetLoadedCustomer(), list.GetLoadedStop(), list.GetLoadedRoute());
    return failed;
}
