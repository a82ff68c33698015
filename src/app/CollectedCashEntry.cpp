#include "app/CollectedCashEntry.h"

// The collected-cash dialog is not part of the program yet: until it is, no
// settlement can be entered, so nothing is settled.
std::optional<CollectedCashEntry> RunCollectedCashDlg(QWidget* /*parent*/, CTMateDoc& /*doc*/)
{
    return std::nullopt;
}
