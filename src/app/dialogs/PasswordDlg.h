#pragma once
// Asks for the settings password before the settings screen opens. OK ends
// the dialog only when the entry is the settings password (exact, case
// counts); a wrong entry is said so and stays selected for another try, as
// often as the driver likes. DoModal gives IDOK or IDCANCEL.
#include "app/dialogs/DialogBase.h"

#include <string>

class CLanguageMgr;
class CTMateDoc;
class QLabel;
class QLineEdit;
class QPushButton;

class CPasswordDlg : public CDialogBase {
public:
    static constexpr int kLabelId = 1396;
    static constexpr int kPasswordId = 1009;

    CPasswordDlg(QWidget* parent, CTMateDoc& doc);

    int DoModal();

protected:
    void reject() override;

private:
    void InitDialog();
    void OnOK();
    void SelectEntry();

    QLineEdit* m_editPassword;
    std::string m_strPassword;
    std::string m_strLabel;
    CTMateDoc& m_doc;
    QLabel* m_label;
    QPushButton* m_ok;
    QPushButton* m_cancel;
};
