/*
 * Runs the collected-cash dialog modally and copies its fields into a plain entry before the
 * dialog is destroyed.
 */
#include "app/CollectedCashEntry.h"

#include "app/CollectedCashDlg.h"
#include "app/DialogInfo.h"

std::optional<CollectedCashEntry> RunCollectedCashDlg(QWidget* parent, CTMateDoc& doc)
{
    CCollectedCashDlg dialog(parent, doc);
    if (dialog.DoModal() != IDOK)
        return std::nullopt;
    return CollectedCashEntry{dialog.GetCollectedAmount(), dialog.GetInitials(), dialog.GetCheckNumber()};
}
