/*
 * Shows the chosen route with the time the screen was opened and a start mileage, then starts the
 * route day from the two. Each change of the mileage field runs the check, whose result is kept
 * only as the enabled state of the OK button. StartRoute repeats the check, reads that state back
 * and hands time and mileage to StartRouteDay. OnFirstUpdate has to run before StartRoute, because
 * it sets the start time that gets recorded.
 */
#include "screens/route/RouteStartView.h"

#include "app/controls/AmountField.h"
#include "app/controls/ControlStyles.h"
#include "app/controls/FontStatic.h"
#include "app/controls/ImageButton.h"
#include "app/controls/InputPanel.h"
#include "app/controls/WaitCursor.h"
#include "app/dialogs/DialogGeometry.h"
#include "app/document/DocRouteDay.h"
#include "app/document/ScreenIds.h"
#include "app/document/TMateDoc.h"
#include "app/frame/MainFrame.h"
#include "app/frame/StepWriteWatch.h"
#include "foundation/DataFolder.h"
#include "foundation/Log.h"
#include "foundation/TextConvert.h"
#include "screens/route/RouteScreenTexts.h"
#include "transactions/RouteStartEnd.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>

namespace {

constexpr int kOkItem = 0;

}  // namespace

CRouteStartView::CRouteStartView(CTMateDoc& doc, CMainFrame& frame, QWidget* parent)
    : CScreenView(doc, frame, "CRouteStartView", parent), m_pDoc(&doc)
{
    ResizeToTemplate(*this, 127, 144);
    CreateControls();
    StyleLabelColors(*m_time, 32, 0xFFFFFF, 0x000000, true);
}

void CRouteStartView::CreateControls()
{
    AddTitle(127);
    m_time = AddTemplateControl<CFontStatic>(this, 1498, 4, 20, 119, 22);
    m_time->setTextFormat(Qt::PlainText);
    m_time->setAlignment(Qt::AlignCenter);
    m_mileageLabel = AddTemplateControl<QLabel>(this, 1502, 4, 52, 60, 10);
    m_mileageLabel->setTextFormat(Qt::PlainText);
    m_editMileage = AddTemplateControl<QLineEdit>(this, kMileageEditId, 66, 50, 57, 12);
    m_editMileage->setAlignment(Qt::AlignRight);
    TakeArrowKeysWhileFocused(m_editMileage);
    SetUpAmountField(*m_editMileage);
    AddButtonRow(118, 127, {{&m_btnOk, kOkButtonId, cmd::kRouteStartOk, {425, 427, 426}},
                            {&m_btnCancel, kCancelButtonId, cmd::kRouteStartCancel, {422, 424, 423}}});

    // Connected after the button row is built, because the handler reaches m_btnOk through
    // EnableOk.
    connect(m_editMileage, &QLineEdit::textChanged, this, [this] { CheckMileage(); });
}

void CRouteStartView::OnFirstUpdate()
{
    LayoutButtons();
    const CCurrentRoute& route = m_pDoc->m_currentRoute;
    SetTitle(RouteTitleText(Language(), route, route.GetRouteDescription()));
    m_mileageLabel->setText(Q(Translate("lblStartMileage")));
    // Taken once: the start recorded is the time the screen was opened.
    m_strStartTime = TimeOfDayText();
    m_time->setText(Q(m_strStartTime));
    if (route.GetStartMileage() == 0)
        EnableOk(false);
    // Filling the field raises textChanged when the text differs from what it held, so a preset
    // mileage goes through CheckMileage too and its result replaces the OK state set above. The
    // text is then selected so that typing overwrites it.
    m_editMileage->setText(Q(FormatDecimal(route.GetStartMileage(), 0)));
    m_editMileage->selectAll();
    m_editMileage->setFocus();
    WaitCursor::End();
}

void CRouteStartView::CheckMileage()
{
    EnableOk(false);
    const MileageCheck check = ApplyMileageCheck(*m_editMileage, MileageKind::Start, Language(), this);
    EnableOk(check.complete);
}

void CRouteStartView::EnableOk(bool enable)
{
    m_pDoc->EnableAction(enable, m_btnOk, screen::kRouteStart, kOkItem);
}

bool CRouteStartView::OffersKeyCommand(int key, int command)
{
    return (key == cmd::kNext && command == cmd::kRouteStartOk) || CScreenView::OffersKeyCommand(key, command);
}

bool CRouteStartView::StartRoute()
{
    // The Next key gets here even while OK is grayed, so the check is run again, and the button
    // state it leaves decides whether anything is written.
    CheckMileage();
    if (!m_btnOk->isEnabled())
        return false;
    RouteDay day = DocRouteDay(*m_pDoc);
    const StepWriteWatch watch;
    const StepResult started =
        StartRouteDay(day, m_strStartTime, StringToDouble(m_editMileage->text().toStdString()));
    // Not started: the driver stays here, is told why, and may try again.
    if (!started) {
        // Each failure is logged with its reason; outcomes other than a refusal are also passed to
        // the watch, which was created before the write so that it spans it.
        WriteLog(PrefixBackslash(m_pDoc->GetStorageLocation()), started.reason, true);
        if (started.outcome != StepResult::Outcome::Refused)
            watch.Tell(this, Language(), started.Took());
    }
    return started.Succeeded();
}

