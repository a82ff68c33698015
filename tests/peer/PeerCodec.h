#pragma once
// The test service's own gzip, base64 and unescaping, written apart from the
// program's codec so that a fault in one is not hidden by the same fault in
// the other.
#include <optional>
#include <string>
#include <string_view>

namespace peer {

std::string Gzip(std::string_view bytes);
// The bytes of a whole gzip stream; nothing when it is broken or cut short.
std::optional<std::string> Gunzip(std::string_view gzip);

std::string Base64(std::string_view bytes);
// Decodes four characters at a time, so text made of several encodings
// joined together (padding inside the text) decodes as the concatenation.
// Nothing when a character lies outside the alphabet or a group is short.
std::optional<std::string> Unbase64(std::string_view text);

// The five standard entities and numeric references (written as UTF-8).
std::string Unescape(std::string_view text);
// Escapes <, >, & and the double quote.
std::string Escape(std::string_view text);

// The text between the first <tag> (or <tag ...>) and the next </tag>;
// nothing when either is missing.
std::optional<std::string> ElementText(std::string_view text, std::string_view tag);

}  // namespace peer
