#include "screens/route/RouteStartView.h"

#include "app/ControlStyles.h"
#include "app/DialogGeometry.h"
#include "app/DocRouteDay.h"
#include "app/FontStatic.h"
#include "app/ImageButton.h"
#include "app/InputPanel.h"
#include "app/MainFrame.h"
#include "app/ScreenIds.h"
#include "app/TMateDoc.h"
#include "app/WaitCursor.h"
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

QString Q(const std::string& text)
{
    return QString::fromStdString(text);
}

}  // namespace

CRouteStartView::CRouteStartView(CTMateDoc& doc, QWidget* parent)
    : QWidget(parent), m_pDoc(&doc), m_pLanguage(&doc.m_language)
{
    setObjectName(QStringLiteral("CRouteStartView"));
    resize(DialogUnitsToPixels(0, 0, 127, 144).size());
    CreateControls();
    StyleTitle(*m_title);
    StyleLabelColors(*m_time, 32, 0xFFFFFF, 0x000000, true);
}

void CRouteStartView::CreateControls()
{
    m_title = AddTemplateControl<CFontStatic>(this, 1007, 0, 0, 127, 12);
    m_title->setTextFormat(Qt::PlainText);
    m_title->setAlignment(Qt::AlignCenter);
    m_time = AddTemplateControl<CFontStatic>(this, 1498, 4, 20, 119, 22);
    m_time->setTextFormat(Qt::PlainText);
    m_time->setAlignment(Qt::AlignCenter);
    m_mileageLabel = AddTemplateControl<QLabel>(this, 1502, 4, 52, 60, 10);
    m_mileageLabel->setTextFormat(Qt::PlainText);
    m_editMileage = AddTemplateControl<QLineEdit>(this, kMileageEditId, 66, 50, 57, 12);
    m_editMileage->setAlignment(Qt::AlignRight);
    m_editMileage->installEventFilter(this);
    m_btnOk = AddTemplateControl<CImageButton>(this, kOkButtonId, 1, 118, 24, 26);
    m_btnCancel = AddTemplateControl<CImageButton>(this, kCancelButtonId, 26, 118, 24, 26);
    m_buttonRowLabel = AddTemplateControl<CFontStatic>(this, 1248, 51, 118, 76, 26);
    // The strip is the background of the button row: below the buttons.
    m_buttonRowLabel->lower();

    connect(m_editMileage, &QLineEdit::textChanged, this, [this] { CheckMileage(); });
    connect(m_btnOk, &QPushButton::clicked, this, [this] {
        m_btnOk->SetNormalState();
        if (CMainFrame* frame = GetMainFrame())
            frame->SwitchView(cmd::kRouteStartOk);
    });
    connect(m_btnCancel, &QPushButton::clicked, this, [this] {
        m_btnCancel->SetNormalState();
        if (CMainFrame* frame = GetMainFrame())
            frame->SwitchView(cmd::kRouteStartCancel);
    });
}

void CRouteStartView::InitialUpdate()
{
    if (m_bRefreshPending)
        Refresh();
}

void CRouteStartView::Refresh()
{
    m_btnOk->LoadImages(425, 427, 426);
    m_btnCancel->LoadImages(422, 424, 423);
    if (CMainFrame* frame = GetMainFrame())
        frame->LayoutButtonRow(m_pDoc->GetStorageLocation(), {kOkButtonId, kCancelButtonId}, m_buttonRowLabel);
    const CCurrentRoute& route = m_pDoc->m_currentRoute;
    m_title->setText(Q(RouteTitleText(*m_pLanguage, route, route.GetRouteDescription())));
    m_mileageLabel->setText(Q(Translate("lblStartMileage")));
    // Taken once: the start recorded is the time the screen was opened.
    m_strStartTime = TimeOfDayText();
    m_time->setText(Q(m_strStartTime));
    if (route.GetStartMileage() == 0)
        EnableOk(false);
    m_editMileage->setText(Q(FormatDecimal(route.GetStartMileage(), 0)));
    m_editMileage->selectAll();
    m_editMileage->setFocus();
    m_bRefreshPending = false;
    WaitCursor::End();
}

void CRouteStartView::CheckMileage()
{
    EnableOk(false);
    const MileageCheck check = ApplyMileageCheck(*m_editMileage, MileageKind::Start, *m_pLanguage, this);
    EnableOk(check.complete);
}

void CRouteStartView::EnableOk(bool enable)
{
    m_pDoc->EnableAction(enable, m_btnOk, screen::kRouteStart, kOkItem);
}

bool CRouteStartView::StartRoute()
{
    CheckMileage();
    if (!m_btnOk->isEnabled())
        return false;
    RouteDay day = DocRouteDay(*m_pDoc);
    const StepResult started =
        StartRouteDay(day, m_strStartTime, StringToDouble(m_editMileage->text().toStdString()));
    // Not started: the driver stays here and may try again.
    if (!started)
        WriteLog(PrefixBackslash(m_pDoc->GetStorageLocation()), started.reason, true);
    return started.Succeeded();
}

bool CRouteStartView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_editMileage && event->type() == QEvent::FocusIn) {
        if (m_pDoc->m_bKeyActive)
            InputPanel::Instance().Show();
        // Left and Right move the caret while the field has the focus.
        if (CMainFrame* frame = GetMainFrame())
            frame->m_bArrowNavigation = false;
    } else if (watched == m_editMileage && event->type() == QEvent::FocusOut) {
        InputPanel::Instance().Hide();
        if (CMainFrame* frame = GetMainFrame())
            frame->m_bArrowNavigation = true;
    }
    return QWidget::eventFilter(watched, event);
}

std::string CRouteStartView::Translate(const std::string& key) const
{
    return m_pLanguage->Translate(key);
}
