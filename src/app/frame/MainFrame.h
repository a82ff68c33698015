#pragma once
// The program's main window. It shows one screen at a time in its pane and
// moves between screens by command id (SwitchView), with Back and Next
// resolved for the screen that is shown. Below the pane sits the soft-key
// bar: App (Back, Exit), Actions (the shown screen's actions) and Help.
// Enter and Escape act as Next and Back, Left and Right too while arrow
// navigation is on.
//
// Everything here runs on the UI thread.
#include "app/document/DocumentFrame.h"
#include "app/frame/CommandEngine.h"
#include "app/frame/FrameProviders.h"
#include "app/frame/PlaceholderWayBack.h"
#include "app/frame/ScreenClass.h"
#include "app/frame/ScreenLayout.h"
#include "app/frame/ViewRegistry.h"

#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class CBackgroundExport;
class CColorStatic;
class CRouteHeaderMgr;
class CDelNoteNr;
class CInvoice;
class CInvoiceItem;
struct LineAdjustmentEntry;
class CStop;
class CLanguageMgr;
class CSoftKeyBar;
class KeyRouter;
class CTMateDoc;
class QMenu;
class ScreenOperations;

class CMainFrame : public QWidget, public DocumentFrame {
public:
    // Key codes as the key handling knows them.
    static constexpr int kVkReturn = 13;
    static constexpr int kVkEscape = 27;
    static constexpr int kVkLeft = 37;
    static constexpr int kVkRight = 39;
    // Enter or Escape within this time of the previous one is not a command;
    // a tap or key within it after a new screen, dialog, menu or cell editor
    // is held back (KeyRouter).
    static constexpr std::int64_t kKeyIntervalMs = 500;

    // The hand-held's display in logical pixels, the title height and the
    // distance of the button row's top from the bottom of a screen.
    static constexpr int kScreenWidth = 240;
    static constexpr int kScreenHeight = 320;
    static constexpr int kTitleHeight = 20;
    static constexpr int kButtonRowOffset = 93;
    // The part of a screen that the pane shows: the display less the status
    // bar above and the soft-key bar below.
    static constexpr int kPaneHeight = kScreenHeight - 52;

    explicit CMainFrame(CTMateDoc& doc, QWidget* parent = nullptr);
    ~CMainFrame() override;
    CMainFrame(const CMainFrame&) = delete;
    CMainFrame& operator=(const CMainFrame&) = delete;

    // Where the views come from, and the frame operations that the areas
    // of the program supply beside their code (installed by CTMateApp).
    ViewRegistry& GetViewRegistry() { return views_; }
    FrameProviders& Providers() { return providers_; }

    // Shows the start screen with its actions; false when its view cannot
    // be created.
    bool OpenFirstScreen();
    // Shows a screen with its actions without a command (the start-up's
    // first screen); no command is recorded.
    bool OpenScreen(ScreenClass cls);

    // ---- View switch -------------------------------------------------
    void SwitchView(int command) override;
    int CurrentScreenIndex() const override { return m_nCurrentScreen; }
    CTMateDoc* ShownDocument() const override { return m_pDoc; }
    void OnBack();
    // The concrete command of Back / Next on the shown screen; 0 to do
    // nothing; the argument unchanged where the screen has no resolution.
    int MapBackCommand(int command);
    int MapNextCommand(int command);
    // Back's own choice of the next screen, which then runs no command.
    void PresetNextScreen(ScreenClass cls);
    // Whether the shown screen's first action, which Next stands for on
    // some screens, is enabled.
    bool IsFirstActionEnabled() const;
    void SetOpenHoursReturnCommand(int command) { m_nOpenHoursReturn = command; }
    int GetOpenHoursReturnCommand() const { return m_nOpenHoursReturn; }

    QWidget* GetActiveView() const { return activeView_.data(); }
    // The shown screen's operations; a refusing stand-in when the shown
    // view has none.
    ScreenOperations& ActiveScreen();

    // Checks and actions of the screen commands that the frame runs itself.
    bool CheckStart();
    bool DepartCurrentStop();
    bool ConfirmUndeliverable();
    int BackFromDeliveryProducts();
    bool ConfirmLocationScan(int screenIndex);
    // False when the driver wanted the changes saved and they could not be:
    // the contact screen stays.
    bool ConfirmLeaveContact();
    bool CheckEndRoute();
    // The route choice (its provider): the safety question on the chosen
    // route, whether that route is still to be started, and the safety
    // remarks dialog.
    bool AskSafetyCheck();
    bool IsSelectedRouteNew();
    void EditSafetyRemarks();
    void ClearPendingInventory();
    void SetWearerBackFlag(bool on) { m_bWearerBack = on; }
    bool GetWearerBackFlag() const { return m_bWearerBack; }
    void ResetWearerFlowState();

    // ---- Stop and route transactions (MainFrameTransactions.cpp) -------
    // Every form records one stop transaction through the document's list,
    // keyed by the route ID and the stop ID; the list saves the stop's file
    // and moves a finished stop's files to Export. The short forms leave
    // every field they do not take empty (Person 0). False when the record
    // is not on file.
    bool AddStopTransactionFull(const std::string& kind, const std::string& routeId, const std::string& stopId,
                                const std::string& arrivalTime, const std::string& travelMinutes,
                                const std::string& departureTime, const std::string& visitMinutes,
                                const std::string& reasonCode, const std::string& callId, int person,
                                const std::string& category, const std::string& status, const std::string& notes,
                                const std::string& followNotes, const std::string& nd, const std::string& dpt,
                                const std::string& cons, const std::string& barcode, const std::string& time,
                                const std::string& scan, const std::string& initials, const std::string& newStopNr,
                                const std::string& delPoint, const CStop* stop,
                                std::vector<std::unique_ptr<CDelNoteNr>>* noteNumbers);
    bool AddStopTransactionEx(const std::string& kind, const std::string& routeId, const std::string& stopId,
                              const std::string& arrivalTime, const std::string& travelMinutes,
                              const std::string& departureTime, const std::string& visitMinutes,
                              const std::string& reasonCode, const std::string& callId, int person,
                              const std::string& category, const std::string& status, const std::string& notes,
                              const std::string& followNotes, const std::string& nd, const std::string& dpt,
                              const std::string& cons, const std::string& barcode, const std::string& time,
                              const std::string& scan, const std::string& initials, const std::string& newStopNr,
                              const CStop* stop, std::vector<std::unique_ptr<CDelNoteNr>>* noteNumbers);
    // Arrival ("3") and departure ("4").
    bool AddStopTransaction(const std::string& kind, const std::string& routeId, const std::string& stopId,
                            const std::string& arrivalTime, const std::string& travelMinutes,
                            const std::string& departureTime, const std::string& visitMinutes,
                            const std::string& reasonCode, const std::string& callId, int person,
                            const std::string& category, const std::string& status, const std::string& notes,
                            const std::string& followNotes, const std::string& nd, const std::string& dpt,
                            const std::string& cons, const CStop* stop);
    // Undeliverable ("5").
    void AddUndeliverableTransaction(const std::string& kind, const std::string& routeId, const std::string& stopId,
                                     const std::string& arrivalTime, const std::string& travelMinutes,
                                     const std::string& departureTime, const std::string& visitMinutes,
                                     const std::string& reasonCode, const CStop* stop);
    // Initials with the delivery-note numbers ("10").
    void AddInitialsTransaction(const std::string& kind, const std::string& routeId, const std::string& stopId,
                                const std::string& initials, std::vector<std::unique_ptr<CDelNoteNr>>* noteNumbers);
    // Barcode scan ("15").
    void AddBarcodeScanTransaction(const std::string& kind, const std::string& routeId, const std::string& stopId,
                                   const std::string& barcode, const std::string& time, const std::string& scan) override;
    // Delivery-point scan ("9").
    void AddLocationScanTransaction(const std::string& kind, const std::string& routeId, const std::string& stopId,
                                    const std::string& dpt, const std::string& cons, const std::string& barcode,
                                    const std::string& time, const std::string& scan, const std::string& delPoint);
    // The delivery-point scan of the current stop at the document's current
    // delivery and consumption point; false when it was not written.
    bool WriteLocationScanTransaction(const std::string& location, const std::string& scanTime,
                                      const std::string& scanFlag);
    // A GPS position ("12", latitude as GPSWidth, longitude as GPSLength),
    // saved at once; true when the stop's file was written.
    bool AddGpsTransaction(const std::string& kind, const std::string& routeId, const std::string& stopId,
                           const std::string& gpsTime, const std::string& gpsLength, const std::string& gpsWidth);
    // Route start ("1") or end ("2"): recorded in the route's file, after
    // which the route's files move to Export.
    bool SaveRouteTransaction(const std::string& kind, const std::string& routeId, const std::string& startTime,
                              double startMileage, const std::string& endTime, double endMileage,
                              double voucherAmount, const std::string& safetyRemarks, double plusAdjustmentsCharge,
                              double plusAdjustmentsCOD, double minusAdjustmentsCharge, double minusAdjustmentsCOD,
                              double totalUndeliveredCharge, double totalUndeliveredCOD, double payThisAmountCharge,
                              double payThisAmountCOD, double totalCollectionsCharge, double totalCollectionsCOD);
    // Stamps the stop's arrival (and departure) with the time "HH:mm" of now
    // and the travel minutes since the previous stop's departure, or the
    // route's start for the first stop; visit minutes 0. Saves nothing.
    void StampStopArrival(CStop* stop, bool alsoDeparture);

    // ---- Settlement and invoices (MainFrameSettlement.cpp) --------------
    // Settles the current invoice: -1 nothing settled (refused, cancelled,
    // pick-up quantities or initials missing), 1 settled and every invoice
    // of the stop is settled, 2 settled and others stay open.
    int SaveSettlement();
    // Saves the line of the line adjustment screen with the stop and route
    // totals; false to stay on the screen.
    bool SaveLineAdjustment();
    // Order entry for an invoice line: its dialog is not part of the program
    // yet, so it refuses and changes nothing.
    bool EnterOrder();
    bool AreAllInvoicesSettled();
    int CurrentStopInvoiceCount();
    bool IsCurrentInvoiceOpen();
    // True when the stop transaction list holds that transaction.
    bool HasStopTransaction(const std::string& key, const std::string& stopId, const std::string& kind,
                            const std::string& identifier);

    // ---- Wearer, service, stop order and delivery actions ----------------
    // (MainFrameWearerActions.cpp)
    // Appends the pending change to the stop's changes and writes them;
    // false (the driver told why) when the file was not written: the
    // change stays pending.
    bool CommitPendingInventory();
    // 1 when the driver wants to add another product, else 2.
    int AskAddAnotherProduct();
    void ResetWearerSelection();
    void ConfirmDeleteFlatGood();
    void MoveSelectedStop(bool up);
    // 32808 when the stop has a single consumption point without proof of
    // visit (it becomes the current one), else 32918.
    int ChooseDeliveryScreen();

    // ---- Layout of the shown screen (see ScreenLayout) ----------------
    const ScreenLayout& GetScreenLayout() const { return layout_; }
    void LayoutButtonRow(const std::string& dataRoot, std::initializer_list<int> ids, CColorStatic* titleControl);
    void LayoutIconButtons(const std::string& dataRoot, std::initializer_list<int> ids);
    void MoveButtonToSlot(int id, int slot);
    void ExtendControlUp(int id, int n);
    // Fits the window to what the input panel leaves; the frame does it for
    // the shown screen whenever the panel comes up or goes down.
    void FitViewToInputPanel(QWidget* window);
    static bool IsInputPanelShown();
    [[noreturn]] static void ShowLastError(const std::string& text);

    // ---- Soft keys ---------------------------------------------------
    CSoftKeyBar* GetSoftKeyBar() const { return m_hMenuBar; }
    QMenu* GetActionsMenu() const;
    // Fills the Actions menu with the actions of a screen and makes it the
    // current screen.
    void BuildActionsMenu(int screenIndex);
    // A screen's own Actions menu in place of its table's: these commands
    // with their captions, in this order, each enabled as the screen says
    // now.
    void SetActionsItems(const std::vector<std::pair<int, std::string>>& items);
    void UpdateActionsKey(bool hide);
    // The translated captions of the three keys and the App and Help items.
    void BuildMainMenus();
    std::string Translate(const std::string& key) const;

    // A command chosen from a soft-key menu.
    void OnCommand(int command);
    // Whether a command is available now: the shown screen decides first,
    // then the document; otherwise it is available when the frame itself
    // handles it (Back, Exit, About).
    bool IsCommandEnabled(int command);
    // A command that the shown screen does not offer now: the switch
    // refuses it however it arrives (button, soft key, key).
    bool IsCommandRefused(int command);
    void UpdateMenuItems(QMenu* menu);

    // ---- Keys ----------------------------------------------------------
    // True when the key was turned into a command (and goes no further).
    bool PreTranslateKey(int virtualKey);
    // True when no Enter or Escape came within the last 500 ms; every call
    // takes the time as the new previous key.
    bool CheckKeyInterval();
    void HandleNavigationKey(int virtualKey);

    // ---- Exit ----------------------------------------------------------
    void OnExit();
    bool HasExited() const { return exited_; }

    // ---- Data exchange and background export ----------------------------
    // (MainFrameDataExchange.cpp, MainFrameExport.cpp)
    // The driver's data exchange: upload of the Export folder, then download
    // and re-initialisation; true when the last client run succeeded (or
    // none ran), false when the driver declined.
    bool OnDataExchange(CTMateDoc* doc, bool exportData, bool importData, bool interactive);
    // Config.xml and the route list read again, no route, stop or invoice
    // selected, the data folders made, fresh master files split per route.
    void ReinitRouteData();
    void SplitMasterFilesPerRoute(const CRouteHeaderMgr* routes);
    // After a successful upload of the data exchange: the route bookkeeping
    // for the route transactions that went out, then the route list reload.
    void ArchiveUploadedFiles(CTMateDoc& doc, const std::vector<std::string>& uploadedRouteTransactions);
    // 0 started (or started before), 3 when the thread could not be created.
    int StartExportDueThread(CTMateDoc& doc);
    int ExportIfDue(CTMateDoc& doc) { return ExportIfDueOrForced(doc, false); }
    int ExportIfDueOrForced(CTMateDoc& doc, bool force);
    // 0 nothing to export; -1 not started, or started unwatched; watched: 1
    // after the time-out, else the upload's result.
    int StartDataExport(CTMateDoc& doc);
    void ShowTimedMessage(QWidget* parent, const std::string& title, const std::string& message);
    CBackgroundExport& BackgroundExport();

    // ---- Navigation state ----------------------------------------------
    CSoftKeyBar* m_hMenuBar = nullptr;
    CTMateDoc* m_pDoc = nullptr;
    int m_nCurrentScreen = -1;
    int m_nLastCommand = 0;
    bool m_bArrowNavigation = true;
    bool m_bEnterAccepted = true;
    bool m_bNextScreenPreset = false;
    int m_nNextScreen = -1;
    std::optional<ScreenClass> m_pNextScreenClass;
    bool m_bUndeliverableFromStop = false;
    bool m_bRouteChosen = false;
    bool m_bMakeALike = false;
    bool m_bProductFromList = false;
    int m_nScreenWidth = kScreenWidth;
    int m_nScreenHeight = kScreenHeight;
    std::optional<std::int64_t> m_dwLastKeyTime;
    int m_nOpenHoursReturn = 0;
    bool m_bWearerBack = false;
    CLanguageMgr* m_pLanguage = nullptr;
    bool m_bExchangeFlow = false;
    bool m_bChangeQtyFlow = false;
    // Back within a wearer flow: the wearer list's checks were made when
    // the flow started and do not refuse the way back.
    bool m_bFlowStepBack = false;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Step 5 of a switch: the command's check or action and its screen.
    void HandleCommand(int command);
    int ResolveKey(int key, int command);
    void Open(ScreenClass cls);
    // Steps 7-11: the new view replaces the old one.
    bool ShowNextView();
    // A placeholder is left by Back or by its Cancel or Back action to the
    // screen the driver came from; true when the command did that.
    bool LeavePlaceholder(int command);
    void RunAfterSwitch(int settlementResult, AfterSwitch after);

    std::string ActionCaption(int screenIndex, int item) const;
    void RunExitSteps();

    ScreenLayout layout_{QSize(kScreenWidth, kScreenHeight)};
    QWidget* pane_ = nullptr;
    QPointer<QWidget> activeView_;
    std::unique_ptr<KeyRouter> keyRouter_;
    ViewRegistry views_;
    FrameProviders providers_;
    const CommandEngine engine_{CommandTable::Rows(), BackNextTable::Rows()};
    int recordCommand_ = 0;
    PlaceholderWayBack placeholders_;
    AfterSwitch afterSwitch_ = AfterSwitch::None;
    int settlementResult_ = 0;
    bool exitStepsDone_ = false;
    bool exited_ = false;

    // Steps of the settlement and the line adjustment.
    bool CanSettleCurrentInvoice(const CStop* stop, const CInvoice& invoice);
    bool SaveAdjustedLine(const LineAdjustmentEntry& entry);

    // Data exchange and background export.
    void OfferRouteDeletion(CTMateDoc& doc, int result);
    std::unique_ptr<CBackgroundExport> backgroundExport_;
};

// The program's main frame; null while there is none.
CMainFrame* GetMainFrame();
