#include "transactions/WearerChangeCommit.h"

#include "data/Wearer.h"
#include "data/WearerIndex.h"
#include "foundation/Log.h"
#include "foundation/TextConvert.h"
#include "platform/Utf8.h"
#include "transactions/Inventory.h"
#include "transactions/InventoryMgr.h"

namespace {

constexpr int kNewWearer = 1;
constexpr int kAddProduct = 3;
constexpr int kExchange = 5;
constexpr int kHighestChangeCode = 7;
constexpr int kNewWearerMark = 1;

std::string RowText(const std::string& number, int width, const std::string& name)
{
    return PadRightBlanks(number, width - static_cast<int>(utf8::Length(number))) + name;
}

// A new wearer: its line in number order with the addition mark, selected.
// A number longer than the column holds widens the column, and the whole
// index is rebuilt from the data with the new width.
void ShowNewWearer(CInventory& wearer, WearerListState& list)
{
    const std::string number = FormatDecimal(wearer.GetNr(), 0);
    const int length = static_cast<int>(utf8::Length(number));
    if (CWearerIndex::GetFittingNumberLength(list.numberWidth) < length) {
        list.numberWidth = CWearerIndex::GetNumberColumnWidth(length);
        list.selectedRowText = RowText(number, list.numberWidth, wearer.GetFName());
        list.index.ClearAll();
    } else {
        const std::string row = RowText(number, list.numberWidth, wearer.GetFName());
        list.index.AddWearerLine(wearer.GetNr(), row);
        list.index.AddMark(row, row, kNewWearerMark);
        list.selectedRowText = row;
        list.index.ClearPairs();
    }
    list.selectedTrans = &wearer;
    list.selectedWearer = nullptr;
    list.expandSelected = false;
    WriteDebugLog("\tEnd Create Wearer! ", true);
}

void ShowProductChange(int code, WearerListState& list)
{
    list.index.ClearPairs();
    list.expandSelected = true;
    if (code >= kExchange && list.selectedWearer) {
        const CWearer& wearer = *list.selectedWearer;
        list.selectedRowText = RowText(FormatDecimal(wearer.GetNr(), 0), list.numberWidth, wearer.GetFamilyName());
    }
}

}  // namespace

bool CommitWearerChange(std::unique_ptr<CInventory>& pending, CInventoryMgr& changes, const InventoryFileKey& file,
                        WearerListState& list)
{
    if (!pending)
        return true;
    CInventory& change = *pending;
    changes.Add(std::move(pending));
    if (!changes.Save(file.customerId, file.priceDecimals, file.routeId, file.stopId)) {
        if (const auto at = changes.IndexOf(&change))
            pending = changes.Release(*at);
        // A write can fail after the new file took the old one's place: the
        // file goes back to the list without the change.
        changes.Save(file.customerId, file.priceDecimals, file.routeId, file.stopId);
        return false;
    }
    if (change.GetNr() > list.highestNr)
        list.highestNr = change.GetNr();
    const int code = change.GetCode();
    if (code == kNewWearer)
        ShowNewWearer(change, list);
    else if (code == kAddProduct || (code >= kExchange && code <= kHighestChangeCode))
        ShowProductChange(code, list);
    return true;
}
