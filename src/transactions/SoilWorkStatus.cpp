/*
 * Moves an open stop to status 3 before saving, so that the file carries it, and back to 0 when
 * the save fails, which lets a later call try again.
 */
#include "transactions/SoilWorkStatus.h"

#include "platform/DeviceFile.h"
#include "route/CurrentRoute.h"

FileResult MarkStopWorked(CCurrentRoute& route, CStop& stop)
{
    if (stop.GetStatus() != 0)
        return FileResult::Success();
    stop.SetStatus(3);
    DeviceFile::ClearLastFailure();
    if (route.SaveStops())
        return FileResult::Success();
    stop.SetStatus(0);
    return DeviceFile::LastFailureOr("Stop_" + route.GetRouteIDText() + ".xml");
}
