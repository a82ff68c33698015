/*
 * Checks the functions that read dates written as yyyyMMdd and times written as hhmm, do calendar
 * arithmetic on them and turn them into text for display. ParseDate sets the rule for what counts
 * as a date, and the malformed texts are run through the other functions to show the value each
 * gives for them. Names and locale formats follow Qt's default locale, and midnight follows the
 * process's time zone. Tests that change either one put the old setting back, as both are shared
 * by the whole process.
 */
#include "foundation/DateText.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QLocale>
#include <QTime>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace {

// The expected value for a parsed date: the start of that day in local time, not in UTC.
QDateTime LocalMidnight(int year, int month, int day)
{
    return QDateTime(QDate(year, month, day), QTime(0, 0), Qt::LocalTime);
}

// Runs a test in a time zone with daylight saving and restores the old one.
class InTimeZone : public ::testing::Test {
protected:
    // Call this once, at the start of a test: TearDown restores what was saved here, and a second
    // call would save the test's own zone as the old one.
    void Use(const char* zone)
    {
        const char* old = std::getenv("TZ");
        // The text is copied because setenv may invalidate the pointer from getenv. An empty
        // optional marks a variable that was not set, which is different from one set to an empty
        // text.
        saved_ = old ? std::optional<std::string>(old) : std::nullopt;
        setenv("TZ", zone, 1);
        // Makes the C library take up the new TZ value; changing the variable alone is not enough
        // for all of its functions.
        tzset();
    }
    // Runs after a failed assertion too, so the changed zone does not leak into later tests.
    void TearDown() override
    {
        if (saved_)
            setenv("TZ", saved_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    std::optional<std::string> saved_;
};

TEST(ParseDate, GivesLocalMidnight)
{
    struct Case {
        const char* text;
        QDate expected;
    };
    // A day up to 31 is accepted in any month and carried over: February 2023 has 28 days, so the
    // 30th is two days past its end and gives 2 March.
    const Case cases[] = {
        {"20240229", QDate(2024, 2, 29)},
        {"20230230", QDate(2023, 3, 2)},   // day overflow carries into March
        {"20230431", QDate(2023, 5, 1)},
        {"20231231", QDate(2023, 12, 31)},
        {"19000101", QDate(1900, 1, 1)},
    };
    for (const Case& c : cases) {
        const auto value = ParseDate(c.text);
        ASSERT_TRUE(value.has_value()) << c.text;
        EXPECT_EQ(*value, LocalMidnight(c.expected.year(), c.expected.month(), c.expected.day())) << c.text;
        EXPECT_EQ(value->time(), QTime(0, 0)) << c.text;
    }
}

TEST(ParseDate, MalformedTextsGiveNothing)
{
    // Several of these are eight bytes long, so a length check alone would let them through: the
    // dashes, the space, the plus sign and the two-byte é. The limits are year 1900, months 1 to
    // 12 and days 1 to 31. The last text is split in two because the hex escape would otherwise
    // swallow the digits after it.
    for (const char* text : {"", "2024010", "202401011", "2024-1-1", "2024 101", "18991231", "20241301",
             "20240001", "20240100", "20240132", "abcdefgh", "+2024011", "2024\xc3\xa9"
                                                                            "01"}) {
        EXPECT_FALSE(ParseDate(text).has_value()) << text;
        EXPECT_FALSE(AddDays(text, 1).has_value()) << text;
        EXPECT_EQ(GetDayName(text), "Unknown") << text;
        EXPECT_EQ(GetShortDayName(text), "Unknown") << text;
        EXPECT_EQ(GetWeekdayNumber(text), -1) << text;
        // -2 stands for a text that is no date, as -1 already means that the first date is the
        // earlier one.
        EXPECT_EQ(CompareDates(text, "20240101"), -2) << text;
        EXPECT_EQ(FormatDateByPattern(text, "yyyyMMdd"), "") << text;
        EXPECT_EQ(FormatDateByFlags(text, DATE_SHORTDATE), "") << text;
    }
}

TEST(AddDays, MovesByCalendarDays)
{
    struct Case {
        const char* text;
        int days;
        QDate expected;
    };
    // The last case first carries 30 February over to 2 March and then adds the day, which gives 3
    // March.
    const Case cases[] = {
        {"20231231", 1, QDate(2024, 1, 1)},
        {"20240301", -1, QDate(2024, 2, 29)},
        {"20230301", -1, QDate(2023, 2, 28)},
        {"20240115", 0, QDate(2024, 1, 15)},
        {"20240125", 7, QDate(2024, 2, 1)},
        {"20230230", 1, QDate(2023, 3, 3)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AddDays(c.text, c.days), LocalMidnight(c.expected.year(), c.expected.month(), c.expected.day()))
            << c.text << " " << c.days;
}

TEST_F(InTimeZone, AddDaysLosesNoDayOverDaylightSavingChanges)
{
    Use("Europe/Berlin");
    // Qt must follow the zone we set, or the test would prove nothing.
    ASSERT_EQ(LocalMidnight(2024, 1, 15).offsetFromUtc(), 3600);
    ASSERT_EQ(LocalMidnight(2024, 7, 15).offsetFromUtc(), 7200);

    struct Case {
        const char* text;
        int days;
        QDate expected;
    };
    // Steps of 86400 seconds would fail here. 29 October 2023 has 25 hours in Berlin, so one such
    // step from its midnight ends at 23:00 on the same day, and two steps back from the 30th end
    // at 01:00 on the 28th.
    const Case cases[] = {
        {"20231028", 1, QDate(2023, 10, 29)},  // the night the clock goes back
        {"20231025", 7, QDate(2023, 11, 1)},
        {"20231029", 1, QDate(2023, 10, 30)},
        {"20240330", 1, QDate(2024, 3, 31)},   // the night the clock goes forward
        {"20240331", -1, QDate(2024, 3, 30)},
        {"20231030", -2, QDate(2023, 10, 28)},
    };
    for (const Case& c : cases) {
        const auto value = AddDays(c.text, c.days);
        ASSERT_TRUE(value.has_value()) << c.text;
        EXPECT_EQ(value->date(), c.expected) << c.text << " " << c.days;
        EXPECT_EQ(value->time(), QTime(0, 0)) << c.text << " " << c.days;
    }
}

TEST_F(InTimeZone, ADayWithoutMidnightStartsAtItsFirstMoment)
{
    Use("America/Sao_Paulo");
    // On 4 November 2018 the clocks went from 00:00 straight to 01:00.
    const auto value = ParseDate("20181104");
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(value->date(), QDate(2018, 11, 4));
    // Midnight does not exist on this day, so callers must not take it for granted that a parsed
    // date has the time 00:00.
    EXPECT_EQ(value->time(), QTime(1, 0));
    // Arriving at the day by arithmetic must give the same moment as parsing it, or equal dates
    // would compare as different.
    EXPECT_EQ(AddDays("20181103", 1), value);
    EXPECT_EQ(GetWeekdayNumber("20181104"), 2);
}

TEST(CompareDates, ComparesYearMonthAndDay)
{
    struct Case {
        const char* a;
        const char* b;
        int expected;
    };
    // The year decides first, then the month, then the day: 1 February is later than 31 January
    // although its day is smaller. One malformed side is enough for -2, and two empty texts are
    // not equal but also -2.
    const Case cases[] = {
        {"20240101", "20231231", 1},
        {"20231231", "20240101", -1},
        {"20240101", "20240101", 0},
        {"20240201", "20240131", 1},
        {"20240115", "20240116", -1},
        {"20240101", "", -2},
        {"", "", -2},
        {"20240101", "2024010", -2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CompareDates(c.a, c.b), c.expected) << c.a << " " << c.b;
}

TEST(DayNames, ComeFromTheLocale)
{
    // The English names depend on the default locale of the test run.
    EXPECT_EQ(GetDayName("20240107"), "Sunday");
    EXPECT_EQ(GetDayName("20240108"), "Monday");
    EXPECT_EQ(GetShortDayName("20240113"), "Sat");
    EXPECT_EQ(GetDayName("2024"), "Unknown");
}

TEST(DayNames, FollowTheDefaultLocale)
{
    // A QLocale made without arguments holds the current default, which is put back at the end.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(GetDayName("20240107"), "Sonntag");
    ASSERT_EQ(GetDayNameList("2").size(), 1u);
    // The list of day names follows the default locale as well, not only GetDayName.
    EXPECT_EQ(GetDayNameList("2")[0].name, "Montag");
    QLocale::setDefault(saved);
}

TEST(GetWeekdayNumber, CountsFromTwoForSunday)
{
    struct Case {
        const char* text;
        int expected;
    };
    // Sunday is 2 and Saturday 8, so 29 February 2024, a Thursday, gives 6. This is one higher
    // than the digits GetDayNameList takes, where Sunday is 1; the two must not be mixed.
    for (const Case& c : {Case{"20240107", 2}, Case{"20240108", 3}, Case{"20240113", 8}, Case{"20240229", 6}})
        EXPECT_EQ(GetWeekdayNumber(c.text), c.expected) << c.text;
}

TEST(GetDayNameList, OneEntryPerCharacterInTextOrder)
{
    // The digits run from 1 for Sunday to 7 for Saturday, so 2, 4 and 6 are Monday, Wednesday and
    // Friday. The position is the index in the text, counted from 0, not the weekday.
    const auto list = GetDayNameList("246");
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].position, 0);
    EXPECT_EQ(list[0].name, "Monday");
    EXPECT_EQ(list[1].position, 1);
    EXPECT_EQ(list[1].name, "Wednesday");
    EXPECT_EQ(list[2].position, 2);
    EXPECT_EQ(list[2].name, "Friday");
}

TEST(GetDayNameList, KeepsDuplicatesAndEmptyNamesForOtherCharacters)
{
    EXPECT_TRUE(GetDayNameList("").empty());
    // Eight bytes but seven characters: the é counts once and gets one empty name. The literal is
    // split so that the hex escape does not take in the 0 and 8 after it.
    const auto list = GetDayNameList("17\xc3\xa9""08 1");
    const char* expected[] = {"Sunday", "Saturday", "", "", "", "", "Sunday"};
    ASSERT_EQ(list.size(), 7u);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(list[i].position, i);
        EXPECT_EQ(list[i].name, expected[i]) << i;
    }
}

TEST(FormatDateByPattern, MapsTheDatePicture)
{
    struct Case {
        const char* text;
        const char* picture;
        const char* expected;
    };
    // A single y gives the year's last two digits without a leading zero, so 2009 becomes "9".
    // Text in single quotes is copied, and a doubled quote gives one quote, inside or outside such
    // text. Letters that are no date part, such as hh, stay as they are, and more than four d
    // count as four.
    const Case cases[] = {
        {"20240305", "yyyyMMdd", "20240305"},
        {"20240305", "MMM d, yy", "Mar 5, 24"},
        {"20240305", "dddd", "Tuesday"},
        {"20240305", "ddd dd MMMM yyyy", "Tue 05 March 2024"},
        {"20240305", "d/M/y", "5/3/24"},
        {"20090305", "y", "9"},
        {"20240305", "'Date:' d", "Date: 5"},
        {"20240305", "'day' d 'of' MMM", "day 5 of Mar"},
        {"20240305", "dd''MM", "05'03"},
        {"20240305", "'it''s' d", "it's 5"},
        {"20240305", "yyyy-MM-dd hh", "2024-03-05 hh"},
        {"20240305", "ddddd", "Tuesday"},
        {"20240305", "", ""},
        {"", "yyyyMMdd", ""},
        {"20230230", "yyyyMMdd", ""},  // not a date as written
    };
    // The last case is stricter than ParseDate: 30 February is not carried over into March but
    // gives an empty text.
    for (const Case& c : cases)
        EXPECT_EQ(FormatDateByPattern(c.text, c.picture), c.expected) << c.text << " '" << c.picture << "'";
}

TEST(FormatDateByPattern, ShortDate)
{
    // The year has two digits, and a malformed date gives an empty text instead of an error.
    EXPECT_EQ(FormatShortDate("20241112"), "Nov 12, 24");
    EXPECT_EQ(FormatShortDate(""), "");
}

TEST(FormatDateByFlags, UsesTheLocaleFormats)
{
    const QDate date(2024, 3, 5);
    // Comparing with QLocale itself holds under any default locale, while the fixed "3/5/24"
    // further down expects the American format.
    EXPECT_EQ(FormatDateByFlags("20240305", DATE_SHORTDATE), QLocale().toString(date, QLocale::ShortFormat).toStdString());
    EXPECT_EQ(FormatDateByFlags("20240305", DATE_LONGDATE), QLocale().toString(date, QLocale::LongFormat).toStdString());
    EXPECT_EQ(FormatDateByFlags("20240305", DATE_SHORTDATE), "3/5/24");
    EXPECT_EQ(FormatDateByFlags("", DATE_SHORTDATE), "");
}

// The short date a driver reads, by locale: the C locale's is numeric, as
// the C library writes it, never a spelt-out month.
TEST(FormatDateByFlags, ShortDateByLocale)
{
    struct Case {
        QLocale locale;
        const char* picture;
        const char* date;
        const char* shown;
    };
    // The C locale pads day and month with zeros, 03/05/26, where the American picture has single
    // letters and writes no padding.
    const Case cases[] = {
        {QLocale::c(), "MM/dd/yy", "20261217", "12/17/26"},
        {QLocale::c(), "MM/dd/yy", "20260305", "03/05/26"},
        {QLocale(QLocale::English, QLocale::UnitedStates), "M/d/yy", "20261217", "12/17/26"},
        {QLocale(QLocale::German, QLocale::Germany), "dd.MM.yy", "20260305", "05.03.26"},
    };
    const QLocale before;
    for (const Case& c : cases) {
        QLocale::setDefault(c.locale);
        EXPECT_EQ(ShortDatePicture().toStdString(), c.picture) << c.locale.name().toStdString();
        EXPECT_EQ(FormatDateByFlags(c.date, DATE_SHORTDATE), c.shown) << c.locale.name().toStdString();
        // The date can be taken from the result without a check because the texts in the table are
        // valid dates. Both ways of formatting must show the driver the same text.
        EXPECT_EQ(FormatLocaleShortDate(ParseDate(c.date)->date()), c.shown) << c.locale.name().toStdString();
    }
    QLocale::setDefault(before);
}

TEST(FormatTime12h, WritesTwelveHourTimes)
{
    struct Case {
        const char* text;
        const char* expected;
    };
    // Hour 0 is shown as 12 AM and hour 12 stays 12 PM. Seconds are dropped from the output but
    // still checked, so 143015 gives 02:30 PM and 143075 nothing. The text must have four or six
    // digits; 930 is not read as half past nine.
    const Case cases[] = {
        {"1430", "02:30 PM"},
        {"0905", "09:05 AM"},
        {"1200", "12:00 PM"},
        {"0000", "12:00 AM"},
        {"0059", "12:59 AM"},
        {"1159", "11:59 AM"},
        {"2359", "11:59 PM"},
        {"143015", "02:30 PM"},
        {"", ""},
        {"930", ""},
        {"2400", ""},
        {"1260", ""},
        {"12:0", ""},
        {"14301", ""},
        {"143075", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatTime12h(c.text), c.expected) << "'" << c.text << "'";
}

}  // namespace
