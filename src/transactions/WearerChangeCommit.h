#pragma once
// Storing a wearer change built by the wearer screens: the change joins the
// stop's inventory changes, the whole list is written to the stop's
// InventoryTransaction_ file, and only then does the wearer list learn of
// it (a new wearer gets its line and mark and is selected; a product change
// shows its wearer's products). A failed write leaves the change pending
// and the list, the file and the wearer list as they were.
#include <memory>
#include <string>

class CInventory;
class CInventoryMgr;
class CWearer;
class CWearerIndex;

// The stop's inventory file: whose and with how many price decimals.
struct InventoryFileKey {
    double customerId = 0;
    double priceDecimals = 0;
    std::string routeId;
    std::string stopId;
};

// What the wearer list keeps between its visits that a stored change
// updates.
struct WearerListState {
    CWearerIndex& index;
    int& numberWidth;              // width of the number column
    double& highestNr;             // highest wearer number in use
    std::string& selectedRowText;  // the row to select on return
    CInventory*& selectedTrans;    // a wearer that exists only as a change
    CWearer*& selectedWearer;      // a stored wearer
    bool& expandSelected;          // show the selected wearer's products
};

// False when the file was not written; `pending` then still holds the
// change. On success `pending` is empty and the list owns the change.
bool CommitWearerChange(std::unique_ptr<CInventory>& pending, CInventoryMgr& changes, const InventoryFileKey& file,
                        WearerListState& list);
