#pragma once
// Exchanging the product line chosen on the wearer list (screen 21) for
// another product, size, emblem template and finishing method, with a new
// price where prices are entered. Work Order (through the frame) refuses
// the same line or a product and size the wearer has or has pending, and
// records the exchange for the work order to complete. The screen writes
// no file.
#include "app/frame/ScreenView.h"

#include <string>
#include <vector>

class CImageButton;
class CProdPerCust;
class CProduct;
class QComboBox;
class QLabel;
class QLineEdit;

class CExchangeProdView : public CScreenView {
public:
    CExchangeProdView(CTMateDoc& doc, CMainFrame& frame, QWidget* parent = nullptr);

    // Command 32856: 1 recorded, -1 refused with a message.
    int SaveExchange() override;

protected:
    void OnFirstUpdate() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateControls();
    void FillProductList();
    void FillTemplateList();
    void SelectLineTemplate();
    void ShowWearerLine();
    void SetLabels();
    void ShowSizesAndMethods();
    void OnProductChosen();
    void OnPriceEdited();
    void UpdateWorkOrder();
    const CProduct* ChosenProduct() const;
    double ChosenTemplateId() const;
    double ChosenMethodId() const;

    std::vector<const CProdPerCust*> m_entries;
    std::string m_wid;
    std::string m_lineTemplate;
    std::string m_previousPrice;
    int m_priceDecimals = 0;

    QLabel* m_wearerLine = nullptr;
    QLabel* m_rowLine = nullptr;
    QLabel* m_productLabel = nullptr;
    QComboBox* m_product = nullptr;
    QLabel* m_sizeLabel = nullptr;
    QComboBox* m_size = nullptr;
    QLabel* m_templateLabel = nullptr;
    QComboBox* m_template = nullptr;
    QLabel* m_methodLabel = nullptr;
    QComboBox* m_method = nullptr;
    QLabel* m_priceLabel = nullptr;
    QLineEdit* m_price = nullptr;
    QLabel* m_productLine = nullptr;
    CImageButton* m_btnBack = nullptr;
    CImageButton* m_btnWorkOrder = nullptr;
};
