#pragma once
// The adjustment of one line of the invoice open on the details screen
// (screen 6): a reason, the billed quantity and amount, the delivered
// quantity and the picked-up quantity, on the tabs Adjust, Details and Pick
// Up. The screen keeps what the driver typed and shows what follows from it
// (RecalcInvoiceLine); it writes nothing itself: the frame's save (32822)
// writes the line, Cancel (32823) and Back leave every file as it was.
#include "app/frame/ScreenView.h"
#include "data/ReasonFilters.h"
#include "transactions/InvoiceLineRecalc.h"

#include <map>
#include <memory>
#include <string>

class CFontStatic;
class CImageButton;
class CInvoiceItem;
class CTMateDoc;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTabBar;

class CInvAdjInvLineView : public CScreenView {
public:
    static constexpr int kAdjustTab = 0;
    static constexpr int kDetailsTab = 1;
    static constexpr int kPickUpTab = 2;

    CInvAdjInvLineView(CTMateDoc& doc, CMainFrame& frame, QWidget* parent = nullptr);
    ~CInvAdjInvLineView() override;

    // The frame's save: what the driver entered (false without a line), the
    // check of the whole line with the minimum-quantity rule, and the focus
    // back where the driver enters the billed amount.
    bool GetLineAdjustment(LineAdjustmentEntry& entry) override;
    bool CheckAndRecalcLine(bool quiet) override;
    void FocusAdjustedQuantity() override;
    bool PreTranslateKey(QKeyEvent& key, QWidget& focus) override;

protected:
    void OnFirstUpdate() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Building and filling.
    void CreateControls();
    void CreateAdjustTab();
    void CreateDetailsTab();
    void CreatePickUpTab();
    void ConnectControls();
    CFontStatic* AddStatic(int id, int x, int y, int width, int height, bool right = false);
    void AddSeparator(int id, int y);
    QLineEdit* AddEdit(int id, int x, int y, int width, int height);
    void FillScreen();
    void FillTitle();
    void FillReasons();
    void FillAdjustTab();
    void FillDetailsTab();
    void FillPickUpTab();
    void FillMinimumRow();
    void ApplyLock();
    void SetCaptions();
    void LayoutDetailsTab();
    void SetupButtons();

    // Tabs and reasons.
    void ShowTabControls(int tab, bool show);
    void SelectTab(int tab);
    void OnTabSelChange(int tab);
    void OnReasonSelChange();
    bool ReasonMayBeChosen() const;

    // The edits while the driver types, and the line's recalculation.
    void OnAdjustTextEdited(int id);
    void OnAdjustKillFocus(int id);
    void OnPickUpChange();
    void OnPickUpStep(int step);
    void UpdatePickUpButtons();
    bool Recalc(int changedId, bool quiet);
    bool ApplyMinimumRule(const MinimumQuantityCheck& minimum, bool quiet);
    void ShowRecalcMessage(const LineMessage& message);
    void PushValues();
    void SetEditText(int id, const std::string& text);
    void FocusEdit(int id);
    LineAdjustTexts Texts() const;
    QLineEdit* Edit(int id) const;
    QWidget* Find(int id) const;
    void SetText(int id, const std::string& text);
    void OnOkButton();
    void OnCancelButton();

    // The line, found again by its index each time: a failed save reads the
    // invoice again, which replaces its rows.
    CInvoiceItem* Item() const;

    CTMateDoc* m_pDoc;
    AdjReasonRefs m_lstReasons;
    LineAdjustRules m_rules;
    // The adjustment being edited: AQ, AA, ADQ and PQ of the line and the
    // flags that say which of quantity and delivered quantity drives the
    // other.
    LineAdjustValues m_values;
    // The last text of each adjustment edit that was taken: a refused
    // character brings it back.
    std::map<int, std::string> m_lastAccepted;
    std::string m_strToPickUp;
    bool m_bLocked = true;
    int m_currentTab = kAdjustTab;

    QTabBar* m_tabPages = nullptr;
    QComboBox* m_cboReason = nullptr;
    QLineEdit* m_edtQtyAdj = nullptr;
    QLineEdit* m_edtAmountAdj = nullptr;
    QLineEdit* m_edtDelQtyAdj = nullptr;
    QLineEdit* m_edtPickedUp = nullptr;
    QPushButton* m_btnPlus = nullptr;
    QPushButton* m_btnMinus = nullptr;
    CImageButton* m_btnOK = nullptr;
    CImageButton* m_btnCancel = nullptr;
    std::map<int, CFontStatic*> m_statics;
};
