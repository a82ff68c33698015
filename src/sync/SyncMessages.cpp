/*
 * Builds an error text in two steps: InternetErrorEntry picks a key or fixed text for the code,
 * then InternetErrorMessage translates the key, appends the fixed text and puts the number in
 * front where HasCodePrefix says so. The range checks run before the table lookup, and a code that
 * neither covers falls back to one general key.
 */
#include "sync/SyncMessages.h"

#include <map>

namespace {
constexpr std::size_t kServerTextLimit = 1024;

const std::map<int, SyncErrorEntry>& FixedEntries()
{
    // Built on the first call and shared afterwards; C++ makes that initialisation thread-safe.
    // Codes may share a key, as 12009 and 12010 do.
    static const std::map<int, SyncErrorEntry> entries = {
        {106, {"msgErrInt20", ""}},
        {108, {"msgErrInt60", ""}},
        {126, {"msgErrKELInt20", ""}},
        {449, {"msgErrHTTPstatus449", ""}},
        {12001, {"msgIntError12001", ""}},
        {12002, {"msgTimeOut", ""}},
        {12003, {"msgIntErr12003", ""}},
        {12004, {"msgInternalErr", ""}},
        {12005, {"msgURLInvalid", ""}},
        {12006, {"msgIntErr12006", ""}},
        {12007, {"msgServerNameInv", ""}},
        {12008, {"msgIntErr12008", ""}},
        {12009, {"msgIntErr12010_1", ""}},
        {12010, {"msgIntErr12010_1", "InternetSetOption is incorrect for the type of option specified."}},
        {12020, {"", "Request can not be made via a proxy."}},
        {12021, {"", "Required registry value could not be located."}},
        {12022, {"", "Required registry value was located but is an incorrect type or has an invalid value."}},
        {12023, {"", "Direct network access cannot be made at this time."}},
        {12024, {"", "Asynchronous request could not be made because a zero\n context value was supplied."}},
        {12025, {"", "Asynchronous request could not be made because a \n callback function has not been set."}},
        {12026, {"", "Required operation could not be completed because\n one or more requests are pending."}},
        {12027, {"msgIntErr12019", ""}},
        {12028, {"", "Requested item could not be located."}},
        {12029, {"msgIntErr12029", ""}},
        {12030, {"msgIntErrConectionEnd", ""}},
        {12031, {"msgIntErr12031", ""}},
        {12036, {"", "Request failed because the handle already exists."}},
        {12037, {"", "SSL certificate date that was received from the server is bad. The certificate is expired."}},
        {12152, {"", "The server response could not be parsed."}},
        {12156,
         {"", "The redirection failed because either the scheme changed (for example, HTTP to FTP)"
              "or all attempts made to redirect failed (default is five attempts)."}},
        {12163, {"msgIntErr12163", ""}},
    };
    return entries;
}
}  // namespace

SyncErrorEntry InternetErrorEntry(int code)
{
    // Ranges whose key ends in the code itself.
    if (code >= 400 && code <= 415)
        return {"msgErrHTTPstatus" + std::to_string(code), ""};
    if (code >= 500 && code <= 505)
        return {"msgErrHTTPstatus" + std::to_string(code), ""};
    // 12015 becomes "msgIntErr12015"; 12010 and 12020 lie just outside the range and come from the
    // table, where 12027 uses the key of 12019.
    if (code >= 12011 && code <= 12019)
        return {"msgIntErr" + std::to_string(code), ""};
    const auto& entries = FixedEntries();
    const auto found = entries.find(code);
    if (found != entries.end())
        return found->second;
    return {"msgErrIntNotDefined", ""};
}

bool HasCodePrefix(int code)
{
    // The range is wider than the listed statuses: 420 has no entry, yet its general text still
    // starts with "420: ", while 106 gets no number.
    return code >= 12000 || (code >= 400 && code <= 505);
}

std::string InternetErrorMessage(int code, const SyncTranslate& translate, std::string_view serverText)
{
    std::string text;
    // With server text, 12003 bypasses the table and translate is not called; with an empty
    // serverText it takes its normal entry.
    if (code == 12003 && !serverText.empty()) {
        text = "Extended error " + std::string(serverText.substr(0, kServerTextLimit));
    } else {
        const SyncErrorEntry entry = InternetErrorEntry(code);
        if (!entry.key.empty())
            text = translate(entry.key);
        // 12020 has no key and gives its fixed text alone, 12001 adds nothing here, and 12010
        // gives both parts.
        text += entry.text;
    }
    if (HasCodePrefix(code))
        return std::to_string(code) + ": " + text;
    return text;
}
