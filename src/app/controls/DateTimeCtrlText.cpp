/*
 * Turns a picker's present value into text by three tests in order: no value gives an empty
 * string, time sections alone give the locale's time, and the rest gives a compact date.
 */
#include "app/controls/DateTimeCtrlText.h"

#include "foundation/TextConvert.h"

#include <QDateTimeEdit>
#include <QLocale>

namespace {

bool HoldsNoValue(const QDateTimeEdit& picker)
{
    if (!picker.dateTime().isValid())
        return true;
    return !picker.specialValueText().isEmpty() && picker.dateTime() == picker.minimumDateTime();
}

bool ShowsOnlyTime(const QDateTimeEdit& picker)
{
    const auto sections = picker.displayedSections();
    return (sections & QDateTimeEdit::DateSections_Mask) == 0 && (sections & QDateTimeEdit::TimeSections_Mask) != 0;
}

// The locale's long time format without its time-zone field: hours, minutes
// and seconds as the locale writes them.
QString TimeFormatWithoutZone(const QLocale& locale)
{
    const QString format = locale.timeFormat(QLocale::LongFormat);
    QString out;
    bool quoted = false;
    // Text in single quotes is literal in a format, so a t inside them stays, and the quotes stay
    // too; "HH:mm:ss t" becomes "HH:mm:ss".
    for (const QChar c : format) {
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        if (quoted || c != QLatin1Char('t'))
            out += c;
    }
    return out.trimmed();
}

std::string DateText(const QDate& date)
{
    // Zeros keep month and day at two digits: month 3 and day 5 give "0305".
    return PadLeftZeros(FormatDecimal(date.year(), 0), 4) + PadLeftZeros(FormatDecimal(date.month(), 0), 2)
        + PadLeftZeros(FormatDecimal(date.day(), 0), 2);
}

}  // namespace

std::string GetDateTimeCtrlText(const QDateTimeEdit* picker)
{
    if (picker == nullptr || HoldsNoValue(*picker))
        return {};
    if (ShowsOnlyTime(*picker)) {
        const QLocale locale;
        return locale.toString(picker->time(), TimeFormatWithoutZone(locale)).toStdString();
    }
    return DateText(picker->date());
}
