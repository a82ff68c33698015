#pragma once
// One more flat-goods service for the current stop's customer (screen 24):
// product group, product and frequency from the catalogue, the quantity and
// the price the catalogue gives (which the driver may change). Save (32863)
// appends it to the customer's services and writes them at once; Cancel
// (32864) and Escape go back to the list without saving. Every visit starts
// empty: the frame makes the screen anew each time.
#include "app/frame/ScreenView.h"

#include <string>

class CImageButton;
class CProdGroup;
class QComboBox;
class QLabel;
class QLineEdit;

class CAddNewServiceView : public CScreenView {
public:
    static constexpr int kSubtitleId = 1292;
    static constexpr int kGroupId = 1341;
    static constexpr int kProductId = 1217;
    static constexpr int kFrequencyId = 1218;
    static constexpr int kQuantityId = 1082;
    static constexpr int kPriceId = 1118;
    static constexpr int kSaveId = 1339;
    static constexpr int kCancelId = 1340;
    static constexpr int kMaxQuantity = 99999;

    CAddNewServiceView(CTMateDoc& doc, CMainFrame& frame, QWidget* parent = nullptr);

    // The frame's Save: 0 when the service is added and on file, -1 when it
    // was refused or could not be written (the screen stays).
    int SaveService() override;

    // Whether the entries allow Save now.
    bool CanSave() const;

protected:
    void OnFirstUpdate() override;

private:
    void CreateControls();
    void FillGroups();
    void FillFrequencies();
    void SetLabels();
    const CProdGroup* ChosenGroup() const;
    void OnGroupChange();
    void OnProductOrFrequencyChange();
    void UpdatePrice();
    void OnQtyChange();
    void OnPriceChange();
    void UpdateSaveState();
    void Tell(const std::string& text, const std::string& key, bool exclamation = true);
    double CustomerId() const;

    QLabel* m_subtitle = nullptr;
    QComboBox* m_group = nullptr;
    QComboBox* m_product = nullptr;
    QComboBox* m_frequency = nullptr;
    QLineEdit* m_quantity = nullptr;
    QLineEdit* m_price = nullptr;
    CImageButton* m_btnSave = nullptr;
    CImageButton* m_btnCancel = nullptr;
    // The last price text that passed the check: a fifth digit before the
    // point brings it back.
    std::string m_strPrice;
    int m_nPriceDecimals = 2;
};
