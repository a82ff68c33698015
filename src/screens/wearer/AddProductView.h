#pragma once
// Adding products to a wearer (screen 18): for a new wearer coming from the
// add-wearer pages, or for a wearer chosen on the wearer list. The driver
// picks a product of the customer, a size, a finishing method and perhaps
// an emblem template, and types quantity, changes and, where prices are
// entered, a price. Next (through the frame) refuses a product and size the
// wearer already has or has pending, records the line in the pending
// change and asks for another product. The screen writes no file.
#include "app/frame/ScreenView.h"
#include "screens/wearer/ProductChoice.h"

#include <optional>
#include <string>

class CImageButton;
class QLabel;
class QLineEdit;

class CAddProductView : public CScreenView {
public:
    CAddProductView(CTMateDoc& doc, CMainFrame& frame, QWidget* parent = nullptr);

    // Command 32853: -1 refused, 0 another product, 1 done.
    int AddProduct() override;

protected:
    void OnFirstUpdate() override;

private:
    void CreateControls();
    void ShowWearerLine();
    void ApplyLaundryCode();
    void SetLabels();
    void OnProductChosen();
    void OnQuantityChanged();
    void OnChangesChanged();
    void OnPriceEdited();
    void UpdateNextState();
    bool IsDuplicate(double pid, double sid) const;
    bool RefuseDuplicate();

    std::optional<ProductChoice> m_lists;
    std::string m_wid;
    std::string m_previousPrice;
    int m_priceDecimals = 0;
    bool m_bChangesEntered = false;

    QLabel* m_wearerLine = nullptr;
    QLabel* m_quantityLabel = nullptr;
    QLineEdit* m_quantity = nullptr;
    QLabel* m_changesLabel = nullptr;
    QLineEdit* m_changes = nullptr;
    QLabel* m_priceLabel = nullptr;
    QLineEdit* m_price = nullptr;
    CImageButton* m_btnBack = nullptr;
    CImageButton* m_btnNext = nullptr;
};
