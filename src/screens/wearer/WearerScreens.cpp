#include "screens/wearer/WearerScreens.h"

#include "app/ViewRegistry.h"
#include "screens/wearer/InventoryChangeView.h"
#include "screens/wearer/SoilCountView.h"
#include "screens/wearer/SoilScanView.h"
#include "screens/wearer/WearerView.h"

void RegisterWearerScreens(ViewRegistry& views)
{
    views.Register(ScreenClass::SoilScanView, ViewRegistry::Of<CSoilScanView>());
    views.Register(ScreenClass::SoilCountView, ViewRegistry::Of<CSoilCountView>());
    views.Register(ScreenClass::InventoryChangeView, ViewRegistry::Of<CInventoryChangeView>());
    views.Register(ScreenClass::WearerView, ViewRegistry::Of<CWearerView>());
}
