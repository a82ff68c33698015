/*
 * Asks for a password and closes with IDOK only after CheckSettingsPassword accepts the entry.
 * DoModal loads language and captions into the controls, then runs the dialog through the seam. A
 * refused entry shows a message box on top and leaves this dialog open.
 */
#include "app/dialogs/PasswordDlg.h"

#include "app/controls/InputPanel.h"
#include "app/dialogs/DialogGeometry.h"
#include "app/dialogs/DialogInfo.h"
#include "app/dialogs/DialogSeam.h"
#include "app/document/TMateDoc.h"
#include "foundation/PasswordHash.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// The document is kept by reference and has to outlive the dialog.
CPasswordDlg::CPasswordDlg(QWidget* parent, CTMateDoc& doc)
    : CDialogBase(parent), m_doc(doc)
{
    setWindowTitle(QStringLiteral("Enter Password"));
    m_label = AddTemplateControl<QLabel>(this, kLabelId, 7, 8, 115, 10);
    m_label->setTextFormat(Qt::PlainText);
    m_label->setText(QStringLiteral("Password"));
    m_editPassword = AddTemplateControl<QLineEdit>(this, kPasswordId, 7, 22, 115, 14);
    m_editPassword->setEchoMode(QLineEdit::Password);
    m_ok = AddTemplateControl<QPushButton>(this, IDOK, 7, 48, 55, 16);
    m_ok->setText(QStringLiteral("OK"));
    m_cancel = AddTemplateControl<QPushButton>(this, IDCANCEL, 67, 48, 55, 16);
    m_cancel->setText(QStringLiteral("Cancel"));
    TakeEnterAndEscape([this] { OnOK(); }, {m_ok, m_cancel});
    connect(m_ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { reject(); });
    CentreInUnits(129, 75);
}

int CPasswordDlg::DoModal()
{
    // Has to run before the info is filled, because it sets both the label text and the window
    // title read below.
    InitDialog();
    DialogInfo info;
    info.kind = DialogKind::Form;
    info.key = "msgPass";
    info.text = m_strLabel;
    info.caption = windowTitle().toStdString();
    return DialogSeam::Run(*this, info);
}

void CPasswordDlg::InitDialog()
{
    // Taken anew at each showing and before the first Translate, so the captions follow the
    // document's current language.
    UseLanguage(m_doc.m_language);
    SelectEntry();
    if (m_doc.m_bKeyActive)
        InputPanel::Instance().Show();
    m_strLabel = Translate("lblPassword");
    m_ok->setText(Q(Translate("btnOK")));
    m_cancel->setText(Q(Translate("btnCancel")));
    // The prompt has no place of its own in the dialog: it is the caption.
    setWindowTitle(Q(Translate("msgPass")));
    m_label->setText(Q(m_strLabel));
    m_editPassword->setText(Q(m_strPassword));
}

void CPasswordDlg::OnOK()
{
    m_strPassword = m_editPassword->text().toStdString();
    if (CheckSettingsPassword(m_strPassword)) {
        done(IDOK);
        return;
    }
    DialogSeam::MessageBox(this, Translate("msgErrPass") + " \n" + Translate("msgTryAgain"), Translate("lblPassword"),
                           MessageIcon::None, "msgErrPass");
    // Reached only once the message box is closed. With the whole entry selected and focused, the
    // next key typed replaces it.
    SelectEntry();
}

void CPasswordDlg::SelectEntry()
{
    m_editPassword->selectAll();
    m_editPassword->setFocus();
}

void CPasswordDlg::reject()
{
    done(IDCANCEL);
}

