#pragma once
// Reads a date or time picker back into the text forms the data uses.
#include <string>

class QDateTimeEdit;

// "" when the picker holds no value (an invalid value, or its special-value
// text shown at the minimum, which stands for "no date"); the locale's time
// text for a picker that shows only time sections; otherwise the date as
// "yyyyMMdd".
std::string GetDateTimeCtrlText(const QDateTimeEdit* picker);
