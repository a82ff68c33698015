#pragma once
// Stands in for a screen that is not built yet: it shows the screen's title
// and a Back button, and refuses every operation the frame asks of it, so
// each command can already be switched to and from.
//
// In walk-through mode (the program while screens are missing) it answers
// every check with yes instead, so that the driver's way through the
// screens can be followed.
#include "app/ScreenClass.h"
#include "app/ScreenOperations.h"

#include <QWidget>

class CPlaceholderView : public QWidget, public ScreenOperations {
public:
    explicit CPlaceholderView(ScreenClass cls, QWidget* parent = nullptr);

    ScreenClass GetScreenClass() const { return cls_; }

    static void SetWalkThrough(bool on);
    static bool IsWalkThrough();

    bool CheckStart() override;
    bool SaveSettings() override;
    bool StartRoute() override;
    bool EndRoute() override;
    int AskSaveOrder() override;
    bool ConfirmBack() override;
    bool Depart() override;
    bool ValidateEntry() override;
    bool MarkUndeliverable() override;
    bool SaveInventoryChange() override;
    bool CheckLocationScan() override;
    bool ConfirmAllCounted() override;
    int AcceptAll() override;
    bool RecordGarment() override;
    bool CheckWearerSelected() override;
    bool CanAddProduct() override;
    bool CanChangeProduct(bool changeQuantity) override;
    bool ValidateAndSave() override;
    int AddProduct() override;
    int SaveExchange() override;
    int SaveChange() override;
    int SaveService() override;
    bool CreateTransaction() override;
    bool SaveTransaction() override;
    bool SaveQuit() override;
    bool SaveTempStop() override;

private:
    ScreenClass cls_;
};
