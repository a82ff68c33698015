#include "screens/account/AccountScreens.h"

#include "app/ViewRegistry.h"
#include "screens/account/ContactView.h"

void RegisterAccountScreens(ViewRegistry& views)
{
    views.Register(ScreenClass::ContactView, ViewRegistry::Of<CContactView>());
}
