#pragma once
// Changing how many garments of one product a wearer receives: the future
// quantity, changes and price typed against the current line. A lower
// quantity is recorded as code 6 and saved at once; a higher one as code 7,
// completed by the work order.
#include <string>

class CInventory;
class SelectedProduct;

// The texts of the change-quantity screen.
struct QuantityChangeEntry {
    std::string currentQuantity;
    std::string futureQuantity;
    std::string futureChanges;
    std::string futurePrice;
    bool priceEntryOn = false;
    // The product is still in the catalogue in the line's size.
    bool productKnown = false;
};

class QuantityChange {
public:
    enum class Next {
        Enabled,
        Disabled,
        // A product no longer sold may only be reduced: "msgWearerInvQtyInc".
        IncreaseRefused,
    };

    static constexpr int kReduce = 6;
    static constexpr int kIncrease = 7;

    // One set of changes for one or two garments, else half of them.
    static int ChangesFor(int quantity);
    // Compared as whole numbers, so "05" against 5 is no change.
    static bool IsSameQuantity(const std::string& current, const std::string& future);
    static bool IsIncrease(const std::string& current, const std::string& future);
    static Next Evaluate(const QuantityChangeEntry& entry);
    // Code, wearer and (with a selected line) the one product line of the
    // change; the previous lines of `change` are replaced.
    static void Record(CInventory& change, const std::string& wid, const SelectedProduct* product,
                       const QuantityChangeEntry& entry);
};
