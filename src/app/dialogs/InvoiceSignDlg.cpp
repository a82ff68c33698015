/*
 * Opens the signature base with the amount the collected cash dialog gives at construction, and
 * logs steps only in debug mode.
 */
#include "app/dialogs/InvoiceSignDlg.h"

#include "app/dialogs/CollectedCashDlg.h"
#include "app/document/TMateDoc.h"
#include "foundation/Log.h"

CInvoiceSignDlg::CInvoiceSignDlg(CCollectedCashDlg& parent, CTMateDoc& doc)
    : CSignDlgBase(&parent, doc, parent.GetCollectedAmount())
{
}

void CInvoiceSignDlg::LogStep(const std::string& line) const
{
    if (m_doc.GetEnableDebugMode())
        WriteDebugLog(line, true);
}
