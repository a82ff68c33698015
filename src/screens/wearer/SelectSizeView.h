#pragma once
// The sizes of a new wearer made like an existing one (screen 20): the
// model's products, four rows at a time, each with a size list. The first
// visit copies the model's products into the new wearer's change without a
// size; the sizes are chosen anew on every visit. Add Product is offered
// once every product has its size. The screen writes no file.
#include "app/frame/ScreenView.h"
#include "transactions/SizeSelection.h"

#include <array>
#include <string>

class CImageButton;
class CInventory;
class QComboBox;
class QLabel;
class QScrollBar;
class QTreeWidget;

class CSelectSizeView : public CScreenView {
public:
    static constexpr int kRows = 4;

    CSelectSizeView(CTMateDoc& doc, CMainFrame& frame, QWidget* parent = nullptr);
    ~CSelectSizeView() override;

    bool PreTranslateKey(QKeyEvent& key, QWidget& focus) override;

protected:
    void OnFirstUpdate() override;

private:
    void CreateControls();
    void LoadChanges();
    void SetHeader();
    void FillRows(int first, int last);
    void ShowRow(int row, bool shown);
    void OnSizeChanged(int row);
    void UpdateAddProduct();
    bool AllShownSizesChosen() const;
    void OnScrollAction(int action);
    // The keys refill the rows even where the position stays.
    void ScrollTo(int position, bool always);
    bool HandleKey(int key);
    void OnBack();
    CInventory* Pending() const;

    SizeSelection m_selection;
    int m_firstRow = 0;
    bool m_bLastEntryShown = false;

    QLabel* m_wearerLine = nullptr;
    QTreeWidget* m_header = nullptr;
    std::array<QLabel*, kRows> m_descriptions{};
    std::array<QLabel*, kRows> m_codes{};
    std::array<QComboBox*, kRows> m_sizes{};
    std::array<QLabel*, kRows> m_quantities{};
    QScrollBar* m_scrollBar = nullptr;
    CImageButton* m_btnBack = nullptr;
    CImageButton* m_btnAddProduct = nullptr;
};
