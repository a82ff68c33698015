#pragma once
// The opening hours of a stop's customer on one weekday.
#include <string>

struct CBusinessHours {
    int day = 0;  // 1 Monday to 7 Sunday
    std::string start;
    std::string end;
};
