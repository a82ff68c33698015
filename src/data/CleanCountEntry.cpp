/*
 * Cleans a typed quantity and decides whether a loaded count may be saved, using no screen.
 */
#include "data/CleanCountEntry.h"

#include "data/CleanCountMgr.h"
#include "data/ListFile.h"
#include "foundation/InputCheck.h"

CleanCountQuantity CleanCountQuantityText(std::string_view typed)
{
    std::string text(typed);
    if (text.size() > 1) {
        const std::size_t first = text.find_first_not_of('0');
        text.erase(0, first == std::string::npos ? text.size() : first);
    }
    CleanCountQuantity cleaned{CleanIntegerEntry(text, false), false};
    // Compared after the zeros are gone, so 007 becomes 7 without being refused, while 0a5 becomes
    // a5, then 5, and is refused.
    cleaned.refused = cleaned.text != text;
    return cleaned;
}

bool SaveLoadedCleanCount(const CCleanCountMgr& counts, int loadResult, double customerNumber)
{
    return loadResult == load_result::kRead && counts.Save(customerNumber);
}
