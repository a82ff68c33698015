#pragma once
// Exchanging the product line chosen on the wearer list (screen 21) for
// another product, size, emblem template and finishing method, with a new
// price where prices are entered. Work Order (through the frame) refuses
// the same line or a product and size the wearer has or has pending, and
// records the exchange for the work order to complete. The screen writes
// no file.
#include "app/frame/ScreenView.h"
#include "screens/wearer/ProductChoice.h"

#include <optional>
#include <string>

class CImageButton;
class QLabel;
class QLineEdit;

class CExchangeProdView : public CScreenView {
public:
    CExchangeProdView(CTMateDoc& doc, CMainFrame& frame, QWidget* parent = nullptr);

    // Command 32856: 1 recorded, -1 refused with a message.
    int SaveExchange() override;

protected:
    void OnFirstUpdate() override;

private:
    void CreateControls();
    void FillProductList();
    double LineTemplateId() const;
    void ShowSizesAndMethods();
    void OnProductChosen();
    void OnPriceEdited();
    void UpdateWorkOrder();

    std::optional<ProductChoice> m_lists;
    std::string m_wid;
    std::string m_lineTemplate;
    std::string m_previousPrice;
    int m_priceDecimals = 0;

    QLabel* m_wearerLine = nullptr;
    QLabel* m_rowLine = nullptr;
    QLabel* m_priceLabel = nullptr;
    QLineEdit* m_price = nullptr;
    CImageButton* m_btnBack = nullptr;
    CImageButton* m_btnWorkOrder = nullptr;
};
