#pragma once
// Adding products to a wearer (screen 18): for a new wearer coming from the
// add-wearer pages, or for a wearer chosen on the wearer list. The driver
// picks a product of the customer, a size, a finishing method and perhaps
// an emblem template, and types quantity, changes and, where prices are
// entered, a price. Next (through the frame) refuses a product and size the
// wearer already has or has pending, records the line in the pending
// change and asks for another product. The screen writes no file.
#include "app/frame/ScreenView.h"

#include <string>
#include <vector>

class CImageButton;
class CProdPerCust;
class CProduct;
class QComboBox;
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
    void FillProductList();
    void FillTemplateList();
    void FillFinishingMethods(const CProdPerCust* customerProduct);
    void ShowWearerLine();
    void ApplyLaundryCode();
    void SetLabels();
    void OnProductChosen();
    void OnQuantityChanged();
    void OnChangesChanged();
    void OnPriceEdited();
    void UpdateNextState();
    const CProduct* ChosenProduct() const;
    bool IsDuplicate(double pid, double sid) const;
    bool RefuseDuplicate();

    std::vector<const CProdPerCust*> m_entries;
    std::string m_wid;
    std::string m_previousPrice;
    int m_priceDecimals = 0;
    bool m_bChangesEntered = false;

    QLabel* m_wearerLine = nullptr;
    QLabel* m_productLabel = nullptr;
    QComboBox* m_product = nullptr;
    QLabel* m_sizeLabel = nullptr;
    QComboBox* m_size = nullptr;
    QLabel* m_quantityLabel = nullptr;
    QLineEdit* m_quantity = nullptr;
    QLabel* m_changesLabel = nullptr;
    QLineEdit* m_changes = nullptr;
    QLabel* m_templateLabel = nullptr;
    QComboBox* m_template = nullptr;
    QLabel* m_methodLabel = nullptr;
    QComboBox* m_method = nullptr;
    QLabel* m_priceLabel = nullptr;
    QLineEdit* m_price = nullptr;
    QLabel* m_productLine = nullptr;
    CImageButton* m_btnBack = nullptr;
    CImageButton* m_btnNext = nullptr;
};
