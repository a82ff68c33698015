/*
 * Decides from environment variables alone, without trying to open a display; the message is
 * written only when the answer is false.
 */
#include "app/DisplayCheck.h"

#include <cstdlib>

namespace {
bool IsSet(const char* name)
{
    const char* value = std::getenv(name);
    // A variable that is set but empty counts as not set.
    return value && *value;
}
}  // namespace

bool DisplayCheck::HasDisplay(const std::string& program, std::string& message)
{
    // A platform chosen by name may need no display at all, as with Qt's \"offscreen\".
    if (IsSet("QT_QPA_PLATFORM") || IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY"))
        return true;
    message =
        "TMate needs a graphical display, and this machine has none (DISPLAY and WAYLAND_DISPLAY are not set).\n"
        "Start it on a desktop (or over ssh -X), or under a virtual display: xvfb-run -a " +
        program + " [--device-root DIR] (xvfb-run comes with the package xvfb).";
    return false;
}
