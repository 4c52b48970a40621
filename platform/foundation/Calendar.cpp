/*
 * Converts between epoch seconds and local date fields through the C library, localtime_r one way
 * and mktime the other. `date` checks the fields before calling mktime, which would otherwise turn
 * 30 February into a day in March instead of refusing it. `startOfDay` goes through both
 * directions.
 */
#include "platform/foundation/Calendar.h"

#include <cmath>
#include <ctime>

namespace foundation {

DateComponents Calendar::components(double secondsSinceEpoch) {
    ::tzset();
    // Floor rather than truncation keeps moments before 1970 in the right second: -0.5 becomes -1,
    // not 0.
    std::time_t t = static_cast<std::time_t>(std::floor(secondsSinceEpoch));
    std::tm local{};
    ::localtime_r(&t, &local);
    DateComponents c;
    c.year = local.tm_year + 1900;
    c.month = local.tm_mon + 1;
    c.day = local.tm_mday;
    c.hour = local.tm_hour;
    c.minute = local.tm_min;
    c.second = local.tm_sec;
    c.weekday = local.tm_wday + 1;
    return c;
}

std::optional<double> Calendar::date(const DateComponents& c) {
    // A month outside 1 to 12 is refused first; leap years count, so 29 February passes for 2020
    // but not 2021.
    if (c.month < 1 || c.month > 12 || c.day < 1 || c.day > daysInMonth(c.year, c.month)) return std::nullopt;
    if (c.hour < 0 || c.hour > 23 || c.minute < 0 || c.minute > 59 || c.second < 0 || c.second > 59)
        return std::nullopt;
    ::tzset();
    std::tm local{};
    local.tm_year = c.year - 1900;
    local.tm_mon = c.month - 1;
    local.tm_mday = c.day;
    local.tm_hour = c.hour;
    local.tm_min = c.minute;
    local.tm_sec = c.second;
    // Negative leaves it to mktime to find out whether summer time applies on that date.
    local.tm_isdst = -1;
    return static_cast<double>(std::mktime(&local));
}

double Calendar::startOfDay(double secondsSinceEpoch) {
    DateComponents c = components(secondsSinceEpoch);
    c.hour = c.minute = c.second = 0;
    return date(c).value_or(std::floor(secondsSinceEpoch));
}

bool Calendar::isLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int Calendar::daysInMonth(int year, int month) {
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

} // namespace foundation
