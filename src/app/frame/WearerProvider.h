#pragma once
// The frame operations of the wearer and service screens.
class WearerProvider {
public:
    virtual ~WearerProvider() = default;
    // False when the change could not be written and stays pending.
    virtual bool CommitPendingInventory() { return true; }
    // 1 for another product.
    virtual int AskAddAnotherProduct() { return 0; }
    virtual void ResetWearerSelection() {}
    virtual void ConfirmDeleteFlatGood() {}
};
