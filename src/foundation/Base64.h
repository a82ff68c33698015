#pragma once
// Strict RFC 4648 base64 with '=' padding and no line breaks.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

bool IsBase64Char(unsigned char c);
// Fills at most bufferSize bytes, stopping when the buffer is full even inside
// a group; a zero follows the text when room is left.
void Base64EncodeBlock(const std::uint8_t* bytes, std::size_t n, char* buffer, std::size_t bufferSize);
// countInOut: the capacity on entry, the bytes written on return; bytes beyond
// the capacity are dropped. False on bad input (the whole text is checked).
bool Base64DecodeBlock(const char* text, std::size_t n, std::uint8_t* buffer, std::size_t& countInOut);

std::string Base64Encode(std::string_view bytes);
// The decoded bytes; nothing on bad input (any character outside the alphabet,
// misplaced padding, or a length that is not a multiple of 4).
std::optional<std::string> Base64Decode(std::string_view text);
