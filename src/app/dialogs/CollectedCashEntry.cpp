/*
 * Copies the results into a plain struct while the dialog still lives, since its getters count
 * only after IDOK.
 */
#include "app/dialogs/CollectedCashEntry.h"

#include "app/dialogs/CollectedCashDlg.h"
#include "app/dialogs/DialogInfo.h"

std::optional<CollectedCashEntry> RunCollectedCashDlg(QWidget* parent, CTMateDoc& doc)
{
    CCollectedCashDlg dialog(parent, doc);
    if (dialog.DoModal() != IDOK)
        return std::nullopt;
    return CollectedCashEntry{dialog.GetCollectedAmount(), dialog.GetInitials(), dialog.GetCheckNumber()};
}
