#pragma once
// Copies the data folder aside for diagnosis, replacing the previous copy.
// The data root is the document's storage name (AppContext); the callers
// call it only while the debug mode is on.
#include "foundation/FileSetResult.h"

#include <string>

// dump is a folder name beginning with a backslash ("\DumpKELXmlV2"),
// dumpWithBackslash the same followed by a backslash. Empties the old dump
// (its top folder and Done, Work, Export, Log, Navigation), creates the
// folders again and copies the files of the data folder and of Done, Work,
// Export and Log into them. Navigation is created empty; deeper sub-folders
// are not copied. Refused when the two names do not belong together or
// would leave the storage root.
FileSetResult DumpDataFolder(const std::string& dump, const std::string& dumpWithBackslash);
