#pragma once
// The customer's signature of an invoice settlement, opened by the
// collected cash entry with its amount collected. Dialog seam key
// "InvoiceSign"; see CSignDlgBase.
#include "app/dialogs/SignDlgBase.h"

class CCollectedCashDlg;

class CInvoiceSignDlg : public CSignDlgBase {
public:
    static constexpr const char* kSeamKey = "InvoiceSign";

    CInvoiceSignDlg(CCollectedCashDlg& parent, CTMateDoc& doc);

protected:
    const char* SeamKey() const override { return kSeamKey; }
    void LogStep(const std::string& line) const override;
};
