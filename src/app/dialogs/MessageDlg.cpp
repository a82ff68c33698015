/*
 * Shows a message with up to two buttons and returns the dialog code of the one pressed. The text
 * methods store strings; Run copies them into the controls, applies the layout chosen at
 * construction and passes the dialog to the seam. When the wait-cursor flag is set, UpdateTexts
 * ends the wait cursor at once and closing the box begins it again, so such a call should be
 * followed by a showing.
 */
#include "app/dialogs/MessageDlg.h"

#include "app/controls/ControlStyles.h"
#include "app/controls/FontStatic.h"
#include "app/controls/InputPanel.h"
#include "app/controls/WaitCursor.h"
#include "app/dialogs/DialogFit.h"
#include "app/dialogs/DialogGeometry.h"
#include "app/dialogs/DialogSeam.h"

#include <QPainter>
#include <QPushButton>

#include <utility>

namespace {

// Filled by position, so the field order matters. Button rectangles are relative to the dialog: in
// all four rows OK spans x 25 to 95 and Cancel 105 to 175, which leaves 25 pixels on each side of
// a 200 pixel width.
struct Layout {
    QRect message;
    QRect ok;
    QRect cancel;
    QRect dialog;  // on the screen
};

// Layout types 0-3 in pixels; any other type keeps the template. The
// message area ends above the buttons whatever its height here.
const Layout kLayouts[] = {
    {{1, 25, 200, 80}, {25, 70, 70, 25}, {105, 70, 70, 25}, {20, 70, 200, 100}},
    {{0, 25, 200, 100}, {25, 115, 70, 25}, {105, 115, 70, 25}, {20, 60, 200, 145}},
    {{0, 25, 200, 70}, {25, 60, 70, 25}, {105, 60, 70, 25}, {20, 90, 200, 90}},
    {{0, 25, 200, 100}, {25, 98, 70, 25}, {105, 98, 70, 25}, {30, 60, 200, 130}},
};

constexpr int kBlueType = 4;

// The dialog rectangle stays empty because ApplyLayout centres a template box instead of reading
// it.
Layout TemplateLayout()
{
    return {DialogUnitsToPixels(6, 18, 112, 28), DialogUnitsToPixels(14, 52, 44, 14),
            DialogUnitsToPixels(61, 52, 44, 14), {}};
}

}  // namespace

CMessageDlg::CMessageDlg(QWidget* parent, int layoutType)
    : CDialogBase(parent), m_layoutType(layoutType)
{
    m_titleControl = AddTemplateControl<CFontStatic>(this, kTitleId, 0, 1, 118, 11);
    m_titleControl->setAlignment(Qt::AlignCenter);
    StyleTitle(*m_titleControl);
    // The message stands in a static the dialog colours: white, black text.
    m_messageControl = AddTemplateControl<CFontStatic>(this, kMessageId, 0, 0, 0, 0);
    m_messageControl->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_messageControl->setWordWrap(true);
    m_messageControl->SetBkColor(0xFFFFFF);
    m_messageControl->SetTextColor(0x000000);
    m_ok = AddTemplateControl<QPushButton>(this, IDOK, 0, 0, 0, 0);
    m_ok->setText(QStringLiteral("OK"));
    m_ok->setDefault(true);
    m_cancel = AddTemplateControl<QPushButton>(this, IDCANCEL, 0, 0, 0, 0);
    m_cancel->setText(QStringLiteral("Cancel"));
    connect(m_ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { OnCancel(); });
    InputPanel::Instance().Hide();
}

void CMessageDlg::SetTexts(std::string message, std::string title, std::string okCaption,
                           std::string cancelCaption)
{
    UpdateTexts(std::move(message), std::move(title), std::move(okCaption), std::move(cancelCaption), false);
}

void CMessageDlg::UpdateTexts(std::string message, std::string title, std::string okCaption,
                              std::string cancelCaption, bool waitCursor)
{
    if (waitCursor)
        WaitCursor::End();
    m_waitCursor = waitCursor;
    m_message = std::move(message);
    m_title = std::move(title);
    m_okCaption = std::move(okCaption);
    m_cancelCaption = std::move(cancelCaption);
}

void CMessageDlg::SetTextsAndButtons(std::string message, std::string title, std::string okCaption,
                                     std::string cancelCaption, bool showOk, bool showCancel)
{
    // SetTexts passes false for the wait cursor, so a flag left by an earlier UpdateTexts is
    // cleared here too.
    SetTexts(std::move(message), std::move(title), std::move(okCaption), std::move(cancelCaption));
    m_ok->setVisible(showOk);
    m_cancel->setVisible(showCancel);
}

void CMessageDlg::MakeCancelTheDefault()
{
    // The flag is kept because the focus is set later, in InitDialog, and a focused button can
    // take Enter from the default one.
    m_cancelIsDefault = true;
    m_ok->setDefault(false);
    m_cancel->setDefault(true);
}

int CMessageDlg::DoModal()
{
    DialogInfo info;
    info.kind = DialogKind::Message;
    return Run(std::move(info));
}

int CMessageDlg::Run(DialogInfo info)
{
    InitDialog();
    // Overwrites whatever the caller put in these two fields; kind and key pass through unchanged.
    info.text = m_message;
    info.caption = m_title;
    return DialogSeam::Run(*this, info);
}

void CMessageDlg::InitDialog()
{
    ApplyLayout();
    setWindowTitle(Q(m_title));
    m_titleControl->setText(Q(m_title));
    m_ok->setText(Q(m_okCaption));
    m_cancel->setText(Q(m_cancelCaption));
    m_messageControl->setText(Q(m_message));
    FitTextsAboveButtons(*this, {m_messageControl}, {m_ok, m_cancel});
    // The focused button is the one Enter presses.
    if (m_cancelIsDefault)
        m_cancel->setFocus();
}

void CMessageDlg::ApplyLayout()
{
    // The table has four rows, so types 0 to 3 index it, while -1 or 4 take the template layout.
    const bool own = m_layoutType >= 0 && m_layoutType < static_cast<int>(std::size(kLayouts));
    const Layout layout = own ? kLayouts[m_layoutType] : TemplateLayout();
    PlaceText(*m_messageControl, layout.message);
    m_ok->setGeometry(layout.ok);
    m_cancel->setGeometry(layout.cancel);
    if (own)
        PlaceOnScreen(*this, layout.dialog);
    else
        CentreInUnits(118, 69);
    PlaceWithinDialog(*m_titleControl, FormUnitsToPixels(this, 0, 1, 118, 11));
}

void CMessageDlg::paintEvent(QPaintEvent* event)
{
    // Type 4 has no row in the table: it is the template layout on a blue background.
    if (m_layoutType == kBlueType) {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(0, 0, 255));
    }
    QDialog::paintEvent(event);
}

void CMessageDlg::reject()
{
    // Escape and the close box take the Cancel path, so the wait cursor comes back for them as
    // well.
    OnCancel();
}

void CMessageDlg::OnOK()
{
    // Begun before done(), so the cursor is already back when the caller goes on after DoModal.
    if (m_waitCursor)
        WaitCursor::Begin();
    done(IDOK);
}

void CMessageDlg::OnCancel()
{
    if (m_waitCursor)
        WaitCursor::Begin();
    done(IDCANCEL);
}
