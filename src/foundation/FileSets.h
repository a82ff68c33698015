#pragma once
// Copying, moving, listing and deleting groups of files of the data folder by
// name pattern. Folders are device paths ending in a backslash; every path is
// the folder followed by a name. Names are handled in name order.
//
// A move copies the file, flushes it and only then deletes the source, so a
// failed step leaves the file at its old place. Keys and prefixes come from
// data and become part of a file pattern: one holding a separator, "..", "*"
// or "?" is refused, and an empty key is refused too (DeleteAllFiles and
// ClearFolder are the functions that empty a whole folder). A prefix that
// does not end in "_" or "." ends a name component: "GarmentFlags_5" finds
// "GarmentFlags_5_12.xml" but not "GarmentFlags_57_12.xml".
#include "foundation/FileSetResult.h"

#include <string>
#include <string_view>
#include <vector>

// True when the text may stand inside a file name: no "\" or "/", no "..",
// no "*" or "?", no NUL. The empty text passes (as a prefix it means "all").
bool IsSafeNamePart(std::string_view text);
// As IsSafeNamePart, but "*" and "?" are allowed and the text must not be
// empty: a name pattern for one folder ("*.xml", "Inv_*.bmp").
bool IsSafeNamePattern(std::string_view pattern);
// A stop ID and a route ID that both may stand, not empty, in the name of a
// file kept per stop of a route.
bool IsSafeStopKey(std::string_view stopId, std::string_view routeId);

// Every file of from to to, replacing files of the same name.
FileSetResult MoveAllFiles(const std::string& from, const std::string& to);

// Every file "*_" + key + ".*", then the first file (by name) of
// "*_" + number + "_" + name + ".xml", from from to to, replacing.
FileSetResult MoveKeyedFiles(const std::string& from, const std::string& to, const std::string& key, int number,
                             const std::string& name);

// Every file prefix + "*.*" of from to to, never replacing a file at to: such
// a file is skipped and its source stays. A name containing "Config.xml" is
// only copied, never moved. The move flag is kept for the callers: both
// values move the same safe way (copy, flush, delete).
FileSetResult TransferFiles(const std::string& from, const std::string& to, bool move, const std::string& prefix);
FileSetResult TransferAllFiles(const std::string& from, const std::string& to, bool move);

// True when the folder holds a file prefix + "*.*"; false also for a refused prefix.
bool FilesExist(const std::string& folder, const std::string& prefix);
// Names (without folder) of the files prefix + "*.*"; empty when none or refused.
std::vector<std::string> ListFiles(const std::string& folder, const std::string& prefix);
// ", " + name for every file prefix + pattern; "" when none or refused.
std::string GetFileNameList(const std::string& folder, const std::string& prefix, const std::string& pattern);

// Deletes every file of from; with copyFirst each is first copied to to,
// replacing, and deleted only when that copy succeeded.
FileSetResult ClearFolder(const std::string& from, const std::string& to, bool copyFirst);

// Deletes every file that a full pattern (folder + "\" + name pattern) finds.
FileSetResult DeleteFilesByPattern(const std::string& pattern);
// Deletes every file root + "\KELXmlV2\" + pattern (sub-folders untouched).
FileSetResult DeleteDataFiles(const std::string& root, const std::string& pattern);
FileSetResult DeleteXmlFiles(const std::string& root);

// Deletes every file "*_" + key + ".*" of the folder; with keepContractProducts
// a file whose path contains "ContractProduct" stays. An empty key is refused.
FileSetResult DeleteKeyFilesEx(const std::string& folder, const std::string& key, bool keepContractProducts);
FileSetResult DeleteKeyFiles(const std::string& folder, const std::string& key);
// Deletes every file of the folder (sub-folders untouched).
FileSetResult DeleteAllFiles(const std::string& folder);
