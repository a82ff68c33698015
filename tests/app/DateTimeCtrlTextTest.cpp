/*
 * Checks the text that GetDateTimeCtrlText reads from Qt pickers: a date as eight digits with the
 * year first, whatever the display format, a time as the default locale writes it, and nothing for
 * a null pointer or a picker resting on its special value. The time test changes the process-wide
 * default locale and has to put it back.
 */
#include "app/controls/DateTimeCtrlText.h"

#include <gtest/gtest.h>

#include <QDateEdit>
#include <QDateTimeEdit>
#include <QLocale>
#include <QTimeEdit>

namespace {

TEST(GetDateTimeCtrlText, DatePickerGivesYearFirst)
{
    QDateEdit picker;
    picker.setDate(QDate(2024, 3, 5));
    EXPECT_EQ(GetDateTimeCtrlText(&picker), "20240305");
    picker.setDate(QDate(1999, 12, 31));
    EXPECT_EQ(GetDateTimeCtrlText(&picker), "19991231");
}

TEST(GetDateTimeCtrlText, DateTimePickerWithADateFormatCountsAsDate)
{
    QDateTimeEdit picker(QDateTime(QDate(2024, 11, 2), QTime(8, 15)));
    picker.setDisplayFormat(QStringLiteral("dd.MM.yyyy HH:mm"));
    EXPECT_EQ(GetDateTimeCtrlText(&picker), "20241102");
}

TEST(GetDateTimeCtrlText, SpecialValueAtTheMinimumMeansNoDate)
{
    // The stand-in for a picker whose check box is cleared.
    QDateEdit picker;
    // Qt shows the special value text while the picker stands at its minimum, so 1 January reads
    // as no date and the next day as 20000102.
    picker.setMinimumDate(QDate(2000, 1, 1));
    picker.setSpecialValueText(QStringLiteral(" "));
    picker.setDate(QDate(2000, 1, 1));
    EXPECT_EQ(GetDateTimeCtrlText(&picker), "");
    picker.setDate(QDate(2000, 1, 2));
    EXPECT_EQ(GetDateTimeCtrlText(&picker), "20000102");
}

TEST(GetDateTimeCtrlText, TheMinimumIsADateWithoutSpecialValueText)
{
    QDateEdit picker;
    picker.setMinimumDate(QDate(2000, 1, 1));
    picker.setDate(QDate(2000, 1, 1));
    EXPECT_EQ(GetDateTimeCtrlText(&picker), "20000101");
}

TEST(GetDateTimeCtrlText, TimePickerGivesTheLocaleTime)
{
    QTimeEdit picker;
    picker.setTime(QTime(14, 30, 15));
    EXPECT_EQ(GetDateTimeCtrlText(&picker), "2:30:15 PM");

    // A default-constructed QLocale is the current default, which is what gets restored below.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(GetDateTimeCtrlText(&picker), "14:30:15");
    QLocale::setDefault(saved);
}

TEST(GetDateTimeCtrlText, NoPickerGivesNothing)
{
    EXPECT_EQ(GetDateTimeCtrlText(nullptr), "");
}

}  // namespace
