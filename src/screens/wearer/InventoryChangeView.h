#pragma once
// The change of one invoice row's future inventory (screen 27), for the
// row chosen on the future-inventory screen: the driver types the change
// against the current inventory, the screen shows the future inventory, and
// Ok (32869) stores it as the row's FutureInv and writes the invoice.
#include "app/frame/ScreenView.h"

#include <string>

class CFontEdit;
class CFontStatic;
class CImageButton;
class CInvoiceItem;
class CTMateDoc;

class CInventoryChangeView : public CScreenView {
public:
    static constexpr int kChangeId = 1350;
    static constexpr int kCurrentId = 1348;
    static constexpr int kFutureId = 1349;
    static constexpr int kOkId = 1351;
    static constexpr int kBackId = 1256;

    CInventoryChangeView(CTMateDoc& doc, CMainFrame& frame, QWidget* parent = nullptr);

    // True when the future inventory was stored and the invoice written;
    // false, with the driver told why, when it was not.
    bool SaveInventoryChange() override;

protected:
    void OnFirstUpdate() override;

private:
    CInvoiceItem* Row() const;
    void OnChangeEntry();
    bool CheckChangeEntry();
    void Tell(const std::string& key);

    CTMateDoc* m_pDoc;
    CFontStatic* m_description = nullptr;
    CFontStatic* m_header = nullptr;
    CFontStatic* m_label = nullptr;
    CFontStatic* m_current = nullptr;
    CFontEdit* m_change = nullptr;
    CFontStatic* m_future = nullptr;
    CImageButton* m_btnOk = nullptr;
    CImageButton* m_btnBack = nullptr;
    int m_nCurrent = 0;
};
