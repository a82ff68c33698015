#pragma once
// The table that turns a transport error code into the text the driver sees:
// translation keys for most codes, fixed English texts for a few, and a
// "code: " prefix for HTTP statuses and internet error codes.
#include <functional>
#include <string>
#include <string_view>

using SyncTranslate = std::function<std::string(const std::string& key)>;

// One entry: a translation key, a fixed text, or a key followed by a fixed
// text. Codes without an entry give the key "msgErrIntNotDefined".
struct SyncErrorEntry {
    std::string key;
    std::string text;
};

SyncErrorEntry InternetErrorEntry(int code);

// True for the codes whose message starts with the number: HTTP statuses 400
// to 505 and internet error codes from 12000.
bool HasCodePrefix(int code);

// The whole message of a non-zero code. serverText is the last answer text of
// the server that code 12003 shows ("" when there is none).
std::string InternetErrorMessage(int code, const SyncTranslate& translate, std::string_view serverText = {});
