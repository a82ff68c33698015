#pragma once
// Checks on the names that a route-data download brings. A route ID and a
// record ID become part of file names, so they are checked before any path
// is built from them, and the files of a route are found by comparing names
// with the route key, never through a pattern made from downloaded text.
#include <string>
#include <string_view>

// A route key: one or more ASCII digits, nothing else.
bool IsRouteKey(std::string_view id);

// A record ID that may stand inside a file name: 1 to 128 bytes, no "\", "/"
// or ":", no "..", no "*" or "?", no control character.
bool IsSafeRecordName(std::string_view name);

// True when the name is something + "_" + key + "." + something, or ends in
// "_" + key: the names that "*_" + key + ".*" finds, without the pattern.
bool IsRouteKeyedName(std::string_view name, std::string_view key);

// The storage name of a data root ("\Storage Card" gives "Storage Card"), the
// form in which the lists and the current route take their folder.
std::string StorageNameOf(const std::string& dataRoot);
