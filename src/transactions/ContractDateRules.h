#pragma once
// The date rules of the contract changes. Dates are "yyyyMMdd" texts (""
// for a field without a date, earlier than any date), compared as texts.
// "Today" is read from the program's clock at every check, so a screen left
// open over midnight judges by the new day.
#include <string>

class ContractDateRules {
public:
    enum class Verdict {
        Valid,
        NotInFuture,   // not after today (or no date): "msgValidFutureDate"
        BeforeToday,   // a quit date before today (or no date): "msgValidFutureTodayDate"
        StartNotBeforeEnd,  // "msgValidStartEndDate"
    };

    static std::string Today();
    // The first day a change may start: today + days.
    static std::string DaysFromToday(int days);

    // A quit may take effect today or later.
    static Verdict CheckQuitDate(const std::string& date);
    // A temporary stop runs from a day after today to a later end; the end
    // is looked at only when it is set (and the start only when it is set,
    // for the end's check), so each field can be judged alone while the
    // driver fills them.
    static Verdict CheckStartDate(const std::string& start, const std::string& end);
    static Verdict CheckEndDate(const std::string& start, const std::string& end);
    // Both checks at once, as Save needs them: the start's verdict first.
    static Verdict CheckStopPeriod(const std::string& start, const std::string& end);
    // A new contract product starts after today, or leaves the date open.
    static bool IsProductStartValid(const std::string& date);
};
