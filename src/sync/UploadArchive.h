#pragma once
// The tidying after a successful upload. The upload itself moves exactly the
// files it sent from Export to Done; what is left here is the bookkeeping of
// the routes whose route transaction went out: their files leave Done
// (ContractProduct files stay), and a route that has been ended loses its
// files in the data folder too.
//
// The uploaded route keys belong to the document and live for the program's
// run; the caller holds the SyncRunLock while it passes them here.
#include <string>
#include <vector>

#include "foundation/ObjectList.h"

class CRouteHeader;

namespace upload_archive {

// Names of the route transaction files ("RouteTransaction_*") in the folder.
std::vector<std::string> RouteTransactionNames(const std::string& exportFolder);
// The names of `before` that the folder no longer holds: the route
// transactions that the upload took.
std::vector<std::string> TakenNames(const std::vector<std::string>& before, const std::string& exportFolder);
// The route key of "RouteTransaction_<key>.xml"; the name itself when the
// prefix or ".xml" is missing.
std::string RouteKeyOfName(const std::string& name);
// The route ids of the entries whose end mileage is not 0.
std::vector<double> EndedRouteIds(const ObjectList<CRouteHeader>& routes);

// The route transactions in Done: an upload filed them and the tidying after
// it did not end (the storage refused a delete, or the program ended first).
// Tidied with the names of the next exchange, also after a restart.
std::vector<std::string> UntidiedNames(const std::string& dataRoot);
// What an upload took from Export (`before`: the route transactions there
// before it) and the routes an earlier one sent and could not tidy up, each
// once: files an earlier upload left acknowledged may be filed even when
// this one failed, and their routes are tidied up all the same.
std::vector<std::string> NamesToTidy(const std::vector<std::string>& before, const std::string& exportFolder,
                                     const std::string& dataRoot);

// Without uploaded names: the Done files of every remembered key go. With
// them: each name's key is remembered, the Done files of every remembered key
// go, and a key whose route has ended is forgotten and its files in the data
// folder are deleted. An ended route's files in the data folder go first,
// its route file last, and its Done files (with the route transaction that
// marks it uploaded) only once they are all gone: a tidying the storage
// refused is done again with the names UntidiedNames finds.
void CleanUpUploadedRoutes(const std::string& dataRoot, const std::vector<std::string>& uploadedNames,
                           std::vector<std::string>& routeKeys, const std::vector<double>& endedRouteIds);

}  // namespace upload_archive
