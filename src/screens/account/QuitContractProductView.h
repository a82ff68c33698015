#pragma once
// Quitting one contract product (screen 32, from the contract products
// screen): the driver picks the quit date, today or later, and Save records
// the quit as a pending change of the chosen line in the stop's file. Back
// records nothing.
#include "app/frame/ScreenView.h"

class CContractDateField;
class CFontStatic;
class CImageButton;
class CTMateDoc;

class CQuitContractProductView : public CScreenView {
public:
    static constexpr int kProductId = 1453;
    static constexpr int kQtyId = 1454;
    static constexpr int kDateId = 1428;
    static constexpr int kBackId = 1449;
    static constexpr int kSaveId = 1450;

    CQuitContractProductView(CTMateDoc& doc, CMainFrame& frame, QWidget* parent = nullptr);

    // The frame's command 32899: true when the quit is on file.
    bool SaveQuit() override;
    // The quit date rule against today's date; with the message the driver
    // is told why a date is refused.
    bool CheckQuitDate(bool showMessage);

    CContractDateField* DateField() const { return m_dateQuit; }

protected:
    void OnFirstUpdate() override;

private:
    void OnQuitDateChange();
    void EnableSave(bool enable);

    CTMateDoc* m_pDoc;
    CFontStatic* m_product = nullptr;
    CFontStatic* m_qtyLabel = nullptr;
    CFontStatic* m_qty = nullptr;
    CFontStatic* m_dateLabel = nullptr;
    CContractDateField* m_dateQuit = nullptr;
    CImageButton* m_btnBack = nullptr;
    CImageButton* m_btnSave = nullptr;
};
