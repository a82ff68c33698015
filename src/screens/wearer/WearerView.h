#pragma once
// The wearer list (screen 14, and 15 while a product row shows the product
// actions): the wearers of the stop's customer and its pending new wearers,
// one row each, and under a tapped wearer the products it receives. Pending
// changes colour the rows. The driver filters by name, sorts by name or
// number, and starts every wearer change from here: add wearer, make-alike,
// add product, exchange and change quantity open their screens through the
// frame; quit wearer, quit product and cancel are recorded here, each
// rewriting the stop's inventory file. What must outlive a visit lies in the
// document.
#include "app/frame/ScreenView.h"
#include "transactions/WearerActions.h"
#include "transactions/WearerRows.h"

#include <string>

class CFontEdit;
class CFontStatic;
class CImageButton;
class CTMateDoc;
class QPushButton;
class QTreeWidget;

class CWearerView : public CScreenView {
public:
    static constexpr int kListId = 1282;
    static constexpr int kFilterId = 1283;

    CWearerView(CTMateDoc& doc, CMainFrame& frame, QWidget* parent = nullptr);
    ~CWearerView() override;

    // The frame's checks before a change flow, and the three changes made
    // on this screen.
    bool CheckWearerSelected() override;
    bool CanAddProduct() override;
    bool CanChangeProduct(bool changeQuantity) override;
    void QuitWearer() override;
    void QuitProduct() override;
    void CancelTransaction() override;
    bool CanQuitWearer() const;

    // A tap on a row: opens or closes a wearer's products and selects it.
    void OnListClick(int row);
    // The View button (and Enter in the filter): the wearer lines whose
    // name holds the filter text.
    void OnView();
    // A tap on a column heading: name order, or number order again.
    void OnColumnClick();
    void SetFilterText(const std::string& text);

    int RowCount() const;
    std::string RowText(int row) const;
    std::string RowQuantity(int row) const;
    int SelectedRow() const;
    QTreeWidget* List() const { return m_list; }
    bool PreTranslateKey(QKeyEvent& key, QWidget& focus) override;
    // A wearer row offers the wearer actions, a product row the product
    // actions: the other row's actions are refused, however they are sent.
    bool OffersCommand(int command) override;

protected:
    void OnFirstUpdate() override;
    void hideEvent(QHideEvent* event) override;

private:
    void Refresh();
    void SetNumberWidth();
    void FillList();
    void RestoreRows();
    void SaveRows();
    void ApplyFilter();
    void SortByName();
    void ShowWearerRows(const std::vector<std::string>& texts, const std::string& keep);
    void SetupColumns(int mode);
    void ExpandOrCollapse(int n);
    bool HasProductRows() const;
    void UpdateSelection(int row);
    void ShowButtonsForRow(int row);
    bool IsProductRowSelected() const;
    void SelectRow(int row);
    int OwnerRow(int row) const;
    void AddRow(int at, const std::string& text, const std::string& quantity);
    void Recolour();

    void MarkSelectedRow(const std::string& text);
    void MarkWearerGarments();
    void Enable(CImageButton* button, bool enable);
    void Warn(const std::string& key);
    bool Ask(int layoutType, const std::string& text, const std::string& title);
    void ReportWrite(const FileResult& result);
    void Pressed(CImageButton* button, const char* logText, int command);
    WearerSelection Selection() const;
    CWearerActions Actions() const;
    std::string ChangesText() const;

    CTMateDoc* m_pDoc;
    CWearerRows m_rows;
    int m_nNumberWidth = 16;
    std::string m_strHeader;
    CFontStatic* m_filterLabel = nullptr;
    CFontEdit* m_editFilter = nullptr;
    QPushButton* m_btnView = nullptr;
    QTreeWidget* m_list = nullptr;
    CImageButton* m_btnAddWearer = nullptr;
    CImageButton* m_btnMakeAlike = nullptr;
    CImageButton* m_btnAddProduct = nullptr;
    CImageButton* m_btnQuitWearer = nullptr;
    CImageButton* m_btnCancelTrans = nullptr;
    CImageButton* m_btnEndOrdering = nullptr;
    CImageButton* m_btnExchange = nullptr;
    CImageButton* m_btnChangeQty = nullptr;
    CImageButton* m_btnQuitProduct = nullptr;
};
