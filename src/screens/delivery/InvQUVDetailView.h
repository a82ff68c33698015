#pragma once
// The future inventory of the current invoice's rent and wash rows without
// a size (screen 25): current and future inventory per row. Change opens the
// inventory change for the chosen row (32865); Clear (32866) empties its
// future inventory after a question and writes the invoice at once.
#include "app/frame/ScreenView.h"

#include <vector>

class CImageButton;
class CInvoiceItem;
class CTMateDoc;
class QTreeWidget;

class CInvQUVDetailView : public CScreenView {
public:
    static constexpr int kListId = 1346;
    static constexpr int kChangeId = 1342;
    static constexpr int kClearId = 1347;
    static constexpr int kBackId = 1344;

    CInvQUVDetailView(CTMateDoc& doc, CMainFrame& frame, QWidget* parent = nullptr);
    ~CInvQUVDetailView() override;

    void ClearSelectedFutureInv() override;
    bool PreTranslateKey(QKeyEvent& key, QWidget& focus) override;

protected:
    void OnFirstUpdate() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FillRows();
    void Select(int row);
    void UpdateButtons();
    CInvoiceItem* SelectedRow() const;

    CTMateDoc* m_pDoc;
    QTreeWidget* m_list = nullptr;
    CImageButton* m_btnChange = nullptr;
    CImageButton* m_btnClear = nullptr;
    CImageButton* m_btnBack = nullptr;
    std::vector<CInvoiceItem*> m_rows;
    int m_nSelected = -1;
};
