// The settlement of the current invoice and the saving of an adjusted
// invoice line, with their effect on the stop and route totals; and the
// questions the view switch asks about the current stop's invoices.
#include "app/dialogs/CollectedCashEntry.h"
#include "app/dialogs/DialogSeam.h"
#include "app/dialogs/MessageDlg.h"
#include "app/document/DocRouteDay.h"
#include "app/document/PaymentText.h"
#include "app/document/TMateDoc.h"
#include "app/frame/MainFrame.h"
#include "app/frame/ScreenOperations.h"
#include "app/frame/StepWriteWatch.h"
#include "app/frame/ViewRegistry.h"
#include "foundation/Log.h"
#include "foundation/TextConvert.h"
#include "transactions/InvoiceLineAdjustment.h"
#include "transactions/InvoiceOrder.h"
#include "transactions/Settlement.h"

#include <cmath>

namespace {

constexpr const char* kSettled = "Settled";

double Cents(double value)
{
    return RoundDecimal(value, 2);
}

// A row still needs a pick-up quantity typed: the rule of
// CInvoice::PrefillPQ, asked before the cash dialog so that a settlement
// that does not happen leaves the invoice file as it was.
bool LacksPickUpQuantity(const CInvoice& invoice)
{
    for (const auto& row : invoice.GetRows()) {
        if (row->GetPQ().empty() && row->GetSER() != 0 && row->GetSER() != 2)
            return true;
    }
    return false;
}

bool HasArrived(const CStop& stop)
{
    const std::string arrival = stop.GetArrivalTime();
    return !arrival.empty() && arrival != "00:00";
}

// The signature flag of the stop decides whether initials are needed.
bool InitialsSatisfySignature(char signatureFlag, const std::string& initials)
{
    if (signatureFlag == 'Y')
        return !initials.empty();
    return signatureFlag == 'N';
}

}  // namespace

// Whether the current invoice may be settled now; tells the driver why not.
bool CMainFrame::CanSettleCurrentInvoice(const CStop* stop, const CInvoice& invoice)
{
    const CInvoiceHeader* summary = m_pDoc->m_invoices.FindByNumber(m_pDoc->m_dCurrentInvoice);
    const bool open = summary && summary->GetSTA() != kSettled && invoice.GetSTA() != kSettled;
    // A revisited stop, a stop not arrived at, an invoice that is not one of
    // the stop's open invoices, or one the invoice screens do not let
    // settle: settling it would count it twice, or count it wrongly.
    if (stop && HasArrived(*stop) && open && !m_pDoc->m_bStopReopened && m_pDoc->m_bInvoiceOpen)
        return true;
    DialogSeam::MessageBox(this, Translate("msgTransNotAllowed"), Translate("msgWarning"), MessageIcon::Exclamation,
                           "msgTransNotAllowed");
    return false;
}

int CMainFrame::SaveSettlement()
{
    CStop* stop = m_pDoc->GetCurrentStop();
    CInvoice& invoice = m_pDoc->m_invoice;
    const std::string routeId = m_pDoc->m_currentRoute.GetRouteIDText();
    invoice.SetFolder(m_pDoc->GetStorageLocation());
    if (!stop || !invoice.Load(m_pDoc->m_dCurrentInvoice, routeId)) {
        DialogSeam::MessageBox(this, Translate("msgTransNotAllowed"), Translate("msgWarning"),
                               MessageIcon::Exclamation, "msgTransNotAllowed");
        return -1;
    }
    if (!CanSettleCurrentInvoice(stop, invoice))
        return -1;
    const bool prefillPickUp = m_pDoc->m_config.GetPDADelPickUp() == 'N';
    if (prefillPickUp && LacksPickUpQuantity(invoice)) {
        DialogSeam::MessageBox(this, Translate("msgEnterPickQty"), "", MessageIcon::None, "msgEnterPickQty");
        return -1;
    }
    // The dialog puts the check number into the invoice on OK; a payment
    // that is not stored must not leave it there.
    const std::string storedCheckNumber = invoice.GetCHK();
    const std::optional<CollectedCashEntry> entry = RunCollectedCashDlg(this, *m_pDoc);
    if (!entry || !std::isfinite(entry->amount) ||
        !InitialsSatisfySignature(stop->GetSignatureRequired(), entry->initials)) {
        invoice.SetCHK(storedCheckNumber);
        return -1;
    }
    if (prefillPickUp && !invoice.PrefillPQ(routeId)) {
        invoice.SetCHK(storedCheckNumber);
        return -1;
    }
    if (m_pDoc->GetEnableDebugMode() != 0)
        WriteDebugLog("===========  Save invoice information: invoice number " + FormatDecimal(invoice.GetNumber(), 0) +
                          ", initials: " + entry->initials + ", check number: " + MaskCheckNumber(entry->checkNumber) +
                          ", cash collected : " + FormatDecimal(Cents(entry->amount), 0) + " ===========",
                      true);
    RouteDay day = DocRouteDay(*m_pDoc);
    bool allSettled = false;
    const StepWriteWatch watch;
    const StepResult settled = SettleInvoice(day, *stop, invoice, {entry->amount, entry->initials, entry->checkNumber},
                                             m_pDoc->m_invoices.GetCount(), &allSettled);
    if (!settled) {
        WriteDebugLog(settled.reason, true);
        if (settled.outcome != StepResult::Outcome::Refused)
            watch.Tell(this, m_pDoc->m_language, settled.Took());
        if (!settled.Took())
            return -1;
    }
    m_pDoc->m_invoices.SetStatusByNumber(kSettled, invoice.GetNumber());
    if (allSettled && m_pDoc->m_currentRoute.GetStatusText() == kSettled)
        m_pDoc->m_routes.SetCompletedCount(m_pDoc->m_routes.GetCompletedCount() + 1);
    return allSettled ? 1 : 2;
}

bool CMainFrame::SaveLineAdjustment()
{
    // A locked invoice is read only, whichever key or button led here.
    if (m_pDoc->m_bInvoiceLocked)
        return false;
    ScreenOperations& shown = ActiveScreen();
    LineAdjustmentEntry entry;
    if (!shown.GetLineAdjustment(entry))
        return false;
    if (entry.amount == 0 && entry.adjustedQty > 0) {
        CMessageDlg question(this, 0);
        question.SetTexts(Translate("msgBillQty") + "\n" + Translate("msgIsOk"), Translate("msgWarning"),
                          Translate("lblYes"), Translate("lblNo"));
        if (question.DoModal() == IDCANCEL) {
            shown.FocusAdjustedQuantity();
            return false;
        }
    }
    if (!shown.CheckAndRecalcLine(false))
        return false;
    // The check may have corrected what was typed: the corrected values are
    // the ones stored.
    if (!shown.GetLineAdjustment(entry))
        return false;
    return SaveAdjustedLine(entry);
}

bool CMainFrame::SaveAdjustedLine(const LineAdjustmentEntry& entry)
{
    CStop* stop = m_pDoc->GetCurrentStop();
    if (!stop)
        return false;
    const CConfig& config = m_pDoc->m_config;
    const LineSaveContext context{m_pDoc->m_bInvoiceLocked, config.GetPDADelPickUp() == 'N',
                                  config.GetLaundryCode() == "XAF", m_pDoc->m_currentRoute.GetRouteIDText()};
    RouteDay day = DocRouteDay(*m_pDoc);
    const StepWriteWatch watch;
    const StepResult adjusted =
        AdjustInvoiceLine(day, *stop, m_pDoc->m_invoice, m_pDoc->m_nInvoiceLine, entry, context);
    if (!adjusted) {
        WriteDebugLog(adjusted.reason, true);
        // The screen stays with what the driver typed; the invoice holds
        // what its file holds.
        if (adjusted.outcome != StepResult::Outcome::Refused)
            watch.Tell(this, m_pDoc->m_language, adjusted.failure, adjusted.Took());
    }
    return adjusted.Took();
}

bool CMainFrame::EnterOrder()
{
    CTMateDoc& doc = *m_pDoc;
    const ViewRegistry::OrderDialog& dialog = GetViewRegistry().GetOrderDialog();
    // Without the row chosen on the details there is nothing to order for.
    if (!dialog || !doc.m_invoice.GetRow(doc.m_nInvoiceLine))
        return false;
    ViewRegistry::OrderEntry entry;
    if (!dialog(doc, *this, entry))
        return false;
    // A failed write is told by the invoice and leaves the row as on file.
    return SaveInvoiceOrder(doc.m_invoice, doc.m_nInvoiceLine, entry.reasonCode, entry.quantity,
                            doc.m_currentRoute.GetRouteIDText()) == OrderSave::Saved;
}

bool CMainFrame::AreAllInvoicesSettled()
{
    const CStop* stop = m_pDoc->GetCurrentStop();
    const int count = m_pDoc->m_invoices.GetCount();
    return stop && count > 0 && stop->GetSettledInvoiceCount() >= count;
}

int CMainFrame::CurrentStopInvoiceCount()
{
    const CStop* stop = m_pDoc->GetCurrentStop();
    return stop ? static_cast<int>(stop->GetInvoiceNumbers().size()) : 0;
}

bool CMainFrame::IsCurrentInvoiceOpen()
{
    const CInvoiceHeader* summary = m_pDoc->m_invoices.FindByNumber(m_pDoc->m_dCurrentInvoice);
    return summary && summary->GetSTA() != kSettled;
}

bool CMainFrame::HasStopTransaction(const std::string& key, const std::string& stopId, const std::string& kind,
                                    const std::string& identifier)
{
    return m_pDoc->m_stopTrans.Find(kind, key, stopId, identifier, "", "", "") != nullptr;
}
