/*
 * Rounds amounts, masks check numbers and shortens amount texts, each function working alone on
 * its argument.
 */
#include "app/document/PaymentText.h"

#include <QString>

#include <cmath>

double RoundToCents(double amount)
{
    return std::round(amount * 100.0) / 100.0;
}

std::string MaskCheckNumber(std::string_view checkNumber)
{
    // Counted in characters, so a multi-byte character is masked as one.
    QString text = QString::fromUtf8(checkNumber.data(), static_cast<qsizetype>(checkNumber.size()));
    // Signed on purpose: three characters give -1 and the loop is skipped, where an unsigned count
    // would wrap.
    const qsizetype masked = text.size() - 4;
    for (qsizetype i = 0; i < masked; ++i)
        text[i] = QLatin1Char('*');
    return text.toStdString();
}

std::string CutAfterTwoDecimals(std::string_view text)
{
    const std::size_t point = text.find('.');
    // In "12.345" the point is at 2 and 6 - 2 = 4, so five characters stay: "12.34", without
    // rounding.
    if (point == std::string_view::npos || text.size() - point <= 3)
        return std::string(text);
    return std::string(text.substr(0, point + 3));
}
