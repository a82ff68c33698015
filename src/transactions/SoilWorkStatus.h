#pragma once
// The stop status that soil work leaves behind.
#include "platform/FileResult.h"

class CCurrentRoute;
class CStop;

// An open stop (status 0) becomes 3, work recorded at the stop, and the
// route's stop file is saved; another status stays and nothing is written.
// When the stop file is not written the stop keeps status 0.
FileResult MarkStopWorked(CCurrentRoute& route, CStop& stop);
