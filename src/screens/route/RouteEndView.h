#pragma once
// The route end screen (screen 35): the route, the time the screen was
// opened, the start mileage, the end mileage with its checks and the
// distance driven. OK (32905, also Next) ends the route: end mileage and end
// time into the route file and the route list, the route-end transaction,
// the route's files to Export when the stops do not move them, the
// end-of-route housekeeping, and the background export when the
// configuration asks for it. Cancel (32906) returns to the route selection.
#include "app/frame/ScreenView.h"

#include <string>

class CFontStatic;
class CImageButton;
class CLanguageMgr;
class CRouteHeader;
class CTMateDoc;
class QLabel;
class QLineEdit;

class CRouteEndView : public CScreenView {
public:
    static constexpr int kOkButtonId = 1505;
    static constexpr int kCancelButtonId = 1506;
    static constexpr int kMileageEditId = 1116;
    // A route longer than this is ended only after the driver confirms it.
    static constexpr double kMileageQuestionLimit = 500.0;

    CRouteEndView(CTMateDoc& doc, CMainFrame& frame, QWidget* parent = nullptr);

    // Command 32905: true when the route is ended; false when a message was
    // shown or the driver declined, with nothing stored.
    bool EndRoute() override;

    // The check of every change of the end mileage; recomputes the total
    // for a complete mileage.
    void CheckEndMileage();
    double GetRouteTotal() const { return m_dRouteTotal; }
    const std::string& GetEndTime() const { return m_strTime; }

protected:
    void OnFirstUpdate() override;

private:
    void CreateControls();
    QLabel* AddValue(int id, int x, int y, int width);
    void SetTotal(double total);
    std::string DataRoot() const;

    double m_dRouteTotal = 0.0;
    CTMateDoc* m_pDoc;
    std::string m_strTime;
    std::string m_strStartMileage;
    std::string m_strEndMileage = "0";

    CImageButton* m_btnOk = nullptr;
    CImageButton* m_btnCancel = nullptr;
    CFontStatic* m_time = nullptr;
    QLabel* m_startLabel = nullptr;
    QLabel* m_endLabel = nullptr;
    QLabel* m_totalLabel = nullptr;
    QLabel* m_startMileage = nullptr;
    QLabel* m_total = nullptr;
    QLineEdit* m_editEndMileage = nullptr;
};
