/*
 * Ties each account and service screen's ScreenClass value to its view class in the registry it is
 * given, then hands over the order entry dialog. It keeps no state of its own; whatever is
 * registered lives in the ViewRegistry.
 */
#include "screens/account/AccountScreens.h"

#include "app/frame/ViewRegistry.h"
#include "screens/account/AddContractProd_Pg1View.h"
#include "screens/account/AddContractProd_Pg2View.h"
#include "screens/account/AddNewServiceView.h"
#include "screens/account/AgingInfView.h"
#include "screens/account/ContactPersonView.h"
#include "screens/account/ContactView.h"
#include "screens/account/ContractTempDelStopView.h"
#include "screens/account/ContractsProductView.h"
#include "screens/account/NewServicesView.h"
#include "screens/account/OpenHoursView.h"
#include "screens/account/OrderEnterDlg.h"
#include "screens/account/QuitContractProductView.h"

void RegisterAccountScreens(ViewRegistry& views)
{
    // The view class is a template argument of Of, hence one header included above for each
    // screen. A new screen needs both its include and a line here.
    views.Register(ScreenClass::ContractsProductView, ViewRegistry::Of<CContractsProductView>());
    views.Register(ScreenClass::AddContractProdPg1View, ViewRegistry::Of<CAddContractProd_Pg1View>());
    views.Register(ScreenClass::AddContractProdPg2View, ViewRegistry::Of<CAddContractProd_Pg2View>());
    views.Register(ScreenClass::QuitContractProductView, ViewRegistry::Of<CQuitContractProductView>());
    views.Register(ScreenClass::ContractTempDelStopView, ViewRegistry::Of<CContractTempDelStopView>());
    views.Register(ScreenClass::AgingInfView, ViewRegistry::Of<CAgingInfView>());
    views.Register(ScreenClass::ContactPersonView, ViewRegistry::Of<CContactPersonView>());
    views.Register(ScreenClass::OpenHoursView, ViewRegistry::Of<COpenHoursView>());
    views.Register(ScreenClass::ContactView, ViewRegistry::Of<CContactView>());
    views.Register(ScreenClass::NewServicesView, ViewRegistry::Of<CNewServicesView>());
    views.Register(ScreenClass::AddNewServiceView, ViewRegistry::Of<CAddNewServiceView>());
    // The order dialog has no ScreenClass value here; the registry gets the address of its Run
    // function through a separate call.
    views.RegisterOrderDialog(&COrderEnterDlg::Run);
}
