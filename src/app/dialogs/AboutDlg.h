#pragma once
// The About box (Help menu): the program's name, the version caption and the
// version as shown ("2.5.31"), with an OK button.
#include "app/dialogs/DialogBase.h"

#include <string>

class QLabel;
class QPushButton;

class CAboutDlg : public CDialogBase {
public:
    static constexpr int kProgramNameId = 1416;
    static constexpr int kVersionCaptionId = 1417;
    static constexpr int kVersionId = 1201;

    explicit CAboutDlg(QWidget* parent);

    void SetTexts(std::string programName, std::string versionCaption);
    int DoModal();

private:
    void InitDialog();

    std::string m_strProgramName;
    std::string m_strVersionCaption;
    QLabel* m_programName;
    QLabel* m_versionCaption;
    QLabel* m_version;
    QPushButton* m_ok;
};
