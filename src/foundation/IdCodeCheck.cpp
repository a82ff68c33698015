/*
 * Judges ID codes by length and characters and supplies the scan time, keeping no state.
 */
#include "foundation/IdCodeCheck.h"

#include "platform/Clock.h"
#include "platform/Utf8.h"

#include <algorithm>
#include <string>

bool HasValidIdChars(std::string_view text)
{
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); });
}

IdCodeCheck CheckIdCode(std::string_view text, int maxLength)
{
    // The signed cast keeps a negative maxLength negative in the comparison; every text is then
    // too long.
    if (static_cast<long long>(utf8::Length(text)) > maxLength)
        return IdCodeCheck::TooLong;
    if (!HasValidIdChars(text))
        return IdCodeCheck::BadChars;
    return IdCodeCheck::Valid;
}

bool IsValidIdLength(std::string_view id, std::string_view lengths, std::string_view laundryCode)
{
    const std::size_t length = utf8::Length(id);
    if (laundryCode == "ZUK" && length == 7)
        return true;
    // The space and comma around the number make it match whole: length 10 looks for " 10,".
    return lengths.find(" " + std::to_string(length) + ",") != std::string_view::npos;
}

std::string ScanTimeText()
{
    return Clock::Now().toString(QStringLiteral("HHmmss")).toStdString();
}
