#include "screens/account/AccountScreens.h"

#include "app/ViewRegistry.h"
#include "screens/account/AgingInfView.h"
#include "screens/account/ContactPersonView.h"
#include "screens/account/OpenHoursView.h"

void RegisterAccountScreens(ViewRegistry& views)
{
    views.Register(ScreenClass::AgingInfView, ViewRegistry::Of<CAgingInfView>());
    views.Register(ScreenClass::ContactPersonView, ViewRegistry::Of<CContactPersonView>());
    views.Register(ScreenClass::OpenHoursView, ViewRegistry::Of<COpenHoursView>());
}
