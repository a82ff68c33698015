#pragma once
// Confirms a delivery without the customer's signature by the barcode of
// the delivery note. Enter checks the typed (or scanned) barcode against
// the scanned-barcode values of the stop's delivery points; OK records the
// accepted barcode as a barcode-scan stop transaction (kind "15") with the
// time and whether it came fast enough to be from the scanner. Cancel
// records nothing. Signature opens the delivery signature dialog again.
// Dialog seam key "SignBarcode"; DoModal gives IDOK (transaction written)
// or IDCANCEL.
#include "app/dialogs/DialogBase.h"

#include <functional>
#include <string>

class CFontEdit;
class CScanEntryTiming;
class CFontStatic;
class CTMateDoc;
class QLabel;
class QPushButton;

class CSignBarcodeDlg : public CDialogBase {
public:
    static constexpr const char* kSeamKey = "SignBarcode";
    static constexpr int kTitleId = 1613;
    static constexpr int kCustomerId = 1614;
    static constexpr int kDeliveryNoteId = 1615;
    static constexpr int kSignHereId = 1616;
    static constexpr int kClearId = 1617;
    static constexpr int kOkId = 1618;
    static constexpr int kCancelId = 1619;
    static constexpr int kBarcodeCaptionId = 1620;
    static constexpr int kBarcodeId = 1621;
    static constexpr int kSignatureId = 1622;

    // The barcode-scan transaction as OK records it.
    struct BarcodeScan {
        std::string kind;  // "15"
        std::string routeId;
        std::string stopId;
        std::string barcode;
        std::string time;  // yyyyMMddHHmmss
        std::string scan;  // "Y" typed fast enough for the scanner, else "N"
    };
    // Records the transaction; false when it was not written.
    using ScanWriter = std::function<bool(CTMateDoc&, const BarcodeScan&)>;
    // Replaces the writer (null: back to the stop transaction file); gives
    // the one it replaced.
    static ScanWriter SetScanWriter(ScanWriter writer);

    CSignBarcodeDlg(QWidget* parent, CTMateDoc& doc);

    int DoModal();

    // "Y" when the field's text came within the scanner's time for its length.
    std::string GetScanFlag() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;

private:
    void CreateControls();
    void InitDialog();
    void OnEnter();
    bool IsKnownBarcode() const;
    void SetBarcodeColour(bool valid);
    void OnClear();
    void OnOkButton();
    void OnSignature();
    void ResetClocks();

    CTMateDoc& m_doc;
    CFontStatic* m_title;
    CFontEdit* m_barcodeEdit;
    std::string m_strBarcode;
    QLabel* m_barcodeCaption;
    QPushButton* m_ok;
    QPushButton* m_signature;
    CScanEntryTiming* m_timing;

    CFontStatic* m_customer;
    QLabel* m_deliveryNote;
    QLabel* m_signHere;
    QPushButton* m_clear;
    QPushButton* m_cancel;
};
