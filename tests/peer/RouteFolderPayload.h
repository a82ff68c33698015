#pragma once
// Packs a folder of route data files, named and shaped as the device keeps
// them after a download (Route_501.xml, Config.xml, StopData_3101_501.xml,
// BussHrs_3101_501.xml, ...), into the route data text that the laundry's
// service sends: one element per section, the records inside written with
// the bytes 0xA1 and 0xA2 for '<' and '>', the Route and StopHeaderData
// attributes quoted with a backslash, the whole text in Windows-1252.
// The files are UTF-8; the demo route day is kept this way so that it can be
// read and edited as plain XML.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace peer {

// The route data text; nothing when the folder holds no Route_<id>.xml, or
// a file cannot be read or has no root element of the section's kind.
std::optional<std::string> PackRouteFolder(const std::filesystem::path& folder);

// UTF-8 to ISO-8859-1 for the characters U+0000..U+00FF; any other
// character (and a byte that starts none) becomes '?'.
std::string Utf8ToLatin1(std::string_view text);
// UTF-8 to Windows-1252, as the service sends its route data: the
// characters of U+00A0..U+00FF and those the code page keeps at 0x80-0x9F
// ("\u20AC", "\u2122", ...) become their byte; any other character (and a
// byte that starts none) becomes '?'.
std::string Utf8ToWindows1252(std::string_view text);

}  // namespace peer
