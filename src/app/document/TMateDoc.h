#pragma once
// The program's one document: it owns every data list for the whole run,
// the device settings, the indices of the route, stop, invoice and lines the
// driver works on, the state that screens hand to each other, the display
// colours and each screen's soft-key actions. It also routes the screen
// commands to the view switch and decides which of them are available on
// the screen that is shown.
#include "app/document/ActionBarTables.h"
#include "data/AdjReasonMgr.h"
#include "data/Call.h"
#include "data/CallMgr.h"
#include "data/CleanCount.h"
#include "data/CleanCountMgr.h"
#include "data/ContactCategory.h"
#include "data/ContractLineMgr.h"
#include "data/DelSchemeMgr.h"
#include "data/Department.h"
#include "data/EmblemTmp.h"
#include "data/FinishingMethod.h"
#include "data/Flag.h"
#include "data/FlatProdGroupMgr.h"
#include "data/Frequency.h"
#include "data/Function.h"
#include "data/Locker.h"
#include "data/ProdGroup.h"
#include "data/ProdGroupMgr.h"
#include "data/ProdPerCust.h"
#include "data/ProdPerCustMgr.h"
#include "data/ProductMgr.h"
#include "data/SelectedProduct.h"
#include "data/SoilTicketMgr.h"
#include "data/Truck.h"
#include "data/WearerIndex.h"
#include "data/WearerMgr.h"
#include "foundation/Config.h"
#include "foundation/Language.h"
#include "foundation/LanguageMgr.h"
#include "foundation/WordList.h"
#include "route/ConsPoint.h"
#include "route/CurrentRoute.h"
#include "route/DelPoint.h"
#include "route/DeliveryStop.h"
#include "route/RouteHeaderMgr.h"
#include "route/SafetyCheckMgr.h"
#include "route/Stop.h"
#include "sync/KeptDownloads.h"
#include "sync/UploadRecord.h"
#include "transactions/ContractTransaction.h"
#include "transactions/ContractTransactionMgr.h"
#include "transactions/DeliveryTransactionMgr.h"
#include "transactions/FlatGoodTransMgr.h"
#include "transactions/GarmentFlagMgr.h"
#include "transactions/GarmentReplaceMgr.h"
#include "transactions/InventoryMgr.h"
#include "transactions/Invoice.h"
#include "transactions/InvoiceMgr.h"
#include "transactions/RouteTransactionMgr.h"
#include "transactions/StopTransactionMgr.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CInventory;
class CInventoryProduct;
class CWearer;
class CImageButton;
class CommandUpdate;
class QWidget;

class CTMateDoc {
public:
    // A colour as red | green << 8 | blue << 16.
    static constexpr std::uint32_t Rgb(std::uint32_t r, std::uint32_t g, std::uint32_t b)
    {
        return r | (g << 8) | (b << 16);
    }

    CTMateDoc();
    ~CTMateDoc();
    CTMateDoc(const CTMateDoc&) = delete;
    CTMateDoc& operator=(const CTMateDoc&) = delete;

    // The command routing of the soft keys. code 0 carries out a screen
    // command (0x8000 and 32800-32990) through the main frame's view switch;
    // code -1 asks whether it is available on the shown screen. False for
    // every other command and for a handler query, which the document does
    // not answer.
    bool OnCmdMsg(int command, int code, CommandUpdate* update, bool handlerQuery);

    // Enables or disables a screen's on-screen button (when given) together
    // with its soft-key item.
    void EnableAction(bool enable, CImageButton* button, int screenIndex, int itemIndex);

    void ResetCurrentInvoice() { m_dCurrentInvoice = -1.0; }

    // The Storagelocation setting ("" for the device's own storage, else a
    // root such as "\Storage Card"), and the EnableDebugMode setting. The
    // log writers read both from every thread, so they are set here only.
    const std::string& GetStorageLocation() const { return m_strStorageLocation; }
    void SetStorageLocation(const std::string& location);
    int GetEnableDebugMode() const { return m_nEnableDebugMode; }
    void SetEnableDebugMode(int on);

    // Indices and selections (-1 none).
    int m_nPrevStop = -1;
    int m_nInvoiceLine = -1;
    double m_dCurrentInvoice = -1.0;
    bool m_bInvoiceLocked = false;
    bool m_bInvoiceOpen = false;
    int m_nCurrentStop = -1;  // see GetCurrentStop
    int m_nCurrentRoute = -1;

    // Every screen's soft-key actions; built once, flags changed by
    // EnableAction.
    ActionCounts m_nActionCount{};
    ActionItems m_pActionItems;

    bool m_bSafetyDone = false;

    // Settings (filled at start-up and by the settings screen).
    std::string m_strLanguage;
    std::string m_strLastScanFlag;
    std::string m_strLastScanReason;
    double m_dCurrentWearer = 0.0;
    double m_dNextWearerNr = 0.0;
    std::string m_strCurrentProduct;
    int m_nWearerRow = -1;
    int m_nCleanCountRow = -1;
    std::string m_strPlantCode;
    std::string m_strPDACode;
    std::string m_strHostIP;
    int m_nPort = 0;
    bool m_bKeyActive = false;
    bool m_bAutoDeparture = false;
    bool m_bUseNavigation = false;
    bool m_bIsDemoVersion = false;
    bool m_bShowMsgAutomSync = false;
    bool m_bSettlementActive = false;

    // The selected contract line, handed to the follow-up screens.
    int m_nContractRow = 0;
    std::string m_strContractText1;  // contract quantity
    std::string m_strContractText2;  // description
    int m_nContractLineId = 0;
    std::string m_strContractText3;  // delivery-scheme code
    int m_nContractSecondId = 0;     // fixed quantity

    std::string m_strToday;  // "yyyyMMdd" of the program's start
    std::string m_strCustomPath;
    bool m_bCustomPathChosen = false;
    bool m_bScanMode = false;  // 1 Flag, 0 Replace

    // Shared with the background export and the ticker thread.
    std::atomic<bool> m_bSyncDue{false};
    std::atomic<int> m_nExportResult{0};
    QWidget* m_hExportOwner = nullptr;
    std::atomic<bool> m_bTickerDue{false};

    std::string m_strTestPDACode;
    std::string m_strTestHost;
    int m_nTestPort = 0;
    std::vector<std::string> m_astrUploadedRoutes;
    // Routes the service sent that could not be saved yet (user-interface
    // thread only).
    CKeptDownloads m_keptDownloads;
    // An acknowledged upload whose record could not be written: the next
    // upload of this run files its files instead of sending them again.
    // Used under the run lock.
    UploadRecord m_acknowledgedUpload;
    bool m_bSoilCountChanged = false;

    // Master data lists and their scratch records.
    CAdjReasonMgr m_adjReasons;
    CFlagMgr m_flags;
    CConfig m_config;
    CCleanCount m_cleanCount;
    CCleanCountMgr m_cleanCounts;
    CCallMgr m_calls;
    // The soil tickets of the stop being counted.
    CSoilTicketMgr m_soilTickets;
    CCall m_call;
    CTruckMgr m_trucks;
    CContactCategoryMgr m_contactCategories;
    CContactCategory m_contactCategory;
    CProductMgr m_products;
    CDepartmentMgr m_departments;
    CFunctionMgr m_functions;
    CFunction m_function;
    CLockerMgr m_lockers;
    CProdPerCustMgr m_prodPerCust;
    CProdPerCust m_prodPerCustRec;
    CEmblemTmpMgr m_emblems;
    CEmblemTmp m_emblem;
    CFinishingMethodMgr m_finishingMethods;
    CFlatProdGroupMgr m_flatProdGroups;
    CProdGroup m_prodGroup;
    CFrequencyMgr m_frequencies;
    CFrequency m_frequency;
    CContractLineMgr m_contractLines;
    CProdGroupMgr m_contractProducts;
    CWearerMgr m_wearers;
    CWearerIndex m_wearerIndex;
    CDelSchemeMgr m_delSchemes;

    // The routes on the device and the selected route with its stops.
    CRouteHeaderMgr m_routes;
    CCurrentRoute m_currentRoute;
    // The safety checks of the route loaded last.
    CSafetyCheckMgr m_safetyChecks;

    // The stop's pending inventory changes; prices are written with the
    // configured PriceDecimals.
    CInventoryMgr m_inventoryChanges;

    // The invoice summaries of the current stop; the stop and route
    // transactions the driver's work writes.
    CInvoiceMgr m_invoices;
    CRouteTransactionMgr m_routeTrans;
    CStopTransactionMgr m_stopTrans;
    // The garments flagged and those to replace at the stop being worked.
    CGarmentFlagMgr m_garmentFlags;
    CGarmentReplaceMgr m_garmentReplaces;
    // The stop's pending contract changes, and the contract product
    // wizard's record between its pages (owned until its Save hands it to
    // the list).
    CContractTransactionMgr m_contractTrans;
    std::unique_ptr<CContractTransaction> m_pPendingContractTrans;

    // The stop being worked on (m_nCurrentStop in the current route's
    // stops); null when none is chosen or the index is out of range. Screens
    // ask again after the stops are reloaded, since a reload deletes them.
    CStop* GetCurrentStop();

    // Selections of the wearer and delivery screens; they point into lists
    // the document owns and never own what they point to.
    std::unique_ptr<CInventory> m_pPendingInventory;  // the wearer transaction being built; owned
    CInventoryProduct* m_pPendingProduct = nullptr;  // product line of m_pPendingInventory
    CWearer* m_pCurrentWearer = nullptr;              // wearer chosen on the wearer list
    // The pending transaction of the chosen wearer row (a quitting wearer's,
    // or a wearer that exists only as a new wearer), and the product line of
    // the chosen product row (owned; null on a wearer row).
    CInventory* m_pSelTrans = nullptr;
    std::unique_ptr<SelectedProduct> m_pCurrentEntry;
    CDelPoint* m_pCurrentDelPoint = nullptr;
    CConsPoint* m_pCurrentConsPoint = nullptr;

    CLanguageMgr m_language;
    CLanguage m_languageEntry;
    CDeliveryStop m_deliveryStop;  // delivery-note tree of the current stop
    CDeliveryTransactionMgr m_deliveryTrans;  // counted delivery lines of the current stop
    CInvoice m_invoice;            // the invoice being worked on
    // The row of m_invoice whose future inventory is changed; checked
    // against the invoice's rows before use.
    CInvoiceItem* m_pSelInvoiceRow = nullptr;
    CFlatGoodTransMgr m_flatGoodTrans;  // the current customer's flat-goods services
    CWordList m_words;
    int m_nWearerMode = 16;  // width of the wearer list's number column
    bool m_bWearerFlag = false;
    bool m_bWearerTransPending = false;
    int m_nContractWizardState = 0;
    int m_nContractBillMethodSel = 0;

    // Wearer list state.
    double m_dHighestWearerNr = 0.0;
    std::string m_strWearerHeader;
    std::string m_strSavedFilter;
    // The stop's changes as written when the wearer list's rows were kept:
    // the kept rows are shown again only while nothing changed since.
    std::string m_strSavedRowsChanges;
    bool m_bSortedByName = false;

    // The navigation program's process id when this program started it.
    std::uint32_t m_nNavigatorStarted = 0;

    std::uint32_t m_clrRed = Rgb(255, 51, 51);
    std::uint32_t m_clrBlue = Rgb(51, 51, 255);
    std::uint32_t m_clrGreen = Rgb(51, 153, 51);
    std::uint32_t m_clrBlack = Rgb(0, 0, 0);
    std::uint32_t m_clrYellow = Rgb(255, 255, 0);
    std::uint32_t m_clrWhite = Rgb(255, 255, 255);
    std::uint32_t m_clrLime = Rgb(0, 255, 0);

    // Screens opened from the stop actions screen at this stop.
    bool m_bSoilScanOpened = false;
    bool m_bSoilCountOpened = false;
    bool m_bContactOpened = false;

    // Soil count editing.
    bool m_bSoilQuestionShown = true;
    bool m_bSoilValueState = false;
    bool m_bAbuseLossEditable = false;
    bool m_bCellEditAccepted = true;

    bool m_bRouteImported = false;
    // Set after a successful connection test or upload; ends the request loop.
    bool m_bSyncDone = false;
    // The stop's signature is taken, and the stop was opened again after it.
    bool m_bSignatureDone = false;
    bool m_bStopReopened = false;

private:
    std::string m_strStorageLocation;
    int m_nEnableDebugMode = 0;
};

// The document of the main frame; null while there is no main frame.
CTMateDoc* GetActiveDoc();
