#pragma once
// What the navigation link needs of the screen that made it: its window
// brought back in front of the navigation program, the short wait notice,
// and the busy cursor. The screens implement it; the core has no widgets.
#include <string>

class NavigationOwner {
public:
    virtual ~NavigationOwner() = default;

    // Raises the program's own main window above the navigation program.
    virtual void BringToFront() = 0;
    // The timed pop-up (about 2000 ms) that tells the driver what is asked of
    // the navigation program; returns when it has closed.
    virtual void ShowWaitNotice(const std::string& title, const std::string& text) = 0;
    virtual void SetBusy(bool /*busy*/) {}
};
