#pragma once
// Dates travel as "yyyyMMdd" texts and times as "HHmm"/"HHmmss" texts. A date
// value is local midnight of its day (the first moment of the day where the
// clock skips midnight). A malformed date (not 8 digits, a year before 1900,
// a month outside 1-12, a day outside 1-31) gives the failure value of each
// operation; nothing here ever ends the program. Names and formats come from
// the default QLocale.
#include <QDateTime>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct DayNameEntry {
    int position = 0;
    std::string name;
};

enum DateFormatFlags { DATE_SHORTDATE = 0x1, DATE_LONGDATE = 0x2 };

// A day beyond the month's end carries into the next month (30 February 2023
// is 2 March 2023).
std::optional<QDateTime> ParseDate(std::string_view text);
// Calendar days: a daylight-saving change never costs a day.
std::optional<QDateTime> AddDays(std::string_view text, int days);
// -1, 0 or 1 by year, month and day; -2 when either text is malformed.
int CompareDates(std::string_view a, std::string_view b);
std::string GetDayName(std::string_view text);
std::string GetShortDayName(std::string_view text);
// 2 for Sunday ... 8 for Saturday; -1 for a malformed text.
int GetWeekdayNumber(std::string_view text);
// One entry per character: '1' = Sunday ... '7' = Saturday, any other
// character an entry with an empty name.
std::vector<DayNameEntry> GetDayNameList(std::string_view digits);
// The Windows date picture: d, dd, ddd, dddd, M, MM, MMM, MMMM, y, yy, yyyy
// and quoted text ('' is a quote); every other character is copied. The date
// must exist as written, else the result is empty.
std::string FormatDateByPattern(std::string_view text, std::string_view picture);
// "MMM d, yy".
std::string FormatShortDate(std::string_view text);
// DATE_LONGDATE gives the locale's long format, otherwise its short format.
std::string FormatDateByFlags(std::string_view text, int flags);
// The short date picture of the default locale. The C locale's own ("d MMM
// yyyy") spells the month, which no date field is sized for; there the
// short date is numeric, "MM/dd/yy", as the C library writes it.
QString ShortDatePicture();
// A date in that picture.
std::string FormatLocaleShortDate(const QDate& date);
// "hh:mm AM"/"hh:mm PM" (hour 0 is 12 AM, hour 12 is 12 PM); "" for a text
// that is not "HHmm" or "HHmmss".
std::string FormatTime12h(std::string_view text);
