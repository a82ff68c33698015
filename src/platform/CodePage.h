#pragma once
// The device's 8-bit encodings. "The device's ANSI code page" is Windows-1252;
// "one byte per character" is ISO-8859-1. Internal text is UTF-8.
#include <string>
#include <string_view>

namespace codepage {

// Windows-1252 bytes to UTF-8. The five bytes that Windows-1252 leaves
// undefined map to the control characters of the same value, as Windows does.
std::string AnsiToUtf8(std::string_view bytes);
// UTF-8 to Windows-1252; a character the code page lacks becomes '?'.
std::string Utf8ToAnsi(std::string_view text);

// ISO-8859-1 bytes to UTF-8 (every byte is the character of the same value).
std::string Latin1ToUtf8(std::string_view bytes);
// UTF-8 to ISO-8859-1; a character above U+00FF becomes '?'.
std::string Utf8ToLatin1(std::string_view text);
// UTF-8 to bytes keeping only the low 8 bits of each character, for the few
// writers whose format says exactly that.
std::string Utf8ToLowBytes(std::string_view text);

}  // namespace codepage
