/*
 * Lets the driver edit the safety remarks in a modal form and keeps the result for the caller.
 * DoModal fills the controls from the document, then runs the dialog; OK copies the text into
 * m_strRemarks. The document itself is not written here, so the caller has to fetch the remarks
 * after IDOK.
 */
#include "screens/route/SafetyRemarksDlg.h"

#include "app/controls/ControlStyles.h"
#include "app/controls/FontStatic.h"
#include "app/controls/InputPanel.h"
#include "app/dialogs/DialogGeometry.h"
#include "app/dialogs/DialogInfo.h"
#include "app/dialogs/DialogSeam.h"
#include "app/document/TMateDoc.h"

#include <QEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>

CSafetyRemarksDlg::CSafetyRemarksDlg(QWidget* parent, CTMateDoc& doc)
    : CDialogBase(parent, &doc.m_language), m_pDoc(&doc)
{
    setWindowTitle(QStringLiteral("Safety Check Remarks"));
    ResizeToTemplate(*this, 137, 122);
    m_title = AddTemplateControl<CFontStatic>(this, kTitleId, 0, 0, 137, 12);
    m_title->setTextFormat(Qt::PlainText);
    m_title->setAlignment(Qt::AlignCenter);
    StyleTitle(*m_title);
    m_edit = AddTemplateControl<QPlainTextEdit>(this, kEditId, 3, 15, 131, 84);
    m_edit->setFont(ArialPixels(16, true));
    m_edit->setStyleSheet(QStringLiteral("background: white; color: black;"));
    m_ok = AddTemplateControl<QPushButton>(this, kOkId, 15, 104, 50, 14);
    m_ok->setText(QStringLiteral("Ok"));
    m_ok->setDefault(true);
    m_cancel = AddTemplateControl<QPushButton>(this, kCancelId, 72, 104, 50, 14);
    m_cancel->setText(QStringLiteral("Cancel"));
    connect(m_ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { done(IDCANCEL); });
    connect(m_edit, &QPlainTextEdit::textChanged, this, [this] { LimitLength(); });
    m_edit->installEventFilter(this);
}

int CSafetyRemarksDlg::DoModal()
{
    InitDialog();
    DialogInfo info;
    info.kind = DialogKind::Form;
    // Read after InitDialog, which replaces the constructor's fixed English title with the
    // translated one.
    info.caption = windowTitle().toStdString();
    return DialogSeam::Run(*this, info);
}

void CSafetyRemarksDlg::InitDialog()
{
    const std::string title = Translate("lblSafetyCheckRemarks");
    m_title->setText(Q(title));
    // This raises textChanged, so stored remarks over the limit are cut by LimitLength as well.
    m_edit->setPlainText(Q(m_pDoc->m_currentRoute.GetRouteSafetyRemarks()));
    m_ok->setText(Q(Translate("btnOK")));
    m_cancel->setText(Q(Translate("btnCancel")));
    setWindowTitle(Q(title));
    CentreOnScreen(*this, size());
    m_edit->setFocus();
    if (m_pDoc->m_bKeyActive)
        InputPanel::Instance().Show();
}

// The edit takes no more than the limit: a longer paste is cut there.
void CSafetyRemarksDlg::LimitLength()
{
    const QString text = m_edit->toPlainText();
    if (text.size() <= kMaxRemarks)
        return;
    // Signals are blocked so that setting the cut text does not call this method again.
    // setPlainText puts the cursor at the start, hence the move to the end.
    const QSignalBlocker quiet(m_edit);
    m_edit->setPlainText(text.left(kMaxRemarks));
    m_edit->moveCursor(QTextCursor::End);
}

void CSafetyRemarksDlg::OnOK()
{
    // The limit counts UTF-16 units, not bytes: 500 letters "é" pass and become 1000 bytes of
    // UTF-8 in m_strRemarks.
    m_strRemarks = m_edit->toPlainText().left(kMaxRemarks).toStdString();
    done(IDOK);
}

bool CSafetyRemarksDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_edit && event->type() == QEvent::FocusIn && m_pDoc->m_bKeyActive)
        InputPanel::Instance().Show();
    // The focus event is only observed and still reaches the edit.
    return QDialog::eventFilter(watched, event);
}

// Escape and closing the window end up here; QDialog's own version would finish with its Rejected
// code instead of IDCANCEL.
void CSafetyRemarksDlg::reject()
{
    done(IDCANCEL);
}
