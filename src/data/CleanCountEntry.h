#pragma once
// The rules of the clean count that need no screen: the delivered quantity
// as the driver types it, and when the list may be written back.
#include <string>
#include <string_view>

class CCleanCountMgr;

// The typed quantity cleaned: leading zeros dropped from a text of more
// than one character ("07" is "7", "00" is empty, "0" stays), then the first
// character that is not a digit removed wherever it occurs; `refused` tells
// that such a character was removed (the driver is told, not for zeros).
struct CleanCountQuantity {
    std::string text;
    bool refused = false;
};
CleanCountQuantity CleanCountQuantityText(std::string_view typed);

// Writes the list back only when its Load read the customer's file: a
// missing file is never replaced by an empty one, nor an unreadable one by
// what could not be read from it. False when nothing was written.
bool SaveLoadedCleanCount(const CCleanCountMgr& counts, int loadResult, double customerNumber);
