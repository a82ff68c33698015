#pragma once
// The files through which the program and the outside navigation program
// talk: requests written locally under the data folder's "Navigation"
// subfolder and then delivered into the exchange folder, and the key=value
// results read back from there.
#include <optional>
#include <string>
#include <string_view>

// The exchange folder and the navigation program's file (device paths).
inline constexpr const char* kNavExchangeFolder = "\\My Documents\\tb-navi.remote\\";
inline constexpr const char* kNavigatorProgram = "\\Program Files\\fleet navigator 5\\Navigator.exe";

// Exchange folder + name; data root + "\KELXmlV2\Navigation\" + name.
std::string NavExchangePath(std::string_view name);
std::string NavLocalPath(const std::string& dataRoot, std::string_view name);

// The request texts, one line feed per line.
std::string PositionRequestText();
std::string StopNavigationRequestText();
std::string EndRequestText();
// The destination line gives the coordinates (longitude first, in degrees)
// when both texts are set, else the address when it is set, else nothing.
std::string StartNavigationRequestText(const std::string& latitude, const std::string& longitude,
                                       const std::string& address, const std::string& caption);
// A customer's text made safe for one request line: every line break and
// other control character becomes a blank, so it cannot start a key of its
// own.
std::string CleanRequestValue(std::string_view text);

// Writes the request locally, one byte per character (its low 8 bits), logs
// it, and delivers it into the exchange folder. False when the local file
// cannot be written or the request cannot be delivered: another request of
// the same name still waits there, or the folder cannot be made.
bool WriteRequestFile(const std::string& text, const std::string& localPath, const std::string& remotePath);

// Makes the folder (and its parents) when it is missing and keeps it private
// to this user (0700). False when that fails.
bool EnsureExchangeFolder(std::string_view folder);
// Deletes the exchange files of earlier exchanges (requests, results, the
// navigation program's ".done" marks and an unread notification) from the
// exchange folder; any other file there stays.
void ClearExchangeFolder();

// The value of the first line that starts with the key (which includes its
// "="): the rest of that line. None when no line starts with it.
std::optional<std::string> FindResultValue(std::string_view text, std::string_view key);
