#pragma once
// The delivery department selection (screen 38): the stop's delivery points
// in a combo box, the consumption points of the chosen one (over all its
// departments) in a list with their count status, and the location field
// for the proof-of-visit barcode fixed at a consumption point. OK (32911)
// checks the scanned code against the expected one (Accept or Try again
// when they differ), shows the point's instructions, and the frame records
// the scan before it opens the products of that point; Cancel (32912)
// returns to the stop actions once the driver agrees to leave points of
// the delivery point uncounted.
#include "app/controls/ColorValue.h"
#include "app/frame/ScreenView.h"

#include <string>
#include <vector>

class CConsPoint;
class CDelPoint;
class CFontEdit;
class CImageButton;
class CScanEntryTiming;
class QComboBox;
class QLabel;
class QTreeWidget;

class CDeliveryDeptSelView : public CScreenView {
public:
    static constexpr ColorValue kMatchColour = ColorRgb(51, 153, 51);
    static constexpr ColorValue kMismatchColour = ColorRgb(255, 255, 0);
    static constexpr ColorValue kEmptyColour = ColorRgb(255, 255, 255);

    CDeliveryDeptSelView(CTMateDoc& doc, CMainFrame& frame, QWidget* parent = nullptr);

    bool CheckLocationScan() override;
    std::string GetScannedLocation() override { return m_strScanned; }
    std::string GetScanTime() override;
    std::string GetScanFlag() override;
    bool ConfirmAllCounted() override;

    // The row of the list made current: its consumption point becomes the
    // document's, the location field shows when it expects a code.
    void SelectConsPoint(int row);
    // The delivery point chosen in the combo box (its index).
    void ChooseDelPoint(int index);
    ColorValue LocationColour() const { return m_locationColour; }
    const std::string& ExpectedCode() const { return m_strExpected; }

    // The status text of a consumption point's list row.
    static std::string StatusKey(int status);

    bool PreTranslateKey(QKeyEvent& key, QWidget& focus) override;

protected:
    void OnFirstUpdate() override;

private:
    void FillDeliveryPoints();
    int FillConsPoints();
    void OnLocationChange();
    void SetLocationColour(ColorValue colour);
    void EnableOk(bool enable);
    void ShowInstructions();
    void OnOk();
    void OnCancel();
    bool IsConsPointConfirmed() const;
    void Log(const std::string& line) const;

    CDelPoint* m_pDelPoint = nullptr;
    std::vector<std::string> m_proofOfVisit;
    std::string m_strScanned;
    std::string m_strExpected;
    std::string m_strScanFlag = "N";
    ColorValue m_locationColour = kEmptyColour;

    QLabel* m_delPointLabel = nullptr;
    QComboBox* m_delPoints = nullptr;
    QTreeWidget* m_list = nullptr;
    QLabel* m_locationLabel = nullptr;
    CFontEdit* m_location = nullptr;
    CScanEntryTiming* m_timing = nullptr;
    CImageButton* m_btnOk = nullptr;
    CImageButton* m_btnCancel = nullptr;
};
