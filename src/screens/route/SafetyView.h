#pragma once
// The vehicle safety check (screen 8): the check items of the chosen route,
// four rows at a time, each with an OK mark and a needs-maintenance mark.
// OK saves the checks (the frame then opens the route selection), Cancel
// reads them again, Remarks opens the remarks dialog through the frame.
// The marks live in the document's safety check list.
#include "app/frame/ScreenView.h"

#include <array>
#include <string>

class CColorButton;
class CFontStatic;
class CImageButton;
class CLanguageMgr;
class CSafetyCheckMgr;
class CTMateDoc;
class QLabel;
class QScrollBar;

class CSafetyView : public CScreenView {
public:
    static constexpr int kRows = 4;

    CSafetyView(CTMateDoc& doc, CMainFrame& frame, QWidget* parent = nullptr);
    ~CSafetyView() override;

    bool UpdateCommand(CommandUpdate& update) override;
    // Command 32832: writes the checks of the chosen route and sets the
    // document's checks-done flag.
    void SaveChecks() override;
    // Command 32833: the checks of the current route read again (kept as
    // ticked when they are that route's already).
    void ReloadChecks() override;

    // A tap on the OK (or needs-maintenance) mark of visible row 0..3.
    void TickOk(int row) { Tick(row, true); }
    void TickNeedsMaintenance(int row) { Tick(row, false); }
    // The first item shown; what the scroll bar and the keys move.
    int GetPosition() const;
    void ScrollTo(int position);
    bool IsChanged() const { return m_bChanged; }

    bool PreTranslateKey(QKeyEvent& key, QWidget& focus) override;

protected:
    void OnFirstUpdate() override;

private:
    void CreateControls();
    void ShowRows(int first, int last);
    void Tick(int row, bool okMark);
    void AdvancePastAnsweredRows();
    bool AllVisibleRowsAnswered() const;
    void UpdateButtons();
    bool HandleKey(int key);
    void OnRemarks();
    std::string TruckCodeOfChosenRoute() const;

    QScrollBar* m_scrollBar = nullptr;
    std::string m_strColumnHeader;
    CTMateDoc* m_pDoc;
    CSafetyCheckMgr* m_pChecks;
    bool m_bChanged = false;
    std::array<CColorButton*, kRows> m_okMarks{};
    std::array<CColorButton*, kRows> m_nmMarks{};
    std::array<QLabel*, kRows> m_descriptions{};
    QLabel* m_columnHeader = nullptr;
    CImageButton* m_btnOk = nullptr;
    CImageButton* m_btnCancel = nullptr;
    CImageButton* m_btnRemarks = nullptr;
};
