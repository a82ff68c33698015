#pragma once
// The frame operations of the program: each runs the main frame's own
// member. Those not listed keep the refusing default until the code behind
// them is built.
#include "app/FrameOperations.h"

class CMainFrame;
class CTMateApp;

class CAppFrameOperations : public FrameOperations {
public:
    explicit CAppFrameOperations(CTMateApp& app) : m_app(app) {}

    bool AskSettingsPassword() override;
    void ShowAbout() override;
    void RequestEndNavigator(const std::string& localRequest, const std::string& remoteRequest) override;
    bool AskSafetyCheck() override;
    bool IsSelectedRouteNew() override;
    void EditSafetyRemarks() override;

    void MoveSelectedStop(bool up) override;
    int ChooseDeliveryScreen() override;
    void WriteLocationScanTransaction(const std::string& location, const std::string& scanTime,
                                      const std::string& scanFlag) override;
    int SaveSettlement() override;
    bool AreAllInvoicesSettled() override;
    bool SaveLineAdjustment() override;
    void EnterOrder() override;
    int CurrentStopInvoiceCount() override;
    bool IsCurrentInvoiceOpen() override;
    void CommitPendingInventory() override;
    int AskAddAnotherProduct() override;
    void ResetWearerSelection() override;
    void ConfirmDeleteFlatGood() override;

    // The data exchange, the re-initialisation and the export check
    // (MainFrameDataExchange.cpp, MainFrameExport.cpp).
    bool OnDataExchange() override;
    void ReinitRouteData() override;
    void ExportIfDue() override;

private:
    CMainFrame* Frame() const;

    CTMateApp& m_app;
};
