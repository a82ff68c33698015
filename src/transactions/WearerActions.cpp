/*
 * Decides which wearer and product changes the selected row allows, and carries them out on the
 * stop's list of inventory changes. The checks return a message key, or an empty string when the
 * action may go ahead; the quit methods do not repeat them, so the caller asks first. A cancel
 * takes two steps: a plan is made from the selection without changing anything, then carried out.
 * Each change is made in memory, saved, and undone in memory when the save fails; the index is
 * touched only after a good save. The list and the index are held by reference and must outlive
 * this object.
 */
#include "transactions/WearerActions.h"

#include "data/Wearer.h"
#include "data/WearerIndex.h"
#include "platform/DeviceFile.h"
#include "transactions/Inventory.h"
#include "transactions/InventoryMgr.h"

#include <utility>

namespace {

constexpr int kQuitWearerCode = 2;
constexpr int kQuitProductCode = 4;

// A selection that carries a transaction never counts as inactive, whatever the wearer's own flag
// says.
bool InactiveListedWearer(const WearerSelection& selection)
{
    return !selection.transaction && selection.wearer && selection.wearer->GetActive() == 'N';
}

}  // namespace

CWearerActions::CWearerActions(CInventoryMgr& changes, CWearerIndex& index, InventoryFileKey file)
    : m_changes(changes), m_index(index), m_file(std::move(file))
{
}

// The transaction wins over the listed wearer when both are set, as in the two getters below; with
// neither, the id is empty.
std::string CWearerActions::SelectedWid(const WearerSelection& selection)
{
    if (selection.transaction)
        return selection.transaction->GetWID();
    return selection.wearer ? selection.wearer->GetId() : std::string();
}

double CWearerActions::SelectedNumber(const WearerSelection& selection)
{
    if (selection.transaction)
        return selection.transaction->GetNr();
    return selection.wearer ? selection.wearer->GetNr() : 0;
}

std::string CWearerActions::SelectedFamilyName(const WearerSelection& selection)
{
    if (selection.transaction)
        return selection.transaction->GetFName();
    return selection.wearer ? selection.wearer->GetFamilyName() : std::string();
}

std::string CWearerActions::CheckWearerSelected(const WearerSelection& selection)
{
    return !selection.transaction && !selection.wearer ? "msgNoWearerSel" : "";
}

std::string CWearerActions::CheckAddProduct(const WearerSelection& selection) const
{
    if (!selection.transaction && !selection.wearer)
        return "msgNoWearerSel";
    if (InactiveListedWearer(selection))
        return "msgNotAddProducts";
    if (!m_changes.HasNoNewOrQuitWearer(SelectedWid(selection)))
        return "msgTransPending";
    return "";
}

// Without a product line only the inactive check applies, and a selection with no wearer at all
// passes too. changeQuantity chooses the message, not the rule.
std::string CWearerActions::CheckChangeProduct(const WearerSelection& selection, bool changeQuantity) const
{
    if (InactiveListedWearer(selection))
        return changeQuantity ? "msgChangeQtyNotAllowed" : "msgExchangetProd";
    const SelectedProduct* product = selection.product;
    if (product && !m_changes.IsProductUntouched(SelectedWid(selection), product->productId, product->sizeId))
        return "msgTransNotAllowed";
    return "";
}

// Holds the same three conditions as CheckQuitWearer, without the message; a change to one belongs
// in the other.
bool CWearerActions::CanQuitWearer(const WearerSelection& selection) const
{
    if (!selection.transaction && !selection.wearer)
        return false;
    if (InactiveListedWearer(selection))
        return false;
    return m_changes.HasNoTransaction(SelectedWid(selection));
}

std::string CWearerActions::CheckQuitWearer(const WearerSelection& selection) const
{
    if (!selection.transaction && !selection.wearer)
        return "msgNoWearerSel";
    if (InactiveListedWearer(selection))
        return "msgQuiWearer";
    // Any change of the wearer, a new wearer's own included, comes first.
    if (!m_changes.HasNoTransaction(SelectedWid(selection)))
        return "msgTransPending";
    return "";
}

std::string CWearerActions::CheckQuitProduct(const WearerSelection& selection) const
{
    if (!selection.transaction && !selection.wearer)
        return "msgNoWearerSel";
    if (InactiveListedWearer(selection))
        return "msgQuitProd";
    // A quit without its product line would tell the laundry nothing.
    const SelectedProduct* product = selection.product;
    if (!product)
        return "msgNoProductSel";
    if (!m_changes.IsProductUntouched(SelectedWid(selection), product->productId, product->sizeId))
        return "msgTransPending";
    return "";
}

FileResult CWearerActions::QuitWearer(WearerSelection& selection)
{
    auto record = std::make_unique<CInventory>();
    record->SetCode(kQuitWearerCode);
    record->SetWID(SelectedWid(selection));
    CInventory* added = nullptr;
    FileResult result = AppendAndSave(std::move(record), &added);
    // The list owns the new record and the selection only points at it. After a failed save the
    // selection keeps what it had.
    if (result)
        selection.transaction = added;
    return result;
}

FileResult CWearerActions::QuitProduct(const WearerSelection& selection)
{
    if (!selection.product)
        return FileResult::Failure("no product line chosen");
    auto record = std::make_unique<CInventory>();
    record->SetCode(kQuitProductCode);
    record->SetWID(SelectedWid(selection));
    record->AddProduct(selection.product->productId, selection.product->sizeId, 0, 0, 0, 0, 0, 0, 0, "", "");
    return AppendAndSave(std::move(record), nullptr);
}

// Only reads. The caller gets either a refusal or the wearer, code and row text that Cancel works
// with.
CancelPlan CWearerActions::PlanCancel(const WearerSelection& selection, const std::string& wearerRowText) const
{
    CancelPlan plan;
    if (selection.transaction) {
        // This code stands only when no product is selected; for a product line it is replaced
        // further down by the code found for that product.
        plan.code = selection.transaction->GetCode();
    } else if (!selection.wearer) {
        plan.refusal = "msgNoWearerSel";
        return plan;
    } else if (!selection.product) {
        // A listed wearer's own row: its product changes are cancelled on
        // their rows.
        plan.refusal = "msgNoTransExists";
        return plan;
    }
    plan.wid = SelectedWid(selection);
    plan.number = SelectedNumber(selection);
    plan.familyName = SelectedFamilyName(selection);
    plan.wearerRowText = wearerRowText;
    const SelectedProduct* product = selection.product;
    if (!product)
        return plan;
    // On a product row the listed wearer's identity replaces the transaction's, the reverse of the
    // preference in SelectedWid.
    if (selection.wearer) {
        plan.wid = selection.wearer->GetId();
        plan.number = selection.wearer->GetNr();
        plan.familyName = selection.wearer->GetFamilyName();
    }
    plan.code = m_changes.GetProductTransCode(plan.wid, product->productId, product->sizeId);
    // A row without a mark in the index has no change to cancel. The refusal goes out with the
    // other fields already filled.
    if (m_index.FindMark(selection.rowText, wearerRowText) == -1) {
        plan.refusal = "msgNoTransExists";
        return plan;
    }
    // For example, a product row whose code comes back as 2 sets wholeWearer, so Cancel takes the
    // wearer path although a product is selected, and RemoveWearerLine later gets number 0.
    if (plan.code == kQuitWearerCode) {
        // A product of a quitting wearer: the whole quit is cancelled.
        plan.wholeWearer = true;
        plan.number = 0;
    }
    return plan;
}

FileResult CWearerActions::Cancel(const CancelPlan& plan, WearerSelection& selection, bool& refill)
{
    refill = false;
    if (!plan.refusal.empty())
        return FileResult::Failure(plan.refusal);
    if (!selection.product || plan.wholeWearer)
        return CancelWearerTransaction(plan, selection, refill);
    return CancelProductLine(plan, selection, refill);
}

FileResult CWearerActions::CancelWearerTransaction(const CancelPlan& plan, WearerSelection& selection, bool& refill)
{
    // The chosen transaction itself when there is one; for the quit of a
    // listed wearer it is the wearer's only change.
    std::optional<std::size_t> at;
    // The selected pointer is used only while the list still holds it; otherwise the record is
    // looked up again from the plan.
    if (CInventory* chosen = Live(selection.transaction))
        at = m_changes.IndexOf(chosen);
    else if (plan.wholeWearer)
        at = m_changes.IndexOf(m_changes.FindByWidAndCode(plan.wid, kQuitWearerCode));
    else
        at = m_changes.FindWearerTransaction(plan.wid, plan.number);
    // Nothing left to cancel counts as success: no file is written, and the selection and index
    // stay as they are.
    if (!at)
        return FileResult::Success();
    // The removed record is kept here until the save is known to have worked, so a failure can put
    // it back at the same position.
    std::unique_ptr<CInventory> removed = m_changes.Release(*at);
    FileResult result = Save();
    if (!result) {
        m_changes.Insert(*at, std::move(removed));
        return Restored(result);
    }
    m_index.ClearPairs();
    // The record is destroyed when this method returns, so the selection must let go of it.
    selection.transaction = nullptr;
    // The selected row is a product's, while the line to remove is the wearer's, so the selection
    // moves to the wearer's row first.
    if (plan.wholeWearer)
        selection.rowText = plan.wearerRowText;
    refill = m_index.RemoveWearerLine(plan.number, selection.rowText);
    return result;
}

FileResult CWearerActions::CancelProductLine(const CancelPlan& plan, WearerSelection& selection, bool& refill)
{
    // Set before the search, so it is true even when no line is found; only a failed save turns it
    // back to false.
    refill = true;
    const SelectedProduct& product = *selection.product;
    const auto at = m_changes.FindProductLine(plan.wid, product.productId, product.sizeId, plan.number);
    if (!at)
        return FileResult::Success();
    // The record lives on the heap, so this pointer and the reference to its lines stay valid
    // while its ownership moves out of the list and back.
    CInventory* record = (m_changes.begin() + static_cast<std::ptrdiff_t>(at->record))->get();
    auto& lines = record->GetProducts();
    std::unique_ptr<CInventoryProduct> line = std::move(lines[at->line]);
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(at->line));
    std::unique_ptr<CInventory> emptied;
    // A record that loses its last line leaves the list too, before the save. With a single line
    // in record 3, the line is erased and record 3 released; if the save fails, the record returns
    // to 3 and the line to 0.
    if (lines.empty())
        emptied = m_changes.Release(at->record);
    FileResult result = Save();
    if (!result) {
        if (emptied)
            m_changes.Insert(at->record, std::move(emptied));
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at->line), std::move(line));
        refill = false;
        return Restored(result);
    }
    m_index.ClearPairs();
    m_index.RemoveProductMarks(plan.wearerRowText);
    if (emptied && emptied.get() == selection.transaction) {
        // A new wearer without products is no new wearer: its line goes,
        // with its own marks only.
        selection.transaction = nullptr;
        m_index.RemoveWearerLine(plan.number, plan.wearerRowText);
    }
    return result;
}

// Guards against a selection whose record has already left the list: the result is null then, and
// for a null argument.
CInventory* CWearerActions::Live(CInventory* transaction) const
{
    return transaction && m_changes.IndexOf(transaction) ? transaction : nullptr;
}

FileResult CWearerActions::AppendAndSave(std::unique_ptr<CInventory> record, CInventory** added)
{
    // The address is taken before ownership moves into the list; it is what finds the record again
    // if the save fails, and what the caller receives if it works.
    CInventory* appended = record.get();
    m_changes.Add(std::move(record));
    FileResult result = Save();
    if (!result) {
        if (const auto at = m_changes.IndexOf(appended))
            m_changes.Release(*at);
        return Restored(result);
    }
    if (added)
        *added = appended;
    return result;
}

// The caller must have put the list back first, since this saves the list as it now stands. The
// outcome of that second save is dropped and the first failure is returned.
FileResult CWearerActions::Restored(const FileResult& failure) const
{
    // A write can fail after the new file took the old one's place (the
    // folder could not be flushed): the file goes back to the list as the
    // screen shows it, so that neither holds a change the other lacks.
    Save();
    return failure;
}

FileResult CWearerActions::Save() const
{
    // Cleared first, so that a failure reported below comes from this save and not from an earlier
    // file operation.
    DeviceFile::ClearLastFailure();
    if (m_changes.Save(m_file.customerId, m_file.decimals, m_file.routeId, m_file.stopId))
        return FileResult::Success();
    return DeviceFile::LastFailureOr("the stop's inventory file");
}
