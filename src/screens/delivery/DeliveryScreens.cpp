/*
 * Pairs seven ScreenClass keys with the view classes behind them, so that code holding the
 * registry can ask by key without including the concrete views. The function keeps no state of its
 * own. A further view in this folder needs its include and its own Register line here.
 */
#include "screens/delivery/DeliveryScreens.h"

#include "app/frame/ViewRegistry.h"
#include "screens/delivery/CountCleanView.h"
#include "screens/delivery/DelProductsView.h"
#include "screens/delivery/DeliveryDeptSelView.h"
#include "screens/delivery/InvAdjInvLineView.h"
#include "screens/delivery/InvDetailsView.h"
#include "screens/delivery/InvQUVDetailView.h"
#include "screens/delivery/InvSelectView.h"

void RegisterDeliveryScreens(ViewRegistry& views)
{
    views.Register(ScreenClass::InvSelectView, ViewRegistry::Of<CInvSelectView>());
    views.Register(ScreenClass::InvDetailsView, ViewRegistry::Of<CInvDetailsView>());
    views.Register(ScreenClass::DeliveryDeptSelView, ViewRegistry::Of<CDeliveryDeptSelView>());
    views.Register(ScreenClass::DelProductsView, ViewRegistry::Of<CDelProductsView>());
    views.Register(ScreenClass::InvAdjInvLineView, ViewRegistry::Of<CInvAdjInvLineView>());
    views.Register(ScreenClass::CountCleanView, ViewRegistry::Of<CCountCleanView>());
    views.Register(ScreenClass::InvQUVDetailView, ViewRegistry::Of<CInvQUVDetailView>());
}
