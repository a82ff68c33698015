/*
 * Adds the way without a signature to the shared signature dialog. The base calls InitNoSignature
 * when it opens and UpdateNoSignature on each change of the initials, and these show and enable
 * the button. A barcode dialog that ends with IDOK closes this one through CloseSigned, past the
 * base's WriteSignature, so no bitmap is made.
 */
#include "app/dialogs/SignDlg.h"

#include "app/dialogs/SignBarcodeDlg.h"
#include "app/document/SettlementTexts.h"
#include "app/document/TMateDoc.h"
#include "foundation/TextConvert.h"
#include "transactions/StopTransactionMgr.h"

#include <QPushButton>

CSignDlg::CSignDlg(CTMateDoc& doc) : CSignDlg(nullptr, doc) {}

CSignDlg::CSignDlg(QWidget* parent, CTMateDoc& doc) : CSignDlgBase(parent, doc, 0.0)
{
    connect(m_noSignature, &QPushButton::clicked, this, [this] { OnNoSignature(); });
}

bool CSignDlg::UsesNoSignature() const
{
    // m_pConfig is null until the base's InitDialog has set it.
    return m_pConfig && m_pConfig->GetSettlementActive() == 'N' && m_pConfig->GetNoSignatureButton() == 'Y';
}

void CSignDlg::InitNoSignature()
{
    m_noSignature->setVisible(UsesNoSignature());
    UpdateNoSignature();
}

void CSignDlg::UpdateNoSignature()
{
    if (!UsesNoSignature())
        return;
    const CStop* stop = m_doc.GetCurrentStop();
    // The file check stands last because it loads the stop's transactions; the cheaper conditions
    // spare it. Once pad and initials are both filled, the button goes off.
    const bool enable = !IsReady() && stop && stop->GetSignatureRequired() != 'N' &&
                        !m_doc.m_deliveryStop.GetScannedBarcode().empty() && !StopHasBarcodeScan();
    m_noSignature->setEnabled(enable);
}

bool CSignDlg::StopHasBarcodeScan() const
{
    const CStop* stop = m_doc.GetCurrentStop();
    if (!stop)
        return false;
    // Read from the stop's transaction file, which every scan is saved to.
    CStopTransactionMgr transactions;
    const std::string root = DocDataRoot(m_doc);
    // Same root form as StorageName in SignBarcodeDlg.cpp, so a scan recorded there is found here.
    transactions.SetRoot(root.empty() ? root : root.substr(1));
    transactions.Load(m_doc.m_currentRoute.GetRouteIDText(), StringToDouble(stop->GetStopID()));
    return transactions.HasBarcodeScan();
}

void CSignDlg::OnNoSignature()
{
    CSignBarcodeDlg barcode(this, m_doc);
    if (barcode.DoModal() != IDOK)
        return;
    m_bSignedByBarcode = true;
    CloseSigned();
}
