/*
 * Shows a titled message and can be reused: SetTexts stores the strings, and DoModal lays the
 * controls out again before it runs the dialog through the seam. An empty note selects a small
 * fixed placement; otherwise the dialog is centred. The Ok button and Close both end it with 1,
 * while Escape gives IDCANCEL.
 */
#include "app/dialogs/MessagePopupDlg.h"

#include "app/controls/ControlStyles.h"
#include "app/controls/FontStatic.h"
#include "app/dialogs/DialogFit.h"
#include "app/dialogs/DialogGeometry.h"
#include "app/dialogs/DialogInfo.h"
#include "app/dialogs/DialogSeam.h"
#include "foundation/LanguageMgr.h"

#include <QLabel>
#include <QPushButton>

#include <utility>

namespace {
const QRect kSmallPlacement(35, 120, 164, 60);
}

CMessagePopupDlg::CMessagePopupDlg(QWidget* parent, const CLanguageMgr& language)
    : CDialogBase(parent, &language)
{
    m_titleControl = AddTemplateControl<CFontStatic>(this, kTitleId, 0, 0, 101, 13);
    m_titleControl->setAlignment(Qt::AlignCenter);
    m_titleControl->setFrameShape(QFrame::Box);
    StyleTitle(*m_titleControl);
    m_messageControl = AddTemplateControl<QLabel>(this, kMessageId, 0, 0, 0, 0);
    m_messageControl->setWordWrap(true);
    m_noteControl = AddTemplateControl<CFontStatic>(this, kNoteId, 0, 0, 0, 0);
    m_noteControl->setWordWrap(true);
    StyleLabelColors(*m_noteControl, 15, 0xFFFFFF, 0x0000FF, true);
    m_ok = AddTemplateControl<QPushButton>(this, kOkId, 0, 0, 0, 0);
    m_ok->setText(QStringLiteral("Ok"));
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, [this] { done(1); });
}

void CMessagePopupDlg::SetTexts(std::string title, std::string message, std::string note)
{
    m_title = std::move(title);
    m_message = std::move(message);
    m_note = std::move(note);
}

int CMessagePopupDlg::DoModal()
{
    InitDialog();
    DialogInfo info;
    info.kind = DialogKind::Popup;
    // A script sees message and note as one text: message "A" with note "B" becomes "A", a line
    // break and "B".
    info.text = m_note.empty() ? m_message : m_message + "\n" + m_note;
    info.caption = m_title;
    return DialogSeam::Run(*this, info);
}

void CMessagePopupDlg::Close()
{
    // A timer may fire after the Ok button has already ended the dialog; the test keeps done()
    // from acting on a closed one.
    if (isVisible())
        done(1);
}

void CMessagePopupDlg::InitDialog()
{
    m_titleControl->setText(QString::fromStdString(m_title));
    m_noteControl->setText(QString::fromStdString(m_note));
    // The placement goes first because the title below takes its width from the dialog.
    if (m_note.empty())
        PlaceOnScreen(*this, kSmallPlacement);
    else
        CentreInUnits(103, 66);
    // The title spans the dialog, in either of its two sizes.
    m_titleControl->resize(width(), m_titleControl->height());
    m_ok->setText(Q(Translate("btnOK")));
    m_messageControl->setText(QString::fromStdString(m_message));
    // Shown again with new texts: the controls start from their places.
    PlaceText(*m_messageControl, DialogUnitsToPixels(6, 13, 86, 8));
    PlaceText(*m_noteControl, DialogUnitsToPixels(6, 24, 86, 26));
    // Without a note its white box would lie over the message.
    ShowText(*m_noteControl, !m_note.empty());
    m_ok->setGeometry(DialogUnitsToPixels(31, 52, 40, 12));
    // Comes last, so that it works on the places just reset and not on those left by an earlier
    // fitting.
    FitTextsAboveButtons(*this, {m_messageControl, m_noteControl}, {m_ok});
}

void CMessagePopupDlg::reject()
{
    done(IDCANCEL);
}
