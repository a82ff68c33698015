#pragma once
// Tells before Qt starts whether a window can be shown, so that the program
// can say so plainly on a machine without a display instead of failing
// inside Qt's platform plugin.
#include <string>

class DisplayCheck {
public:
    // True when a display is reachable (or a platform plugin is chosen
    // explicitly); otherwise false with the message for the user, whose
    // commands name the program as it was started (`program`).
    static bool HasDisplay(const std::string& program, std::string& message);
};
