#pragma once
// Password hashes and the settings password. A password is never kept in
// clear: what is stored is "pbkdf2-sha256$<iterations>$<salt>$<hash>", salt
// and hash in base64, the hash PBKDF2-HMAC-SHA256 (RFC 8018) of the password
// with a random salt of its own.
//
// The settings password guards the settings screen. It lives in the file
// "TMate.password" in the program's folder, as the line
// "SettingsPassword=<stored hash>"; without that file the built-in default
// applies, whose hash alone is part of the program.
#include <cstddef>
#include <string>
#include <string_view>

// The derived key of RFC 8018 with HMAC-SHA256; empty for iterations below 1
// or a length of 0.
std::string Pbkdf2Sha256(std::string_view password, std::string_view salt, int iterations, std::size_t length);

// A stored hash of the password with a new random salt.
std::string MakePasswordHash(std::string_view password);
std::string MakePasswordHash(std::string_view password, std::string_view salt, int iterations);
// True when the password gives the stored hash; false for a stored text that
// is not a well-formed hash.
bool VerifyPasswordHash(std::string_view password, std::string_view stored);
bool IsWellFormedPasswordHash(std::string_view stored);

// The device path of the file that holds the settings password's hash.
std::string SettingsPasswordPath();
// The stored hash of the settings password: the file's line, or the default's
// when there is no file. A file without a well-formed line gives a text that
// no entry matches: a damaged file never falls back to the default.
std::string GetSettingsPasswordHash();
// True when the entry is the settings password (exact, case-sensitive).
bool CheckSettingsPassword(std::string_view entry);
// Stores a new settings password (its hash, through the safe write); false
// for an empty password or one holding a line break or NUL, and when the file
// could not be written (the old password then stays).
bool SetSettingsPassword(std::string_view password);
