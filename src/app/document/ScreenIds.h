/*
 * Holds the two number spaces that CTMateDoc::OnCmdMsg works with. A command id is first tested
 * with IsScreenCommand; a command to carry out then goes to the frame's view switch, while a
 * question about availability is answered from the action table row of the shown screen's index.
 * The values are plain integers used as table positions and range members, so changing one affects
 * more than its name.
 */
#pragma once
// The screen indices of the main frame and the command ids that move between
// them. A screen index names a screen, selects its soft-key actions and
// decides what Back and Next do there.

namespace screen {
// Several names exist in both namespaces with unrelated values: kStart is 0 as a screen and 32800
// as a command. Both are int, so the compiler does not notice when one is passed for the other;
// keep the namespace in front.
constexpr int kStart = 0;
constexpr int kRouteman = 1;
constexpr int kRouteSelect = 2;
constexpr int kStopSelect = 3;
constexpr int kStopActions = 4;
constexpr int kInvDetails = 5;
constexpr int kInvAdjInvLine = 6;
constexpr int kContact = 7;
constexpr int kSafety = 8;
constexpr int kSettings = 9;
constexpr int kContactPerson = 10;
// Shared by the stop instructions and the account aging screens.
constexpr int kStopInstruction = 11;
// Same value as kStopInstruction, so the index alone cannot tell the two screens apart, they share
// one row of actions, and a switch cannot have a case for both.
constexpr int kAgingInf = 11;
constexpr int kInvSelect = 12;
constexpr int kScan = 13;
// The wearer screen takes two indices, 14 and 15, because OnCmdMsg looks actions up by index
// alone; each set of actions therefore needs a row of its own.
constexpr int kWearer = 14;
// The wearer screen while it shows its second set of actions.
constexpr int kWearerSecondSet = 15;
constexpr int kAddWearer = 16;
constexpr int kAddNextWearer = 17;
constexpr int kAddProduct = 18;
constexpr int kWorkOrder = 19;
constexpr int kSelectSize = 20;
constexpr int kExchangeProd = 21;
constexpr int kChangeQty = 22;
constexpr int kNewServices = 23;
constexpr int kAddNewService = 24;
constexpr int kInvQUVDetail = 25;
// Has actions but is never shown.
constexpr int kNeverShown = 26;
// Index 26 before this one stays taken although no screen appears under it, so the indices from
// here on keep their positions in the action table.
constexpr int kInventoryChange = 27;
constexpr int kCountClean = 28;
constexpr int kContractsProduct = 29;
constexpr int kAddContractProdPg1 = 30;
constexpr int kAddContractProdPg2 = 31;
constexpr int kQuitContractProduct = 32;
constexpr int kContractTempDelStop = 33;
constexpr int kRouteStart = 34;
constexpr int kRouteEnd = 35;
constexpr int kMarkUndeliverable = 36;
constexpr int kStopsArrival = 37;
constexpr int kDeliveryDeptSel = 38;
constexpr int kDelProducts = 39;
constexpr int kOpenHours = 40;
constexpr int kStopChangeOrder = 41;
constexpr int kSoilScan = 42;
constexpr int kSoilCount = 43;

// One more than the highest index, 43. OnCmdMsg reads the action table only for indices from 0 up
// to but not including this value, so a screen added at 44 gets no enabled actions there until the
// count is raised too.
constexpr int kCount = 44;
}  // namespace screen

namespace cmd {
// The range of screen commands that the document hands to the view switch.
constexpr int kAdjustLine = 0x8000;  // 32768
// kAdjustLine, 32768, lies 32 below this bound, which is why IsScreenCommand compares it
// separately.
constexpr int kFirstScreenCommand = 32800;
// Inclusive, and above the highest screen command defined here, 32932. New ids up to 32990 are
// thus routed without a change to IsScreenCommand.
constexpr int kLastScreenCommand = 32990;

constexpr int kStart = 32800;
constexpr int kSettings = 32801;
constexpr int kPreparation = 32802;
constexpr int kRoutemanStart = 32804;
constexpr int kStartRoute = 32805;
constexpr int kEndRoute = 32806;
constexpr int kWearerList = 32807;
constexpr int kStopActions = 32808;
constexpr int kUndeliverable = 32809;
constexpr int kInstructions = 32810;
constexpr int kGarmentScan = 32813;
constexpr int kSettlement = 32814;
constexpr int kContact = 32815;
constexpr int kInvoiceList = 32816;
// Has its own id apart from kAgingInfo, although the screens kStopInstruction and kAgingInf share
// index 11.
constexpr int kStopInstruction = 32817;
constexpr int kDeparted = 32818;
constexpr int kInvoiceOk = 32819;
constexpr int kOrder = 32821;
constexpr int kAdjustOk = 32822;
constexpr int kAdjustCancel = 32823;
// The document refuses this command on the start screen, whatever that screen's action items say.
constexpr int kBack = 32824;
constexpr int kNext = 32825;
// "Ok" of screens 10, 11 and 40, and the placeholder item of the Actions menu.
constexpr int kPlaceholderOk = 32826;
constexpr int kContactSave = 32828;
constexpr int kContactCancel = 32829;
constexpr int kContactAdd = 32830;
constexpr int kVoiceRecorder = 32831;
constexpr int kSafetySave = 32832;
constexpr int kSafetyCancel = 32833;
constexpr int kSafetyRemarks = 32834;
constexpr int kDataExchange = 32835;
constexpr int kSettingsOk = 32836;
constexpr int kSettingsCancel = 32837;
constexpr int kContactPerson = 32838;
constexpr int kAgingInfo = 32839;
constexpr int kScanOk = 32840;
constexpr int kScanCancel = 32841;
constexpr int kFlagMode = 32842;
constexpr int kReplaceMode = 32843;
constexpr int kAddWearer = 32844;
constexpr int kMakeALike = 32845;
constexpr int kAddProduct = 32846;
constexpr int kQuitWearer = 32847;
constexpr int kExchange = 32848;
constexpr int kChangeQty = 32849;
constexpr int kQuitProduct = 32850;
constexpr int kWearerPage2 = 32851;
constexpr int kNextWearerAddProduct = 32852;
constexpr int kAddProductSave = 32853;
constexpr int kWorkOrderSave = 32854;
constexpr int kSelectSize = 32855;
constexpr int kExchangeWorkOrder = 32856;
constexpr int kSizeAddProduct = 32857;
constexpr int kChangeQtyNext = 32858;
constexpr int kCancelTransaction = 32859;
constexpr int kContracts = 32860;
constexpr int kAddService = 32861;
constexpr int kDeleteService = 32862;
constexpr int kServiceSave = 32863;
constexpr int kServiceCancel = 32864;
constexpr int kQuvSave = 32865;
constexpr int kQuvCancel = 32866;
constexpr int kNeverShownSave = 32867;
constexpr int kNeverShownCancel = 32868;
constexpr int kInventoryChangeSave = 32869;
constexpr int kInventoryChangeCancel = 32870;
constexpr int kCleanCount = 32871;
constexpr int kSaveClean = 32872;
// The new-services list from the invoice details.
constexpr int kNewServicesList = 32873;
// The ids are not contiguous: 32874 to 32893 have no name here, yet IsScreenCommand accepts them
// because it tests only the range.
constexpr int kAddProductContract = 32894;
constexpr int kQuitProductContract = 32895;
constexpr int kAddTempDelStop = 32896;
constexpr int kContractPg1Next = 32897;
constexpr int kContractPg2Save = 32898;
constexpr int kQuitContractSave = 32899;
constexpr int kTempDelStopSave = 32900;
constexpr int kContractCancel = 32901;
constexpr int kTestCommunication = 32902;
constexpr int kRouteStartOk = 32903;
constexpr int kRouteStartCancel = 32904;
constexpr int kRouteEndOk = 32905;
constexpr int kRouteEndCancel = 32906;
constexpr int kUndeliverableOk = 32907;
constexpr int kUndeliverableCancel = 32908;
constexpr int kStopArrival = 32909;
constexpr int kArrivalCancel = 32910;
constexpr int kDeptSelOk = 32911;
constexpr int kDeptSelCancel = 32912;
constexpr int kDelProductsOk = 32913;
constexpr int kDelProductsNext = 32914;
constexpr int kDelProductsBack = 32915;
constexpr int kStopCancel = 32916;
constexpr int kSelectStop = 32917;
constexpr int kDelivery = 32918;
constexpr int kOpenHours = 32919;
constexpr int kCommonPhrases = 32920;
constexpr int kChangeStopOrder = 32921;
constexpr int kStopOrderSave = 32922;
constexpr int kStopUp = 32923;
constexpr int kStopDown = 32924;
constexpr int kSoilScanAccept = 32926;
constexpr int kSoilScanCancel = 32927;
constexpr int kSoilScan = 32928;
constexpr int kSoilScanBack = 32929;
constexpr int kSoilCountOk = 32930;
constexpr int kSoilCountCancel = 32931;
constexpr int kSoilCount = 32932;

// This id and kExit lie above kLastScreenCommand, so OnCmdMsg returns false for them and leaves
// them to be handled elsewhere.
constexpr int kAbout = 57664;
constexpr int kExit = 57665;

// True for the ids that the document routes to the view switch.
constexpr bool IsScreenCommand(int id)
{
    // 32768, 32800 and 32990 pass; 32769, 32799 and 32991 do not.
    return id == kAdjustLine || (id >= kFirstScreenCommand && id <= kLastScreenCommand);
}
}  // namespace cmd
