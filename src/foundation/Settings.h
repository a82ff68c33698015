#pragma once
// The program's own paths and version, and the settings file: key=value
// lines next to the program file, one byte per character, each line ended by
// a line feed. The same key=value reading serves the navigation program's
// result files.
#include <string>
#include <string_view>
#include <vector>

// The device path of the program file ("\Program Files\Trek Mate\TMate.exe").
std::string GetExePath();
// The program file's path before its last backslash; "\" when it has none.
std::string GetExeFolder();
// The program file's path for an empty name or the program's own file name;
// "" for any other module, since no other module of ours is loaded by name.
std::string GetModulePath(std::string_view moduleName);

// The settings file: the program path with its extension ("exe") replaced
// by "properties".
std::string GetPropertiesPath();
std::string PropertiesPathFor(std::string_view exePath);

// The version as shown ("2.5.31") and as compared and sent ("25.31": the
// shown text without its first dot, so that it reads as one number).
std::string GetAppDisplayVersion();
std::string GetAppVersion();

// Storage cards: folders at the top of the device root that are mounted
// there (a mount point, or a symbolic link to the card's mount point).
std::vector<std::string> ListStorageCards();
// False only when a storage card of exactly that name is present; a name
// with one leading backslash ("\Storage Card") names the same card.
bool IsStorageMissing(std::string_view storageName);

// The value of a key ("Port=", with its "=") found at the start of a line of
// the text, up to the next line feed or the end of the text; "" when the key
// is missing. An empty text reads the settings file first (CRs dropped).
std::string GetPropertyValue(std::string_view text, std::string_view key);

// Every value of the settings file, as the document keeps it.
struct Properties {
    std::string storageLocation;
    std::string language = "English";
    std::string plantCode;
    std::string pdaCode;
    std::string hostIP;
    int port = 0;
    std::string customPath;
    bool keyActive = false;
    std::string lastDateReplication;
    bool automaticDeparture = false;
    bool useNavigation = false;
    bool demoVersion = false;
    bool showMsgAutomSync = false;
    bool enableDebugMode = false;
};

// Appends the low byte of every character of the line, then a line feed.
void WritePropertyLine(std::string& bytes, std::string_view line);
// Writes the whole settings file through the safe write; false when it could
// not be written, or when the file is there and cannot be read (it then
// stays as it was). An empty
// lastDateReplication keeps the value the file holds (the line is left out
// when there is none).
bool WriteProperties(const Properties& values);
// WriteProperties with an empty lastDateReplication, so the stored time of
// the last replication stays in the file.
bool SaveProperties(const Properties& values);

// Reads every setting. A missing settings file is written with the defaults
// first. One that is there and cannot be read is left as it is: the defaults
// are returned and readError (when given) says why. A Storagelocation of a
// single backslash reads as "" (the device's own storage), an empty Language
// as "English", switches are on only for "Y".
Properties ReadProperties(std::string* readError = nullptr);
