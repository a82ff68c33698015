#pragma once
// Dates travel as "yyyyMMdd" texts and times as "HHmm"/"HHmmss" texts. A date
// value is local midnight of its day. A malformed date gives the failure
// value of each operation; nothing here ever ends the program.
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

std::optional<QDateTime> ParseDate(std::string_view text);
std::optional<QDateTime> AddDays(std::string_view text, int days);
int CompareDates(std::string_view a, std::string_view b);
std::string GetDayName(std::string_view text);
std::string GetShortDayName(std::string_view text);
int GetWeekdayNumber(std::string_view text);
std::vector<DayNameEntry> GetDayNameList(std::string_view digits);
std::string FormatDateByPattern(std::string_view text, std::string_view picture);
std::string FormatShortDate(std::string_view text);
std::string FormatDateByFlags(std::string_view text, int flags);
std::string FormatTime12h(std::string_view text);
