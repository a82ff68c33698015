/*
 * Shows the rows and totals of the document's current invoice and works out what the driver may do
 * with the chosen row. OnFirstUpdate loads the invoice, then shows totals, rows and buttons; the
 * buttons come last because their state depends on the line index FillRows has settled. Afterwards
 * a click or a cursor key goes through SelectRow, which stores the index in the document and
 * refreshes Adjustment and Order. Button presses are sent on as commands, and UpdateCommand
 * answers for them from the document's action table and flags.
 */
#include "screens/delivery/InvDetailsView.h"

#include "app/controls/FontStatic.h"
#include "app/controls/ImageButton.h"
#include "app/controls/ListViewHelpers.h"
#include "app/dialogs/DialogGeometry.h"
#include "app/document/ActionBarTables.h"
#include "app/document/CommandUpdate.h"
#include "app/document/ScreenIds.h"
#include "app/document/SettlementTexts.h"
#include "app/document/TMateDoc.h"
#include "app/frame/MainFrame.h"
#include "foundation/LanguageMgr.h"
#include "foundation/Log.h"
#include "foundation/TextConvert.h"
#include "route/Stop.h"
#include "transactions/InvoiceHeader.h"
#include "transactions/InvoiceItem.h"
#include "transactions/InvoiceRowRules.h"

#include <QBrush>
#include <QColor>
#include <QKeyEvent>
#include <QTreeWidget>

#include <string>
#include <utility>
#include <vector>

namespace {

// Positions within the screen::kInvDetails row of the action table. EnableAction, IsActionEnabled
// and ActionCaption share them, so a change in the table's order needs the same change here.
constexpr int kOkItem = 0;
constexpr int kAdjustItem = 1;
constexpr int kOrderItem = 2;
constexpr int kNewServicesItem = 5;

// Default falls out of the switch to an empty QColor, which is not valid; FillRows tests for that
// and leaves such a row in the list's own text colour.
QColor ColourOf(InvoiceRowColour colour)
{
    switch (colour) {
    case InvoiceRowColour::Blue: return QColor(51, 51, 255);
    case InvoiceRowColour::Red: return QColor(255, 51, 51);
    case InvoiceRowColour::Green: return QColor(51, 153, 51);
    case InvoiceRowColour::Orange: return QColor(255, 127, 38);
    case InvoiceRowColour::Default: break;
    }
    return {};
}

}  // namespace

CInvDetailsView::CInvDetailsView(CTMateDoc& doc, CMainFrame& frame, QWidget* parent)
    : CScreenView(doc, frame, "CInvDetailsView", parent), m_pDoc(&doc)
{
    ResizeToTemplate(*this, 137, 152);
    AddTitle(137);
    m_list = AddTemplateControl<QTreeWidget>(this, 1057, 0, 11, 137, 82);
    m_list->setRootIsDecorated(false);
    m_amountLabel = AddTemplateControl<CFontStatic>(this, 1000, 0, 96, 50, 9);
    m_amount = AddTemplateControl<CFontStatic>(this, 1065, 50, 96, 40, 9);
    m_adjustmentLabel = AddTemplateControl<CFontStatic>(this, 1064, 0, 106, 50, 9);
    m_adjustment = AddTemplateControl<CFontStatic>(this, 1063, 50, 106, 40, 9);
    m_totalDueLabel = AddTemplateControl<CFontStatic>(this, 1001, 0, 116, 50, 9);
    m_totalDue = AddTemplateControl<CFontStatic>(this, 1066, 50, 116, 40, 9);
    for (CFontStatic* value : {m_amount, m_adjustment, m_totalDue})
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The second value of an entry is the button's id, by which SetupButtons later picks and
    // orders the row. New Service and Clean Count carry their command here; the entries with 0 get
    // a handler of their own below.
    AddButtonRow(128, 137, {{&m_btnOk, 1131, 0, {545, 546, 549}},
                            {&m_btnAdjust, 1132, 0, {547, 548, 543}},
                            {&m_btnOrder, 1133, 0, {542, 540, 541}},
                            {&m_btnNewService, 1136, cmd::kContracts, {505, 506, 507}},
                            {&m_btnCleanCount, 1361, cmd::kCleanCount, {461, 462, 551}},
                            {&m_btnBack, 1134, 0, {416, 417, 418}}});
    connect(m_btnOk, &QPushButton::clicked, this, [this] {
        WriteDebugLog("----Press OK from Invoice Lines View", true);
        m_btnOk->SetNormalState();
        SendCommand(cmd::kInvoiceOk);
    });
    connect(m_btnAdjust, &QPushButton::clicked, this, [this] {
        WriteDebugLog("----Press Adjustment Button from Invoice Details Dlg", true);
        m_btnAdjust->SetNormalState();
        SendCommand(cmd::kAdjustLine);
    });
    connect(m_btnOrder, &QPushButton::clicked, this, [this] {
        WriteDebugLog("----Press Order button from Invoice Lines View", true);
        m_btnOrder->SetNormalState();
        // SetupButtons hides the button when ordering is not allowed; the flag is tested here as
        // well, so that a press then sends nothing.
        if (m_bOrderingAllowed)
            SendCommand(cmd::kOrder);
    });
    connect(m_btnBack, &QPushButton::clicked, this, [this] {
        WriteDebugLog("----Press BACK from Invoice Lines View", true);
        m_btnBack->SetNormalState();
        SendCommand(cmd::kBack);
    });
    // Rows are top-level items added in invoice order, so the item's index is also the row's index
    // in the invoice.
    connect(m_list, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { SelectRow(m_list->indexOfTopLevelItem(item)); });
    // itemClicked reports the mouse; cursor keys reach SelectRow through this filter.
    m_list->installEventFilter(this);
}

void CInvDetailsView::OnFirstUpdate()
{
    CTMateDoc& doc = *m_pDoc;
    CInvoice& invoice = doc.m_invoice;
    invoice.SetFolder(doc.GetStorageLocation());
    // Another invoice starts at its first row.
    if (invoice.GetNumber() != doc.m_dCurrentInvoice)
        doc.m_nInvoiceLine = 0;
    invoice.Load(doc.m_dCurrentInvoice, doc.m_currentRoute.GetRouteIDText());
    const CStop* stop = doc.GetCurrentStop();
    const std::string customer = DoubleAmpersands(stop ? stop->GetCustomerName() : std::string());
    const double number = doc.m_dCurrentInvoice;
    // A number of 0 or less, such as the -1 that CInvSelectView stores when no invoice is chosen,
    // is left out of the title.
    SetTitle(number > 0 ? Translate("lblInv#") + " " + FormatDecimal(number, 0) + " " + customer
                        : Translate("lblInv#") + " " + customer);
    ShowTotals();
    FillRows();
    SetupButtons();
}

// With no current invoice the three figures are shown as zero, whatever m_invoice still holds.
void CInvDetailsView::ShowTotals()
{
    const CInvoice& invoice = m_pDoc->m_invoice;
    const bool shown = m_pDoc->m_dCurrentInvoice > 0;
    m_totalDue->setText(Q(FormatDecimal(shown ? invoice.GetPAY() : 0, 2)));
    m_amount->setText(Q(FormatDecimal(shown ? invoice.GetPAM() : 0, 2)));
    // The adjustment is not stored but derived: with GetTPL() at 120 and GetTMA() at 100 it is 20,
    // and it turns negative when GetTPL() is the smaller.
    m_adjustment->setText(Q(FormatDecimal(shown ? invoice.GetTPL() - invoice.GetTMA() : 0, 2)));
    m_amountLabel->setText(Q(Translate("lblAmount")));
    m_totalDueLabel->setText(Q(Translate("lblTotalDue")));
    m_adjustmentLabel->setText(Q(Translate("lblAdjustment")));
}

// Rebuilds the list in the order of the invoice, so that a list index and m_nInvoiceLine mean the
// same row, and then brings m_nInvoiceLine back into range.
void CInvDetailsView::FillRows()
{
    SetUpListColumns(*m_list, {{"lblWearer#", 0.25, kColumnLeft},
                               {"lblProd#", 0.45, kColumnLeft},
                               {"lblLineTypeDesc", 0.25, kColumnLeft},
                               {"lblDesc", 0.45, kColumnRight},
                               {"msgDelQty", 0.25, kColumnRight},
                               {"lblBillQty", 0.25, kColumnRight},
                               {"lblAmt", 0.25, kColumnLeft},
                               {"lblAdjAmt", 0.3, kColumnRight},
                               {"lblAdjReason", 0.3, kColumnLeft}});
    m_list->clear();
    const CInvoice& invoice = m_pDoc->m_invoice;
    for (const auto& row : invoice) {
        QStringList texts;
        for (const std::string& text : InvoiceRowTexts(*row, m_pDoc->m_adjReasons))
            texts << Q(text);
        auto* item = new QTreeWidgetItem(texts);
        const QColor colour = ColourOf(RowColour(*row));
        if (colour.isValid()) {
            for (int column = 0; column < texts.size(); ++column)
                item->setForeground(column, QBrush(colour));
        }
        m_list->addTopLevelItem(item);
    }
    // A reference into the document: the assignments below change the line that UpdateAvailability
    // and other users of the document see.
    int& line = m_pDoc->m_nInvoiceLine;
    if (invoice.GetRowCount() == 0) {
        line = -1;
    } else {
        if (line < 0 || line >= invoice.GetRowCount())
            line = 0;
        // Selecting from code raises no itemClicked, so SelectRow does not run here; SetupButtons
        // brings the row's actions up to date afterwards.
        SelectListItem(*m_list, line);
    }
    m_list->setFocus();
}

// Settles m_bOrderingAllowed first, because the layout, UpdateAvailability and BuildActionsMenu
// all read it.
void CInvDetailsView::SetupButtons()
{
    CTMateDoc& doc = *m_pDoc;
    const bool settleAllowed = doc.m_bInvoiceOpen;
    m_bOrderingAllowed = settleAllowed;
    // Ordering can outlast settling: with m_bInvoiceOpen false, m_bInvoiceLocked true and the
    // header's status "Settled", OK is off while Order is shown. A number below zero means no
    // invoice, so no header is looked up.
    if (doc.m_dCurrentInvoice >= 0) {
        const CInvoiceHeader* summary = doc.m_invoices.FindByNumber(doc.m_dCurrentInvoice);
        if (doc.m_bInvoiceLocked && summary && summary->GetSTA() == "Settled")
            m_bOrderingAllowed = true;
    }
    if (doc.m_bInvoiceLocked)
        m_btnAdjust->LoadImages(539, 537, 538);
    const bool quv = doc.m_config.GetLaundryCode() == "QUV";
    m_btnNewService->setVisible(quv);
    m_btnCleanCount->setVisible(quv);
    m_btnOk->EnableButton(settleAllowed);
    m_btnOrder->setVisible(m_bOrderingAllowed);
    // The row is OK, Adjustment, (Order,) Back; a QUV laundry's New Service
    // and Clean Count stand after Back, in slots of their own.
    if (quv && m_bOrderingAllowed)
        LayoutButtons({1131, 1132, 1133, 1134, 1136, 1361});
    else if (quv)
        LayoutButtons({1131, 1132, 1134, 1136, 1361});
    else if (m_bOrderingAllowed)
        LayoutButtons({1131, 1132, 1133, 1134});
    else
        LayoutButtons({1131, 1132, 1134});
    // Ok follows the OK button: an invoice that may be settled is offered
    // for settling also where its lines may not be adjusted.
    doc.EnableAction(settleAllowed && !doc.m_bStopReopened, m_btnOk, screen::kInvDetails, kOkItem);
    // Has to follow the decision on m_bOrderingAllowed, since it skips Order while that flag is
    // false.
    UpdateAvailability();
    // A stop opened again is looked at, never settled or adjusted twice.
    if (doc.m_bStopReopened) {
        // Runs after the enabling above so that it has the last word on these four. Order is not
        // among them and keeps the state UpdateAvailability gave it.
        for (CImageButton* button : {m_btnOk, m_btnAdjust, m_btnNewService, m_btnCleanCount})
            button->EnableButton(false);
    }
    BuildActionsMenu();
}

// Ok, the line adjustment and, while ordering is allowed, Order; then the
// way into the customer's new services. New Service and Clean Count have
// their buttons only.
void CInvDetailsView::BuildActionsMenu()
{
    std::vector<std::pair<int, std::string>> items{{cmd::kInvoiceOk, ActionCaption(kOkItem)},
                                                   {cmd::kAdjustLine, Translate("lblDetailLine")}};
    if (m_bOrderingAllowed)
        items.emplace_back(cmd::kOrder, ActionCaption(kOrderItem));
    items.emplace_back(cmd::kNewServicesList, ActionCaption(kNewServicesItem));
    Frame().SetActionsItems(items);
}

// The table holds a caption id; it is turned into a default text first and that text is then
// translated.
std::string CInvDetailsView::ActionCaption(int item) const
{
    const ActionBarItem& action = m_pDoc->m_pActionItems[screen::kInvDetails][static_cast<std::size_t>(item)];
    return Language().TranslateDefault(ActionCaptionText(action.captionId));
}

bool CInvDetailsView::IsActionEnabled(int item) const
{
    return m_pDoc->m_pActionItems[screen::kInvDetails][static_cast<std::size_t>(item)].enabled;
}

// The result says whether the command belongs to this screen; whether it may be used is put into
// update. False leaves update untouched.
bool CInvDetailsView::UpdateCommand(CommandUpdate& update)
{
    const CTMateDoc& doc = *m_pDoc;
    switch (update.GetCommand()) {
    case cmd::kInvoiceOk:
        update.Enable(IsActionEnabled(kOkItem));
        return true;
    case cmd::kAdjustLine:
        update.Enable(IsActionEnabled(kAdjustItem));
        return true;
    case cmd::kOrder:
        // The flag is tested besides the table because UpdateAvailability leaves the Order entry
        // alone while ordering is not allowed, so the entry may hold an older value.
        update.Enable(m_bOrderingAllowed && IsActionEnabled(kOrderItem));
        return true;
    case cmd::kContracts:
    case cmd::kCleanCount:
        // These two have no position among the action items above, so the rule SetupButtons
        // applies to their buttons is worked out again here; the two must stay in step.
        update.Enable(doc.m_config.GetLaundryCode() == "QUV" && !doc.m_bStopReopened);
        return true;
    default:
        return false;
    }
}

// A command UpdateCommand does not know counts as offered: cmd::kBack gives true, while
// cmd::kOrder gives false when it is disabled.
bool CInvDetailsView::OffersCommand(int command)
{
    CommandUpdate update(command);
    return !UpdateCommand(update) || update.IsEnabled();
}

// Judges the current line, so m_nInvoiceLine has to be set before the call, as SelectRow and
// FillRows do.
void CInvDetailsView::UpdateAvailability()
{
    CTMateDoc& doc = *m_pDoc;
    const CInvoiceItem* row = doc.m_invoice.GetRow(doc.m_nInvoiceLine);
    const bool adjust = CanOpenAdjustment(row, doc.m_config.GetPDADelPickUp()) && !doc.m_bStopReopened;
    doc.EnableAction(adjust, m_btnAdjust, screen::kInvDetails, kAdjustItem);
    if (m_bOrderingAllowed)
        doc.EnableAction(CanOrderRow(row), m_btnOrder, screen::kInvDetails, kOrderItem);
}

// An index outside the list, such as -1, changes nothing: the former line stays current and its
// actions stay as they are.
void CInvDetailsView::SelectRow(int row)
{
    if (row < 0 || row >= m_list->topLevelItemCount())
        return;
    m_pDoc->m_nInvoiceLine = row;
    UpdateAvailability();
}

// The filter sees the key before the list does, so the row the key leads to is computed rather
// than read from the list. The event is then passed on and the list moves its own highlight.
bool CInvDetailsView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_list && event->type() == QEvent::KeyPress) {
        const int row = GetSelectionAfterKeyDown(*m_list, *static_cast<QKeyEvent*>(event));
        if (row >= 0)
            SelectRow(row);
    }
    return CScreenView::eventFilter(watched, event);
}
