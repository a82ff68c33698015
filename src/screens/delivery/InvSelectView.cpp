/*
 * Lists the invoices of the current stop and makes the chosen one the document's current invoice,
 * along with the locked and open flags that CInvDetailsView reads. FillInvoices loads the headers,
 * looks for the first open one and passes its index to OnInvoiceSelected, where later clicks and
 * cursor keys end up too. OpenInvoice takes no row: it relies on the choice already stored in the
 * document and sends the settlement command.
 */
#include "screens/delivery/InvSelectView.h"

#include "app/controls/FontStatic.h"
#include "app/controls/ImageButton.h"
#include "app/controls/ListViewHelpers.h"
#include "app/dialogs/DialogGeometry.h"
#include "app/document/ScreenIds.h"
#include "app/document/SettlementTexts.h"
#include "app/document/TMateDoc.h"
#include "app/frame/MainFrame.h"
#include "foundation/DateText.h"
#include "foundation/TextConvert.h"
#include "route/Stop.h"
#include "transactions/InvoiceHeader.h"
#include "transactions/InvoiceRowRules.h"

#include <QKeyEvent>
#include <QTreeWidget>


CInvSelectView::CInvSelectView(CTMateDoc& doc, CMainFrame& frame, QWidget* parent)
    : CScreenView(doc, frame, "CInvSelectView", parent), m_pDoc(&doc)
{
    ResizeToTemplate(*this, 137, 152);
    AddTitle(139, 10);
    m_list = AddTemplateControl<QTreeWidget>(this, 1113, 0, 11, 137, 106);
    m_list->setRootIsDecorated(false);
    m_payTotalLabel = AddTemplateControl<CFontStatic>(this, 1058, 0, 120, 35, 8);
    m_payTotal = AddTemplateControl<CFontStatic>(this, 1061, 32, 120, 30, 8);
    m_totalCashLabel = AddTemplateControl<CFontStatic>(this, 1059, 68, 120, 40, 8);
    m_totalCash = AddTemplateControl<CFontStatic>(this, 1062, 109, 120, 27, 8);
    AddButtonRow(131, 137, {{&m_btnOpen, 1257, 0, {545, 546, 549}}, {&m_btnBack, 1256, cmd::kBack, {416, 417, 418}}});
    connect(m_btnOpen, &QPushButton::clicked, this, [this] { OpenInvoice(); });
    connect(m_list, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { OnInvoiceSelected(m_list->indexOfTopLevelItem(item)); });
    // The first click of a double click has already raised itemClicked, so the row is current by
    // the time OpenInvoice runs.
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, [this] { OpenInvoice(); });
}

void CInvSelectView::OnFirstUpdate()
{
    LayoutButtons();
    FillInvoices();
}

void CInvSelectView::FillInvoices()
{
    CTMateDoc& doc = *m_pDoc;
    SetTitle(CurrentStopCaption(doc));
    const CStop* stop = doc.GetCurrentStop();
    m_payTotal->setText(Q(FormatDecimal(stop ? stop->GetPayTotal() : 0, 2)));
    m_totalCash->setText(Q(FormatDecimal(stop ? stop->GetTotalCash() : 0, 2)));
    m_payTotalLabel->setText(Q(Translate("lblPayTotal")));
    m_totalCashLabel->setText(Q(Translate("lblTotalCash")));
    // Shares that add up to the list's width, so that the date is not pushed
    // past its right edge; numbers, amounts and dates get the room their
    // digits need.
    SetUpListColumns(*m_list, {{"lblInv#", 0.21, kColumnLeft},
                               {"lblTerms", 0.15, kColumnLeft},
                               {"lblPayAmt", 0.21, kColumnRight},
                               {"lblStatus", 0.18, kColumnLeft},
                               {"lblDate", 0.25, kColumnLeft}});

    CInvoiceMgr& invoices = doc.m_invoices;
    invoices.SetFolder(doc.GetStorageLocation());
    // The folder has to be set before loading. Without a current stop an empty list of numbers is
    // passed.
    invoices.Load(stop ? stop->GetInvoiceNumbers() : std::vector<std::string>{}, doc.m_currentRoute.GetRouteIDText());
    // An empty list does not count as settled, whatever AllSettled says of it, so Open keeps its
    // pictures and the menu its settlement caption.
    const bool allSettled = invoices.GetCount() > 0 && invoices.AllSettled();
    if (allSettled)
        m_btnOpen->LoadImages(539, 537, 538);
    // With nothing left to settle the invoice is only looked at.
    SetActionsItem(allSettled ? "lblDetailLine" : "miSettlement");
    m_list->clear();
    // Items are added in the manager's order, which lets OnInvoiceSelected use the list index for
    // GetAt.
    for (const auto& invoice : invoices) {
        m_list->addTopLevelItem(new QTreeWidgetItem(
            {Q(FormatDecimal(invoice->GetNumber(), 0)), invoice->GetCOD() == 'Y' ? "COD" : "CHG",
             Q(FormatDecimal(invoice->GetPAM(), 2)), Q(doc.m_language.TranslateDefault(invoice->GetSTA())),
             Q(FormatDateByFlags(invoice->GetDAT(), 1))}));
    }
    const int row = FirstOpenInvoice(invoices);
    if (row >= 0)
        SelectListItem(*m_list, row);
    // Called for a negative row too, so that the current invoice, both flags and the Open button
    // are reset rather than left from before. Selecting from code raises no itemClicked, which is
    // why the call is made by hand.
    OnInvoiceSelected(row);
    m_list->setFocus();
}

// The command comes from the action table and is the same for both captions; what changes is the
// wording.
void CInvSelectView::SetActionsItem(const std::string& caption)
{
    const int command = m_pDoc->m_pActionItems[screen::kInvSelect].front().command;
    Frame().SetActionsItems({{command, Translate(caption)}});
}

void CInvSelectView::OnInvoiceSelected(int row)
{
    CTMateDoc& doc = *m_pDoc;
    const CInvoiceHeader* invoice = doc.m_invoices.GetAt(row);
    // With no invoice nothing of the previous stop stays current.
    doc.m_dCurrentInvoice = invoice ? invoice->GetNumber() : -1;
    const CStop* stop = doc.GetCurrentStop();
    // An arrival time of "00:00" stands for not arrived yet, but it counts only for a stop with
    // invoice numbers: "00:00" with two numbers gives false, "08:15" gives true, and so does a
    // stop without numbers.
    const bool arrived = !stop || stop->GetInvoiceNumbers().empty() || stop->GetArrivalTime() != "00:00";
    // Reads m_dCurrentInvoice, so the number has to be stored first. The two results are kept in
    // the document because the details screen decides on settling, adjusting and ordering from
    // them.
    const InvoiceChoice choice =
        ChooseInvoice(doc.m_invoices, doc.m_dCurrentInvoice, arrived, doc.m_config.GetAllowInvoiceAdjust());
    doc.m_bInvoiceLocked = choice.locked;
    doc.m_bInvoiceOpen = choice.settleAllowed;
    m_btnOpen->EnableButton(invoice != nullptr);
}

void CInvSelectView::OpenInvoice()
{
    m_btnOpen->SetNormalState();
    SendCommand(cmd::kSettlement);
}

// Enter and Right open the selected invoice wherever the focus is.
bool CInvSelectView::PreTranslateKey(QKeyEvent& key, QWidget& focus)
{
    if (&focus == m_list) {
        const int row = GetSelectionAfterKeyDown(*m_list, key);
        // A key that leaves the selection where it is does not need the choice worked out again.
        if (row >= 0 && row != GetLastSelectedItem(*m_list))
            OnInvoiceSelected(row);
    }
    if (IsEnter(key.key()) || key.key() == Qt::Key_Right) {
        OpenInvoice();
        return true;
    }
    // Cursor keys other than Right are left unhandled so that the list still moves its highlight.
    return false;
}
