#pragma once
// The frame operations of a stop's invoices: settlement, line adjustment
// and order entry, and what Back and Next on the invoice details look at.
class InvoiceProvider {
public:
    virtual ~InvoiceProvider() = default;
    // -1 nothing settled, 1 settled and every invoice of the stop is
    // settled, 2 settled and others stay open.
    virtual int SaveSettlement() { return -1; }
    virtual bool AreAllInvoicesSettled() { return false; }
    virtual bool SaveLineAdjustment() { return false; }
    virtual void EnterOrder() {}
    // The number of invoice numbers of the current stop, and whether the
    // invoice summaries hold the current invoice with a status other than
    // settled.
    virtual int CurrentStopInvoiceCount() { return 0; }
    virtual bool IsCurrentInvoiceOpen() { return false; }
};
