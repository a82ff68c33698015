/*
 * Keeps one constant table that ties each screen class to its name, its English title and its
 * screen index. Lookups by class use the enumerator's value as the row number, while the lookup by
 * index scans the rows from the top. The table and the enumeration therefore have to change
 * together, and the row order also settles which class answers for an index that two classes
 * share.
 */
#include "app/frame/ScreenClass.h"

#include "app/document/ScreenIds.h"

#include <array>

namespace {

// One row of kClasses. Only its position ties a row to its enumerator: swapping two rows without
// swapping their enumerators would exchange the names, titles and indexes of both screens.
struct ClassInfo {
    const char* name;
    const char* title;
    int index;
};

// In the order of the enumeration.
constexpr std::array<ClassInfo, kScreenClassCount> kClasses = {{
    {"CTMateView", "Start", screen::kStart},
    {"CRoutemanView", "Route manager", screen::kRouteman},
    {"CRouteSelectView", "Route selection", screen::kRouteSelect},
    {"CStopSelectView", "Stop list", screen::kStopSelect},
    {"CStopActionsView", "Stop actions", screen::kStopActions},
    {"CInvDetailsView", "Invoice details", screen::kInvDetails},
    {"CInvAdjInvLineView", "Adjust invoice line", screen::kInvAdjInvLine},
    {"CContactView", "Contact calls", screen::kContact},
    {"CSafetyView", "Safety check", screen::kSafety},
    {"CSettingView", "Settings", screen::kSettings},
    {"CContactPersonView", "Contact persons", screen::kContactPerson},
    {"CStopInstructionView", "Stop instructions", screen::kStopInstruction},
    {"CAgingInfView", "Account aging", screen::kAgingInf},
    {"CInvSelectView", "Invoices", screen::kInvSelect},
    {"CScanView", "Garment scan", screen::kScan},
    {"CWearerView", "Wearers", screen::kWearer},
    {"CAddWearerView", "Add wearer", screen::kAddWearer},
    {"CAddNextWearerView", "Add wearer, page 2", screen::kAddNextWearer},
    {"CAddProductView", "Add product", screen::kAddProduct},
    {"CWorkOrderView", "Work order", screen::kWorkOrder},
    {"CSelectSizeView", "Select size", screen::kSelectSize},
    {"CExchangeProdView", "Exchange product", screen::kExchangeProd},
    {"CChangeQtyView", "Change quantity", screen::kChangeQty},
    {"CNewServicesView", "New services", screen::kNewServices},
    {"CAddNewServiceView", "Add new service", screen::kAddNewService},
    {"CInvQUVDetailView", "Order quantities", screen::kInvQUVDetail},
    {"CInventoryChangeView", "Inventory change", screen::kInventoryChange},
    {"CCountCleanView", "Clean count", screen::kCountClean},
    {"CContractsProductView", "Contract products", screen::kContractsProduct},
    {"CAddContractProd_Pg1View", "Add contract product", screen::kAddContractProdPg1},
    {"CAddContractProd_Pg2View", "Add contract product, page 2", screen::kAddContractProdPg2},
    {"CQuitContractProductView", "Quit contract product", screen::kQuitContractProduct},
    {"CContractTempDelStopView", "Temporary delivery stop", screen::kContractTempDelStop},
    {"CRouteStartView", "Start route", screen::kRouteStart},
    {"CRouteEndView", "End route", screen::kRouteEnd},
    {"CMarkUndeliverableView", "Mark undeliverable", screen::kMarkUndeliverable},
    {"CStopsArrivalview", "Stop arrival", screen::kStopsArrival},
    {"CDeliveryDeptSelView", "Delivery departments", screen::kDeliveryDeptSel},
    {"CDelProductsView", "Products to deliver", screen::kDelProducts},
    {"COpenHoursView", "Business hours", screen::kOpenHours},
    {"CStopChangeOrderView", "Change stop order", screen::kStopChangeOrder},
    {"CSoilScanView", "Soil scan", screen::kSoilScan},
    {"CSoilCountView", "Soil count", screen::kSoilCount},
}};

// `cls` must be one of the enumerators, as the array access has no range check. RouteSelectView,
// for example, has the value 2 and picks the third row, "CRouteSelectView".
const ClassInfo& Info(ScreenClass cls)
{
    return kClasses[static_cast<std::size_t>(cls)];
}

}  // namespace

// The spelling comes from the table and can differ from the enumerator: AddContractProdPg1View
// gives "CAddContractProd_Pg1View".
std::string ScreenClassName(ScreenClass cls)
{
    return Info(cls).name;
}

std::string ScreenClassTitle(ScreenClass cls)
{
    return Info(cls).title;
}

// Two classes can give the same index, so DefaultScreenClass does not always lead back from the
// result to `cls`.
int ScreenIndexOf(ScreenClass cls)
{
    return Info(cls).index;
}

// `cls` is written only when a row matches, so a caller has to look at the result before using it.
bool DefaultScreenClass(int screenIndex, ScreenClass& cls)
{
    // The first match wins: index 11 gives the stop instructions only as long as their row stands
    // before that of the other class.
    for (int i = 0; i < kScreenClassCount; ++i) {
        if (kClasses[static_cast<std::size_t>(i)].index == screenIndex) {
            cls = static_cast<ScreenClass>(i);
            return true;
        }
    }
    return false;
}
