#pragma once
// Changing the order of the chosen route's stops (screen 41): a stop moves
// one place up or down, or gets a new number and slides to where that
// number puts it. Save (through the frame) keeps the order in the route's
// stop file; with StopOrderChange 2 the new numbers are also recorded as
// stop transactions ("11" pending, "6" kept). Leaving by Back always drops
// what was not saved: the stops and the stop-number records are read again
// from their files, so no later save can write them. The same holds when
// the screen is left any other way than Save or the opening hours.
#include "app/frame/ScreenView.h"

#include <string>

class CFontStatic;
class CImageButton;
class CStop;
class CTMateDoc;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;

class CStopChangeOrderView : public CScreenView {
public:
    CStopChangeOrderView(CTMateDoc& doc, CMainFrame& frame, QWidget* parent = nullptr);
    ~CStopChangeOrderView() override;

    // Notes a visit to the opening hours, after which the order is kept.
    bool OnScreenCommand(int command) override;
    int GetSelectedStopIndex() override { return m_nSelected; }
    // Exchanges the stops of two rows; rows outside the list are ignored.
    void MoveStop(int from, int to) override;
    // 1 Yes, 0 No or no question, -1 Cancel (nothing saved) or a file not
    // written (the driver is told why and stays on the screen).
    int AskSaveOrder() override;
    // True to leave; the unsaved order is then dropped.
    bool ConfirmBack() override;

    // The number entry's Set (also Enter with text in the entry).
    void SetNewStopNumber();
    void ShowStop(int row);
    void ToggleLayout();
    int GetLayout() const { return m_nLayout; }
    bool IsOrderChanged() const { return m_bOrderChanged; }

    bool PreTranslateKey(QKeyEvent& key, QWidget& focus) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void OnFirstUpdate() override;

private:
    void CreateControls();
    void SetupStopList();
    int FillStopList(const std::string& numberText);
    void UpdateActions(int row, const CStop& stop);
    void OnNumberChanged();
    void LayoutScreen();
    void LayoutInfoArea();
    bool HandleKey(int key);
    void PressButton(CImageButton* button, int command);
    bool HasUnsavedOrder() const;
    bool StopsDifferFromFile() const;
    void DropUnsavedOrder();
    int StopOrderMode() const;

    CTMateDoc* m_pDoc;
    int m_nSelected = 0;
    int m_nLayout = 0;
    bool m_bOrderChanged = false;
    bool m_bEntryHasFocus = false;
    // Leaving for the opening hours keeps the unsaved order; every other
    // way out that is not a save drops it.
    bool m_bKeepOrder = false;

    QTreeWidget* m_list = nullptr;
    CFontStatic* m_entryLabel = nullptr;
    QLineEdit* m_entry = nullptr;
    QPushButton* m_btnSet = nullptr;
    QPlainTextEdit* m_info = nullptr;
    CImageButton* m_btnSave = nullptr;
    CImageButton* m_btnUp = nullptr;
    CImageButton* m_btnDown = nullptr;
    CImageButton* m_btnOpenHours = nullptr;
    CImageButton* m_btnBack = nullptr;
    CImageButton* m_arrows[4] = {};
};
