#include "transactions/SoilWorkStatus.h"

#include "route/CurrentRoute.h"

FileResult MarkStopWorked(CCurrentRoute& route, CStop& stop)
{
    if (stop.GetStatus() != 0)
        return FileResult::Success();
    stop.SetStatus(3);
    if (route.SaveStops())
        return FileResult::Success();
    stop.SetStatus(0);
    return FileResult::Failure("Stop_" + route.GetRouteIDText() + ".xml");
}
