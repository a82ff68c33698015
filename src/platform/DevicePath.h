#pragma once
// Maps the hand-held's backslash paths ("\KELXmlV2\Work\Stop_1.xml") onto a
// folder of this machine, the device root. Lookup is case-insensitive, as on
// the hand-held: an existing file or folder is found whatever the case of the
// name that asks for it.
#include <filesystem>
#include <string>
#include <string_view>

class DevicePath {
public:
    // --device-root DIR (or --device-root=DIR), else TMATE_DEVICE_ROOT, else
    // tmate/device under $XDG_DATA_HOME or $HOME/.local/share.
    static std::filesystem::path ResolveRoot(int argc, const char* const* argv);

    static void SetRoot(const std::filesystem::path& root);
    static std::filesystem::path Root();

    // The host path of a device path; a path with or without a leading
    // backslash starts at the device root. Empty when the path would leave
    // the root ("..") or is empty.
    static std::filesystem::path ToHost(std::string_view devicePath);
    // The host path of the device path with each name as asked, without
    // looking at the disk; empty as with ToHost. A reader that opens this
    // first needs the case-insensitive lookup only when it is not there.
    static std::filesystem::path AsAsked(std::string_view devicePath);

    // Case-insensitive equality of two file names (ASCII and Latin-1 letters).
    static bool SameName(std::string_view a, std::string_view b);
};
