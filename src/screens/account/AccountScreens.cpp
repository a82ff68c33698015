#include "screens/account/AccountScreens.h"

#include "app/ViewRegistry.h"
#include "screens/account/NewServicesView.h"
#include "screens/account/OrderEnterDlg.h"

void RegisterAccountScreens(ViewRegistry& views)
{
    views.Register(ScreenClass::NewServicesView, ViewRegistry::Of<CNewServicesView>());
    views.RegisterOrderDialog(&COrderEnterDlg::Run);
}
