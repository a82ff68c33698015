/*
 * Ties twelve wearer, garment and soil screen ids to their view classes in the registry it is
 * given. The view headers are included here so that ViewRegistry::Of has the view types at hand,
 * while a caller of RegisterWearerScreens needs just the forward declaration of ViewRegistry.
 */
#include "screens/wearer/WearerScreens.h"

#include "app/frame/ViewRegistry.h"
#include "screens/wearer/AddNextWearerView.h"
#include "screens/wearer/AddProductView.h"
#include "screens/wearer/AddWearerView.h"
#include "screens/wearer/ChangeQtyView.h"
#include "screens/wearer/ExchangeProdView.h"
#include "screens/wearer/InventoryChangeView.h"
#include "screens/wearer/ScanView.h"
#include "screens/wearer/SelectSizeView.h"
#include "screens/wearer/SoilCountView.h"
#include "screens/wearer/SoilScanView.h"
#include "screens/wearer/WearerView.h"
#include "screens/wearer/WorkOrderView.h"

void RegisterWearerScreens(ViewRegistry& views)
{
    // A screen id and its view class are paired by hand from here on, and nothing in these calls
    // checks that the two match. A new screen of this folder needs its include above as well as
    // its own line here.
    views.Register(ScreenClass::ScanView, ViewRegistry::Of<CScanView>());
    views.Register(ScreenClass::SoilScanView, ViewRegistry::Of<CSoilScanView>());
    views.Register(ScreenClass::SoilCountView, ViewRegistry::Of<CSoilCountView>());
    views.Register(ScreenClass::InventoryChangeView, ViewRegistry::Of<CInventoryChangeView>());
    views.Register(ScreenClass::WearerView, ViewRegistry::Of<CWearerView>());
    views.Register(ScreenClass::AddWearerView, ViewRegistry::Of<CAddWearerView>());
    views.Register(ScreenClass::AddNextWearerView, ViewRegistry::Of<CAddNextWearerView>());
    views.Register(ScreenClass::AddProductView, ViewRegistry::Of<CAddProductView>());
    views.Register(ScreenClass::WorkOrderView, ViewRegistry::Of<CWorkOrderView>());
    views.Register(ScreenClass::SelectSizeView, ViewRegistry::Of<CSelectSizeView>());
    views.Register(ScreenClass::ExchangeProdView, ViewRegistry::Of<CExchangeProdView>());
    views.Register(ScreenClass::ChangeQtyView, ViewRegistry::Of<CChangeQtyView>());
}
