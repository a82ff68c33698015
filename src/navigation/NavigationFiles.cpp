/*
 * Builds the request texts, carries them to the navigation program as files and picks values out
 * of its results. WriteRequestFile narrows a text to bytes, writes the local file and lets
 * DeliverRequest copy it into the exchange folder, which is made private first. A request is not
 * written over one found waiting there. The text builders and FindResultValue touch no file.
 */
#include "navigation/NavigationFiles.h"

#include "foundation/DataFolder.h"
#include "foundation/Log.h"
#include "foundation/TextConvert.h"
#include "navigation/NavigatorChannel.h"
#include "platform/CodePage.h"
#include "platform/DeviceFile.h"
#include "platform/DevicePath.h"
#include "platform/Utf8.h"

#include <array>
#include <charconv>
#include <filesystem>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Fixed six decimals with a decimal point whatever the process locale.
std::string FormatDegrees(double value)
{
    // Six decimals show one millionth of a degree: 50111855 / 1000000.0 becomes "50.111855".
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::fixed, 6);
    return std::string(buffer.data(), result.ptr);
}

std::string FolderOf(std::string_view path)
{
    // The last backslash stays in the result, so a file name can be appended directly. A path
    // without one gives an empty folder.
    const std::size_t slash = path.rfind('\\');
    return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

bool DeliverRequest(const std::string& bytes, const std::string& localPath, const std::string& remotePath)
{
    if (!EnsureExchangeFolder(FolderOf(remotePath)))
        return false;
    if (DeviceFile::Exists(remotePath)) {
        // The same request still waiting counts as delivered; a different
        // one would be answered in place of this one.
        const auto waiting = DeviceFile::ReadBytes(remotePath);
        // A waiting file that cannot be read counts as a different request.
        return waiting && *waiting == bytes;
    }
    const FileResult copied = DeviceFile::Copy(localPath, remotePath, false);
    if (!copied)
        WriteLog("", "Navigation request not delivered: " + remotePath + " " + copied.error, true);
    return copied.ok;
}

}  // namespace

std::string NavExchangePath(std::string_view name)
{
    return std::string(kNavExchangeFolder) + std::string(name);
}

std::string NavLocalPath(const std::string& dataRoot, std::string_view name)
{
    return NavigationFolderPath(dataRoot) + std::string(name);
}

std::string PositionRequestText()
{
    return "[Head]\nType=1\nMode=1\nBlocking=0\n\n\n";
}

std::string StopNavigationRequestText()
{
    return "[Head]\nType=101\nMode=0\nBlocking=0\n\n\n";
}

std::string EndRequestText()
{
    return "[Head]\nType=102\nMode=0\nBlocking=0\n\n\n";
}

std::string StartNavigationRequestText(const std::string& latitude, const std::string& longitude,
                                       const std::string& address, const std::string& caption)
{
    std::string text = "[LAYOUT]\nMODE=STATIC\nX=0\nY=0\nWIDTH=800\nHeight=600\n\n\n"
                       "[Head]\nType=100\nMode=0\nBlocking=0\n\n\n"
                       "[StartNavigation]\nSearchAddress=0\n\n\n"
                       "[Destination_01]\nCaption=" +
                       CleanRequestValue(caption) + "\n";
    // Only emptiness is tested, so "0" and "0" are coordinates and win over an address. With one
    // of the two empty the address is used; with no address either, the text has no Location line.
    if (!latitude.empty() && !longitude.empty())
        text += "Location=" + FormatDegrees(StringToDouble(longitude) / 1000000.0) + "," +
                FormatDegrees(StringToDouble(latitude) / 1000000.0) + "\n";
    else if (!address.empty())
        text += "Location=" + CleanRequestValue(address) + "\n";
    return text;
}

std::string CleanRequestValue(std::string_view text)
{
    std::u32string chars = utf8::Decode(text);
    for (char32_t& c : chars) {
        // Covers tab, line feed and carriage return, DEL, the C1 controls with U+0085, and the
        // Unicode line and paragraph separators. Each gives one blank, so the number of characters
        // stays the same.
        const bool control = c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029;
        if (control)
            c = U' ';
    }
    return utf8::Encode(chars);
}

bool WriteRequestFile(const std::string& text, const std::string& localPath, const std::string& remotePath)
{
    // The bytes are kept, because DeliverRequest compares them with a request already waiting.
    const std::string bytes = codepage::Utf8ToLowBytes(text);
    if (!DeviceFile::Write(localPath, bytes))
        return false;
    WriteLog("", "Create file gps.in " + localPath + " " + remotePath, true);
    return DeliverRequest(bytes, localPath, remotePath);
}

bool EnsureExchangeFolder(std::string_view folder)
{
    if (!DeviceFile::CreateFolder(folder))
        return false;
    // The folder may have existed before this call. One that belongs to another user is refused;
    // an own one with wider rights, such as 0755, is cut to 0700.
    const std::filesystem::path host = DevicePath::ToHost(folder);
    struct stat info {};
    if (::stat(host.c_str(), &info) != 0 || info.st_uid != ::geteuid())
        return false;
    if ((info.st_mode & 0777) == 0700)
        return true;
    return ::chmod(host.c_str(), 0700) == 0;
}

void ClearExchangeFolder()
{
    // A leftover setting.out or gps.out would be read as the answer to the next request, and a
    // leftover request with other content would block delivery. The names are fixed, so a new kind
    // of exchange file must be added here.
    static const char* const kNames[] = {
        "gps.in",       "setting.in",     "StopNav.in",      "stop.in",          "gps.out",
        "setting.out",  "gps.done",       "gps.in.done",     "setting.in.done",  "StopNav.in.done",
        "stop.in.done", kNavMessageFile,
    };
    for (const char* name : kNames) {
        const std::string path = NavExchangePath(name);
        if (DeviceFile::Exists(path))
            DeviceFile::Remove(path);
    }
}

std::optional<std::string> FindResultValue(std::string_view text, std::string_view key)
{
    std::size_t start = 0;
    // The last line needs no line feed: its end is the size of the text, start then passes that
    // size and the loop stops.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view line = text.substr(start, end - start);
        // The key must stand at the very start of the line, and its "=" keeps similar keys apart:
        // "GPSResult=" does not match a "GPSResultDesc=" line. Blanks or a carriage return after
        // the value stay in it.
        if (line.starts_with(key))
            return std::string(line.substr(key.size()));
        start = end + 1;
    }
    return std::nullopt;
}
