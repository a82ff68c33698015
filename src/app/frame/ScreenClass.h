#pragma once
// The screen classes that the view switch creates. Every screen index has
// one class, except 11 (two classes, chosen by the command that opens it)
// and 15 and 26 (none of their own).
#include <string>

enum class ScreenClass {
    TMateView,
    RoutemanView,
    RouteSelectView,
    StopSelectView,
    StopActionsView,
    InvDetailsView,
    InvAdjInvLineView,
    ContactView,
    SafetyView,
    SettingView,
    ContactPersonView,
    StopInstructionView,
    AgingInfView,
    InvSelectView,
    ScanView,
    WearerView,
    AddWearerView,
    AddNextWearerView,
    AddProductView,
    WorkOrderView,
    SelectSizeView,
    ExchangeProdView,
    ChangeQtyView,
    NewServicesView,
    AddNewServiceView,
    InvQUVDetailView,
    InventoryChangeView,
    CountCleanView,
    ContractsProductView,
    AddContractProdPg1View,
    AddContractProdPg2View,
    QuitContractProductView,
    ContractTempDelStopView,
    RouteStartView,
    RouteEndView,
    MarkUndeliverableView,
    StopsArrivalView,
    DeliveryDeptSelView,
    DelProductsView,
    OpenHoursView,
    StopChangeOrderView,
    SoilScanView,
    SoilCountView,
};

constexpr int kScreenClassCount = static_cast<int>(ScreenClass::SoilCountView) + 1;

// The class name as the screens are named ("CRoutemanView").
std::string ScreenClassName(ScreenClass cls);
// A short English title, shown while the screen is not built yet.
std::string ScreenClassTitle(ScreenClass cls);
// The screen index that the class is shown under.
int ScreenIndexOf(ScreenClass cls);
// The class that opens for a screen index; false for 15 and 26, which no
// command opens. For 11 it gives the stop instructions.
bool DefaultScreenClass(int screenIndex, ScreenClass& cls);
