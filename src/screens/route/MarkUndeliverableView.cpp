/*
 * Takes the reason why a stop could not be delivered and, for reasons that ask for it, a new
 * delivery date, and marks the stop with them. OnFirstUpdate loads the stop and the reasons and
 * fills the reason box; OnReasonChanged then decides whether the date box is shown and whether OK
 * is on. ValidateEntry copies the choice into m_strReasonCode and m_strNextDeliveryDate, and
 * MarkUndeliverable passes these on, so it relies on a ValidateEntry that returned true. The
 * buttons themselves just send commands.
 */
#include "screens/route/MarkUndeliverableView.h"

#include "app/controls/ControlStyles.h"
#include "app/controls/FontStatic.h"
#include "app/controls/ImageButton.h"
#include "app/controls/WaitCursor.h"
#include "app/dialogs/DialogGeometry.h"
#include "app/dialogs/MessageDlg.h"
#include "app/document/DocRouteDay.h"
#include "app/document/ScreenIds.h"
#include "app/document/SettlementTexts.h"
#include "app/document/TMateDoc.h"
#include "app/frame/MainFrame.h"
#include "app/frame/StepWriteWatch.h"
#include "foundation/DataFolder.h"
#include "foundation/DateText.h"
#include "foundation/Log.h"
#include "foundation/TextConvert.h"
#include "route/Stop.h"
#include "transactions/Invoice.h"
#include "transactions/InvoiceHeader.h"
#include "transactions/StopWork.h"

#include <QComboBox>
#include <QLabel>
#include <QLocale>

namespace {

constexpr int kOkItem = 0;
// A character, not the number 4: it is compared with the option a reason carries.
constexpr char kAsksForDate = '4';

// Goes through QString so that letters outside ASCII, as in translated day names, are lowered too.
std::string Lower(const std::string& text)
{
    return QString::fromStdString(text).toLower().toStdString();
}

// 1 = Sunday ... 7 = Saturday, as a stop's delivery days are written.
char WeekdayDigit(const QDate& date)
{
    // Qt counts Monday as 1 and Sunday as 7. Sunday gives 7 % 7 + 1 = 1, Monday 1 % 7 + 1 = 2 and
    // Saturday 6 % 7 + 1 = 7.
    return static_cast<char>('0' + date.dayOfWeek() % 7 + 1);
}

}  // namespace

CMarkUndeliverableView::CMarkUndeliverableView(CTMateDoc& doc, CMainFrame& frame, QWidget* parent)
    : CScreenView(doc, frame, "CMarkUndeliverableView", parent), m_pDoc(&doc)
{
    ResizeToTemplate(*this, 136, 153);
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
    // Both boxes are connected before they are filled, which is why the two fill methods block the
    // signals of their box.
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
        // Read after LoadStopData, so that the names come from the data just loaded. Without a
        // stop the list stays empty and IsDeliveryDay accepts whatever date is chosen.
        m_deliveryDays = GetDayNameList(stop->GetDeliveryDays());
    }
    m_pDoc->m_adjReasons.SetFolder(root);
    m_pDoc->m_adjReasons.Load(route.GetRouteIDText());
    SetTitle(CurrentStopCaption(*m_pDoc));
    FillReasonBox();
    // Hidden here because OnReasonChanged returns early when no reason is chosen and then leaves
    // the visibility alone.
    m_dateBox->hide();
    m_dateLabel->hide();
    m_reasonLabel->setText(Q(Translate("lblReasonUndel")));
    m_dateLabel->setText(Q(Translate("lblNewDelivDate")));
    // FillReasonBox has set its choice with signals blocked, so the date box and OK are brought
    // into line by this call.
    OnReasonChanged();
}

// Offers the reasons marked 'Y' for undeliverable and selects the one already recorded for the
// stop, if it is among them.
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
    // A single reason is chosen in advance. With two or more and none recorded the box stays at
    // -1, and OK stays off until the driver picks one.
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
    // Today and tomorrow are not offered: counted from a Wednesday, the days run from Friday to
    // the following Wednesday.
    for (int d = 2; d <= 7; ++d) {
        const auto date = AddDays(m_pDoc->m_strToday, d);
        if (!date)
            continue;
        const QDate day = date->date();
        // Stored in step with the box items, so a box index is also an index into m_dates; a day
        // AddDays cannot give is left out of both.
        m_dates.push_back(day);
        // The weekday's name is more than decoration: IsDeliveryDay looks for it in this text.
        const std::string weekday =
            PadRightBlanks(CapitalizeFirst(QLocale().dayName(day.dayOfWeek(), QLocale::LongFormat).toStdString()), 10);
        // Delivery days of "246" make Monday, Wednesday and Friday visited days.
        const bool visited = days.find(WeekdayDigit(day)) != std::string::npos;
        m_dateBox->addItem(Q(weekday + FormatLocaleShortDate(day) + " " +
                             Translate(visited ? "lblVisitedDay" : "lblNotVisitedDay")));
    }
    m_dateBox->setCurrentIndex(-1);
}

// The box holds descriptions and no codes, so the description is the key for the lookup. Null
// means nothing is chosen or found.
const CAdjReason* CMarkUndeliverableView::ChosenReason() const
{
    if (m_reasonBox->currentIndex() < 0)
        return nullptr;
    return m_pDoc->m_adjReasons.FindByDescription(m_reasonBox->currentText().toStdString());
}

// Refilling the date box drops the date picked for the former reason, so a change of reason means
// choosing the date again.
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
    // A reason that needs a date keeps OK off until OnDateChosen sees an index of 0 or more.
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

// Looks for the stop's day names in the text of the date item, ignoring case: "monday" is found in
// an item beginning with "Monday". A stop without day names restricts nothing.
bool CMarkUndeliverableView::IsDeliveryDay(const std::string& dateText) const
{
    if (m_deliveryDays.empty())
        return true;
    const std::string text = Lower(dateText);
    for (const DayNameEntry& day : m_deliveryDays) {
        // An empty name has to be skipped, since an empty text is found in every string and would
        // make every date a delivery day.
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
    // A reason that asks for no date is accepted here with the date left empty; one that asks for
    // a date is refused while none is chosen.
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
    // A day the stop is not visited on is allowed once the driver confirms it. On a refusal the
    // date stays in m_strNextDeliveryDate until the next call clears it.
    if (question.DoModal() != 1)
        return false;
    m_dateBox->setFocus();
    return true;
}

bool CMarkUndeliverableView::MarkUndeliverable()
{
    CStop* stop = m_pDoc->GetCurrentStop();
    if (!stop)
        return false;
    WaitCursor::Begin();
    RouteDay day = DocRouteDay(*m_pDoc);
    // Set up before the marking starts, so that it is there to report on the writes made by it.
    const StepWriteWatch watch;
    const StepResult marked = MarkStopUndeliverable(
        day, *stop, m_pDoc->m_nCurrentStop,
        {m_strReasonCode, m_reasonBox->currentText().toStdString(), m_strNextDeliveryDate});
    // Ended before the failure is dealt with, so the message does not appear under the wait
    // cursor.
    WaitCursor::End();
    if (marked)
        return true;
    WriteLog(PrefixBackslash(m_pDoc->GetStorageLocation()), marked.reason, true);
    // A failure is logged in either case, but for a refused step the watch tells the driver
    // nothing.
    if (marked.outcome != StepResult::Outcome::Refused)
        watch.Tell(this, m_pDoc->m_language, marked.Took());
    // Without its record the stop is not marked: the driver stays here.
    return marked.Took();
}
