/*
 * Keeps the settings as key=value lines in a text file beside the program, and answers for the
 * program's path, its version and the mounted storage cards. Reading turns the file into text
 * without CRs, from which GetPropertyValue picks one value at a time. Writing builds the whole
 * text anew in a fixed order, so a line with an unknown key is not kept. A failed read is told
 * apart from a missing file, so that ReadProperties writes defaults only where no file exists.
 */
#include "foundation/Settings.h"

#include "foundation/TextConvert.h"
#include "platform/CodePage.h"
#include "platform/DeviceFile.h"
#include "platform/DevicePath.h"

#include <filesystem>
#include <sys/stat.h>

namespace {

const char kExePath[] = "\\Program Files\\Trek Mate\\TMate.exe";
const char kDisplayVersion[] = "2.5.31";

// Each key includes its "=", so the value starts right behind the match and a longer key with the
// same beginning is not taken for it.
const char kStorageKey[] = "Storagelocation=";
const char kLanguageKey[] = "Language=";
const char kPlantCodeKey[] = "PlantCode=";
const char kPdaCodeKey[] = "PDACode=";
const char kHostKey[] = "HostIP=";
const char kPortKey[] = "Port=";
const char kCustomPathKey[] = "CustomPath=";
const char kKeyActiveKey[] = "KeyActive=";
const char kReplicationKey[] = "LastDateReplication=";
const char kDepartureKey[] = "AutomaticDeparture=";
const char kNavigationKey[] = "UseNavigation=";
const char kDemoKey[] = "DemoVersion=";
const char kShowSyncKey[] = "ShowMsgAutomSync=";
const char kDebugKey[] = "EnableDebugMode=";

// The settings file's text, CRs dropped; "" when it is missing. A file that
// is there and cannot be read gives "" and its reason.
std::string ReadSettingsText(std::string* readError = nullptr)
{
    const FileBytes read = DeviceFile::Read(GetPropertiesPath());
    // The reason is set only on failure and otherwise left untouched. WriteProperties and
    // ReadProperties pass an empty string and take a filled one as the sign of a failed read.
    if (read.Failed() && readError)
        *readError = read.error;
    if (read.state != FileBytes::State::Read)
        return {};
    std::string text = codepage::AnsiToUtf8(read.bytes);
    std::erase(text, '\r');
    return text;
}

std::string Switch(const char* key, bool on)
{
    return std::string(key) + (on ? "Y" : "N");
}

// Only an exact "Y" is on; "y", an empty value and a missing line are all off.
bool IsOn(const std::string& text, const char* key)
{
    return GetPropertyValue(text, key) == "Y";
}

// The replication date is an argument of its own, and the one inside v is not used, because
// WriteProperties may have taken it from the stored file.
std::string FormatProperties(const Properties& v, const std::string& lastDateReplication)
{
    std::string bytes;
    WritePropertyLine(bytes, kStorageKey + v.storageLocation);
    // The Language line is followed by one empty line.
    WritePropertyLine(bytes, kLanguageKey + v.language + "\n");
    WritePropertyLine(bytes, kPlantCodeKey + v.plantCode);
    WritePropertyLine(bytes, kPdaCodeKey + v.pdaCode);
    WritePropertyLine(bytes, kHostKey + v.hostIP);
    WritePropertyLine(bytes, kPortKey + std::to_string(v.port));
    WritePropertyLine(bytes, kCustomPathKey + v.customPath);
    WritePropertyLine(bytes, Switch(kKeyActiveKey, v.keyActive));
    if (!lastDateReplication.empty())
        WritePropertyLine(bytes, kReplicationKey + lastDateReplication);
    WritePropertyLine(bytes, Switch(kDepartureKey, v.automaticDeparture));
    WritePropertyLine(bytes, Switch(kNavigationKey, v.useNavigation));
    WritePropertyLine(bytes, Switch(kDemoKey, v.demoVersion));
    WritePropertyLine(bytes, Switch(kShowSyncKey, v.showMsgAutomSync));
    WritePropertyLine(bytes, Switch(kDebugKey, v.enableDebugMode));
    return bytes;
}

// A folder at the top of the device root counts as a mounted card when it is
// a link to a folder elsewhere or lies on another file system than the root.
bool IsMountedFolder(const std::filesystem::path& entry, dev_t rootDevice)
{
    struct stat linkInfo {};
    struct stat info {};
    // lstat looks at the entry itself and stat at what it leads to, and both are needed: the first
    // shows that it is a link, the second that a folder is behind it. A link whose target is gone
    // fails in stat and is no card.
    if (::lstat(entry.c_str(), &linkInfo) != 0 || ::stat(entry.c_str(), &info) != 0)
        return false;
    if (!S_ISDIR(info.st_mode))
        return false;
    return S_ISLNK(linkInfo.st_mode) || info.st_dev != rootDevice;
}

}  // namespace

std::string GetExePath()
{
    return kExePath;
}

std::string GetExeFolder()
{
    const std::string path = GetExePath();
    const std::size_t slash = path.rfind('\\');
    // The result has no closing backslash, as in "\Program Files\Trek Mate", so callers add one
    // before a file name.
    return slash == std::string::npos ? "\\" : path.substr(0, slash);
}

std::string GetModulePath(std::string_view moduleName)
{
    const std::string path = GetExePath();
    if (moduleName.empty())
        return path;
    // For a path without a backslash, npos + 1 wraps to 0 and the whole path is the file name.
    const std::string fileName = path.substr(path.rfind('\\') + 1);
    return DevicePath::SameName(moduleName, fileName) ? path : std::string();
}

std::string GetPropertiesPath()
{
    return PropertiesPathFor(GetExePath());
}

std::string PropertiesPathFor(std::string_view exePath)
{
    // Only the extension changes, so the settings can never land on the
    // program file or in another folder.
    std::string path(exePath);
    // A dot counts as the start of an extension only behind the last backslash: "\a.b\TMate" keeps
    // its folder and becomes "\a.b\TMate.properties".
    const std::size_t dot = path.rfind('.');
    const std::size_t slash = path.rfind('\\');
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash))
        path.erase(dot);
    return path + ".properties";
}

std::string GetAppDisplayVersion()
{
    return kDisplayVersion;
}

// Only the first dot goes: "2.5.31" becomes "25.31".
std::string GetAppVersion()
{
    std::string version = kDisplayVersion;
    const std::size_t dot = version.find('.');
    if (dot != std::string::npos)
        version.erase(dot, 1);
    return version;
}

std::vector<std::string> ListStorageCards()
{
    std::vector<std::string> cards;
    const std::filesystem::path root = DevicePath::Root();
    struct stat rootInfo {};
    if (root.empty() || ::stat(root.c_str(), &rootInfo) != 0)
        return cards;
    for (const std::string& name : DeviceFile::List("\\", "*", DeviceFile::Kind::Folders)) {
        if (IsMountedFolder(root / name, rootInfo.st_dev))
            cards.push_back(name);
    }
    return cards;
}

// One leading backslash is optional. An empty name, or a backslash alone, is reported as missing,
// and the comparison with the cards is case-sensitive.
bool IsStorageMissing(std::string_view storageName)
{
    if (!storageName.empty() && storageName.front() == '\\')
        storageName.remove_prefix(1);
    if (storageName.empty())
        return true;
    for (const std::string& card : ListStorageCards()) {
        if (card == storageName)
            return false;
    }
    return true;
}

// An empty text stands for the settings file. The call repeats itself only with text that is not
// empty, so it goes one level deep at most. A missing key and an empty value both give "", and of
// duplicate lines the first wins.
std::string GetPropertyValue(std::string_view text, std::string_view key)
{
    if (text.empty()) {
        const std::string fileText = ReadSettingsText();
        return fileText.empty() ? std::string() : GetPropertyValue(fileText, key);
    }
    if (key.empty())
        return {};
    std::size_t at = 0;
    while ((at = text.find(key, at)) != std::string_view::npos) {
        // A match counts only at the start of a line: in "XPort=1\nPort=2" the key "Port=" is
        // first found behind the X, skipped, and then gives "2".
        if (at == 0 || text[at - 1] == '\n') {
            const std::size_t start = at + key.size();
            const std::size_t end = text.find('\n', start);
            return std::string(text.substr(start, end == std::string_view::npos ? end : end - start));
        }
        ++at;
    }
    return {};
}

void WritePropertyLine(std::string& bytes, std::string_view line)
{
    bytes += codepage::Utf8ToLowBytes(line);
    bytes += '\n';
}

bool WriteProperties(const Properties& values)
{
    // A file that cannot be read is never replaced: what it holds (the time
    // of the last replication, at least) would be lost unseen.
    std::string readError;
    const std::string stored = ReadSettingsText(&readError);
    if (!readError.empty()) {
        DeviceFile::RefuseWrite(GetPropertiesPath(), readError);
        return false;
    }
    std::string lastDate = values.lastDateReplication;
    // An empty date means that the stored one is carried over. The test of stored avoids a second
    // read of the file, which GetPropertyValue would make for an empty text.
    if (lastDate.empty() && !stored.empty())
        lastDate = GetPropertyValue(stored, kReplicationKey);
    // A fresh device root has no program folder yet.
    DeviceFile::CreateFolder(GetExeFolder());
    return static_cast<bool>(DeviceFile::Write(GetPropertiesPath(), FormatProperties(values, lastDate)));
}

bool SaveProperties(const Properties& values)
{
    // Clearing the date makes WriteProperties keep the one in the file, so an older date in the
    // caller's values cannot replace it.
    Properties kept = values;
    kept.lastDateReplication.clear();
    return WriteProperties(kept);
}

Properties ReadProperties(std::string* readError)
{
    std::string error;
    const std::string text = ReadSettingsText(&error);
    if (!error.empty()) {
        if (readError)
            *readError = error;
        // The caller gets default values here and can tell them from real ones only by readError.
        // Nothing is written.
        return {};
    }
    if (text.empty()) {
        const Properties defaults;
        // A file that exists but is empty also gives the defaults, yet is left as it is.
        if (!DeviceFile::Exists(GetPropertiesPath()))
            SaveProperties(defaults);
        return defaults;
    }
    // Every field below is assigned from the text, so a missing line gives an empty text or an off
    // switch, not the default of Properties. The language is the exception and falls back to
    // English.
    Properties v;
    v.storageLocation = GetPropertyValue(text, kStorageKey);
    // A lone backslash names the root and is turned into the empty name.
    if (v.storageLocation == "\\")
        v.storageLocation.clear();
    v.plantCode = GetPropertyValue(text, kPlantCodeKey);
    v.pdaCode = GetPropertyValue(text, kPdaCodeKey);
    v.hostIP = GetPropertyValue(text, kHostKey);
    v.port = StringToInt(GetPropertyValue(text, kPortKey));
    v.keyActive = IsOn(text, kKeyActiveKey);
    v.language = GetPropertyValue(text, kLanguageKey);
    v.customPath = GetPropertyValue(text, kCustomPathKey);
    if (v.language.empty())
        v.language = "English";
    v.lastDateReplication = GetPropertyValue(text, kReplicationKey);
    v.automaticDeparture = IsOn(text, kDepartureKey);
    v.useNavigation = IsOn(text, kNavigationKey);
    v.demoVersion = IsOn(text, kDemoKey);
    v.showMsgAutomSync = IsOn(text, kShowSyncKey);
    v.enableDebugMode = IsOn(text, kDebugKey);
    return v;
}
