#pragma once
// The free-text remarks of the safety check, at most 500 characters; the
// edit starts with the current route's remarks. DoModal gives IDOK or
// IDCANCEL; on OK GetRemarks holds what the driver entered.
#include "app/dialogs/DialogBase.h"

#include <string>

class CFontStatic;
class CTMateDoc;
class QPlainTextEdit;
class QPushButton;

class CSafetyRemarksDlg : public CDialogBase {
public:
    static constexpr int kMaxRemarks = 500;
    static constexpr int kTitleId = 1008;
    static constexpr int kEditId = 1007;
    static constexpr int kOkId = 1022;
    static constexpr int kCancelId = 1129;

    CSafetyRemarksDlg(QWidget* parent, CTMateDoc& doc);

    int DoModal();
    const std::string& GetRemarks() const { return m_strRemarks; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

private:
    void InitDialog();
    void OnOK();
    void LimitLength();

    CTMateDoc* m_pDoc;
    CFontStatic* m_title;
    QPlainTextEdit* m_edit;
    std::string m_strRemarks;
    QPushButton* m_ok;
    QPushButton* m_cancel;
};
