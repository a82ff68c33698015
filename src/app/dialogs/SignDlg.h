#pragma once
// The delivery sign-off of a stop, opened by the stop actions screen and
// again from the signature barcode dialog. Its No Signature button lets the
// driver scan the delivery note's barcode in place of the signature; a
// barcode dialog that is cancelled leaves this dialog open, so no sign-off
// is recorded. Dialog seam key "DeliverySign"; see CSignDlgBase.
#include "app/dialogs/SignDlgBase.h"

class CSignDlg : public CSignDlgBase {
public:
    static constexpr const char* kSeamKey = "DeliverySign";

    explicit CSignDlg(CTMateDoc& doc);
    CSignDlg(QWidget* parent, CTMateDoc& doc);

    // True after the sign-off was given by a scanned barcode (no bitmap).
    bool SignedByBarcode() const { return m_bSignedByBarcode; }

protected:
    const char* SeamKey() const override { return kSeamKey; }
    void InitNoSignature() override;
    void UpdateNoSignature() override;

private:
    bool UsesNoSignature() const;
    bool StopHasBarcodeScan() const;
    void OnNoSignature();

    bool m_bSignedByBarcode = false;
};
