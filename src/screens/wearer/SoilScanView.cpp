#include "screens/wearer/SoilScanView.h"

#include "app/controls/ControlStyles.h"
#include "app/controls/FontEdit.h"
#include "app/controls/FontStatic.h"
#include "app/controls/ImageButton.h"
#include "app/dialogs/DialogGeometry.h"
#include "app/dialogs/DialogSeam.h"
#include "app/dialogs/MessageDlg.h"
#include "app/document/ScreenIds.h"
#include "app/document/SettlementTexts.h"
#include "app/document/TMateDoc.h"
#include "app/frame/MainFrame.h"
#include "app/frame/StepWriteWatch.h"
#include "foundation/IdCodeCheck.h"
#include "platform/Utf8.h"
#include "route/Stop.h"

#include <QApplication>
#include <QKeyEvent>

namespace {

constexpr int kAcceptItem = 0;
constexpr int kCancelItem = 1;

}  // namespace

CSoilScanView::CSoilScanView(CTMateDoc& doc, CMainFrame& frame, QWidget* parent)
    : CScreenView(doc, frame, "CSoilScanView", parent), m_pDoc(&doc)
{
    ResizeToTemplate(*this, 137, 152);
    AddTitle(137);
    m_idLabel = AddTemplateControl<CFontStatic>(this, 1408, 4, 22, 128, 14);
    m_idLabel->setText(QStringLiteral("ID-Code"));
    StyleLabel(*m_idLabel, 18, false);
    m_idEdit = AddTemplateControl<CFontEdit>(this, kIdEditId, 4, 42, 130, 19);
    m_idEdit->SetFontFrom(ArialPixels(28), true);
    m_countLabel = AddTemplateControl<CFontStatic>(this, 1606, 4, 75, 52, 19);
    StyleLabel(*m_countLabel, 18, false);
    // Two units taller than drawn, so that the whole line of its 46-pixel
    // font shows; below it the form is empty down to the buttons.
    m_count = AddTemplateControl<CFontStatic>(this, kCountId, 57, 75, 78, 29);
    StyleLabel(*m_count, 46, false);
    AddButtonRow(127, 137, {{&m_btnAccept, 1269, cmd::kSoilScanAccept, {425, 427, 426}},
                            {&m_btnCancel, 1270, cmd::kSoilScanCancel, {422, 424, 423}}});
    TakeArrowKeysWhileFocused(m_idEdit);
    connect(m_idEdit, &QLineEdit::textChanged, this, [this] { OnIdCodeChange(); });
}

CSoilScanView::~CSoilScanView() = default;

void CSoilScanView::OnFirstUpdate()
{
    LayoutButtons();
    m_maxIdLength = m_pDoc->m_config.GetMaxIdCodeLength();
    SetTitle(CurrentStopCaption(*m_pDoc));
    if (const CStop* stop = m_pDoc->GetCurrentStop()) {
        m_pDoc->m_stopTrans.SetRoot(m_pDoc->GetStorageLocation());
        m_session.Begin(m_pDoc->m_stopTrans, m_pDoc->m_currentRoute.GetRouteIDText(), stop->GetStopID());
    }
    ShowCount();
    m_idValid = false;
    m_pDoc->EnableAction(false, m_btnAccept, screen::kSoilScan, kAcceptItem);
    m_pDoc->EnableAction(true, m_btnCancel, screen::kSoilScan, kCancelItem);
    m_countLabel->setText(Q(Translate("lblCountedIDCode")));
    m_idEdit->selectAll();
    m_idEdit->setFocus();
}

void CSoilScanView::OnIdCodeChange()
{
    if (m_correcting)
        return;
    m_idValid = true;
    // Typed letters become capitals, as on the hand-held's upper-case edit.
    const QString upper = m_idEdit->text().toUpper();
    if (upper != m_idEdit->text()) {
        m_idEdit->setText(upper);
        return;
    }
    std::string text = m_idEdit->text().toStdString();
    // A pasted text too long by several characters is cut one at a time,
    // each with its message, as typing them would.
    while (CheckIdCode(text, m_maxIdLength) == IdCodeCheck::TooLong) {
        DialogSeam::MessageBox(this, Translate("msgMaxLength") + " " + std::to_string(m_maxIdLength) + "!",
                               Translate("msgInvalidIDLength"), MessageIcon::Exclamation, "msgMaxLength");
        text = utf8::Substr(text, 0, utf8::Length(text) - 1);
        m_idValid = false;
    }
    if (!m_idValid) {
        m_correcting = true;
        m_idEdit->setText(Q(text));
        m_correcting = false;
        m_idEdit->selectAll();
    }
    if (!text.empty() && CheckIdCode(text, m_maxIdLength) == IdCodeCheck::BadChars) {
        DialogSeam::MessageBox(this, Translate("msgValidChar"), Translate("msgInvalidID"), MessageIcon::Exclamation,
                               "msgValidChar");
        m_idValid = false;
    }
}

void CSoilScanView::ScanEntered()
{
    const std::string code = m_idEdit->text().toStdString();
    if (code.empty())
        return;
    switch (m_session.AddScan(code, m_maxIdLength)) {
    case CSoilScanSession::Scan::Recorded:
        ShowCount();
        SetEditColor(m_pDoc->m_clrLime);
        m_pDoc->EnableAction(m_idValid, m_btnAccept, screen::kSoilScan, kAcceptItem);
        break;
    case CSoilScanSession::Scan::Duplicate:
    case CSoilScanSession::Scan::Refused:
        SetEditColor(m_pDoc->m_clrRed);
        break;
    }
    // The next scan replaces the code.
    m_idEdit->selectAll();
    m_idEdit->setFocus();
}

bool CSoilScanView::AcceptScans()
{
    SetEditColor(m_pDoc->m_clrWhite);
    CStop* stop = m_pDoc->GetCurrentStop();
    if (!stop)
        return true;
    if (!Report(m_session.Accept(m_pDoc->m_stopTrans, m_pDoc->m_currentRoute, *stop)))
        return false;
    m_pDoc->m_bSoilScanOpened = true;
    return true;
}

bool CSoilScanView::CancelScans()
{
    SetEditColor(m_pDoc->m_clrWhite);
    if (m_session.GetScanCount() == 0)
        return true;
    CMessageDlg question(this, 2);
    question.SetTexts(Translate("msgDeleteScans"), Translate("lblTitleQuesMsg"), Translate("lblYes"),
                      Translate("lblNo"));
    if (question.DoModal() != 1)
        return AcceptScans();
    if (!Report(m_session.DeleteScans(m_pDoc->m_stopTrans)))
        return false;
    // Without scans the stop owes its soil scan again.
    m_pDoc->m_bSoilScanOpened = false;
    return true;
}

bool CSoilScanView::Report(const FileResult& result)
{
    if (!result)
        ShowWriteFailure(this, m_pDoc->m_language, result);
    return result.ok;
}

void CSoilScanView::ShowCount()
{
    m_count->setText(QString::number(m_session.GetScanCount()));
}

// A scan's red or green stays until the next scan: a driver who looks up
// from the bag a second later still reads the result. The scanned code
// stays selected for the next scan to replace, so its selection takes the
// result's colour too, or the selection would hide all but a sliver of it.
void CSoilScanView::SetEditColor(std::uint32_t color)
{
    m_idEdit->SetBkColor(color);
    QPalette palette = m_idEdit->palette();
    const bool neutral = color == m_pDoc->m_clrWhite;
    palette.setColor(QPalette::Highlight, neutral ? QApplication::palette().color(QPalette::Highlight)
                                                  : palette.color(QPalette::Base));
    palette.setColor(QPalette::HighlightedText, neutral ? QApplication::palette().color(QPalette::HighlightedText)
                                                        : palette.color(QPalette::Text));
    m_idEdit->setPalette(palette);
}

bool CSoilScanView::PreTranslateKey(QKeyEvent& key, QWidget& focus)
{
    return HandleKey(&focus, key.key());
}

// Enter on a code scans it; Escape anywhere is Cancel. Any other key, and
// Enter on an empty code, go on as on every screen.
bool CSoilScanView::HandleKey(QWidget* target, int key)
{
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && target == m_idEdit && !m_idEdit->text().isEmpty()) {
        ScanEntered();
        return true;
    }
    if (key == Qt::Key_Escape) {
        m_btnCancel->SetNormalState();
        SendCommand(cmd::kSoilScanCancel);
        return true;
    }
    return false;
}
