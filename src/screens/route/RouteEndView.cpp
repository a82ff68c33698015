/*
 * Takes the end mileage from the driver, shows the distance while it is typed and ends the route
 * day once the entry passes. OnFirstUpdate fixes the start mileage and the end time,
 * CheckEndMileage follows the changes of the field, and EndRoute checks the field again before it
 * hands time and mileage to EndRouteDay. The start mileage is held as text with one decimal, so
 * the distance shown and the final checks work from the same rounded figure.
 */
#include "screens/route/RouteEndView.h"

#include "app/controls/AmountField.h"
#include "app/controls/ControlStyles.h"
#include "app/controls/FontStatic.h"
#include "app/controls/ImageButton.h"
#include "app/controls/InputPanel.h"
#include "app/controls/WaitCursor.h"
#include "app/dialogs/DialogGeometry.h"
#include "app/dialogs/DialogSeam.h"
#include "app/dialogs/MessageDlg.h"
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

CRouteEndView::CRouteEndView(CTMateDoc& doc, CMainFrame& frame, QWidget* parent)
    : CScreenView(doc, frame, "CRouteEndView", parent), m_pDoc(&doc)
{
    ResizeToTemplate(*this, 127, 144);
    CreateControls();
    StyleLabelColors(*m_time, 32, 0xFFFFFF, 0x000000, true);
}

QLabel* CRouteEndView::AddValue(int id, int x, int y, int width)
{
    auto* label = AddTemplateControl<QLabel>(this, id, x, y, width, 10);
    label->setTextFormat(Qt::PlainText);
    return label;
}

void CRouteEndView::CreateControls()
{
    AddTitle(127);
    m_time = AddTemplateControl<CFontStatic>(this, 1498, 4, 18, 119, 22);
    m_time->setTextFormat(Qt::PlainText);
    m_time->setAlignment(Qt::AlignCenter);
    m_startLabel = AddValue(1502, 4, 48, 62);
    m_startMileage = AddValue(1504, 68, 48, 55);
    m_startMileage->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_endLabel = AddValue(1503, 4, 64, 62);
    m_editEndMileage = AddTemplateControl<QLineEdit>(this, kMileageEditId, 68, 62, 55, 12);
    m_editEndMileage->setAlignment(Qt::AlignRight);
    TakeArrowKeysWhileFocused(m_editEndMileage);
    SetUpAmountField(*m_editEndMileage);
    m_totalLabel = AddValue(1507, 4, 82, 62);
    m_total = AddValue(1508, 68, 82, 55);
    m_total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    AddButtonRow(118, 127, {{&m_btnOk, kOkButtonId, cmd::kRouteEndOk, {425, 427, 426}},
                            {&m_btnCancel, kCancelButtonId, cmd::kRouteEndCancel, {422, 424, 423}}});

    // textChanged also reports text set by code, which is why OnFirstUpdate and ApplyMileageCheck
    // block the field's signals while they write to it.
    connect(m_editEndMileage, &QLineEdit::textChanged, this, [this] { CheckEndMileage(); });
}

void CRouteEndView::OnFirstUpdate()
{
    const CRouteHeader* entry = m_pDoc->m_routes.GetAt(m_pDoc->m_nCurrentRoute);
    LayoutButtons();
    // Without a route at the current index the title is not set here and the start mileage text
    // stays empty.
    if (entry) {
        SetTitle(RouteTitleText(Language(), *entry, entry->GetDescription()));
        m_strStartMileage = FormatDecimal(entry->GetStartMileage(), 1);
    }
    m_startLabel->setText(Q(Translate("lblStartMileage")));
    m_endLabel->setText(Q(Translate("lblEndMileage")));
    m_totalLabel->setText(Q(Translate("lblTotalRoute")));
    m_startMileage->setText(Q(m_strStartMileage));
    // The end time recorded is the time the screen was opened.
    m_strTime = TimeOfDayText();
    m_time->setText(Q(m_strTime));
    m_strEndMileage = "0";
    SetTotal(0.0);
    {
        // Filling in the first "0" must not run CheckEndMileage, whose messages answer what the
        // driver types.
        const QSignalBlocker quiet(m_editEndMileage);
        m_editEndMileage->setText(Q(m_strEndMileage));
    }
    // The "0" is there to be typed over: 48290 typed must never make 482900.
    m_editEndMileage->selectAll();
    m_editEndMileage->setFocus();
}

void CRouteEndView::SetTotal(double total)
{
    // The total is kept unrounded; only the label is cut to one decimal.
    m_dRouteTotal = total;
    m_total->setText(Q(FormatDecimal(total, 1)));
}

void CRouteEndView::CheckEndMileage()
{
    const MileageCheck check = ApplyMileageCheck(*m_editEndMileage, MileageKind::End, Language(), this);
    // The value is always what the field shows: an emptied field is no
    // mileage at all, never the one typed before.
    m_strEndMileage = check.empty ? "0" : check.fieldText;
    if (check.empty)
        SetTotal(0.0);
    else if (check.complete)
        SetTotal(check.value - StringToDouble(m_strStartMileage));
}

bool CRouteEndView::EndRoute()
{
    // The field is read and checked anew, so the decision rests on the text now in it and not on
    // the last total.
    const MileageCheck check = ApplyMileageCheck(*m_editEndMileage, MileageKind::End, Language(), this);
    if (check.outOfRange)
        return false;
    const double end = check.value;
    const double start = StringToDouble(m_strStartMileage);
    if (end < start) {
        DialogSeam::MessageBox(this, Translate("msgSmallEndMileage"), Translate("msgInvData"), MessageIcon::None,
                               "msgSmallEndMileage");
        m_editEndMileage->setFocus();
        return false;
    }
    // The limit itself passes without a question: from 48000.0 an end of 48500 goes through, while
    // 48500.1 asks.
    if (end - start > kMileageQuestionLimit) {
        CMessageDlg question(this, 0);
        question.SetTexts(Translate("msg500DiffMileages"), Translate("msgWarning"), Translate("lblYes"),
                          Translate("lblNo"));
        // Only a deliberate Yes ends the route with a distance this long: a
        // mistyped mileage is final once the route is ended and sent.
        question.MakeCancelTheDefault();
        if (question.DoModal() != IDOK)
            return false;
    }
    RouteDay day = DocRouteDay(*m_pDoc);
    WaitCursor::Begin();
    const StepWriteWatch watch;
    const StepResult ended = EndRouteDay(day, m_strTime, end, m_pDoc->GetEnableDebugMode() != 0);
    // The wait cursor ends before the result is looked at, so it is gone when a message appears.
    WaitCursor::End();
    // Not ended: the driver stays here, is told why, and may try again.
    if (!ended) {
        WriteLog(DataRoot(), ended.reason, true);
        // A refused step is only logged; for the other failures the watch is also asked to tell
        // the driver.
        if (ended.outcome != StepResult::Outcome::Refused)
            watch.Tell(this, Language(), ended.Took());
    }
    // True lets the frame's command go on; after false the screen and its entry stay as they are,
    // so OK can be pressed again.
    return ended.Succeeded();
}

std::string CRouteEndView::DataRoot() const
{
    return PrefixBackslash(m_pDoc->GetStorageLocation());
}
