#pragma once
// What the main frame asks of the screen that is shown: the checks and
// actions that the screen commands run on it, its first set-up, and its own
// say on which soft-key commands are available.
//
// A screen view derives from the screen base (CScreenView) and overrides
// the operations of its own screen. Every default answers through
// NotBuilt with two values: the refusal, which makes the view switch stay
// (the answer of any screen asked for an operation it does not have), and
// the yes of the walk-through, which a placeholder gives while screens are
// missing so that the driver's way can be followed. A new operation is one
// line here, its override in its screen and its row in the command table.
#include "app/frame/LineAdjustmentEntry.h"

#include <string>

class CommandUpdate;

class ScreenOperations {
public:
    virtual ~ScreenOperations() = default;

    // Runs once after the frame has made the view its active screen.
    virtual void InitialUpdate() {}
    // The screen's own verdict on a soft-key command; false when it leaves
    // the decision to the document and the frame.
    virtual bool UpdateCommand(CommandUpdate& /*update*/) { return false; }
    // A soft-key command reaches the shown screen first; true when the
    // screen carried it out itself and it goes no further.
    virtual bool OnScreenCommand(int /*command*/) { return false; }
    // Whether the screen offers a command now; the frame refuses one that
    // it does not, however it arrives (button, soft key, key).
    virtual bool OffersCommand(int /*command*/) { return true; }
    // Whether the screen offers `command` when the Back or Next key (`key`)
    // stands for it: as for any other way in, unless the screen's keys may
    // send what its menu grays.
    virtual bool OffersKeyCommand(int /*key*/, int command) { return OffersCommand(command); }

    // Start and settings screens.
    virtual bool CheckStart() { return NotBuilt(true, false); }
    virtual bool SaveSettings() { return NotBuilt(true, false); }
    virtual void TestConnection() {}

    // Route screens.
    virtual void SaveChecks() {}
    virtual void ReloadChecks() {}
    virtual bool StartRoute() { return NotBuilt(true, false); }
    virtual bool EndRoute() { return NotBuilt(true, false); }
    // Negative for Cancel.
    virtual int AskSaveOrder() { return NotBuilt(0, -1); }
    virtual bool ConfirmBack() { return NotBuilt(true, false); }

    // Stop screens.
    virtual void StartNavigation() {}
    // False when the arrival could not be saved: the stop actions stay shut.
    virtual bool Arrive() { return true; }
    virtual bool Depart() { return NotBuilt(true, false); }
    virtual void CaptureSignature() {}
    virtual void RefreshOnReturn() {}
    virtual bool ValidateEntry() { return NotBuilt(true, false); }
    virtual bool MarkUndeliverable() { return NotBuilt(true, false); }

    // Invoice screens.
    virtual void ClearSelectedFutureInv() {}
    // The inventory change screen's save: true to return to the order
    // quantities.
    virtual bool SaveInventoryChange() { return NotBuilt(true, false); }
    virtual void NextLine() {}
    // The line adjustment screen: what the driver entered (false when it
    // has no line), its own check and recalculation of the line (false: it
    // told the driver why), and the focus back on the adjusted quantity.
    virtual bool GetLineAdjustment(LineAdjustmentEntry& /*entry*/) { return false; }
    virtual bool CheckAndRecalcLine(bool /*quiet*/) { return false; }
    virtual void FocusAdjustedQuantity() {}
    // The stop order screen: the selected position (-1 none), and moving the
    // stop at one position to another.
    virtual int GetSelectedStopIndex() { return -1; }
    virtual void MoveStop(int /*from*/, int /*to*/) {}
    // The new services screen: deletes the selected flat-goods order line,
    // or gives its list the focus.
    virtual void DeleteSelectedService() {}
    virtual void FocusServiceList() {}

    // Delivery screens.
    virtual bool CheckLocationScan() { return NotBuilt(true, false); }
    virtual bool ConfirmAllCounted() { return NotBuilt(true, false); }
    virtual std::string GetScannedLocation() { return {}; }
    virtual std::string GetScanTime() { return {}; }
    virtual std::string GetScanFlag() { return {}; }
    // 1 more consumption points, 2 done and a signature is needed, 3 done;
    // anything else keeps the screen.
    virtual int AcceptAll() { return NotBuilt(3, 0); }
    virtual void ConfirmLine() {}
    virtual void FocusQtyEdit() {}

    // Contact screen.
    virtual bool HasUnsavedChanges() { return false; }
    // False when the call could not be saved: the screen keeps the entry.
    virtual bool SaveCall() { return NotBuilt(true, false); }
    virtual void CancelNewCall() {}
    virtual void StartNewCall() {}
    virtual void OpenVoiceRecorder() {}
    virtual void InsertSpeedWord() {}

    // Garment scan screen.
    virtual bool RecordGarment() { return NotBuilt(true, false); }
    virtual void ClearEntry() {}
    virtual void ToggleFlagMode() {}

    // Wearer screens.
    virtual bool CheckWearerSelected() { return NotBuilt(true, false); }
    virtual bool CanAddProduct() { return NotBuilt(true, false); }
    virtual bool CanChangeProduct(bool /*changeQuantity*/) { return NotBuilt(true, false); }
    virtual void QuitWearer() {}
    virtual void QuitProduct() {}
    virtual void CancelTransaction() {}
    virtual bool ValidateAndSave() { return NotBuilt(true, false); }
    virtual void SaveToTransaction() {}
    // Above 0 to go on to the work order.
    virtual int AddProduct() { return NotBuilt(1, 0); }
    // False when the change was not written: the work order stays.
    virtual bool FinishWorkOrder() { return true; }
    // Above 0 to go on to the work order.
    virtual int SaveExchange() { return NotBuilt(1, 0); }
    // The change-quantity save: 0 or below stay, 1 work order, above 1 done.
    virtual int SaveChange() { return NotBuilt(1, 0); }

    // Contract and service screens; SaveService gives 0 when saved.
    virtual int SaveService() { return NotBuilt(0, -1); }
    virtual bool CreateTransaction() { return NotBuilt(true, false); }
    virtual bool SaveTransaction() { return NotBuilt(true, false); }
    virtual bool SaveQuit() { return NotBuilt(true, false); }
    virtual bool SaveTempStop() { return NotBuilt(true, false); }
    virtual void UndoSelectedChange() {}

    // Soil screens.
    // False when a file was not written: the screen stays. A screen
    // without soil work has nothing to write.
    virtual bool AcceptScans() { return true; }
    virtual bool CancelScans() { return true; }
    virtual bool Accept() { return true; }

protected:
    // The answer of an operation this screen does not have: the refusal;
    // a placeholder answers the walk-through's value in walk-through mode.
    virtual bool IsWalkThrough() const { return false; }
    int NotBuilt(int walkThrough, int refusal) const { return IsWalkThrough() ? walkThrough : refusal; }
    bool NotBuilt(bool walkThrough, bool refusal) const { return IsWalkThrough() ? walkThrough : refusal; }
};
