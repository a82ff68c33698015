/*
 * CheckSoilCount only judges a typed count and leaves the row as it is; SoilCountField gives the
 * pointer through which the row can be changed.
 */
#include "data/SoilCountCheck.h"

#include <cstdint>

namespace {

std::int64_t Counted(int value)
{
    return value == kSoilNoValue ? 0 : value;
}

}  // namespace

int* SoilCountField(CSoilTicketRow& row, int column)
{
    switch (column) {
    case kSoilColumnSoil:
        return &row.m_soil;
    case kSoilColumnAbuse:
        return &row.m_abuse;
    case kSoilColumnLoss:
        return &row.m_loss;
    default:
        return nullptr;
    }
}

SoilCountCheck CheckSoilCount(const CSoilTicketRow& row, int column, int value, double deviationPercent,
                              bool warningShown)
{
    if (row.m_code == kSoilRowUnchecked || warningShown)
        return SoilCountCheck::Take;
    const std::int64_t all = Counted(row.m_soil) + Counted(row.m_abuse) + Counted(row.m_loss);
    // Taken out of the sum so the new value replaces the old: 3 + 2 + 1 with soil retyped as 5
    // gives 6 - 3 + 5 = 8. A column other than soil and abuse is handled as loss.
    const std::int64_t own = column == kSoilColumnSoil    ? Counted(row.m_soil)
                             : column == kSoilColumnAbuse ? Counted(row.m_abuse)
                                                          : Counted(row.m_loss);
    // 64 bits: counts read from a ticket file may be as large as an int holds.
    const std::int64_t total = all - own + value;
    const std::int64_t inventory = Counted(row.m_inventory);
    if (total > inventory)
        return SoilCountCheck::InventoryWarning;
    // With a limit of 5, 11 of 200 gives 1100 / 200 = 5 and is taken; 12 gives 6 and asks. The
    // zero test guards the division.
    if (inventory != 0 && static_cast<double>(total * 100 / inventory) > deviationPercent)
        return SoilCountCheck::DeviationQuestion;
    return SoilCountCheck::Take;
}

std::string SoilCountText(int value)
{
    return value == kSoilNoValue ? "0" : std::to_string(value);
}
