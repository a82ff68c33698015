#pragma once
// The clean count of the current stop's customer (screen 28): the clean
// products with their billed quantity, and the quantity actually delivered
// as the driver types it, line by line. The list is written back to the
// customer's clean-count file when the driver leaves the screen, and only
// over the file it was read from.
#include "app/frame/ScreenView.h"

class CFontEdit;
class CFontStatic;
class CImageButton;
class CTMateDoc;
class QTreeWidget;

class CCountCleanView : public CScreenView {
public:
    static constexpr int kListId = 1368;
    static constexpr int kQuantityId = 1116;
    static constexpr int kSaveBackId = 1363;
    static constexpr int kNextLineId = 1362;

    CCountCleanView(CTMateDoc& doc, CMainFrame& frame, QWidget* parent = nullptr);
    ~CCountCleanView() override;

    // Stores the current line's quantity and moves to the next line; on the
    // last line it stays there and the Save-and-back button takes the focus.
    void NextLine() override;

    bool PreTranslateKey(QKeyEvent& key, QWidget& focus) override;

protected:
    void OnFirstUpdate() override;

private:
    void FillList();
    void ShowLine();
    void StoreLine();
    // Keeps what was typed on the shown line and shows `line`, which may be
    // the same line.
    void MoveTo(int line);
    void OnQuantityChanged();
    void SaveAndBack();
    bool Save(bool tell);
    bool HandleKey(QWidget* widget, int key);

    CTMateDoc* m_pDoc;
    QTreeWidget* m_list = nullptr;
    CFontStatic* m_product = nullptr;
    CFontStatic* m_quantityCaption = nullptr;
    CFontEdit* m_quantity = nullptr;
    CImageButton* m_btnSaveBack = nullptr;
    CImageButton* m_btnNextLine = nullptr;
    double m_customer = 0;
    int m_loadResult = 0;
    bool m_bModified = false;
    bool m_bFilling = false;
    bool m_bSaved = false;
};
