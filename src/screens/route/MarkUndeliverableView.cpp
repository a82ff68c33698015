#include "screens/route/MarkUndeliverableView.h"

#include "app/ControlStyles.h"
#include "app/DialogGeometry.h"
#include "app/FontStatic.h"
#include "app/ImageButton.h"
#include "app/MainFrame.h"
#include "app/MessageDlg.h"
#include "app/ScreenIds.h"
#include "app/SettlementTexts.h"
#include "app/TMateDoc.h"
#include "app/WaitCursor.h"
#include "foundation/Log.h"
#include "foundation/TextConvert.h"
#include "route/RouteSideTotals.h"
#include "route/Stop.h"
#include "screens/route/UndeliveredAmounts.h"
#include "transactions/Invoice.h"
#include "transactions/InvoiceHeader.h"

#include <QComboBox>
#include <QLabel>
#include <QLocale>

namespace {

constexpr int kOkItem = 0;
constexpr const char* kArrivalKind = "3";
constexpr const char* kUndeliverableKind = "5";
constexpr char kAsksForDate = '4';

std::string Lower(const std::string& text)
{
    return QString::fromStdString(text).toLower().toStdString();
}

// 1 = Sunday ... 7 = Saturday, as a stop's delivery days are written.
char WeekdayDigit(const QDate& date)
{
    return static_cast<char>('0' + date.dayOfWeek() % 7 + 1);
}

std::string Trimmed(const std::string& text)
{
    return QString::fromStdString(text).trimmed().toStdString();
}

}  // namespace

CMarkUndeliverableView::CMarkUndeliverableView(CTMateDoc& doc, CMainFrame& frame, QWidget* parent)
    : CScreenView(doc, frame, "CMarkUndeliverableView", parent), m_pDoc(&doc)
{
    resize(DialogUnitsToPixels(0, 0, 136, 153).size());
    CreateControls();
}

void CMarkUndeliverableView::CreateControls()
{
    AddTitle(136);
    m_reasonLabel = AddTemplateControl<QLabel>(this, 1409, 4, 18, 128, 10);
    m_reasonBox = AddTemplateControl<QComboBox>(this, 1056, 4, 30, 128, 14);
    m_dateLabel = AddTemplateControl<QLabel>(this, 1511, 4, 52, 128, 10);
    m_dateBox = AddTemplateControl<QComboBox>(this, 1216, 4, 64, 128, 14);
    AddButtonRow(128, 136, {{&m_btnOk, 1509, 0, {425, 427, 426}},
                            {&m_btnCancel, 1510, 0, {422, 424, 423}}});
    for (QLabel* label : {m_reasonLabel, m_dateLabel})
        label->setTextFormat(Qt::PlainText);
    connect(m_reasonBox, &QComboBox::currentIndexChanged, this, [this] { OnReasonChanged(); });
    connect(m_dateBox, &QComboBox::currentIndexChanged, this, [this](int index) { OnDateChosen(index); });
    connect(m_btnOk, &QPushButton::clicked, this, [this] {
        WriteDebugLog(" -----------Press Ok on Mark Undeliverable Dlg ", true);
        m_btnOk->SetNormalState();
        SendCommand(cmd::kUndeliverableOk);
    });
    connect(m_btnCancel, &QPushButton::clicked, this, [this] {
        WriteDebugLog(" -----------Press Cancel on Mark Undeliverable Dlg ", true);
        m_btnCancel->SetNormalState();
        SendCommand(cmd::kUndeliverableCancel);
    });
}

void CMarkUndeliverableView::OnFirstUpdate()
{
    LayoutButtons();
    m_dateBox->setEnabled(false);
    const std::string root = m_pDoc->GetStorageLocation();
    CCurrentRoute& route = m_pDoc->m_currentRoute;
    if (CStop* stop = m_pDoc->GetCurrentStop()) {
        stop->SetFolder(root);
        stop->LoadStopData(stop->GetStopID(), route.GetRouteIDText(), static_cast<int>(route.GetRouteNumber()),
                           route.GetDate());
        m_deliveryDays = GetDayNameList(stop->GetDeliveryDays());
    }
    m_pDoc->m_adjReasons.SetFolder(root);
    m_pDoc->m_adjReasons.Load(route.GetRouteIDText());
    SetTitle(CurrentStopCaption(*m_pDoc));
    FillReasonBox();
    m_dateBox->hide();
    m_dateLabel->hide();
    m_reasonLabel->setText(Q(Translate("lblReasonUndel")));
    m_dateLabel->setText(Q(Translate("lblNewDelivDate")));
    OnReasonChanged();
}

void CMarkUndeliverableView::FillReasonBox()
{
    const QSignalBlocker quiet(m_reasonBox);
    m_reasonBox->clear();
    const CStop* stop = m_pDoc->GetCurrentStop();
    const std::string current = stop ? stop->GetUndeliverableReason() : std::string();
    int selected = -1;
    for (const auto& reason : m_pDoc->m_adjReasons) {
        if (reason->GetUndeliverableReason() != 'Y')
            continue;
        m_reasonBox->addItem(Q(reason->GetReasonDescription()));
        if (!current.empty() && current == reason->GetReasonCode())
            selected = m_reasonBox->count() - 1;
    }
    if (selected < 0 && m_reasonBox->count() == 1)
        selected = 0;
    m_reasonBox->setCurrentIndex(selected);
}

// Counted from the program's start date, so a stop marked after midnight
// is offered the same days as before it.
void CMarkUndeliverableView::FillDateBox()
{
    const QSignalBlocker quiet(m_dateBox);
    m_dateBox->clear();
    m_dates.clear();
    const CStop* stop = m_pDoc->GetCurrentStop();
    const std::string days = stop ? stop->GetDeliveryDays() : std::string();
    for (int d = 2; d <= 7; ++d) {
        const auto date = AddDays(m_pDoc->m_strToday, d);
        if (!date)
            continue;
        const QDate day = date->date();
        m_dates.push_back(day);
        const std::string weekday =
            PadRightBlanks(CapitalizeFirst(QLocale().dayName(day.dayOfWeek(), QLocale::LongFormat).toStdString()), 10);
        const bool visited = days.find(WeekdayDigit(day)) != std::string::npos;
        m_dateBox->addItem(Q(weekday + QLocale::system().toString(day, QLocale::ShortFormat).toStdString() + " " +
                             Translate(visited ? "lblVisitedDay" : "lblNotVisitedDay")));
    }
    m_dateBox->setCurrentIndex(-1);
}

const CAdjReason* CMarkUndeliverableView::ChosenReason() const
{
    if (m_reasonBox->currentIndex() < 0)
        return nullptr;
    return m_pDoc->m_adjReasons.FindByDescription(m_reasonBox->currentText().toStdString());
}

void CMarkUndeliverableView::OnReasonChanged()
{
    FillDateBox();
    EnableOk(true);
    const CAdjReason* reason = ChosenReason();
    if (!reason) {
        EnableOk(false);
        return;
    }
    const bool asksForDate = reason->GetUndeliverableOption() == kAsksForDate;
    m_dateBox->setVisible(asksForDate);
    m_dateLabel->setVisible(asksForDate);
    m_dateBox->setEnabled(asksForDate);
    if (asksForDate)
        EnableOk(false);
}

void CMarkUndeliverableView::OnDateChosen(int index)
{
    const CAdjReason* reason = ChosenReason();
    EnableOk(index >= 0 && reason && !reason->GetReasonCode().empty());
}

void CMarkUndeliverableView::EnableOk(bool on)
{
    m_pDoc->EnableAction(on, m_btnOk, screen::kMarkUndeliverable, kOkItem);
}

bool CMarkUndeliverableView::IsDeliveryDay(const std::string& dateText) const
{
    if (m_deliveryDays.empty())
        return true;
    const std::string text = Lower(dateText);
    for (const DayNameEntry& day : m_deliveryDays) {
        if (!day.name.empty() && text.find(Lower(day.name)) != std::string::npos)
            return true;
    }
    return false;
}

bool CMarkUndeliverableView::ValidateEntry()
{
    // A date chosen on an earlier, refused attempt must not stick to a
    // reason that asks for none.
    m_strNextDeliveryDate.clear();
    const CAdjReason* reason = ChosenReason();
    if (!reason)
        return false;
    m_strReasonCode = reason->GetReasonCode();
    const int index = m_dateBox->currentIndex();
    const bool asksForDate = reason->GetUndeliverableOption() == kAsksForDate;
    if (index < 0 || !asksForDate)
        return !asksForDate;
    if (index >= static_cast<int>(m_dates.size()))
        return false;
    m_strNextDeliveryDate = m_dates[static_cast<std::size_t>(index)].toString(QStringLiteral("yyyyMMdd")).toStdString();
    if (IsDeliveryDay(m_dateBox->currentText().toStdString()))
        return true;
    CMessageDlg question(this, 3);
    question.SetTexts(Translate("msgNextDelDateNotVisited"), Translate("msgWarning"), Translate("lblYes"),
                      Translate("lblNo"));
    if (question.DoModal() != 1)
        return false;
    m_dateBox->setFocus();
    return true;
}

bool CMarkUndeliverableView::MarkUndeliverable()
{
    CStop* stop = m_pDoc->GetCurrentStop();
    CMainFrame* frame = &Frame();
    if (!stop)
        return false;
    CCurrentRoute& route = m_pDoc->m_currentRoute;
    const std::string routeId = route.GetRouteIDText();
    const std::string previous = Trimmed(stop->GetUndeliverableReason());
    stop->LoadStopData(stop->GetStopID(), routeId, static_cast<int>(route.GetRouteNumber()), route.GetDate());
    frame->StampStopArrival(stop, true);
    stop->SetUndeliverableReason(m_strReasonCode);
    stop->SetStatus(2);
    WriteDebugLog("======Mark undeliverable stop " + FormatDecimal(stop->GetStopNumber(), 0) + ", customer " +
                      FormatDecimal(stop->GetCustomerNumber(), 0) + ", reason code " + m_strReasonCode +
                      ",  reason description " + m_reasonBox->currentText().toStdString(),
                  true);
    WaitCursor::Begin();
    if (previous.empty() && m_pDoc->m_config.GetSettlementActive() == 'Y')
        ApplyToInvoices(*stop, m_strReasonCode);
    stop->SetNewDeliveryDate(m_strNextDeliveryDate);
    // The transaction before the stop's files: a stop that reads undelivered
    // after a crash must have its transaction, or it is never sent. The
    // stop's own file, with the reason, before the route's list of stops:
    // a stop listed as undelivered without its reason can be neither marked
    // again nor arrived at properly.
    RecordTransaction(*stop, m_strReasonCode);
    stop->SaveStopData(stop->GetStopID(), routeId);
    route.SaveStops();
    if (m_pDoc->m_config.GetAutoSyncStop() == 'Y')
        m_pDoc->m_bSyncDue = true;
    m_pDoc->m_nPrevStop = m_pDoc->m_nCurrentStop;
    WaitCursor::End();
    return true;
}

// Each invoice goes to the undelivered side of the route's totals and its
// adjustments come out of them. What is applied is recorded per invoice
// before the invoices and the route file change, so that an arrival at the
// stop gives back exactly that, and a marking cut off by a crash is
// finished with the same amounts and never applied twice.
void CMarkUndeliverableView::ApplyToInvoices(CStop& stop, const std::string& reasonCode)
{
    const std::string root = m_pDoc->GetStorageLocation();
    CCurrentRoute& route = m_pDoc->m_currentRoute;
    const std::string routeId = route.GetRouteIDText();
    const std::string stopId = stop.GetStopID();
    const std::string stamp = CUndeliveredAmounts::ReadAppliedTotals(root, stopId, routeId);
    if (!stamp.empty() && stamp == RouteTotalsStamp(route)) {
        MarkInvoices(stop, reasonCode);
        return;
    }
    const std::vector<CUndeliveredAmounts::Invoice> applied =
        stamp.empty() ? AmountsToApply(stop, reasonCode) : CUndeliveredAmounts::Read(root, stopId, routeId);
    for (const CUndeliveredAmounts::Invoice& amounts : applied) {
        RouteSideTotals side = ReadRouteSide(route, amounts.cod);
        side.undelivered += amounts.pam;
        side.payThis = RoundAmount(side.payThis - amounts.pam + amounts.tma - amounts.tpl);
        side.minus = RoundAmount(side.minus - amounts.tma);
        side.plus = RoundAmount(side.plus - amounts.tpl);
        WriteRouteSide(route, amounts.cod, side);
    }
    if (!CUndeliveredAmounts::Write(root, stopId, routeId, applied, "", RouteTotalsStamp(route)))
        WriteDebugLog("Undeliverable stop " + stopId + ": the record of its amounts was not written", true);
    MarkInvoices(stop, reasonCode);
    if (CRouteHeader* entry = m_pDoc->m_routes.GetAt(m_pDoc->m_nCurrentRoute)) {
        for (bool cod : {false, true})
            WriteRouteSide(*entry, cod, ReadRouteSide(route, cod));
    }
    route.SaveRoute();
}

// Per invoice of the stop: its side and prebilled amount, and the
// adjustments that come out with it unless it carries the reason already.
std::vector<CUndeliveredAmounts::Invoice> CMarkUndeliverableView::AmountsToApply(const CStop& stop,
                                                                                 const std::string& reasonCode)
{
    const std::string root = m_pDoc->GetStorageLocation();
    const std::string routeId = m_pDoc->m_currentRoute.GetRouteIDText();
    CInvoiceMgr& invoices = m_pDoc->m_invoices;
    invoices.SetFolder(root);
    invoices.Load(stop.GetInvoiceNumbers(), routeId);
    std::vector<CUndeliveredAmounts::Invoice> applied;
    for (const auto& header : invoices) {
        CUndeliveredAmounts::Invoice amounts;
        amounts.number = FormatDecimal(header->GetNumber(), 0);
        amounts.cod = header->GetCOD() == 'Y';
        amounts.pam = header->GetPAM();
        if (header->GetUND() != reasonCode) {
            CInvoice invoice;
            invoice.SetFlag(0);
            invoice.SetFolder(root);
            if (invoice.Load(header->GetNumber(), routeId)) {
                amounts.tpl = invoice.GetTPL();
                amounts.tma = invoice.GetTMA();
            }
        }
        applied.push_back(amounts);
    }
    return applied;
}

// Each invoice of the stop carries the reason; one that cannot be read is
// not written over.
void CMarkUndeliverableView::MarkInvoices(const CStop& stop, const std::string& reasonCode)
{
    const std::string root = m_pDoc->GetStorageLocation();
    const std::string routeId = m_pDoc->m_currentRoute.GetRouteIDText();
    CInvoiceMgr& invoices = m_pDoc->m_invoices;
    invoices.SetFolder(root);
    invoices.Load(stop.GetInvoiceNumbers(), routeId);
    for (const auto& header : invoices) {
        if (header->GetUND() == reasonCode)
            continue;
        header->SetUND(reasonCode);
        CInvoice invoice;
        invoice.SetFlag(0);
        invoice.SetFolder(root);
        if (invoice.Load(header->GetNumber(), routeId)) {
            invoice.SetUND(reasonCode);
            invoice.Save(routeId);
        }
    }
}

void CMarkUndeliverableView::RecordTransaction(CStop& stop, const std::string& reasonCode)
{
    const std::string routeId = m_pDoc->m_currentRoute.GetRouteIDText();
    CStopTransactionMgr& list = m_pDoc->m_stopTrans;
    list.SetRoot(m_pDoc->GetStorageLocation());
    list.Load(routeId, StringToDouble(stop.GetStopID()));
    // An earlier undeliverable record goes too: a new one must not keep
    // the next delivery date of the earlier marking.
    for (const char* kind : {kArrivalKind, kUndeliverableKind}) {
        for (int before = list.GetCount() + 1; list.GetCount() < before;) {
            before = list.GetCount();
            list.RemoveTransaction(kind, routeId, stop.GetStopID());
        }
    }
    Frame().AddUndeliverableTransaction(kUndeliverableKind, routeId, stop.GetStopID(), stop.GetArrivalTime(), "", "",
                                        "", reasonCode, &stop);
}
