#pragma once
// A temporary delivery stop for one contract product (screen 33, from the
// contract products screen): the driver picks a start after today and a
// later end, and whether the rent stops too; Save records it as a pending
// change of the chosen line in the stop's file. Back records nothing.
#include "app/frame/ScreenView.h"
#include "transactions/ContractDateRules.h"

class CContractDateField;
class CFontStatic;
class CImageButton;
class CTMateDoc;
class QCheckBox;

class CContractTempDelStopView : public CScreenView {
public:
    static constexpr int kProductId = 1453;
    static constexpr int kQtyId = 1454;
    static constexpr int kStartId = 1455;
    static constexpr int kEndId = 1456;
    static constexpr int kStopRentId = 1215;
    static constexpr int kBackId = 1457;
    static constexpr int kSaveId = 1458;

    CContractTempDelStopView(CTMateDoc& doc, CMainFrame& frame, QWidget* parent = nullptr);

    // The frame's command 32900: true when the temporary stop is on file.
    bool SaveTempStop() override;
    // The date rules of each field against today's date (the other field
    // only when it holds a date); with the message the driver is told why.
    bool CheckStartDate(bool showMessage);
    bool CheckEndDate(bool showMessage);

    CContractDateField* StartField() const { return m_dateStart; }
    CContractDateField* EndField() const { return m_dateEnd; }
    QCheckBox* StopRent() const { return m_chkStopRent; }

protected:
    void OnFirstUpdate() override;

private:
    bool Tell(ContractDateRules::Verdict verdict, const std::string& fieldKey, bool showMessage);
    void EnableSave(bool enable);

    CTMateDoc* m_pDoc;
    CFontStatic* m_product = nullptr;
    CFontStatic* m_qtyLabel = nullptr;
    CFontStatic* m_qty = nullptr;
    CFontStatic* m_startLabel = nullptr;
    CFontStatic* m_endLabel = nullptr;
    CContractDateField* m_dateStart = nullptr;
    CContractDateField* m_dateEnd = nullptr;
    QCheckBox* m_chkStopRent = nullptr;
    CImageButton* m_btnBack = nullptr;
    CImageButton* m_btnSave = nullptr;
};
