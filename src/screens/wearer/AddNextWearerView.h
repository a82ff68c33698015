#pragma once
// The second page of adding a wearer (screen 17): the admin number, the
// function chosen from the customer's functions and a remark, put into the
// pending new-wearer change when the driver goes on (the frame calls
// SaveToTransaction). The page writes no file.
#include "app/frame/ScreenView.h"

class CImageButton;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

class CAddNextWearerView : public CScreenView {
public:
    static constexpr int kMaxRemarkLength = 80;

    CAddNextWearerView(CTMateDoc& doc, CMainFrame& frame, QWidget* parent = nullptr);

    // Commands 32852 and 32855.
    void SaveToTransaction() override;
    // The soft-key item 32852 goes where the Next button goes.
    bool OnScreenCommand(int command) override;

protected:
    void OnFirstUpdate() override;

private:
    void CreateControls();
    void OnNext();
    void CheckFunctionText();
    void EnableNext();

    QLabel* m_wearerLine = nullptr;
    QLabel* m_adminLabel = nullptr;
    QLineEdit* m_admin = nullptr;
    QLabel* m_functionLabel = nullptr;
    QComboBox* m_function = nullptr;
    QLabel* m_remarkLabel = nullptr;
    QPlainTextEdit* m_remark = nullptr;
    CImageButton* m_btnBack = nullptr;
    CImageButton* m_btnNext = nullptr;
};
