#pragma once
// Files that arrive once for all routes, copied once per route so that the
// lists, which load by route key, find them. The route ids are those of the
// route list, in list order.
#include "foundation/FileSetResult.h"

#include <string>
#include <vector>

// Copies base + ".xml" to base + "_" + id + ".xml" (id without decimals) for
// every route, replacing older copies, and deletes base + ".xml" only when
// every copy succeeded. With no routes nothing is copied and nothing deleted.
FileSetResult DistributeFileByKeys(const std::string& base, const std::vector<double>& routeIds);

// DistributeFileByKeys for every file searchBase + "*.xml" (searchBase is a
// folder and a kind prefix, such as the data folder + "Department_"); the
// copies are made in root + "\KELXmlV2\". Only a lower-case ".xml" is taken
// off a found name, so a name ending in ".XML" is left as it is.
FileSetResult SplitXmlFilesByKeys(const std::string& searchBase, const std::vector<double>& routeIds,
                                  const std::string& root);
