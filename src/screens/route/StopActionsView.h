#pragma once
// The stop actions screen (screen 4): the hub of the work at one stop,
// between arrival and departure. A grid of up to sixteen image buttons, one
// per kind of work, and a bottom row with Depart, Undeliverable and Exit
// stop. Work that the stop still owes (an obligation) shows an alert icon,
// a blinking red caption, and holds the departure back.
//
// The screen never opens another screen: its buttons hand commands to the
// main frame, which also runs the departure, the signature and the return
// to the arrival screen on it. Two timers run from the first activation:
// the blink (300 ms, also closing the departure pop-up) and the automatic
// departure (500 ms).
#include "app/dialogs/MessagePopupDlg.h"
#include "app/frame/ScreenView.h"

#include <QTimer>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CConfig;
class CCurrentRoute;
class CDelNoteNr;
class CDeliveryStop;
class CFontStatic;
class CImageButton;
class CLanguageMgr;
class CStop;
class CStopTransaction;
class CStopTransactionMgr;
class CTMateDoc;

class CStopActionsView : public CScreenView {
public:
    // Button ids of the grid, the soil buttons and the bottom row.
    static constexpr int kMessages = 1423;
    static constexpr int kInfo = 1424;
    static constexpr int kOpenHours = 1425;
    static constexpr int kContacts = 1426;
    static constexpr int kDeliverPick = 1427;
    static constexpr int kSign = 1428;
    static constexpr int kSurvey = 1429;
    static constexpr int kContract = 1430;
    static constexpr int kDue = 1431;
    static constexpr int kAdjust = 1432;
    static constexpr int kSettle = 1433;
    static constexpr int kStoreGps = 1434;
    static constexpr int kGarments = 1435;
    static constexpr int kFlag = 1436;
    static constexpr int kReplace = 1437;
    static constexpr int kUnused = 1438;
    static constexpr int kSoilScan = 1063;
    static constexpr int kSoilCount = 1064;
    static constexpr int kDepart = 1554;
    static constexpr int kUndeliverable = 1060;
    static constexpr int kExitStop = 1061;
    static constexpr int kTitleId = 1007;
    static constexpr int kStatusId = 1248;
    static constexpr int kBlinkTimer = 1;
    static constexpr int kAutoDepartTimer = 11;
    static constexpr int kBlinkMs = 300;
    static constexpr int kBlinkAfterDepartMs = 2000;
    static constexpr int kAutoDepartMs = 500;

    // What the stop still owes.
    struct Obligations {
        bool openTextCall = false;
        bool settlement = false;
        bool delivery = false;
        bool signature = false;
        bool position = false;
        bool survey = false;
        bool soilScan = false;
        bool soilCount = false;
    };

    CStopActionsView(CTMateDoc& doc, CMainFrame& frame, QWidget* parent = nullptr);
    ~CStopActionsView() override;

    // The screen's operations: Back, the frame's departure and signature.
    bool UpdateCommand(CommandUpdate& update) override;
    bool Depart() override;
    void CaptureSignature() override;
    void RefreshOnReturn() override;

    // A tick of timer 1 (blink) or 11 (automatic departure).
    void OnTimer(int timerId);
    bool IsTimerActive(int timerId) const;
    int TimerInterval(int timerId) const;

    const Obligations& GetObligations() const { return m_due; }
    // Ids of the grid buttons shown, in grid order.
    const std::vector<int>& GetVisibleButtonIds() const { return m_visibleButtons; }
    CImageButton* Button(int id) const;
    CFontStatic* Caption(int buttonId) const;

    // Tests of the stop and its files.
    bool HasStopTime(bool arrival) const;
    bool HasOpenInvoice() const;
    bool CanMarkUndeliverable() const;
    bool CanSign() const;
    bool HasBusinessHours() const;

    // Presses that do more than hand a command to the frame.
    void OnSurvey();
    void OnDeliverPick();
    void OnStoreGps();
    void SetInvoiceEditMode();
    static std::vector<std::unique_ptr<CDelNoteNr>> BuildDeliveryNoteList(const CDeliveryStop& deliveryStop);

    bool PreTranslateKey(QKeyEvent& key, QWidget& focus) override;

protected:
    void OnFirstUpdate() override;

private:
    void CreateControls();
    void ConnectButtons();
    void TakeDocumentState();
    void LoadStopLists();
    void ApplyButtonVisibility();
    bool IsButtonShown(int id) const;
    void LayoutButtonGrid();
    void LayoutBottomRow();
    void LoadButtonImages(int id);
    bool AlertOf(int id) const;
    void RefreshDeliveryAndSignature();
    bool DeliverPickBlocked() const;
    void RefreshActions();
    void UpdateWorkRecordedStatus();
    bool IsWorkRecorded() const;
    void FocusDepartWhenClear();
    bool ObligationsClearForDeparture() const;
    void BlinkTick();
    void AutoDepartTick();
    bool HandleYobKey(QObject* watched);

    bool IsDeliveryPending() const;
    bool IsSignaturePending() const;
    bool IsSettlementPending() const;
    bool IsSoilScanPending() const;
    bool IsSoilCountPending();
    int SelectFirstInvoice();
    bool HasSignatureBitmap() const;
    bool IsSigned() const;
    bool HasSoilTickets() const;
    bool Settles() const;
    bool IsDeparted() const;

    std::optional<std::string> AskSignature();
    bool RefuseDeparture() const;
    void ShowDeparturePopup(const std::string& message);
    void UpdateActionsAfterDeparture();

    void Log(const std::string& line) const;
    std::string StopAndCustomer() const;
    std::string RouteIdText() const;
    std::string DataRoot() const;
    bool On(char (CConfig::*get)() const) const;

    CTMateDoc* m_pDoc;
    CCurrentRoute* m_pRoute;
    CStop* m_pStop = nullptr;
    CConfig* m_pConfig;
    CDeliveryStop* m_pDelStop;
    CStopTransactionMgr* m_pStopTrans;

    bool m_bPopupOpen = false;
    // The document's delivery tree holds this stop's notes.
    bool m_bDeliveryLoaded = false;
    bool m_bBlinkPhase = false;
    int m_nInvoiceCount = 0;
    Obligations m_due;
    const CStopTransaction* m_pSoilCountTrans = nullptr;
    std::string m_strCustomerName;
    std::vector<int> m_visibleButtons;
    std::vector<int> m_visibleCaptions;

    CFontStatic* m_status = nullptr;
    std::map<int, CImageButton*> m_buttons;
    std::map<int, CFontStatic*> m_captions;
    CMessagePopupDlg m_popup;
    QTimer m_blinkTimer;
    QTimer m_autoDepartTimer;
};
