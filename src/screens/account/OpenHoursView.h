#pragma once
// When the current stop's customer is open (screen 40): one line per
// weekday, Monday to Sunday, with the opening and closing time as the
// stop's business-hours file gives them, and the break. Opened from the
// stop actions and from the stop order; Back returns to the screen that
// opened it (the frame keeps its command). Reads only; writes nothing.
#include "app/frame/ScreenView.h"

#include <array>
#include <string>

class CFontStatic;
class CImageButton;
class CStop;
class QLabel;

class COpenHoursView : public CScreenView {
public:
    COpenHoursView(CTMateDoc& doc, CMainFrame& frame, QWidget* parent = nullptr);

    // "start - end" of the day (1 Monday ... 7 Sunday), "" for a day the
    // stop's list does not have.
    static std::string HoursText(const CStop& stop, int day);
    // "start - end" of the break; "" when neither is set.
    static std::string BreakText(const CStop& stop);

protected:
    void OnFirstUpdate() override;

private:
    CFontStatic* m_heading = nullptr;
    std::array<QLabel*, 7> m_days{};
    std::array<QLabel*, 7> m_hours{};
    QLabel* m_breakLabel = nullptr;
    QLabel* m_break = nullptr;
    CImageButton* m_btnBack = nullptr;
};
