#pragma once
// The contract product wizard's second page (screen 31): circulating
// inventory, fixed quantity, price, minimum percentage and start date of
// the product chosen on the first page. Each field is corrected as it is
// typed; Save is offered only while the price is in range, the minimum
// percentage within 0-100 and the start date empty or after today. Save
// puts the wizard's record into the stop's file.
#include "app/frame/ScreenView.h"

class CColorEdit;
class CContractDateField;
class CFontStatic;
class CImageButton;
class CTMateDoc;

class CAddContractProd_Pg2View : public CScreenView {
public:
    static constexpr int kProductId = 1453;
    static constexpr int kCircInventoryId = 1116;
    static constexpr int kFixedQtyId = 1117;
    static constexpr int kPriceId = 1118;
    static constexpr int kMinPercentageId = 1119;
    static constexpr int kStartId = 1428;
    static constexpr int kSaveId = 1441;
    static constexpr int kBackId = 1426;

    CAddContractProd_Pg2View(CTMateDoc& doc, CMainFrame& frame, QWidget* parent = nullptr);

    // The frame's command 32898: true when the record is on file.
    bool SaveTransaction() override;

    CColorEdit* Edit(int id) const;
    CContractDateField* StartField() const { return m_dateStart; }
    // Whether the entries allow Save now.
    bool CanSave() const;

protected:
    void OnFirstUpdate() override;

private:
    void OnQuantityChange(CColorEdit& edit, int limit);
    void OnMinPercentageChange();
    void OnPriceChange();
    void OnStartDateCommitted();
    // Cleans a typed whole number; false (after the message) when a
    // character was removed.
    bool CleanWholeNumber(CColorEdit& edit);
    void CutTo(CColorEdit& edit, int limit);
    void Tell(const std::string& text, const std::string& key);
    void UpdateSave();

    CTMateDoc* m_pDoc;
    CFontStatic* m_product = nullptr;
    CColorEdit* m_editCircInventory = nullptr;
    CColorEdit* m_editFixedQty = nullptr;
    CColorEdit* m_editPrice = nullptr;
    CColorEdit* m_editMinPercentage = nullptr;
    CContractDateField* m_dateStart = nullptr;
    CImageButton* m_btnSave = nullptr;
    CImageButton* m_btnBack = nullptr;
};
