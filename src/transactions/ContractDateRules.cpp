/*
 * Judges the dates of contract changes against the current day and against each other. Every check
 * gets the day through Today, and the fixed width of year, month and day makes text order the same
 * as date order.
 */
#include "transactions/ContractDateRules.h"

#include "platform/Clock.h"

#include <QDateTime>

std::string ContractDateRules::Today()
{
    return DaysFromToday(0);
}

std::string ContractDateRules::DaysFromToday(int days)
{
    return Clock::Now().date().addDays(days).toString(QStringLiteral("yyyyMMdd")).toStdString();
}

ContractDateRules::Verdict ContractDateRules::CheckQuitDate(const std::string& date)
{
    return date.empty() || date < Today() ? Verdict::BeforeToday : Verdict::Valid;
}

ContractDateRules::Verdict ContractDateRules::CheckStartDate(const std::string& start, const std::string& end)
{
    if (start <= Today())
        return Verdict::NotInFuture;
    if (!end.empty() && start >= end)
        return Verdict::StartNotBeforeEnd;
    return Verdict::Valid;
}

ContractDateRules::Verdict ContractDateRules::CheckEndDate(const std::string& start, const std::string& end)
{
    if (end <= Today())
        return Verdict::NotInFuture;
    if (!start.empty() && start >= end)
        return Verdict::StartNotBeforeEnd;
    return Verdict::Valid;
}

ContractDateRules::Verdict ContractDateRules::CheckStopPeriod(const std::string& start, const std::string& end)
{
    const Verdict first = CheckStartDate(start, end);
    // Once the start has passed with an end set, the end is later than today too. What the second
    // check adds is the refusal of an empty end, which the start's check lets through.
    return first != Verdict::Valid ? first : CheckEndDate(start, end);
}

bool ContractDateRules::IsProductStartValid(const std::string& date)
{
    return date.empty() || date > Today();
}
