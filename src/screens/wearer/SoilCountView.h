#pragma once
// The soil count (screen 43, from the stop actions screen): one list row per
// product line of the stop's soil tickets, where the driver types the soil,
// abuse and loss counts into the cells. Each count is checked against the
// row's inventory and the configured deviation. Ok saves the stop's counts,
// the stop's status and the counted tickets; Cancel and Back record nothing.
#include "app/controls/EditListHost.h"
#include "app/frame/ScreenView.h"
#include "transactions/SoilCountSession.h"

#include <string>
#include <vector>

class CFontListCtrl;
class CFontStatic;
class CImageButton;
class CSoilTicketRow;
class CTMateDoc;

class CSoilCountView : public CScreenView, public CEditListHost {
public:
    static constexpr int kListId = 1607;

    CSoilCountView(CTMateDoc& doc, CMainFrame& frame, QWidget* parent = nullptr);
    ~CSoilCountView() override;

    // The frame's command 32930: false when a file was not written (the
    // driver was told which) and the screen stays.
    bool Accept() override;

    // The shared list's questions and its committed values.
    bool& CellEditAccepted() override;
    bool AbuseLossEditable() const override;
    void OnCellEditorOpened() override;
    void ApplyCellEdit(const std::string& text) override;

    CFontListCtrl* List() const { return m_list; }
    int GetCurrentRow() const { return m_currentRow; }

    bool PreTranslateKey(QKeyEvent& key, QWidget& focus) override;

protected:
    void OnFirstUpdate() override;

private:
    void CreateControls();
    bool HandleKey(int key);
    void ShowHeader();
    void FillList();
    void ShowRowDetails();
    void OnRowChange(int row);
    void ApplyPendingText();
    void TakeValue(CSoilTicketRow& row, int column, int value);
    void ShowCell(int column, int value);
    void ReopenEditor(int column);
    std::string FindInvoiceNumber(const std::string& rowId) const;

    CTMateDoc* m_pDoc;
    CFontListCtrl* m_list = nullptr;
    CFontStatic* m_description = nullptr;
    CFontStatic* m_invoiceCaption = nullptr;
    CFontStatic* m_invoice = nullptr;
    CFontStatic* m_deliveredCaption = nullptr;
    CFontStatic* m_delivered = nullptr;
    CFontStatic* m_inventoryCaption = nullptr;
    CFontStatic* m_inventory = nullptr;
    CImageButton* m_btnOk = nullptr;
    CImageButton* m_btnCancel = nullptr;
    std::vector<CSoilTicketRow*> m_rows;
    int m_currentRow = 0;
    std::string m_pendingText;
    bool m_questionOpen = false;
    CSoilCountSession m_session;
};
