/*
 * Reads the delivery-scheme catalogue through the shared list loader and finds schemes by id or
 * text. Load returns the loader's result unchanged and logs only when a file was really read.
 * ReadScheme makes each entry, with its id cut to a whole number by TruncateToInt.
 */
#include "data/DelSchemeMgr.h"

#include "foundation/Log.h"

#include <climits>
#include <cmath>
#include <memory>

const ListFileRule CDelSchemeMgr::kFile{"DeliverySchemes", false, KeyInName::WhenNotEmpty,
                                        LoadSkip::SameKeyWhileNotEmpty};

namespace {

// Toward zero; a value beyond the int range keeps the nearest int.
int TruncateToInt(double value)
{
    // NaN fails both range tests below, so it is caught first; the range tests precede the cast
    // because casting an out-of-range double is undefined. 3.9 gives 3, -3.9 gives -3 and 1e12
    // gives INT_MAX.
    if (std::isnan(value))
        return 0;
    if (value >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (value <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(value);
}

std::unique_ptr<CDelScheme> ReadScheme(const CXmlElement& element)
{
    // Comments and other nodes between the schemes are not schemes.
    if (element.IsNull())
        return nullptr;
    return std::make_unique<CDelScheme>(TruncateToInt(AttrDouble(element, "I")), AttrUnescaped(element, "C"),
                                        AttrUnescaped(element, "D"));
}

}  // namespace

int CDelSchemeMgr::Load(const std::string& key)
{
    const int result = LoadRecords(kFile, 0, key, ReadScheme);
    if (result == load_result::kRead)
        WriteLog(GetFolder(), "START -load -2 pDelSchemeMgr ", true);
    return result;
}

CDelScheme* CDelSchemeMgr::FindByIdOrDescription(const std::string& description, int id) const
{
    return FindFirst([&](const CDelScheme& scheme) {
        // Either test is enough, so an earlier scheme with the right id wins over a later one with
        // the right description.
        return (id != 0 && scheme.GetID() == id) || (!description.empty() && scheme.GetDescription() == description);
    });
}

CDelScheme* CDelSchemeMgr::FindByIdOrCode(const std::string& code, int id) const
{
    return FindFirst([&](const CDelScheme& scheme) {
        return (id != 0 && scheme.GetID() == id) || (!code.empty() && scheme.GetCode() == code);
    });
}
