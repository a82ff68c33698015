#pragma once
// Moving a finished stop's files, and the route's own files, from "Work" to
// "Export", where the upload takes them; arrival at a stop moves the stop's
// call files back the other way.
//
// One rule holds for every file moved here: the copy is written and flushed
// before the source is deleted, and a file of the same name at the
// destination gives way only to a copy that is not older than it. A source
// identical to the destination file is just deleted; a source older than it
// stays where it is (logged), so that nothing is lost and the newest copy
// is the one that is uploaded. A destination ".xml" file that does not parse
// is set aside before it is replaced.
#include "foundation/FileSetResult.h"

#include <string>

class CStop;

// Moves one file by name from one folder to the other (both end in "\").
// A missing source moves nothing. root is the storage root for the log.
FileSetResult MoveFileByName(const std::string& root, const std::string& from, const std::string& to,
                             const std::string& name);

// With a stop: the stop's stop transaction and delivery transaction files,
// the route's files (route transaction, the route's own stop transaction
// file, safety file), the stop's garment-flag, garments-to-replace,
// inventory and contract-change files (prefix + stop ID + "_"), its call and
// invoice files, and its "DeliveryStop_<stop>_<route>" files. Without a
// stop, only the three route files. A stop or route ID that cannot be part
// of a file name is refused (logged) and its files stay.
FileSetResult MoveStopFilesToExport(const std::string& root, const CStop* stop, const std::string& routeId);

// The files prefix + mask of from ("Call_" or "Inv_") that belong to the
// stop: the name without the prefix, its ".bmp", ".wav" or ".xml" extension
// and a final "_" + the stop's route ID ("%.0f") is one of the stop's call
// references (calls) or invoice numbers (not calls).
FileSetResult MoveAttachmentsToExport(const std::string& root, const std::string& from, const std::string& to,
                                      const std::string& prefix, const std::string& mask, const CStop& stop,
                                      bool calls);

// At the end of the route: every Work file "*_" + key + ".*", then the first
// Work file "*_" + number + "_" + name + ".xml", to Export.
FileSetResult MoveKeyedFilesToExport(const std::string& root, const std::string& key, int number,
                                     const std::string& name);

// The number that an attachment's name carries (see MoveAttachmentsToExport).
std::string AttachmentNumber(const std::string& name, const std::string& prefix, double routeId);
