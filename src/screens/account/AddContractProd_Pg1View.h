#pragma once
// The contract product wizard's first page (screen 30, from the contract
// products screen): product group, product, size, finishing method, billing
// method and delivery scheme. Next builds the wizard's record in the
// document, refusing a product that is pending already or under contract
// with the same size and finishing method; Back from the second page shows
// the choices again.
#include "app/frame/ScreenView.h"

#include "foundation/ObjectList.h"

class CContractProd;
class CImageButton;
class CTMateDoc;
class QComboBox;

class CAddContractProd_Pg1View : public CScreenView {
public:
    static constexpr int kGroupId = 1216;
    static constexpr int kProductId = 1439;
    static constexpr int kSizeId = 1432;
    static constexpr int kFmId = 1434;
    static constexpr int kBillMethodId = 1436;
    static constexpr int kFrequencyId = 1440;
    static constexpr int kNextId = 1426;
    static constexpr int kBackId = 1425;

    CAddContractProd_Pg1View(CTMateDoc& doc, CMainFrame& frame, QWidget* parent = nullptr);

    // The frame's command 32897: true when the record is built.
    bool CreateTransaction() override;

    QComboBox* Combo(int id) const;

protected:
    void OnFirstUpdate() override;

private:
    void OnGroupChange();
    void OnProductChange();
    void UpdateNext();
    CContractProd* ChosenProduct() const;
    void FillSorted(QComboBox& combo, QStringList texts, const std::string& wanted);

    CTMateDoc* m_pDoc;
    QComboBox* m_cbGroup = nullptr;
    QComboBox* m_cbProduct = nullptr;
    QComboBox* m_cbSize = nullptr;
    QComboBox* m_cbFm = nullptr;
    QComboBox* m_cbBillMethod = nullptr;
    QComboBox* m_cbFrequency = nullptr;
    const ObjectList<CContractProd>* m_pGroupProducts = nullptr;
    CImageButton* m_btnNext = nullptr;
    CImageButton* m_btnBack = nullptr;
    bool m_filling = false;
};
