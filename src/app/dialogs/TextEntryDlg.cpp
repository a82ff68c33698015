/*
 * Builds a small dialog with a title, a read-only text and an OK button, and runs it through
 * DialogSeam. SetTexts must come before DoModal, because InitDialog copies the stored strings into
 * the controls at the start of each run. OK reads the text back into m_text, while Escape and the
 * close box leave m_text as it was set.
 */
#include "app/dialogs/TextEntryDlg.h"

#include "app/controls/ControlStyles.h"
#include "app/controls/FontStatic.h"
#include "app/dialogs/DialogGeometry.h"
#include "app/dialogs/DialogInfo.h"
#include "app/dialogs/DialogSeam.h"
#include "foundation/LanguageMgr.h"

#include <QPlainTextEdit>
#include <QPushButton>

#include <utility>

CTextEntryDlg::CTextEntryDlg(QWidget* parent, const CLanguageMgr& language)
    : CDialogBase(parent, &language)
{
    m_titleControl = AddTemplateControl<CFontStatic>(this, kTitleId, 0, 0, 108, 13);
    m_titleControl->setAlignment(Qt::AlignCenter);
    m_titleControl->setFrameShape(QFrame::Box);
    StyleTitle(*m_titleControl);
    m_textControl = AddTemplateControl<QPlainTextEdit>(this, kTextId, 0, 15, 108, 49);
    m_textControl->setReadOnly(true);
    m_textControl->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_ok = AddTemplateControl<QPushButton>(this, IDOK, 31, 64, 50, 13);
    // Holds only until the first DoModal, where InitDialog puts the translated caption in its
    // place.
    m_ok->setText(QStringLiteral("OK"));
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, [this] { OnOK(); });
    CentreInUnits(110, 78);
}

void CTextEntryDlg::SetTexts(std::string title, std::string text)
{
    m_title = std::move(title);
    m_text = std::move(text);
}

int CTextEntryDlg::DoModal()
{
    InitDialog();
    DialogInfo info;
    info.kind = DialogKind::TextEntry;
    info.text = m_text;
    info.caption = m_title;
    return DialogSeam::Run(*this, info);
}

void CTextEntryDlg::InitDialog()
{
    m_titleControl->setText(QString::fromStdString(m_title));
    m_textControl->setPlainText(QString::fromStdString(m_text));
    m_ok->setText(Q(Translate("btnOK")));
}

void CTextEntryDlg::OnOK()
{
    // Qt gives line ends back as single line feeds, so a text set with CR LF pairs returns without
    // the CRs.
    m_text = m_textControl->toPlainText().toStdString();
    done(IDOK);
}

void CTextEntryDlg::reject()
{
    done(IDCANCEL);
}
