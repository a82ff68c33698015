/*
 * Builds the extra contract lines that show pending changes. ShowChangeList clears the earlier
 * ones and hands over to ApplyChangeList, which calls ApplyChanges for each transaction. A nonzero
 * change type is what tells an added line from a loaded one, so it steers both the clearing and
 * the test for a change already shown.
 */
#include "transactions/ContractLineChanges.h"

#include "data/RecordFields.h"

#include <memory>
#include <utility>

namespace {

// The texts of the line that the change is about: for a product not yet
// under contract from the catalogue, else from the loaded line.
void DescribeChangedLine(CContractLine& line, const CContractTransaction& change, const CProdGroupMgr& catalogue,
                         const CContractLine* known)
{
    // When the catalogue has no such product, or the changed line is not among the loaded ones,
    // the four texts are left unset and the line is still added.
    if (change.GetPLI() < 1) {
        if (auto text = catalogue.DescribeProduct(change.GetPI(), change.GetSZI(), change.GetFI())) {
            line.SetProductCode(text->GetProductCode());
            line.SetProductDescription(text->GetProductDescription());
            line.SetSizeCode(text->GetSizeCode());
            line.SetFmCode(text->GetFmCode());
        }
    } else if (known) {
        line.SetProductCode(known->GetProductCode());
        line.SetProductDescription(known->GetProductDescription());
        line.SetSizeCode(known->GetSizeCode());
        line.SetFmCode(known->GetFmCode());
    }
}

}  // namespace

namespace ContractLineChanges {

void ApplyChangeList(CContractLineMgr& lines, const CContractTransactionMgr& changes, const CProdGroupMgr& catalogue)
{
    for (const auto& change : changes)
        ApplyChanges(lines, *change, catalogue);
}

void ShowChangeList(CContractLineMgr& lines, const CContractTransactionMgr& changes, const CProdGroupMgr& catalogue)
{
    // Runs from the end because a deletion shifts the later lines down: going upwards, the line
    // after a deleted one would be skipped.
    for (int i = lines.GetCount() - 1; i >= 0; --i) {
        if (lines.GetAt(i)->GetChangeType() != 0)
            lines.DeleteAt(i);
    }
    ApplyChangeList(lines, changes, catalogue);
}

void ApplyChanges(CContractLineMgr& lines, const CContractTransaction& change, const CProdGroupMgr& catalogue)
{
    for (const auto& detail : change.GetDetails()) {
        // The type is part of the test, so a transaction with details of type 2 and 4 gives two
        // lines for the same contract line.
        if (lines.IsChangeApplied(change.GetPLI(), change.GetPI(), change.GetSZI(), change.GetFI(), detail->GetTT()))
            continue;
        auto line = std::make_unique<CContractLine>();
        // These IDs and the change type are what ContractChangeWork::Undo later uses to find the
        // record again, so they must be copied unaltered.
        line->SetLineId(change.GetPLI());
        line->SetCustomerId(ToIntTowardZero(lines.GetCustomerNumber()));
        line->SetProductId(change.GetPI());
        line->SetSizeId(change.GetSZI());
        line->SetFmId(change.GetFI());
        DescribeChangedLine(*line, change, catalogue,
                            change.GetPLI() < 1 ? nullptr : lines.FindByLineId(change.GetPLI()));
        line->SetBillingMethod(detail->GetBM());
        line->SetContractQty(detail->GetCQ());
        line->SetDateActive(detail->GetDA());
        line->SetChangeType(detail->GetTT());
        // A scheme ID of 0 or less means that the change names no scheme, and the line then gets
        // none.
        if (detail->GetDSI() > 0) {
            auto scheme = std::make_unique<CDelScheme>();
            scheme->SetID(detail->GetDSI());
            scheme->SetFQ(detail->GetFQ());
            line->AddDeliveryScheme(std::move(scheme));
        }
        lines.AddLine(std::move(line));
    }
}

}  // namespace ContractLineChanges
