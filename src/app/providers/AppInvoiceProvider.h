/*
 * Lets code that knows only the InvoiceProvider interface reach the main frame's invoice
 * operations. The frame is held by reference, not owned, so it must outlive the provider.
 */
#pragma once
// The invoice operations of the program (MainFrameSettlement.cpp).
#include "app/frame/InvoiceProvider.h"

class CMainFrame;

class CAppInvoiceProvider : public InvoiceProvider {
public:
    explicit CAppInvoiceProvider(CMainFrame& frame) : m_frame(frame) {}
    int SaveSettlement() override;
    bool AreAllInvoicesSettled() override;
    bool SaveLineAdjustment() override;
    void EnterOrder() override;
    int CurrentStopInvoiceCount() override;
    bool IsCurrentInvoiceOpen() override;

private:
    CMainFrame& m_frame;
};
