/*
 * Turns numeric codes into translated captions by way of key tables in code order. KeyOf does the
 * range check for the three lookups, and each caller picks its own answer for an unknown code.
 */
#include "foundation/Captions.h"

#include "foundation/LanguageMgr.h"

#include <QString>

#include <array>

namespace {

// The position is the code minus 1, so the order matters; codes 6 and 7 share one key.
constexpr std::array<const char*, 7> kWorkTypeKeys = {
    "lblAddWearer", "lblQuitWearer", "lblAddProduct", "lblQuitProduct",
    "lblExchangeProduct", "lblAdjustQty", "lblAdjustQty",
};

constexpr std::array<const char*, 4> kBillMethodKeys = {
    "lblBillMethod1", "lblBillMethod2", "lblBillMethod3", "lblBillMethod4",
};

constexpr std::array<const char*, 4> kStopTypeKeys = {
    "lblStopType_1", "lblStopType_2", "lblStopType_3", "lblStopType_4",
};

// Key of a code numbered from 1, or nullptr when the code has none.
template <std::size_t N>
const char* KeyOf(const std::array<const char*, N>& keys, int code)
{
    // Testing code < 1 first keeps a negative code from becoming a huge index in the cast.
    if (code < 1 || static_cast<std::size_t>(code) > N)
        return nullptr;
    return keys[static_cast<std::size_t>(code) - 1];
}

}  // namespace

std::string GetWorkTypeCaption(int code, const CLanguageMgr& table)
{
    const char* key = KeyOf(kWorkTypeKeys, code);
    if (key == nullptr)
        return {};
    // Lower-casing goes through QString because it handles letters beyond ASCII, which a byte-wise
    // conversion of UTF-8 would not.
    return QString::fromStdString(table.Translate(key)).toLower().toStdString();
}

std::string GetBillMethodCaption(int code, const CLanguageMgr& table)
{
    const char* key = KeyOf(kBillMethodKeys, code);
    return key == nullptr ? std::string() : table.Translate(key);
}

std::string GetStopTypeText(int code, const CLanguageMgr& table)
{
    const char* key = KeyOf(kStopTypeKeys, code);
    return key == nullptr ? std::string("NO STOP TYPE") : table.Translate(key);
}
