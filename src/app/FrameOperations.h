#pragma once
// The main frame's own checks and actions that need the route, stop,
// invoice and wearer data or dialogs of their own: settlement, line
// adjustment, order entry, the data exchange, the settings password, the
// safety-check question, the delivery screen choice, the navigation
// program's stop request, the route data re-initialisation and the About box.
//
// The frame runs them through one object of this class (CMainFrame::
// SetOperations). Every default refuses with the value that makes the view
// switch stay or take its plain path: the answer while the code behind them
// is not built yet.
#include <string>

class FrameOperations {
public:
    virtual ~FrameOperations() = default;

    // Start and settings.
    virtual bool AskSettingsPassword() { return false; }
    virtual void ShowAbout() {}
    // Before the route manager opens: Config.xml and the route list read
    // again, no route, stop or invoice selected, the data folders made.
    virtual void ReinitRouteData() {}

    // Routes and safety checks. AskSafetyCheck works on the document alone,
    // so it may run while the route selection or the route manager is shown.
    virtual bool AskSafetyCheck() { return false; }
    virtual bool IsSelectedRouteNew() { return false; }
    virtual void EditSafetyRemarks() {}
    virtual void MoveSelectedStop(bool /*up*/) {}
    // The data-exchange command; true when it succeeded.
    virtual bool OnDataExchange() { return false; }
    // The export check: when the document's sync-due flag is set, clears it
    // and starts the background export.
    virtual void ExportIfDue() {}

    // Stops and deliveries. ChooseDeliveryScreen gives 32918 (department
    // selection) or 32808 (the only consumption point is made current).
    virtual int ChooseDeliveryScreen() { return 32918; }
    // Writes the delivery-point scan transaction of the current stop.
    virtual void WriteLocationScanTransaction(const std::string& /*location*/, const std::string& /*scanTime*/,
                                    const std::string& /*scanFlag*/)
    {
    }
    // Writes the navigation program's stop request files.
    virtual void RequestEndNavigator(const std::string& /*localRequest*/, const std::string& /*remoteRequest*/) {}

    // Invoices. SaveSettlement: -1 nothing settled, 1 settled and every
    // invoice of the stop is settled, 2 settled and others stay open.
    virtual int SaveSettlement() { return -1; }
    virtual bool AreAllInvoicesSettled() { return false; }
    virtual bool SaveLineAdjustment() { return false; }
    virtual void EnterOrder() {}
    // What Back and Next on the invoice details screen look at: the number
    // of invoice numbers of the current stop, and whether the invoice
    // summaries hold the current invoice with a status other than settled.
    virtual int CurrentStopInvoiceCount() { return 0; }
    virtual bool IsCurrentInvoiceOpen() { return false; }

    // Wearers and services. AskAddAnotherProduct gives 1 for another product.
    virtual void CommitPendingInventory() {}
    virtual int AskAddAnotherProduct() { return 0; }
    virtual void ResetWearerSelection() {}
    virtual void ConfirmDeleteFlatGood() {}
};
