#pragma once
// The work order (screen 19), the last step of adding a wearer or a
// product, of an exchange and of some quantity changes: the driver picks a
// reason and may type a reference and a remark. Save (through the frame)
// stores them on the pending change and has the frame write it to the
// stop's inventory changes; only then is the change on file.
#include "app/frame/ScreenView.h"

#include "data/ReasonFilters.h"

class CImageButton;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

class CWorkOrderView : public CScreenView {
public:
    static constexpr int kMaxRemarkLength = 80;

    CWorkOrderView(CTMateDoc& doc, CMainFrame& frame, QWidget* parent = nullptr);

    // Command 32854: false when the change could not be written (the
    // driver was told why); the screen and the pending change stay.
    bool FinishWorkOrder() override;

protected:
    void OnFirstUpdate() override;

private:
    void CreateControls();
    void ShowWearerCaption();
    void OnReasonChange();

    AdjReasonRefs m_reasons;
    QLabel* m_wearerCaption = nullptr;
    QLabel* m_reasonLabel = nullptr;
    QComboBox* m_reason = nullptr;
    QLabel* m_referenceLabel = nullptr;
    QLineEdit* m_reference = nullptr;
    QLabel* m_remarkLabel = nullptr;
    QPlainTextEdit* m_remark = nullptr;
    CImageButton* m_btnBack = nullptr;
    CImageButton* m_btnSave = nullptr;
};
