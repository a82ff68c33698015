#pragma once
// The arrival screen (screen 37) between the stop list and the stop
// actions: the stop's caption, its instructions (opening hours, stop type,
// delivery instructions, and notes such as signature required, cash on
// delivery or proof of visit) and the products to deliver and pick up with
// the code, tube and frequency of the chosen product. The bar between
// instructions and products enlarges one of the two (three pages).
//
// Stop Arrival (32909) makes the frame call Arrive, which records the
// arrival (the core arrival step) and shows a short pop-up; Cancel (32910) goes back
// to the stop list.
#include "app/dialogs/MessagePopupDlg.h"
#include "app/frame/ScreenView.h"

#include <string>

class CFontStatic;
class CImageButton;
class CLanguageMgr;
class CStop;
class CTMateDoc;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTimer;
class QTreeWidget;

class CStopsArrivalview : public CScreenView {
public:
    static constexpr int kPopupMs = 1000;

    CStopsArrivalview(CTMateDoc& doc, CMainFrame& frame, QWidget* parent = nullptr);
    ~CStopsArrivalview() override;

    // Command 32909, while this screen is still shown.
    bool Arrive() override;
    static std::string ArrivalTimeText();

    // 0 split, 1 products enlarged, 2 instructions enlarged.
    int GetPage() const { return m_nPage; }
    // A click on the bar at x (pixels of the bar).
    void ClickBar(int x);
    void ShowProductCodes(int row);
    // Timer 1: closes the arrival pop-up.
    void OnPopupTimer();
    bool IsPopupTimerRunning() const;

    bool PreTranslateKey(QKeyEvent& key, QWidget& focus) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void OnFirstUpdate() override;

private:
    void CreateControls();
    void CreateArrows();
    void CreateButtons();
    void LoadStop();
    void LayoutPage();
    void TogglePage(int page);
    void FillInstructions();
    void FillProductList();
    void OnStopArrival();
    void OnCancel();
    bool HandleKey(int key);
    std::string StopLogText() const;

    CTMateDoc* m_pDoc;
    CStop* m_pStop = nullptr;
    int m_nPage = 0;
    std::string m_strInstructions;
    std::string m_strFrequency;
    std::string m_strCustomerName;
    CMessagePopupDlg m_popup;
    QTimer* m_popupTimer = nullptr;
    QPlainTextEdit* m_instructions = nullptr;
    CFontStatic* m_bar = nullptr;
    QTreeWidget* m_productList = nullptr;
    QLabel* m_code = nullptr;
    QLabel* m_tube = nullptr;
    QLabel* m_frequency = nullptr;
    QPushButton* m_upRight = nullptr;    // 1520
    QPushButton* m_upLeft = nullptr;     // 1326
    QPushButton* m_downLeft = nullptr;   // 1522
    QPushButton* m_downRight = nullptr;  // 1524
    CImageButton* m_btnArrive = nullptr;
    CImageButton* m_btnCancel = nullptr;
    CFontStatic* m_notes = nullptr;
};
