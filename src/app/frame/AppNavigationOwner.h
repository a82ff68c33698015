#pragma once
// A screen's side of the navigation link: its main window raised above the
// navigation program, the timed wait notice, and the wait cursor.
#include "navigation/NavigationOwner.h"

class QWidget;

class CAppNavigationOwner : public NavigationOwner {
public:
    explicit CAppNavigationOwner(QWidget* screen) : m_screen(screen) {}

    void BringToFront() override;
    void ShowWaitNotice(const std::string& title, const std::string& text) override;
    void SetBusy(bool busy) override;

private:
    QWidget* m_screen;
};
