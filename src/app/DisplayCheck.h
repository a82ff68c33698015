#pragma once
// Tells before Qt starts whether a window can be shown, so that the program
// can say so plainly on a machine without a display instead of failing
// inside Qt's platform plugin.
#include <string>

class DisplayCheck {
public:
    // True when a display is reachable (or a platform plugin is chosen
    // explicitly); otherwise false with the message for the user.
    static bool HasDisplay(std::string& message);
};
