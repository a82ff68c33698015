#pragma once
// Drives one route day of the demo data through the program's own screens:
// the program is started on the device root (DevicePath) as the driver
// would start it, every step goes through the frame's commands and the
// screens' widgets, and every dialog is answered through the dialog seam.
// Each step can tell from the files on disk whether it was done already,
// so a program that was killed can be started again and finish the day.
#include <array>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CMainFrame;
class CTMateApp;
class CTMateDoc;
class CWearerView;
class DialogScript;
class QDialog;
class QWidget;

class RouteDayDriver {
public:
    enum class Step {
        Download,
        SafetyCheck,
        StartRoute,
        ArriveAtStop,
        RecordCall,
        DeliverProducts,
        QuitWearerProduct,
        AdjustInvoiceLine,
        OrderForInvoiceLine,
        AddNewService,
        CountClean,
        ChangeFutureInventory,
        AddWearer,
        ChangeQuantity,
        SettleInvoice,
        CountSoil,
        ScanGarments,
        ChangeContract,
        SignDelivery,
        DepartStop,
        ScanSoil,
        MarkUndeliverable,
        EndRoute,
        Upload,
    };

    // The route driven; the other route of the download stays untouched.
    static constexpr const char* kRouteId = "501";
    static constexpr const char* kOtherRouteId = "502";
    // The stop visited: the first of the route, with one invoice paid in
    // cash on delivery.
    static constexpr const char* kStopId = "3101";
    static constexpr const char* kInvoiceNumber = "880101";
    // Before the settlement the driver bills two hand towels fewer (the
    // invoice's second line, 0.45 each) for a counting error: 34.27 less
    // 0.90 and its 19 % tax, paid in full.
    static constexpr const char* kCashAmount = "33.20";
    static constexpr int kAdjustedRow = 1;
    static constexpr const char* kAdjustedLineId = "880101-2";
    static constexpr const char* kAdjustmentReason = "10";
    static constexpr const char* kAdjustmentReasonText = "Zählfehler";
    static constexpr const char* kAdjustedQuantity = "-2";
    // The garments of the first stop's customer that the driver flags and
    // marks for replacement.
    static constexpr const char* kFlaggedGarment = "4011700A17";
    static constexpr const char* kReplacedGarment = "4011700B22";
    // The second stop worked, whose soil the driver scans bag by bag.
    static constexpr const char* kSoilStopId = "3103";
    static constexpr std::array<const char*, 2> kSoilBags = {"5A01B70001", "5A01B70002"};
    // And orders one door mat (the third line) extra for the next delivery.
    static constexpr int kOrderedRow = 2;
    static constexpr const char* kOrderedLineId = "880101-3";
    static constexpr const char* kOrderReason = "20";
    static constexpr const char* kOrderReasonText = "Zusatzbestellung";
    static constexpr const char* kOrderedQuantity = "1";
    // And one more flat-goods service for the customer: 40 napkins a week,
    // at the catalogue's price. It stays on the device.
    static constexpr const char* kServiceFile = "FlatGoodTransactions_40117.xml";
    static constexpr const char* kServiceGroupText = "Tischwäsche";
    static constexpr const char* kServiceProductText = "Serviette 50x50";
    static constexpr const char* kServiceFrequencyText = "wöchentlich";
    static constexpr const char* kServiceQuantity = "40";
    static constexpr const char* kServiceRecord =
        "<Prodcode>SV-50</Prodcode><Freqcode>W1</Freqcode><Qty>40</Qty><Price>0.35</Price>";
    // A laundry with the code QUV (demo/route-day-quv) counts the clean dish
    // towels delivered (38 of the 40 billed) and plans 42 of them, two more
    // than the 40 in stock, for the next delivery.
    static constexpr const char* kCleanCountFile = "CleanCounts_40117.xml";
    static constexpr const char* kCountedQuantity = "38";
    static constexpr const char* kFutureLineId = "880101-1";
    static constexpr const char* kFutureChange = "2";
    static constexpr const char* kFutureInventory = "42";
    // The stops marked undeliverable, closed when the driver comes: the
    // second, whose invoice becomes undelivered, and the last, so that no
    // stop is open when the route ends (End Route waits for that).
    static constexpr std::array<const char*, 2> kUndeliveredStopIds = {"3102", "3104"};
    static constexpr const char* kUndeliverableReason = "02";
    // The wearer added at the stop, with one product, and its work order.
    static constexpr const char* kCustomerId = "40117";
    static constexpr const char* kNewWearerNumber = "41";
    static constexpr const char* kNewWearerName = "Jana Sommer";
    static constexpr const char* kWorkOrderReason = "Zusatzbestellung";

    RouteDayDriver();
    ~RouteDayDriver();
    RouteDayDriver(const RouteDayDriver&) = delete;
    RouteDayDriver& operator=(const RouteDayDriver&) = delete;

    // The settings file that points the program at the service on `port`
    // (written once; a later start keeps it).
    static void PrepareDevice(int port);
    // The program's own start-up to the start screen.
    bool Start();
    // The driver ends the program with Exit.
    void Exit();

    // The day's steps, in order.
    static std::vector<Step> Steps();
    // The day of a laundry that does not settle on the hand-held: the
    // customer signs the delivery notes instead.
    static std::vector<Step> DeliveryDaySteps();
    // The day of a laundry with the code QUV.
    static std::vector<Step> QuvDaySteps();
    // The three days by kind, and their names on a driver program's
    // command line ("whole", "delivery", "quv").
    enum class Day { Whole, Delivery, Quv };
    static std::vector<Step> StepsOf(Day day);
    static std::string DayName(Day day);
    static std::optional<Day> DayNamed(const std::string& name);
    static std::string StepName(Step step);
    // Whether the files on disk show the step as done.
    static bool IsDone(Step step);
    // Drives the step from whichever screen is shown; false with Errors()
    // when a screen or a dialog was not the one expected.
    bool Run(Step step);

    const std::vector<std::string>& Errors() const { return errors_; }
    std::string Shown() const;
    CMainFrame& Frame() const;
    CTMateDoc& Doc() const;

    // For a caller that watches the day go by (the screenshot program):
    // `screen` gets the shown screen each time the driver has filled it in
    // and is about to act on it; `dialog` gets the key and the dialog of the
    // collected cash and the invoice signature, filled in and not yet
    // answered.
    struct Watcher {
        std::function<void(const std::string& screen)> screen;
        std::function<void(const std::string& key, QDialog& dialog)> dialog;
    };
    void Watch(Watcher watcher) { watcher_ = std::move(watcher); }

private:
    // Whether the day's invoice, wherever the program keeps it now, has the
    // line with every one of the parts.
    static bool InvoiceLineHas(const std::string& lineId, std::initializer_list<std::string> parts);
    bool Download();
    bool SafetyCheck();
    bool StartRoute();
    bool ArriveAtStop();
    bool RecordCall();
    static bool IsCallRecorded();
    bool DeliverProducts();
    bool OpenAccountScreens();
    bool CountDeliveryPoint();
    bool CountProducts();
    static bool IsDelivered();
    // The wearer list of the stop (RouteDayDriverWearer.cpp): one product
    // of one wearer quits.
    bool QuitWearerProduct();
    static bool IsWearerProductQuit();
    // Garments of the stop's actions to the wearer list; null with Errors()
    // when it is not offered or not shown.
    CWearerView* ToWearerList(const std::string& where);
    // The wearer's row, then the row of one of its products.
    bool ChooseWearerProduct(CWearerView& view, const std::string& wearerRow, const std::string& productRow,
                             const std::string& where);
    bool AdjustInvoiceLine();
    bool EnterLineAdjustment();
    static bool IsInvoiceLineAdjusted();
    bool OrderForInvoiceLine();
    static bool IsInvoiceLineOrdered();
    bool ToInvoiceRows(const std::string& where);
    bool AddNewService();
    static bool IsServiceAdded();
    bool CountClean();
    static bool IsCleanCounted();
    bool ChangeFutureInventory();
    static bool IsFutureInventoryChanged();
    bool AddWearer();
    static bool IsWearerAdded();
    // One product of one wearer reduced (RouteDayDriverChange.cpp).
    bool ChangeQuantity();
    static bool IsQuantityChanged();
    bool SettleInvoice();
    bool CountSoil();
    bool ScanGarments();
    bool ScanGarment(int button, const std::string& choice, const std::string& text, const char* garment);
    static bool IsGarmentScanDone();
    // The customer's contract at the stop: one product added through the
    // wizard, one quit, one temporary delivery stop (RouteDayDriverContract).
    bool ChangeContract();
    bool AddContractProduct();
    bool QuitContractProduct();
    bool StopContractDeliveries();
    bool ChooseContractRow(const std::string& productCode);
    static bool IsContractChanged();
    bool SignDelivery();
    bool DepartStop();
    bool ScanSoil();
    bool ToSoilStopActions();
    bool ScanSoilBags();
    bool SignSoilStop();
    static bool IsSoilStopWorked();
    bool MarkUndeliverable();
    bool MarkStopUndeliverable(const std::string& stopId);
    static bool IsMarkedUndeliverable(const std::string& stopId);
    bool ToStopActions();
    bool SelectStop(int row);
    bool ToStopList();
    void BackFromStops(const std::string& to);
    bool EndRoute();
    bool Upload();
    // Whether Export holds a file that no acknowledged upload names.
    static bool HasUnsentExports();

    bool ToRouteManager();
    bool ToRouteSelection();
    bool PickRoute();
    void Command(int command);
    bool Expect(const std::string& screen, const std::string& where);
    void Collect(const DialogScript& dialogs, const std::string& where);
    // The exchange's status pop-ups under their caption, each closing by
    // itself.
    static void ExpectExchangePopups(DialogScript& dialogs, const std::string& caption,
                                     std::initializer_list<const char*> texts);
    void Error(const std::string& message) { errors_.push_back(message); }
    template <class Control>
    Control* Find(int id) const;
    void Type(int id, const std::string& text) const;
    // Enter pressed as the driver presses it, on control `id` with the focus.
    void PressEnter(int id) const;

    std::unique_ptr<CTMateApp> app_;
    std::vector<std::string> errors_;

    // The watcher's calls.
    void Reached() const;
    using DialogAction = std::function<void(QDialog&)>;
    DialogAction Watched(const std::string& key, DialogAction act) const;
    Watcher watcher_;
};
