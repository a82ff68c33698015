/*
 * Asks a question with three buttons and keeps the answer in two forms: the dialog code that
 * DoModal returns and the number that GetResult reads afterwards. SetTexts only stores strings;
 * DoModal copies them into the controls, fits the layout and runs the dialog through the seam.
 * SetTexts therefore has to come before DoModal.
 */
#include "app/dialogs/DlgYesNoCancel.h"

#include "app/controls/ControlStyles.h"
#include "app/controls/FontStatic.h"
#include "app/controls/InputPanel.h"
#include "app/dialogs/DialogFit.h"
#include "app/dialogs/DialogGeometry.h"
#include "app/dialogs/DialogInfo.h"
#include "app/dialogs/DialogSeam.h"

#include <QLabel>
#include <QPushButton>

#include <utility>

CDlgYesNoCancel::CDlgYesNoCancel(QWidget* parent) : CDialogBase(parent)
{
    m_titleControl = AddTemplateControl<CFontStatic>(this, kTitleId, 0, 1, 116, 11);
    m_titleControl->setAlignment(Qt::AlignCenter);
    StyleTitle(*m_titleControl);
    m_messageControl = AddTemplateControl<QLabel>(this, kMessageId, 0, 17, 116, 22);
    m_messageControl->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_messageControl->setWordWrap(true);
    m_yes = AddTemplateControl<QPushButton>(this, IDOK, 6, 42, 33, 14);
    m_yes->setText(QStringLiteral("YES"));
    m_yes->setDefault(true);
    m_no = AddTemplateControl<QPushButton>(this, kNoId, 42, 42, 33, 14);
    m_no->setText(QStringLiteral("NO"));
    m_cancel = AddTemplateControl<QPushButton>(this, IDCANCEL, 78, 42, 33, 14);
    m_cancel->setText(QStringLiteral("Cancel"));
    // Yes and No both end with IDOK, so the dialog code only tells an answer from a cancel; the 1
    // or 0 stored for GetResult tells which button it was.
    connect(m_yes, &QPushButton::clicked, this, [this] { Answer(1, IDOK); });
    connect(m_no, &QPushButton::clicked, this, [this] { Answer(0, IDOK); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { Answer(-1, IDCANCEL); });
    InputPanel::Instance().Hide();
    CentreInUnits(116, 57);
}

void CDlgYesNoCancel::SetTexts(std::string message, std::string title, std::string yesCaption,
                               std::string noCaption, std::string cancelCaption)
{
    m_message = std::move(message);
    m_title = std::move(title);
    m_yesCaption = std::move(yesCaption);
    m_noCaption = std::move(noCaption);
    m_cancelCaption = std::move(cancelCaption);
}

int CDlgYesNoCancel::DoModal()
{
    InitDialog();
    // No key is set here, so a test script has to recognise this dialog by its text or caption.
    DialogInfo info;
    info.kind = DialogKind::YesNoCancel;
    info.text = m_message;
    info.caption = m_title;
    return DialogSeam::Run(*this, info);
}

void CDlgYesNoCancel::InitDialog()
{
    m_titleControl->setText(QString::fromStdString(m_title));
    m_messageControl->setText(QString::fromStdString(m_message));
    m_yes->setText(QString::fromStdString(m_yesCaption));
    m_no->setText(QString::fromStdString(m_noCaption));
    m_cancel->setText(QString::fromStdString(m_cancelCaption));
    // Comes after the texts are set, so that the fitting works on the strings of this showing.
    FitTextsAboveButtons(*this, {m_messageControl}, {m_yes, m_no, m_cancel});
}

void CDlgYesNoCancel::Answer(int result, int code)
{
    // Stored before done() ends the modal loop, so the value is in place when DoModal returns.
    m_result = result;
    done(code);
}

void CDlgYesNoCancel::reject()
{
    done(IDCANCEL);
}
