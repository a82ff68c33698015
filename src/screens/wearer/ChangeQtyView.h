#pragma once
// Changing the quantity of one product line of a wearer (screen 22): the
// current quantity, changes and price beside the future ones. Next records
// a reduction (code 6), which the frame saves at once, or an increase
// (code 7), which goes on to the work order. Coming back from the work
// order shows the values recorded before. The screen writes no file.
#include "app/frame/ScreenView.h"

#include <string>

class CImageButton;
class CInventory;
class QLabel;
class QLineEdit;
struct QuantityChangeEntry;

class CChangeQtyView : public CScreenView {
public:
    CChangeQtyView(CTMateDoc& doc, CMainFrame& frame, QWidget* parent = nullptr);

    // Command 32858: 1 for an increase (to the work order), else 2.
    int SaveChange() override;
    bool UpdateCommand(CommandUpdate& update) override;

protected:
    void OnFirstUpdate() override;

private:
    void CreateControls();
    void ShowCurrentValues();
    void RestoreRecordedLine();
    void CheckProductKnown();
    void SetLabels();
    void OnQuantityEdited();
    void OnPriceEdited();
    void CheckEqualQuantity();
    void UpdateNextState();
    void RelabelNext();
    void Warn(const std::string& key);
    QuantityChangeEntry Entry() const;

    std::string m_previousPrice;
    int m_priceDecimals = 0;
    bool m_bProductKnown = false;

    QLabel* m_wearerLine = nullptr;
    QLabel* m_rowLine = nullptr;
    QLabel* m_header = nullptr;
    QLabel* m_underline = nullptr;
    QLabel* m_quantityLabel = nullptr;
    QLabel* m_changesLabel = nullptr;
    QLabel* m_priceLabel = nullptr;
    QLabel* m_curQuantity = nullptr;
    QLabel* m_curChanges = nullptr;
    QLabel* m_curPriceWhole = nullptr;
    QLabel* m_curPriceDecimals = nullptr;
    QLineEdit* m_quantity = nullptr;
    QLineEdit* m_changes = nullptr;
    QLineEdit* m_price = nullptr;
    CImageButton* m_btnBack = nullptr;
    CImageButton* m_btnNext = nullptr;
};
