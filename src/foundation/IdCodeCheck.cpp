#include "foundation/IdCodeCheck.h"

#include "platform/Clock.h"
#include "platform/Utf8.h"

#include <algorithm>

bool HasValidIdChars(std::string_view text)
{
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); });
}

IdCodeCheck CheckIdCode(std::string_view text, int maxLength)
{
    if (static_cast<long long>(utf8::Length(text)) > maxLength)
        return IdCodeCheck::TooLong;
    if (!HasValidIdChars(text))
        return IdCodeCheck::BadChars;
    return IdCodeCheck::Valid;
}

std::string ScanTimeText()
{
    return Clock::Now().toString(QStringLiteral("HHmmss")).toStdString();
}
