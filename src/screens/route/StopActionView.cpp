#include "screens/route/StopActionView.h"

#include "app/controls/ControlStyles.h"
#include "app/controls/FontStatic.h"
#include "app/dialogs/DialogGeometry.h"
#include "app/document/ScreenIds.h"
#include "app/document/TMateDoc.h"
#include "app/frame/MainFrame.h"
#include "foundation/TextConvert.h"
#include "route/Stop.h"
#include "transactions/InvoiceHeader.h"

#include <QLabel>
#include <QPushButton>

namespace {

constexpr const char* kUnset = "00:00";
constexpr int kArriveCommand = 32811;  // the view switch has no case for it

}  // namespace

CStopActionView::CStopActionView(CTMateDoc& doc, CMainFrame& frame, QWidget* parent)
    : CScreenView(doc, frame, "CStopActionView", parent), m_pDoc(&doc)
{
    ResizeToTemplate(*this, 136, 153);
    CreateControls();
}

QPushButton* CStopActionView::AddButton(int id, const char* caption, int x, int y, int command)
{
    auto* button = AddTemplateControl<QPushButton>(this, id, x, y, 20, 14);
    button->setText(QString::fromLatin1(caption));
    if (command != 0)
        connect(button, &QPushButton::clicked, this, [this, command] { SendCommand(command); });
    return button;
}

void CStopActionView::CreateControls()
{
    AddTitle(136);
    const struct {
        int id;
        int x;
        int y;
    } labels[] = {{1002, 2, 14}, {1403, 2, 26}, {1262, 40, 26}, {1402, 60, 26}, {1003, 2, 42},  {1259, 2, 54},
                  {1263, 2, 64}, {1004, 2, 78}, {1301, 2, 90},  {1264, 80, 90}, {1267, 2, 100}, {1265, 80, 100}};
    for (const auto& label : labels) {
        auto* control = AddTemplateControl<CFontStatic>(this, label.id, label.x, label.y, 76, 10);
        control->setTextFormat(Qt::PlainText);
    }
    AddButton(1128, "A", 1, 128, kArriveCommand);
    AddButton(1127, "D", 22, 128, cmd::kDeparted);
    AddButton(1060, "<-", 43, 128, cmd::kBack);
    connect(AddButton(1126, "S", 100, 54, 0), &QPushButton::clicked, this, [this] { OnInvoiceButton(); });
    AddButton(1260, "M", 100, 26, cmd::kContact);
    AddButton(1261, "I", 114, 14, cmd::kStopInstruction);
    AddButton(1222, "CP", 100, 14, cmd::kContactPerson);
    AddButton(1223, "AI", 114, 26, cmd::kAgingInfo);
    AddButton(1130, "W", 114, 90, cmd::kGarmentScan);
    connect(AddButton(1129, "G", 100, 90, 0), &QPushButton::clicked, this, [this] {
        m_pDoc->m_wearerIndex.ClearAll();
        SendCommand(cmd::kWearerList);
    });
    auto* picture = AddTemplateControl<CFontStatic>(this, 1248, 64, 128, 72, 26);
    picture->lower();
}

void CStopActionView::OnFirstUpdate()
{
    CStop* stop = m_pDoc->GetCurrentStop();
    if (!stop)
        return;
    // The frame lays out its shown screen; this one may be made without it.
    if (IsShown())
        Frame().LayoutIconButtons(m_pDoc->GetStorageLocation(), {1128, 1127, 1060});
    SetTitle(stop->GetCustomerName());
    const CCurrentRoute& route = m_pDoc->m_currentRoute;
    stop->LoadStopData(stop->GetStopID(), route.GetRouteIDText(), static_cast<int>(route.GetRouteNumber()),
                       route.GetDate());
    const auto calls = static_cast<int>(stop->GetCallRefs().size());
    m_strContacts = std::to_string(calls);
    auto* contacts = findChild<CFontStatic*>(QStringLiteral("c1262"));
    StyleLabel(*contacts, 20, true);
    if (calls != 0)
        contacts->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0);"));
    m_pDoc->m_invoices.SetFolder(m_pDoc->GetStorageLocation());
    m_pDoc->m_invoices.Load(stop->GetInvoiceNumbers(), route.GetRouteIDText());
    m_pDoc->m_prodPerCust.SetFolder(m_pDoc->GetStorageLocation());
    m_pDoc->m_prodPerCust.Load(stop->GetCustomerID(), route.GetRouteIDText());
    FillGarments(*stop);
    FillInvoices();
    const std::pair<int, std::string> texts[] = {
        {1002, Translate("lblContactInfo")}, {1403, Translate("lblPending")},
        {1402, Translate("lblContacts")},    {1003, Translate("lblInvoices")},
        {1004, Translate("lblGarments")},    {1301, Translate("lblCreateOrders")},
        {1267, Translate("lblFlaggedGarm")}, {1262, m_strContacts},
        {1259, m_strInvoiceSummary},         {1263, m_strTotalLine},
        {1264, m_strCreatedOrders},          {1265, m_strFlaggedGarments}};
    for (const auto& [id, text] : texts)
        findChild<QLabel*>(QStringLiteral("c%1").arg(id))->setText(Q(text));
    for (int id : {1002, 1003, 1004})
        StyleLabel(*findChild<CFontStatic*>(QStringLiteral("c%1").arg(id)), 14, true);
    UpdateButtons(*stop);
}

void CStopActionView::FillGarments(const CStop& stop)
{
    const bool garments = m_pDoc->m_config.GetGarmentOrderingActive() == 'Y';
    for (int id : {1004, 1301, 1267, 1129, 1130})
        findChild<QWidget*>(QStringLiteral("c%1").arg(id))->setVisible(garments);
    if (!garments)
        return;
    const std::string root = m_pDoc->GetStorageLocation();
    const std::string routeId = m_pDoc->m_currentRoute.GetRouteIDText();
    CInventoryMgr& inventory = m_pDoc->m_inventoryChanges;
    inventory.SetFolder(root);
    inventory.Load(stop.GetCustomerID(), routeId, stop.GetStopID());
    m_flags.SetFolder(root);
    m_flags.Load(stop.GetCustomerID(), routeId, stop.GetStopID());
    m_replacements.SetFolder(root);
    m_replacements.Load(stop.GetCustomerID(), routeId, stop.GetStopID());
    m_strCreatedOrders = FormatDecimal(inventory.CountAdditions(), 0);
    m_strFlaggedGarments = FormatDecimal(m_flags.GetCount() + m_replacements.GetCount(), 0);
}

void CStopActionView::FillInvoices()
{
    std::string payment;
    int settled = 0;
    double total = 0.0;
    for (const auto& header : m_pDoc->m_invoices) {
        if (payment.empty())
            payment = header->GetCOD() == 'Y' ? "Cod" : "Charge";
        settled += header->GetSTA() == "Settled" ? 1 : 0;
        total += header->GetPAM();
        m_pDoc->m_dCurrentInvoice = header->GetNumber();
    }
    m_nInvoiceCount = m_pDoc->m_invoices.GetCount();
    const int unsettled = m_nInvoiceCount - settled;
    const std::string count = std::to_string(m_nInvoiceCount) + " " + Translate("lblInv");
    if (m_nInvoiceCount == 0)
        m_strInvoiceSummary = "0 " + Translate("lblInv");
    else if (settled == 0)
        m_strInvoiceSummary = count + " " + Translate("lblUnsettled");
    else if (unsettled == 0)
        m_strInvoiceSummary = count + " " + Translate("lblSettled");
    else
        m_strInvoiceSummary = count + " " + Translate("lblInProgress");
    m_strTotalLine =
        Translate("lblTotal") + m_pDoc->m_language.TranslateDefault(payment) + " $ " + FormatDecimal(total, 2);
}

void CStopActionView::UpdateButtons(const CStop& stop)
{
    findChild<QWidget*>(QStringLiteral("c1126"))->setEnabled(m_pDoc->m_invoices.GetCount() > 0);
    const bool hasInvoices = !stop.HasNoInvoices();
    const bool beforeArrival = hasInvoices && stop.GetArrivalTime() == kUnset;
    const bool atStop = hasInvoices && !beforeArrival && stop.GetDepartureTime() == kUnset;
    const bool allSettled = m_pDoc->m_invoices.GetSettledCount() == m_pDoc->m_invoices.GetCount();
    auto* arrive = findChild<QWidget*>(QStringLiteral("c1128"));
    auto* depart = findChild<QWidget*>(QStringLiteral("c1127"));
    auto* back = findChild<QWidget*>(QStringLiteral("c1060"));
    arrive->setEnabled(beforeArrival);
    depart->setEnabled(atStop && allSettled);
    back->setEnabled(!atStop);
    m_pDoc->EnableAction(beforeArrival, nullptr, screen::kStopActions, 0);
    m_pDoc->EnableAction(atStop && allSettled, nullptr, screen::kStopActions, 1);
}

void CStopActionView::OnInvoiceButton()
{
    if (m_nInvoiceCount >= 2) {
        SendCommand(cmd::kInvoiceList);
        return;
    }
    const CStop* stop = m_pDoc->GetCurrentStop();
    const CInvoiceHeader* current = m_pDoc->m_invoices.FindByNumber(m_pDoc->m_dCurrentInvoice);
    const bool open = m_pDoc->m_invoices.GetCount() > 0 && stop &&
                      (stop->GetArrivalTime() != kUnset || stop->HasNoInvoices()) &&
                      !(current && current->GetSTA() == "Settled");
    m_pDoc->m_bInvoiceLocked = !open || m_pDoc->m_config.GetAllowInvoiceAdjust() != 'Y';
    m_pDoc->m_bInvoiceOpen = open;
    SendCommand(cmd::kSettlement);
}
