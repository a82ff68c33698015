#pragma once
// UTF-8 helpers: the program keeps text as UTF-8 std::string, but several
// rules of the system count or index characters, not bytes.
#include <optional>
#include <string>
#include <string_view>

namespace utf8 {

// Malformed bytes decode to U+FFFD, so a bad file never stops a reader.
std::u32string Decode(std::string_view text);
// The character whose sequence starts at text[i], with i moved past it;
// none, and i unchanged, when the bytes there are not UTF-8.
std::optional<char32_t> DecodeAt(std::string_view text, std::size_t& i);
std::string Encode(std::u32string_view chars);
void Append(std::string& out, char32_t c);
std::size_t Length(std::string_view text);
// Characters [start, start + count) of the text, counted in characters.
std::string Substr(std::string_view text, std::size_t start, std::size_t count = std::u32string::npos);

// Simple case fold for ASCII and Latin-1 letters, enough for the device's
// case-insensitive file names and wildcard matching.
char32_t FoldCase(char32_t c);

}  // namespace utf8
