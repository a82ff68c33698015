#pragma once
// The wearer list's own changes, without widgets: the checks before a
// change flow, quitting a wearer (code 2) or a product (code 4), and
// cancelling a pending change. Each change rewrites the stop's whole
// inventory file; when it cannot be written the change is undone, so the
// list in memory and the file never disagree.
#include "data/SelectedProduct.h"
#include "platform/FileResult.h"

#include <memory>
#include <string>

class CInventory;
class CInventoryMgr;
class CWearer;
class CWearerIndex;

// What the wearer list has chosen: a listed wearer, the pending transaction
// of the chosen wearer row (a quitting wearer's, or a wearer that exists
// only as a new-wearer transaction), the product line of a product row, and
// the chosen row's text.
struct WearerSelection {
    CWearer* wearer = nullptr;
    CInventory* transaction = nullptr;
    const SelectedProduct* product = nullptr;
    std::string rowText;
};

// Where the stop's inventory file goes.
struct InventoryFileKey {
    double customerId = 0;
    double decimals = 0;
    std::string routeId;
    std::string stopId;
};

// What a cancel would remove, worked out before the driver is asked.
struct CancelPlan {
    std::string refusal;  // a message key; empty when there is something to cancel
    int code = 0;         // the code of the change cancelled
    bool wholeWearer = false;
    std::string wid;
    double number = 0;
    std::string wearerRowText;
    std::string familyName;
};

class CWearerActions {
public:
    CWearerActions(CInventoryMgr& changes, CWearerIndex& index, InventoryFileKey file);

    // The refusals as message keys; empty when the action may go on.
    static std::string CheckWearerSelected(const WearerSelection& selection);
    std::string CheckAddProduct(const WearerSelection& selection) const;
    std::string CheckChangeProduct(const WearerSelection& selection, bool changeQuantity) const;
    std::string CheckQuitWearer(const WearerSelection& selection) const;
    std::string CheckQuitProduct(const WearerSelection& selection) const;
    bool CanQuitWearer(const WearerSelection& selection) const;

    // The wearer of the selection: its ID, number and family name (the
    // transaction's when one is chosen).
    static std::string SelectedWid(const WearerSelection& selection);
    static double SelectedNumber(const WearerSelection& selection);
    static std::string SelectedFamilyName(const WearerSelection& selection);

    // Record the change and write the file; the new transaction becomes the
    // selection's (quit wearer). Nothing stays recorded when the write fails.
    FileResult QuitWearer(WearerSelection& selection);
    FileResult QuitProduct(const WearerSelection& selection);

    // The owning wearer row's text is given for a product row.
    CancelPlan PlanCancel(const WearerSelection& selection, const std::string& wearerRowText) const;
    // Removes what the plan names and writes the file, then takes the
    // removed change's marks (and a new wearer's line) out of the index. On
    // a failed write everything stays as it was. `refill` tells whether the
    // list must be built again.
    FileResult Cancel(const CancelPlan& plan, WearerSelection& selection, bool& refill);

    // A transaction of the list, or null when the pointer no longer is one
    // (the list was read again since it was chosen).
    CInventory* Live(CInventory* transaction) const;

private:
    FileResult Save() const;
    FileResult Restored(const FileResult& failure) const;
    FileResult AppendAndSave(std::unique_ptr<CInventory> record, CInventory** added);
    FileResult CancelWearerTransaction(const CancelPlan& plan, WearerSelection& selection, bool& refill);
    FileResult CancelProductLine(const CancelPlan& plan, WearerSelection& selection, bool& refill);

    CInventoryMgr& m_changes;
    CWearerIndex& m_index;
    InventoryFileKey m_file;
};
