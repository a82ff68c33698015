/*
 * Lays out three labels and an OK button at fixed places and fills them only when DoModal runs, so
 * SetTexts has to be called before it. DoModal then passes the dialog, with a description of its
 * kind, key, text and caption, to DialogSeam and returns the result from there.
 */
#include "app/dialogs/AboutDlg.h"

#include "app/dialogs/DialogGeometry.h"
#include "app/dialogs/DialogInfo.h"
#include "app/dialogs/DialogSeam.h"
#include "foundation/Settings.h"

#include <QLabel>
#include <QPushButton>

#include <utility>

namespace {
QLabel* AddLabel(QWidget* dialog, int id, int x, int y, int width, int height)
{
    auto* label = AddTemplateControl<QLabel>(dialog, id, x, y, width, height);
    // Otherwise Qt would guess the format and could take a text with angle brackets for rich text,
    // hiding the marks.
    label->setTextFormat(Qt::PlainText);
    return label;
}
}  // namespace

CAboutDlg::CAboutDlg(QWidget* parent) : CDialogBase(parent)
{
    setWindowTitle(QStringLiteral("About Trek Mate"));
    m_programName = AddLabel(this, kProgramNameId, 10, 10, 110, 10);
    m_versionCaption = AddLabel(this, kVersionCaptionId, 10, 24, 45, 10);
    m_version = AddLabel(this, kVersionId, 58, 24, 62, 10);
    m_ok = AddTemplateControl<QPushButton>(this, IDOK, 40, 42, 50, 14);
    m_ok->setText(QStringLiteral("OK"));
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, [this] { done(IDOK); });
    CentreInUnits(130, 62);
}

void CAboutDlg::SetTexts(std::string programName, std::string versionCaption)
{
    m_strProgramName = std::move(programName);
    m_strVersionCaption = std::move(versionCaption);
}

int CAboutDlg::DoModal()
{
    InitDialog();
    DialogInfo info;
    info.kind = DialogKind::Form;
    info.key = "CAboutDlg";
    // The name "Trek Mate", the caption "Version" and the version 2.5.31 give "Trek Mate Version
    // 2.5.31" here.
    info.text = m_strProgramName + " " + m_strVersionCaption + " " + GetAppDisplayVersion();
    info.caption = windowTitle().toStdString();
    return DialogSeam::Run(*this, info);
}

void CAboutDlg::InitDialog()
{
    m_programName->setText(QString::fromStdString(m_strProgramName));
    m_versionCaption->setText(QString::fromStdString(m_strVersionCaption));
    m_version->setText(QString::fromStdString(GetAppDisplayVersion()));
}
