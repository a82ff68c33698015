#include "navigation/NavigationRemote.h"

#include "foundation/AppContext.h"
#include "foundation/Log.h"

std::uint32_t CNavigationRemote::StartNavigator()
{
    WriteLog(AppContext::StorageName(), "Navigation program not started: no navigation program is available", true);
    return 0;
}
