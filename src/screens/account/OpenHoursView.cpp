/*
 * Shows the current stop's opening hours, one line per weekday, and its break. The constructor
 * lays out empty labels; the first update has the stop load its hours and then fills them through
 * two static helpers that turn stop data into text.
 */
#include "screens/account/OpenHoursView.h"

#include "app/controls/ControlStyles.h"
#include "app/controls/FontStatic.h"
#include "app/controls/ImageButton.h"
#include "app/dialogs/DialogGeometry.h"
#include "app/document/ScreenIds.h"
#include "app/document/SettlementTexts.h"
#include "app/document/TMateDoc.h"
#include "foundation/TextConvert.h"
#include "route/Stop.h"

#include <QLabel>
#include <QLocale>

namespace {

// Seven ids run on from each base: the day labels take 1557 to 1563 and the hours 1565 to 1571,
// which leaves 1564 and 1572 for the break line.
constexpr int kFirstDayLabel = 1557;
constexpr int kFirstHours = 1565;
constexpr int kLineHeight = 11;

}  // namespace

COpenHoursView::COpenHoursView(CTMateDoc& doc, CMainFrame& frame, QWidget* parent)
    : CScreenView(doc, frame, "COpenHoursView", parent)
{
    ResizeToTemplate(*this, 137, 152);
    AddTitle(137);
    m_heading = AddTemplateControl<CFontStatic>(this, 1556, 4, 14, 130, 12);
    StyleLabel(*m_heading, 16, true);
    for (int i = 0; i < 7; ++i) {
        // Monday's line lies at 30 and Sunday's at 30 + 6 * 11 = 96; the break follows at 30 + 77
        // + 3 = 110, set off by 3 units.
        const int y = 30 + i * kLineHeight;
        m_days[static_cast<std::size_t>(i)] = AddTemplateControl<QLabel>(this, kFirstDayLabel + i, 6, y, 56, 10);
        m_hours[static_cast<std::size_t>(i)] = AddTemplateControl<QLabel>(this, kFirstHours + i, 64, y, 70, 10);
    }
    m_breakLabel = AddTemplateControl<QLabel>(this, 1564, 6, 30 + 7 * kLineHeight + 3, 56, 10);
    m_break = AddTemplateControl<QLabel>(this, 1572, 64, 30 + 7 * kLineHeight + 3, 70, 10);
    AddButtonRow(128, 137, {{&m_btnBack, 1573, cmd::kBack, {416, 417, 418}}});
}

std::string COpenHoursView::HoursText(const CStop& stop, int day)
{
    const CBusinessHours* hours = stop.FindBusinessHours(day);
    return hours ? hours->start + " - " + hours->end : std::string();
}

std::string COpenHoursView::BreakText(const CStop& stop)
{
    // One missing end still gives a text: no start and an end of "12:30" shows as " - 12:30".
    if (stop.GetBreakStart().empty() && stop.GetBreakEnd().empty())
        return {};
    return stop.GetBreakStart() + " - " + stop.GetBreakEnd();
}

void COpenHoursView::OnFirstUpdate()
{
    LayoutButtons();
    CTMateDoc& doc = Doc();
    CStop* stop = doc.GetCurrentStop();
    // Read at every visit: the file may have come with a later download.
    if (stop)
        stop->LoadBusinessHours(stop->GetStopID(), doc.m_currentRoute.GetRouteIDText());
    SetTitle(CurrentStopCaption(doc));
    m_heading->setText(Q(Translate("lblBusinessHrs")));
    m_breakLabel->setText(Q(CapitalizeFirst(Translate("lblBreak"))));
    const QLocale locale;
    // QLocale counts the days from 1 for Monday to 7 for Sunday, as HoursText does; the label
    // arrays start at 0.
    for (int day = 1; day <= 7; ++day) {
        const auto row = static_cast<std::size_t>(day - 1);
        m_days[row]->setText(Q(CapitalizeFirst(locale.dayName(day, QLocale::LongFormat).toStdString())));
        // Without a stop the day names still appear and the hours stay blank.
        m_hours[row]->setText(stop ? Q(HoursText(*stop, day)) : QString());
    }
    m_break->setText(stop ? Q(BreakText(*stop)) : QString());
}
