/*
 * Turns the arguments into one action, reading them from left to right and stopping at the first
 * one it refuses. The value of the device root is only checked for presence here, not kept in the
 * result. Help is noted during the loop and decided at the end, so that a bad argument after it is
 * still found.
 */
#include "app/CommandLine.h"

#include "app/frame/SettingsPasswordCommand.h"

#include <string_view>

namespace {
constexpr std::string_view kDeviceRoot = "--device-root";
}

CommandLine CommandLine::Parse(int argc, const char* const* argv)
{
    CommandLine line;
    for (int i = 1; i < argc && line.action_ != Action::Refuse; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            line.help_ = true;
        } else if (arg == kSetSettingsPasswordOption) {
            line.action_ = Action::SetSettingsPassword;
        } else if (arg == kDeviceRoot) {
            // The value is the next argument, whatever it looks like.
            if (i + 1 >= argc || !*argv[i + 1])
                line.Refuse("--device-root needs a folder");
            // Steps over the value so that the loop does not judge it as an option: in
            // \"--device-root -x\" the \"-x\" is a folder name.
            ++i;
        } else if (arg.starts_with(std::string(kDeviceRoot) + "=")) {
            // Only the name and the equals sign means an empty value: 13 characters plus 1. Other
            // spellings such as \"--device-rootx\" fall through to the unknown options.
            if (arg.size() == kDeviceRoot.size() + 1)
                line.Refuse("--device-root needs a folder");
        } else if (arg.starts_with("-")) {
            line.Refuse("unknown option " + std::string(arg));
        } else {
            line.Refuse("unexpected argument " + std::string(arg));
        }
    }
    // Help wins over the password command in either order, but not over a refusal: \"--help
    // --bogus\" is refused.
    if (line.action_ != Action::Refuse && line.help_)
        line.action_ = Action::Help;
    return line;
}

void CommandLine::Refuse(std::string problem)
{
    action_ = Action::Refuse;
    problem_ = std::move(problem);
}

std::string CommandLine::HelpText()
{
    return "Usage: tmate [--device-root DIR]\n"
           "       tmate [--device-root DIR] --set-settings-password\n"
           "       tmate --help\n"
           "\n"
           "TMate, the route program of a textile rental laundry.\n"
           "\n"
           "Options:\n"
           "  --device-root DIR        the folder that stands for the hand-held's root;\n"
           "                           else $TMATE_DEVICE_ROOT, else tmate/device under\n"
           "                           $XDG_DATA_HOME (or ~/.local/share)\n"
           "  --set-settings-password  read a new settings password as one line from\n"
           "                           standard input, store it and end\n"
           "  -h, --help               show this help and end\n"
           "\n"
           "The window shows the hand-held's screen twice as large unless\n"
           "QT_SCALE_FACTOR is set. It needs a display (DISPLAY or WAYLAND_DISPLAY).\n";
}
