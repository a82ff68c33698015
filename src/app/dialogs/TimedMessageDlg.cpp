/*
 * Shows a titled message and ends the dialog with result 1 once its display time has passed.
 * SetTexts and SetTimeout take effect when called before DoModal, since InitDialog reads their
 * values to start the timer and choose the window's rectangle. The QTimer and the onTimeout
 * callback given to DialogSeam both lead to OnTimer, so either one closes the dialog in the same
 * way.
 */
#include "app/dialogs/TimedMessageDlg.h"

#include "app/controls/ControlStyles.h"
#include "app/controls/FontStatic.h"
#include "app/controls/InputPanel.h"
#include "app/dialogs/DialogFit.h"
#include "app/dialogs/DialogGeometry.h"
#include "app/dialogs/DialogInfo.h"
#include "app/dialogs/DialogSeam.h"
#include "platform/Utf8.h"

#include <QLabel>

#include <utility>

namespace {
constexpr std::size_t kShortMessage = 30;  // characters
}

CTimedMessageDlg::CTimedMessageDlg(QWidget* parent) : CDialogBase(parent)
{
    m_titleControl = AddTemplateControl<CFontStatic>(this, kTitleId, 0, 0, 126, 14);
    m_titleControl->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    StyleTitle(*m_titleControl);
    // The empty rectangle is only a start: InitDialog places the label before each run.
    m_messageControl = AddTemplateControl<QLabel>(this, kMessageId, 0, 0, 0, 0);
    m_messageControl->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_messageControl->setWordWrap(true);
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, [this] { OnTimer(kTimerId); });
    CentreInUnits(128, 69);
}

void CTimedMessageDlg::SetTexts(std::string title, std::string message)
{
    m_title = std::move(title);
    m_message = std::move(message);
    InputPanel::Instance().Hide();
}

int CTimedMessageDlg::DoModal()
{
    InitDialog();
    DialogInfo info;
    info.kind = DialogKind::Timed;
    info.text = m_message;
    info.caption = m_title;
    info.timeoutMs = GetDisplayTime();
    info.onTimeout = [this] { OnTimer(kTimerId); };
    const int result = DialogSeam::Run(*this, info);
    // After an end through reject the timer may still be running; stopping it keeps a late timeout
    // from calling done on a finished dialog.
    m_timer.stop();
    return result;
}

void CTimedMessageDlg::OnTimer(int timerId)
{
    if (timerId != kTimerId)
        return;
    m_timer.stop();
    done(1);
}

void CTimedMessageDlg::InitDialog()
{
    m_titleControl->setText(QString::fromStdString(m_title));
    m_timer.start(GetDisplayTime());
    PlaceOnScreen(*this, PlacementForMessage());
    PlaceWithinDialog(*m_titleControl, FormUnitsToPixels(this, 0, 0, 126, 14));
    PlaceText(*m_messageControl, DialogUnitsToPixels(1, 19, 124, 50));
    m_messageControl->setText(QString::fromStdString(m_message));
    FitTextsAboveButtons(*this, {m_messageControl}, {});
}

// A line feed outranks the length: "A\nB" gets 184 by 100, though it is short. Without one, 31
// characters get 200 by 100, and 30 or fewer get 184 by 70.
QRect CTimedMessageDlg::PlacementForMessage() const
{
    if (m_message.find('\n') != std::string::npos)
        return QRect(27, 65, 184, 100);
    if (utf8::Length(m_message) > kShortMessage)
        return QRect(27, 76, 200, 100);
    return QRect(27, 76, 184, 70);
}

void CTimedMessageDlg::reject()
{
    done(IDCANCEL);
}
