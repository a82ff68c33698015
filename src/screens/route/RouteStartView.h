#pragma once
// The route start screen (screen 34): the route chosen on the route
// selection, the time the screen was opened and the start mileage. OK
// (32903) records the start in the route file, in the route list and as the
// route-start transaction, and the stop list follows; Cancel (32904) goes
// back to the route selection and writes nothing.
#include "app/frame/ScreenView.h"

#include <string>

class CFontStatic;
class CImageButton;
class CLanguageMgr;
class CMainFrame;
class CTMateDoc;
class QLabel;
class QLineEdit;

class CRouteStartView : public CScreenView {
public:
    static constexpr int kOkButtonId = 1500;
    static constexpr int kCancelButtonId = 1501;
    static constexpr int kMileageEditId = 1116;

    CRouteStartView(CTMateDoc& doc, CMainFrame& frame, QWidget* parent = nullptr);

    // Command 32903: true when the route is started; false, with nothing
    // written, while the mileage is not accepted.
    bool StartRoute() override;
    // Next runs OK's check also while OK is grayed, so that Enter tells why.
    bool OffersKeyCommand(int key, int command) override;

    // The mileage check of every change of the field; enables OK exactly
    // when the mileage is usable.
    void CheckMileage();
    const std::string& GetStartTime() const { return m_strStartTime; }

protected:
    void OnFirstUpdate() override;

private:
    void CreateControls();
    void EnableOk(bool enable);

    CTMateDoc* m_pDoc;
    std::string m_strStartTime;

    CFontStatic* m_time = nullptr;
    QLabel* m_mileageLabel = nullptr;
    QLineEdit* m_editMileage = nullptr;
    CImageButton* m_btnOk = nullptr;
    CImageButton* m_btnCancel = nullptr;
};
