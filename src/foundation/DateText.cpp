#include "foundation/DateText.h"

#include "foundation/TextConvert.h"
#include "platform/Utf8.h"

#include <QDate>
#include <QLocale>
#include <QString>

#include <algorithm>

namespace {

struct DateParts {
    int year = 0;
    int month = 0;
    int day = 0;
};

bool AllDigits(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The components of a "yyyyMMdd" text; nothing for a text of another length,
// with other characters than digits, or with a component outside the
// calendar's ranges (the day is only checked against 1-31).
std::optional<DateParts> ReadDateParts(std::string_view text)
{
    if (text.size() != 8 || !AllDigits(text))
        return std::nullopt;
    const DateParts parts{StringToInt(text.substr(0, 4)), StringToInt(text.substr(4, 2)), StringToInt(text.substr(6, 2))};
    if (parts.year < 1900 || parts.month < 1 || parts.month > 12 || parts.day < 1 || parts.day > 31)
        return std::nullopt;
    return parts;
}

// A day beyond the month's end carries into the next month (30 February is
// 2 March), as the data's dates have always been read.
std::optional<QDate> ReadCalendarDate(std::string_view text)
{
    const auto parts = ReadDateParts(text);
    if (!parts)
        return std::nullopt;
    return QDate(parts->year, parts->month, 1).addDays(parts->day - 1);
}

// For formatting the date must exist as written.
std::optional<QDate> ReadExactDate(std::string_view text)
{
    const auto parts = ReadDateParts(text);
    if (!parts)
        return std::nullopt;
    const QDate date(parts->year, parts->month, parts->day);
    if (!date.isValid())
        return std::nullopt;
    return date;
}

// Local midnight, or the first moment of the day where the clock skips midnight.
std::optional<QDateTime> LocalStartOf(const QDate& date)
{
    const QDateTime start = date.startOfDay(Qt::LocalTime);
    if (!start.isValid())
        return std::nullopt;
    return start;
}

// Qt numbers the days from Monday = 1 to Sunday = 7; the weekday digits of
// the data run from '1' = Sunday to '7' = Saturday.
int QtDayOfDigit(int digit)
{
    return digit == 1 ? 7 : digit - 1;
}

std::string LocaleDayName(std::string_view text, QLocale::FormatType format)
{
    const auto date = ReadCalendarDate(text);
    if (!date)
        return "Unknown";
    return QLocale().dayName(date->dayOfWeek(), format).toStdString();
}

int CompareNumbers(int a, int b)
{
    return a < b ? -1 : (a > b ? 1 : 0);
}

}  // namespace

std::optional<QDateTime> ParseDate(std::string_view text)
{
    const auto date = ReadCalendarDate(text);
    if (!date)
        return std::nullopt;
    return LocalStartOf(*date);
}

std::optional<QDateTime> AddDays(std::string_view text, int days)
{
    // Calendar days, so that a daylight-saving change loses no day.
    const auto date = ReadCalendarDate(text);
    if (!date)
        return std::nullopt;
    return LocalStartOf(date->addDays(days));
}

int CompareDates(std::string_view a, std::string_view b)
{
    const auto left = ReadDateParts(a);
    const auto right = ReadDateParts(b);
    if (!left || !right)
        return -2;
    if (left->year != right->year)
        return CompareNumbers(left->year, right->year);
    if (left->month != right->month)
        return CompareNumbers(left->month, right->month);
    return CompareNumbers(left->day, right->day);
}

std::string GetDayName(std::string_view text)
{
    return LocaleDayName(text, QLocale::LongFormat);
}

std::string GetShortDayName(std::string_view text)
{
    return LocaleDayName(text, QLocale::ShortFormat);
}

int GetWeekdayNumber(std::string_view text)
{
    const auto date = ReadCalendarDate(text);
    if (!date)
        return -1;
    return date->dayOfWeek() % 7 + 2;
}

std::vector<DayNameEntry> GetDayNameList(std::string_view digits)
{
    std::vector<DayNameEntry> list;
    int position = 0;
    for (char32_t c : utf8::Decode(digits)) {
        DayNameEntry entry;
        entry.position = position++;
        // A digit outside 1-7 names no weekday; its entry keeps an empty name
        // so that positions still match the characters of the text.
        if (c >= U'1' && c <= U'7')
            entry.name = QLocale().dayName(QtDayOfDigit(static_cast<int>(c - U'0')), QLocale::LongFormat).toStdString();
        list.push_back(std::move(entry));
    }
    return list;
}

namespace {

// Formats one run of a field letter of the Windows date picture with the
// Qt field of the same meaning: d, dd, ddd, dddd (longer runs as dddd); the
// same for M; y is the year without century and without a leading zero, yy
// two digits, three or more letters the whole year.
QString FormatField(const QLocale& locale, const QDate& date, QChar letter, qsizetype run)
{
    const bool isYear = letter == QLatin1Char('y');
    if (isYear && run == 1)
        return QString::number(date.year() % 100);
    if (isYear && run > 2)
        run = 4;
    return locale.toString(date, QString(std::min<qsizetype>(run, 4), letter));
}

// A quoted section starts at i (on the quote); appends its text and returns
// the index after it. Two quotes in a row stand for one quote, inside and
// outside a section.
qsizetype AppendQuoted(QString& out, const QString& picture, qsizetype i)
{
    if (i + 1 < picture.size() && picture[i + 1] == QLatin1Char('\'')) {
        out += QLatin1Char('\'');
        return i + 2;
    }
    ++i;
    while (i < picture.size()) {
        if (picture[i] != QLatin1Char('\'')) {
            out += picture[i++];
        } else if (i + 1 < picture.size() && picture[i + 1] == QLatin1Char('\'')) {
            out += QLatin1Char('\'');
            i += 2;
        } else {
            return i + 1;
        }
    }
    return i;
}

bool IsFieldLetter(QChar c)
{
    return c == QLatin1Char('d') || c == QLatin1Char('M') || c == QLatin1Char('y');
}

// Every character of the picture that is not a field or a quote is copied.
QString FormatPicture(const QDate& date, const QString& picture)
{
    const QLocale locale;
    QString out;
    qsizetype i = 0;
    while (i < picture.size()) {
        const QChar c = picture[i];
        if (c == QLatin1Char('\'')) {
            i = AppendQuoted(out, picture, i);
        } else if (IsFieldLetter(c)) {
            qsizetype end = i;
            while (end < picture.size() && picture[end] == c)
                ++end;
            out += FormatField(locale, date, c, end - i);
            i = end;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

}  // namespace

std::string FormatDateByPattern(std::string_view text, std::string_view picture)
{
    const auto date = ReadExactDate(text);
    if (!date)
        return {};
    const QString qtPicture = QString::fromUtf8(picture.data(), static_cast<qsizetype>(picture.size()));
    return FormatPicture(*date, qtPicture).toStdString();
}

std::string FormatShortDate(std::string_view text)
{
    return FormatDateByPattern(text, "MMM d, yy");
}

std::string FormatDateByFlags(std::string_view text, int flags)
{
    const auto date = ReadExactDate(text);
    if (!date)
        return {};
    if ((flags & DATE_LONGDATE) != 0)
        return QLocale().toString(*date, QLocale::LongFormat).toStdString();
    return FormatLocaleShortDate(*date);
}

QString ShortDatePicture()
{
    const QLocale locale;
    if (locale.language() == QLocale::C)
        return QStringLiteral("MM/dd/yy");
    return locale.dateFormat(QLocale::ShortFormat);
}

std::string FormatLocaleShortDate(const QDate& date)
{
    return QLocale().toString(date, ShortDatePicture()).toStdString();
}

std::string FormatTime12h(std::string_view text)
{
    // "HHmm" or "HHmmss"; the minute is always the third and fourth digit.
    if ((text.size() != 4 && text.size() != 6) || !AllDigits(text))
        return {};
    const int hour = StringToInt(text.substr(0, 2));
    const int minute = StringToInt(text.substr(2, 2));
    const int second = text.size() == 6 ? StringToInt(text.substr(4, 2)) : 0;
    if (hour > 23 || minute > 59 || second > 59)
        return {};
    const char* suffix = hour < 12 ? " AM" : " PM";
    const int shown = hour % 12 == 0 ? 12 : hour % 12;
    return PadLeftZeros(FormatDecimal(shown, 0), 2) + ":" + PadLeftZeros(FormatDecimal(minute, 0), 2) + suffix;
}
